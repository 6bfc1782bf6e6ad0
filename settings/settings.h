#pragma once
// The settings of the main window: one member per settings key, named after the key in lower
// case (a few keep the name their control has: `useconditions`, `usetablesorter`), derived
// from settings_keys.def together with the key names, their kinds and built-in values.
#include "settings/setting_kinds.h"

#include <optional>
#include <string>
#include <string_view>

namespace vm {

enum class Key {
#define VM_SETTING(KEY, member, K, def) KEY,
#define VM_SAME(KEY, member, K, def) KEY,
#define VM_EXTRA(KEY, member, K, start) KEY,
#define VM_NAME(KEY) KEY,
#include "settings/settings_keys.def"
};

struct Settings {
#define VM_SETTING(KEY, member, K, def) kind::K::type member{};
#define VM_EXTRA(KEY, member, K, start) kind::K::type member{};
#include "settings/settings_keys.def"

	// Put first in every window title: " ADMIN MODE!  " while admin mode is on, else empty.
	std::string titleprefix;
};

// Every key, in the order of settings_keys.def.
inline constexpr Key kAllKeys[] = {
#define VM_SETTING(KEY, member, K, def) Key::KEY,
#define VM_SAME(KEY, member, K, def) Key::KEY,
#define VM_EXTRA(KEY, member, K, start) Key::KEY,
#define VM_NAME(KEY) Key::KEY,
#include "settings/settings_keys.def"
};

// The key as it stands in the files.
const char* KeyName(Key key);
std::optional<Key> FindKey(std::string_view name);

// Whether the key fills a member of Settings.
bool HasMember(Key key);

// Converts a value text by the key's kind into its member; keys without a member are ignored.
void ReadKey(Settings& settings, Key key, std::string_view text);
// The member as the settings files write it; empty for keys without a member.
std::string WriteKey(const Settings& settings, Key key);

// The keys the main settings reader takes, in its order.
inline constexpr Key kMainKeys[] = {
#define VM_SETTING(KEY, member, K, def) Key::KEY,
#define VM_SAME(KEY, member, K, def) Key::KEY,
#include "settings/settings_keys.def"
};
bool IsMainKey(Key key);
// The text a key missing from vellumark.ini reads as; passed through the translation lookup
// where the value is a shown text.
std::string MainDefaultText(Key key);

// Every setting at its value before any settings file is read: the constructor's start
// values, and for the rest the value a missing key of vellumark.ini reads as. The grid font
// size starts at the height of the standard font.
Settings BuiltInSettings(int std_font_height);

} // namespace vm
