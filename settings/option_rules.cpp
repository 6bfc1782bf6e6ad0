/*
 * Turns raw option values into what the interface applies: numbers are clamped or replaced, and
 * ApplyOptionRules edits the settings in place while it collects the enable states.
 */
#include "settings/option_rules.h"

#include "settings/main_settings.h"
#include "toolkit/core/numbers.h"

#include <algorithm>

namespace vm {

int AppliedToolTipDelayMs(double seconds)
{
	if(seconds == 0)
		return kToolTipsOffMs;
	return ToolTipDelayMs(seconds);
}

int AppliedRowHeight(int value, int fallback)
{
	// Tested before the clamp, which would turn the null into an ordinary height.
	if(value == tk::INT_NULL)
		return fallback;
	return std::clamp(value, kMinRowHeight, kMaxRowHeight);
}

int AppliedGridFontSize(int value, int std_font_height)
{
	if(value == tk::INT_NULL)
		return std_font_height;
	return std::clamp(value, kMinGridFontSize, kMaxGridFontSize);
}

OptionEnables ApplyOptionRules(Settings& s)
{
	OptionEnables on;
	if(s.autoselect != 0) {
		s.cursoratend = 1;
		on.cursoratend = false;
	}
	on.autocomplete = s.predict != 0;
	on.imageleft = s.sidebyside != 0;
	// Must run before `ocr_fields` is set below, as clearing `enable_ocr` is what disables those
	// fields too.
	if(!s.allow_ocr) {
		s.enable_ocr = 0;
		on.enable_ocr = false;
	}
	on.ocr_fields = s.enable_ocr != 0;
	on.headerhtml = s.htmlheader != 0;
	on.footerhtml = s.htmlfooter != 0;
	return on;
}

bool ColumnOptionsLocked(bool mastertemplate, int adminmode, int templateprotect)
{
	return mastertemplate && adminmode <= 0 && templateprotect != 0;
}

} // namespace vm
