// The image viewer's hook-up at start: the control's own settings and the events of the image
// list, the filter sliders and the control itself.
#include "shell/vellumark.h"

#include "toolkit/core/paths.h"
#include "toolkit/core/translate.h"

void vellumark::BindImageViewer()
{
	imageview.ShowZoom(false);
	imageview.SetZoomStep(0.1f);
	imageview.pdfformat = "jpeg";
	imageview.SetScrollStep(settings.image_scroll_inc);
	imageview.mousezoom = settings.mousezoom;
	imageview.WhenZoom = [this](float zoom) { OnImageZoom(zoom); };
	// A long decode shows the progress window; the program holds until it ends.
	imageview.WhenDecoding = [this](long long done, long long total) {
		if(!progress.IsOpen()) {
			progress.Reset();
			progress.SetText(tk::t_("Reading picture"));
			progress.Create();
		}
		// In thousandths: the rows of every pass may be more than the bar counts.
		progress.Set(static_cast<int>(total > 0 ? done * 1000 / total : 0), 1000);
	};
	imageview.WhenDecoded = [this] { progress.Close(); };
	filepanel.WhenSel = [this] { OnImageListSelect(); };
	filepanel.WhenDrag = [this] { OnImageListDrag(); };
	filepanel.WhenBar = [this](tk::Bar& bar) { ImageListMenu(bar); };
	contrastslider.WhenAction = [this] { ApplyImageFilters(); };
	sharpenslider.WhenAction = [this] { ApplyImageFilters(); };
	tintslider.WhenAction = [this] { OnTintChange(); };
}

// The forms the start-up calls: the stored folder, the stored image, the stored zoom mode.
void vellumark::ListImageFolder() { ListImageFolder(imagefolder); }
// The stored image is also selected in the list, so that the next image follows it; the
// selection must not show it a second time.
void vellumark::ShowImage()
{
	ShowImage(currentimage);
	// The picture of the last session looks as it does when clicked in the list.
	FilterShownImage();
	if(tk::GetFileFolder(currentimage) != listfolder)
		return;
	auto show = std::move(filepanel.WhenSel);
	filepanel.WhenSel = nullptr;
	filepanel.FindSetCursor(tk::GetFileName(currentimage));
	filepanel.WhenSel = std::move(show);
}
void vellumark::UpdateZoomLabel() { UpdateZoomLabel(settings.lastzoom); }
