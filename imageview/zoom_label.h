#pragma once
// The text of the zoom label: the shown file, the current zoom and the default zoom mode
// (-1 best fit, -2 full size, otherwise a percentage), each piece translated on its own. A
// negative zoom (a picture that could not be shown) leaves the zoom out.
#include <string>

#include "toolkit/gui/text_cut.h"

namespace vm {

std::string ZoomLabelText(const std::string& shownfile, int zoompercent, int mode);

// The label's text and how it is cut where it does not fit: the file's name first, in its middle,
// then the default at its end. The zoom and the page that `shownname` names after the file and
// ", " (its last `page` bytes, "Page 1") stay whole, in every language. Whether the name may go
// whole first (the caption beside it shows it) is the layout's to set.
struct ZoomLabel {
	std::string text;
	tk::TextCut cut;
};
ZoomLabel ZoomLabelFor(const std::string& shownname, size_t page, int zoompercent, int mode);

} // namespace vm
