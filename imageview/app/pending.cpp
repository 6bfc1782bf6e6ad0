// Services of this subsystem that the shell binds or calls and that are not built yet: each does
// the least its callers need. A service moves out of this file when it is built.
#include "shell/vellumark.h"

void vellumark::UpdateZoomLabel() {}
void vellumark::ListImageFolder() {}
void vellumark::LayoutMarker()
{
	imagemarker.Show(settings.enable_marker);
}
void vellumark::ShowImage() {}
void vellumark::ReturnToImageFolder() { inpdffolder = inzipfolder = false; }
void vellumark::SelectImageFolder() {}
void vellumark::ImageMenu(tk::Bar&) {}
void vellumark::PasteImageNameToCell() {}
void vellumark::PasteImagePathToCell() {}
void vellumark::RefreshImageList() {}
void vellumark::OnZoomIn() {}
void vellumark::OnZoomOut() {}
void vellumark::OnZoomFullSize() {}
void vellumark::OnZoomBestFit() {}
void vellumark::RotateImage() {}
void vellumark::ToggleNegate() {}
void vellumark::ToggleGrayscale() {}
void vellumark::MarkerLeft() {}
void vellumark::MarkerRight() {}
void vellumark::MarkerUp() {}
void vellumark::MarkerDown() {}
void vellumark::MarkerTaller() {}
void vellumark::MarkerShorter() {}
void vellumark::MarkerWider() {}
void vellumark::MarkerNarrower() {}
void vellumark::MarkerAutoWidth() {}
void vellumark::NextRowSyncImage() {}
void vellumark::MoveImage(int, int) {}
