#pragma once
// The text of the zoom label: the shown file, the current zoom and the default zoom mode
// (-1 best fit, -2 full size, otherwise a percentage), each piece translated on its own. A
// negative zoom (a picture that could not be shown) leaves the zoom out.
#include <string>

namespace vm {

std::string ZoomLabelText(const std::string& shownfile, int zoompercent, int mode);

} // namespace vm
