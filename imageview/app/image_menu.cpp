// The "Image" menu of the menu bar, built anew each time it opens.
#include "shell/vellumark.h"

#include "toolkit/core/translate.h"
#include "toolkit/draw/program_images.h"

void vellumark::ImageMenu(tk::Bar& bar)
{
	bar.Add(tk::t_("Choose Image Folder"), Images::folder_16(), [this] { SelectImageFolder(); });
	if(inpdffolder || inzipfolder)
		bar.Add(tk::t_("Return to Image Folder"), Images::folder_return_16(), [this] { ReturnToImageFolder(); });
	bar.Add(tk::t_("Reset Image Filters"), [this] { ResetImageFilters(); });
	bar.Add(tk::t_("Show Image Filters"), [this] { ToggleImageFiltersPanel(); }).Check(settings.imagefilters == 1);
	bar.Separator();
	bar.Add(tk::t_("Negate"), [this] { ToggleNegate(); }).Check(!negateoff);
	bar.Add(tk::t_("Grayscale"), [this] { ToggleGrayscale(); }).Check(!grayscaleoff);
	// "Colour" is checked while neither filter is on, and choosing it shows the plain picture again.
	bar.Add(tk::t_("Colour"), [this] {
		if(!negateoff)
			ToggleNegate();
		else if(!grayscaleoff)
			ToggleGrayscale();
	}).Check(negateoff && grayscaleoff);
	bar.Separator();
	bar.Sub(tk::t_("Set Default Zoom"), [this](tk::Bar& b) { DefaultZoomMenu(b); });
	if(tabview.GetCount() == 1 || tabview.Get() == 2)
		bar.Sub(tk::t_("Set Image Inc") + " (" + std::to_string(imageinc) + "%)" + tk::t_(" of Marker"),
		        [this](tk::Bar& b) { ImageIncMenu(b); });
}
