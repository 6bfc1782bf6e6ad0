#include "imageview/zoom_label.h"

#include "toolkit/core/paths.h"
#include "toolkit/core/translate.h"
#include "toolkit/core/utf8.h"

namespace vm {

std::string ZoomLabelText(const std::string& shownfile, int zoompercent, int mode)
{
	std::string text = tk::GetFileName(shownfile) + " @ " + tk::t_("Zoom") + ": " + std::to_string(zoompercent) + "%" + " (";
	if(mode == -2)
		return text + tk::t_("Default") + ": 100%) ";
	if(mode == -1)
		return text + tk::t_("Default: Best Fit") + ") ";
	return text + tk::t_("Default") + ": " + std::to_string(mode) + "%) ";
}

std::string ElideToWidth(const std::string& text, const tk::Font& font, int width)
{
	if(font.GetTextSize(text).cx <= width)
		return text;
	// The longest start of the text that fits with the ellipsis, found by halving.
	const std::string ellipsis = "\u2026";
	if(font.GetTextSize(ellipsis).cx > width)
		return std::string(); // no room even for the ellipsis
	size_t lo = 0, hi = tk::Utf8Length(text);
	while(lo < hi) {
		size_t mid = (lo + hi + 1) / 2;
		if(font.GetTextSize(tk::Utf8Mid(text, 0, mid) + ellipsis).cx <= width)
			lo = mid;
		else
			hi = mid - 1;
	}
	return tk::Utf8Mid(text, 0, lo) + ellipsis;
}

} // namespace vm
