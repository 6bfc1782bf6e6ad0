#include "imageview/zoom_label.h"

#include "toolkit/core/paths.h"
#include "toolkit/core/translate.h"

namespace vm {

std::string ZoomLabelText(const std::string& shownfile, int zoompercent, int mode)
{
	std::string text = tk::GetFileName(shownfile);
	if(zoompercent >= 0)
		text += " @ " + tk::t_("Zoom") + ": " + std::to_string(zoompercent) + "%";
	text += " (";
	if(mode == -2)
		return text + tk::t_("Default") + ": 100%) ";
	if(mode == -1)
		return text + tk::t_("Default: Best Fit") + ") ";
	return text + tk::t_("Default") + ": " + std::to_string(mode) + "%) ";
}

} // namespace vm
