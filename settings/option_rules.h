#pragma once
// The rules by which the option settings shape the live interface, kept apart from the window
// so they can be checked alone: the tool-tip delay, the worksheet's row height and font size
// as the Preferences fields allow them, which Preferences controls an option leaves enabled,
// and when the column options of a template are locked.
#include "settings/settings.h"

namespace vm {

// The delay that keeps tool tips from ever showing.
inline constexpr int kToolTipsOffMs = 99999;

// The limits of the Preferences fields; values from a hand-edited file are held to them.
inline constexpr int kMinRowHeight = 16;
inline constexpr int kMaxRowHeight = 46;
inline constexpr int kDefaultRowHeight = 26;
inline constexpr int kMinGridFontSize = 6;
inline constexpr int kMaxGridFontSize = 20;

// 0 s switches tool tips off; otherwise the seconds in whole milliseconds, the fraction cut off.
int AppliedToolTipDelayMs(double seconds);
// The row height within the field's limits; no number gives `fallback`.
int AppliedRowHeight(int value, int fallback);
// The worksheet font height within the field's limits; no number gives the standard height.
int AppliedGridFontSize(int value, int std_font_height);

// Which Preferences controls the options leave enabled.
struct OptionEnables {
	bool cursoratend = true;  // not while auto-select forces it on
	bool autocomplete = true; // only with predict
	bool imageleft = true;    // only side by side
	bool enable_ocr = true;   // only when OCR is allowed
	bool ocr_fields = true;   // the OCR config, language, options and page-segmentation fields
	bool headerhtml = true;   // the web-page heading editor and its label
	bool footerhtml = true;   // the web-page footer editor and its label
	bool operator==(const OptionEnables&) const = default;
};

// Forces the settings that depend on others (auto-select ticks "cursor at end", OCR not allowed
// clears "enable OCR") and gives the enable states that follow.
OptionEnables ApplyOptionRules(Settings& settings);

// The column options of a master template are locked while protection is on, except in admin
// mode.
bool ColumnOptionsLocked(bool mastertemplate, int adminmode, int templateprotect);

} // namespace vm
