// The default zoom mode, the image tool bar's zoom commands and the zoom label. While the sync
// editor is open the zooms that would move rows out of register are refused.
#include "shell/vellumark.h"

#include "imageview/zoom_label.h"
#include "imageview/zoom_math.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/fit_text.h"
#include "toolkit/gui/prompt.h"

namespace {

bool RefusedInSyncEditor(const tk::TopWindow& syncdialog)
{
	if(!syncdialog.IsOpen())
		return false;
	tk::PromptOK(tk::t_("Zoom not allowed when in sync editor"));
	return true;
}

// A tool-bar zoom: the control's operation, the display filters again, the label.
void RunZoomCommand(vellumark& w, void (vm::CImgCtrl::*zoom)())
{
	w.imageview.SetFocus();
	(w.imageview.*zoom)();
	if(w.settings.imagefilters == 1)
		w.ApplyImageFilters();
	w.UpdateZoomLabel(w.settings.lastzoom);
}

} // namespace

void vellumark::SetZoom(int mode)
{
	if(RefusedInSyncEditor(syncdialog))
		return;
	settings.lastzoom = mode;
	if(mode == -2) {
		imageview.FullSize();
		UpdateZoomLabel(-2);
		return;
	}
	if(mode == -1) {
		imageview.FitToWindow();
		UpdateZoomLabel(-1);
		return;
	}
	imageview.Zoom(static_cast<float>(mode == 30 ? 32 : mode == 40 ? 42 : mode));
	UpdateZoomLabel(settings.lastzoom);
	if(settings.imagefilters == 1)
		ApplyImageFilters();
}

void vellumark::OnZoomIn()
{
	if(!RefusedInSyncEditor(syncdialog))
		RunZoomCommand(*this, &vm::CImgCtrl::ZoomIn);
}

void vellumark::OnZoomOut()
{
	if(!RefusedInSyncEditor(syncdialog))
		RunZoomCommand(*this, &vm::CImgCtrl::ZoomOut);
}

void vellumark::OnZoomFullSize()
{
	RunZoomCommand(*this, &vm::CImgCtrl::FullSize);
}

void vellumark::OnZoomBestFit()
{
	RunZoomCommand(*this, &vm::CImgCtrl::FitToWindow);
}

void vellumark::OnImageZoom(float)
{
	zoompercent = vm::ZoomPercent(imageview.GetZoom());
	UpdateZoomLabel(settings.lastzoom);
}

void vellumark::UpdateZoomLabel(int mode)
{
	// The picture's own name (a PDF's page is decoded from a temporary file), and no zoom for a
	// picture that could not be shown. How far its name may go beside the caption is the row's
	// to say (PlaceCaptionLine).
	int percent = imageview.HasFailed() ? -1 : zoompercent;
	const vm::ZoomLabel label = vm::ZoomLabelFor(imageview.shownname, imageview.shownpage.size(), percent, mode);
	zoomlevel.SetCut(label.cut);
	zoomlevel.SetText(label.text);
	if(!currentimage.empty()) {
		const std::string head = tk::t_("Current Image:");
		currentimagelabel.SetCut({.at = tk::CutAt::MIDDLE, .from = head.size()});
		currentimagelabel.SetText(head + tk::GetFileName(currentimage));
	}
	PlaceCaptionLine();
}

void vellumark::DefaultZoomMenu(tk::Bar& bar)
{
	bar.Add(tk::t_("Best Fit"), [this] { SetZoom(-1); });
	bar.Add(tk::t_("Full Size"), [this] { SetZoom(-2); });
	for(int percent = 10; percent <= 90; percent += 10)
		bar.Add(tk::t_("Zoom " + std::to_string(percent) + "%"), [this, percent] { SetZoom(percent); });
	bar.Add(tk::t_("Zoom 100%"), [this] { SetZoom(-2); });
}
