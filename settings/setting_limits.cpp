#include "settings/setting_limits.h"

#include "toolkit/core/charset.h"
#include "toolkit/core/numbers.h"
#include "toolkit/core/translate.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace vm {

namespace {

// Kinds whose reading already gives only valid values need nothing here.
template <class K>
void HoldKind(typename K::type&, std::string_view)
{
}

// A check box holds 0 or 1; anything else shows as its default.
template <>
void HoldKind<kind::Switch>(int& value, std::string_view def)
{
	if(value != 0 && value != 1)
		kind::Switch::Read(def, value);
}

// A number kept inside its range; no number at all gives the default.
void HoldRange(int& value, int low, int high, int def)
{
	value = value == tk::INT_NULL ? def : std::clamp(value, low, high);
}

// A choice of a fixed list; one that is not there gives the default.
void HoldChoice(int& value, std::initializer_list<int> choices, int def)
{
	if(std::find(choices.begin(), choices.end(), value) == choices.end())
		value = def;
}

} // namespace

void HoldToLimits(Settings& s, int std_font_height)
{
#define VM_SETTING(KEY, member, K, def) HoldKind<kind::K>(s.member, def);
#define VM_EXTRA(KEY, member, K, start) HoldKind<kind::K>(s.member, start);
#include "settings/settings_keys.def"

	// The Preferences fields and spins.
	HoldRange(s.gridfontsize, kGridFontSizeMin, kGridFontSizeMax,
	          std::clamp(std_font_height, kGridFontSizeMin, kGridFontSizeMax));
	HoldRange(s.rowheight, 16, 46, 26);
	HoldRange(s.cellwidth, kCellWidthMin, kCellWidthMax, 100);
	HoldChoice(s.comma, {0, 1, 32, 59, 46, 58, 126}, 1);
	HoldChoice(s.quote, {0, 1, 39}, 1);
	std::vector<int> charsets = tk::GetListedCharsets();
	if(std::find(charsets.begin(), charsets.end(), s.charset) == charsets.end())
		s.charset = tk::CHARSET_UTF8;
	// The default zoom: full size (-2), best fit (-1) or a percentage the viewer can show.
	if(s.lastzoom != -2 && s.lastzoom != -1 && (s.lastzoom < kZoomMin || s.lastzoom > kZoomMax))
		s.lastzoom = -2;
	HoldChoice(s.advancedtools, {0, 1}, 1);

	// Numbers the program calculates with: sizes and positions on the picture and in the grid.
	HoldRange(s.image_scroll_inc, 1, 1000, 16);
	HoldRange(s.markertop, 0, 100000, 100);
	HoldRange(s.markerleft, 0, 100000, 100);
	HoldRange(s.markerheight, 2, 100000, 40);
	HoldRange(s.markerwidth, 0, 100000, 0);
	HoldRange(s.markerborderwidth, 1, 50, 2);
	HoldRange(s.pickcolwidth, 10, 2000, 140);
	HoldRange(s.htmlrows, 1, 1000000, 200);
	HoldRange(s.recentmax, 0, 100, 10);
	HoldRange(s.defaultrowcount, 1, 100000, 25);
	HoldRange(s.separator, 0, 255, 0);
	HoldRange(s.strikeout_char, 0, 255, 1);
	HoldRange(s.enable_charmap, 0, 1, 1);
	HoldRange(s.gedlog, 0, 1, 0);
	HoldRange(s.holdzoom, 0, 1, 1);
}

} // namespace vm
