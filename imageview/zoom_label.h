#pragma once
// The text of the zoom label: the shown file, the current zoom and the default zoom mode
// (-1 best fit, -2 full size, otherwise a percentage), each piece translated on its own.
#include <string>

#include "toolkit/draw/font.h"

namespace vm {

std::string ZoomLabelText(const std::string& shownfile, int zoompercent, int mode);

// `text` as it fits `width` pixels in `font`: whole, or cut between characters and ended by "…";
// empty when not even "…" fits.
std::string ElideToWidth(const std::string& text, const tk::Font& font, int width);

} // namespace vm
