// The image viewer's hook-up at start: the control's own settings and the events of the image
// list, the filter sliders and the control itself.
#include "shell/vellumark.h"

void vellumark::BindImageViewer()
{
	imageview.ShowZoom(false);
	imageview.SetZoomStep(0.1f);
	imageview.pdfformat = "jpeg";
	imageview.SetScrollStep(settings.image_scroll_inc);
	imageview.mousezoom = settings.mousezoom;
	imageview.WhenZoom = [this](float zoom) { OnImageZoom(zoom); };
	filepanel.WhenSel = [this] { OnImageListSelect(); };
	filepanel.WhenDrag = [this] { OnImageListDrag(); };
	filepanel.WhenBar = [this](tk::Bar& bar) { ImageListMenu(bar); };
	contrastslider.WhenAction = [this] { ApplyImageFilters(); };
	sharpenslider.WhenAction = [this] { ApplyImageFilters(); };
	tintslider.WhenAction = [this] { OnTintChange(); };
}

// The forms the start-up calls: the stored folder, the stored image, the stored zoom mode.
void vellumark::ListImageFolder() { ListImageFolder(imagefolder); }
void vellumark::ShowImage() { ShowImage(currentimage); }
void vellumark::UpdateZoomLabel() { UpdateZoomLabel(settings.lastzoom); }
