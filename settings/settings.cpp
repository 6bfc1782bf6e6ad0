/*
 * Generates the code for each settings key from one list, settings_keys.def, which is included
 * again in each function under different macro definitions. An include turns the entries into
 * switch cases, map entries or assignments, so the functions stay in step with the enum and the
 * struct. A switch names only the entry types it handles and leaves other keys to its default
 * branch.
 */
#include "settings/settings.h"

#include "toolkit/core/translate.h"

#include <unordered_map>

namespace vm {

namespace {

// Every member and kind is named once, here: the other switches only dispatch on the key.
template <typename Kind, typename T>
void ReadInto(T& member, std::string_view text)
{
	Kind::Read(text, member);
}

} // namespace

const char* KeyName(Key key)
{
	// All four entry types are defined here, so each key has a case; the return after the switch
	// serves only a value outside the enum.
	switch(key) {
#define VM_SETTING(KEY, member, K, def) case Key::KEY: return #KEY;
#define VM_SAME(KEY, member, K, def) case Key::KEY: return #KEY;
#define VM_EXTRA(KEY, member, K, start) case Key::KEY: return #KEY;
#define VM_NAME(KEY) case Key::KEY: return #KEY;
#include "settings/settings_keys.def"
	}
	return "";
}

std::optional<Key> FindKey(std::string_view name)
{
	// Built once, on the first call. The string_view keys point at string literals, so they stay
	// valid for the whole run.
	static const std::unordered_map<std::string_view, Key> keys = [] {
		std::unordered_map<std::string_view, Key> map;
#define VM_SETTING(KEY, member, K, def) map.emplace(#KEY, Key::KEY);
#define VM_SAME(KEY, member, K, def) map.emplace(#KEY, Key::KEY);
#define VM_EXTRA(KEY, member, K, start) map.emplace(#KEY, Key::KEY);
#define VM_NAME(KEY) map.emplace(#KEY, Key::KEY);
#include "settings/settings_keys.def"
		return map;
	}();
	auto it = keys.find(name);
	if(it == keys.end())
		return std::nullopt;
	return it->second;
}

bool HasMember(Key key)
{
	switch(key) {
#define VM_NAME(KEY) case Key::KEY: return false;
#include "settings/settings_keys.def"
	default:
		return true;
	}
}

void ReadKey(Settings& s, Key key, std::string_view text)
{
	switch(key) {
#define VM_SETTING(KEY, member, K, def) case Key::KEY: ReadInto<kind::K>(s.member, text); break;
// A VM_SAME entry declares no member in Settings: it reads into one that another entry declares,
// so of two keys sharing a member the one read last wins.
#define VM_SAME(KEY, member, K, def) case Key::KEY: ReadInto<kind::K>(s.member, text); break;
#define VM_EXTRA(KEY, member, K, start) case Key::KEY: ReadInto<kind::K>(s.member, text); break;
#include "settings/settings_keys.def"
	default:
		break;
	}
}

std::string WriteKey(const Settings& s, Key key)
{
	switch(key) {
#define VM_SETTING(KEY, member, K, def) case Key::KEY: return kind::K::Write(s.member);
#define VM_SAME(KEY, member, K, def) case Key::KEY: return kind::K::Write(s.member);
#define VM_EXTRA(KEY, member, K, start) case Key::KEY: return kind::K::Write(s.member);
#include "settings/settings_keys.def"
	default:
		return std::string();
	}
}

bool IsMainKey(Key key)
{
	// Has to list the same entry types as kMainKeys, or the two would disagree about which keys
	// are main ones.
	switch(key) {
#define VM_SETTING(KEY, member, K, def) case Key::KEY: return true;
#define VM_SAME(KEY, member, K, def) case Key::KEY: return true;
#include "settings/settings_keys.def"
	default:
		return false;
	}
}

std::string MainDefaultText(Key key)
{
	switch(key) {
#define VM_SETTING(KEY, member, K, def) case Key::KEY: return def;
#define VM_SAME(KEY, member, K, def) case Key::KEY: return def;
#include "settings/settings_keys.def"
	default:
		return std::string();
	}
}

Settings BuiltInSettings(int std_font_height)
{
	Settings s;
// VM_SAME is left out here, so a shared member starts from the default of the entry that declares
// it.
#define VM_SETTING(KEY, member, K, def) ReadInto<kind::K>(s.member, def);
#define VM_EXTRA(KEY, member, K, start) ReadInto<kind::K>(s.member, start);
#include "settings/settings_keys.def"
	// The constructor's own start values where they differ from what a missing key reads as.
	// The main reader replaces all but the colour, which a COLOURISE of fewer than three parts
	// leaves as it was.
	s.colourise = Rgb{251, 222, 3};
	// These assignments have to follow the generated reads, which would otherwise overwrite them.
	s.markerheight = 50;
	s.highlightrow = 0;
	s.imgsmallbuttons = 1;
	s.gridsmallbuttons = 1;
	s.imagefilters = 1;
	s.searchtools = 1;
	// Stored as given; bringing it into the range 6 to 20 is left to HoldToLimits.
	s.gridfontsize = std_font_height;
	return s;
}

} // namespace vm
