#pragma once
// The values a settings file may give, held to what their controls and their users can take: a
// number to its control's range, a choice to its list (else the built-in default), a check box
// to 0 or 1 (else its default). Applied after every read of a settings file, so nothing a hand
// edit put there reaches a control or a calculation, and what is written back is what the
// controls hold.
#include "settings/settings.h"

namespace vm {

// The grid font size spin and the row height field.
constexpr int kGridFontSizeMin = 6, kGridFontSizeMax = 20;
constexpr int kCellWidthMin = 10, kCellWidthMax = 1000;
constexpr int kZoomMin = 10, kZoomMax = 1000; // percent

void HoldToLimits(Settings& settings, int std_font_height);

} // namespace vm
