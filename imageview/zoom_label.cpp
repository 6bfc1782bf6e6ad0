/*
 * Joins a file name, a zoom and the default zoom mode into one line of text, and gives the byte
 * offsets at which that line may be cut.
 */
#include "imageview/zoom_label.h"

#include <algorithm>

#include "toolkit/core/paths.h"
#include "toolkit/core/translate.h"

namespace vm {

namespace {

// The label's pieces: the name with its page, the zoom, and the default after a blank.
struct ZoomPieces {
	std::string name, zoom, fallback;
};

ZoomPieces Pieces(const std::string& shownfile, int zoompercent, int mode)
{
	ZoomPieces p;
	p.name = tk::GetFileName(shownfile);
	if(zoompercent >= 0)
		p.zoom = " @ " + tk::t_("Zoom") + ": " + std::to_string(zoompercent) + "%";
	if(mode == -2)
		p.fallback = "(" + tk::t_("Default") + ": 100%) ";
	else if(mode == -1)
		p.fallback = "(" + tk::t_("Default: Best Fit") + ") ";
	else
		p.fallback = "(" + tk::t_("Default") + ": " + std::to_string(mode) + "%) ";
	return p;
}

} // namespace

std::string ZoomLabelText(const std::string& shownfile, int zoompercent, int mode)
{
	const ZoomPieces p = Pieces(shownfile, zoompercent, mode);
	return p.name + p.zoom + " " + p.fallback;
}

ZoomLabel ZoomLabelFor(const std::string& shownname, size_t page, int zoompercent, int mode)
{
	const ZoomPieces p = Pieces(shownname, zoompercent, mode);
	ZoomLabel label;
	label.text = p.name + p.zoom + " " + p.fallback;
	label.cut.at = tk::CutAt::MIDDLE;
	// The clamp keeps the unsigned subtraction from wrapping when `page` is longer than the name.
	// For "scan.tif, Page 1" with `page` 6 this gives 16 - 6 = 10, just ahead of "Page 1".
	label.cut.to = p.name.size() - std::min(page, p.name.size());
	// The 1 is the blank that joins the zoom to the default in the text above.
	label.cut.next_from = p.name.size() + p.zoom.size() + 1;
	return label;
}

} // namespace vm
