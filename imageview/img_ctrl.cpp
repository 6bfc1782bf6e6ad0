#include "imageview/img_ctrl.h"
#include "toolkit/core/translate.h"

#include <algorithm>

#include "imageview/image_sources.h"
#include "imageview/zoom_math.h"
#include "toolkit/core/files.h"
#include "toolkit/core/format.h"
#include "toolkit/core/paths.h"
#include "toolkit/draw/image_codecs.h"
#include "toolkit/draw/image_ops.h"
#include "toolkit/gui/popup_menu.h"
#include "toolkit/gui/prompt.h"

namespace vm {

namespace {

// The wait cursor for the life of the object.
struct WaitCursor {
	WaitCursor() { tk::OverridePointer(tk::Pointer::Wait); }
	~WaitCursor() { tk::OverridePointer(tk::Pointer::Default); }
	WaitCursor(const WaitCursor&) = delete;
	WaitCursor& operator=(const WaitCursor&) = delete;
};

// The part `r` of img (inside it) as a picture of its own.
tk::Image Crop(const tk::Image& img, const tk::Rect& r)
{
	tk::ImageBuffer b(r.GetSize(), tk::NoFill());
	for(int y = 0; y < r.Height(); y++)
		std::copy_n(img[r.top + y] + r.left, r.Width(), b[y]);
	return tk::Image(std::move(b));
}

} // namespace

void CImgCtrl::Paint(tk::Draw& w)
{
	tk::Size sz = GetView().GetSize();
	w.DrawRect(0, 0, sz.cx, sz.cy, tk::White());
	// Only the part that shows is handed to the drawing, so a scan at full size costs what the
	// view holds, not what the scan holds.
	tk::Rect part = tk::Rect(sz).Intersected(w.GetClip()).Intersected(tk::RectC(offset.x, offset.y, shown.GetWidth(), shown.GetHeight()));
	if(shown.HasPixels() && !part.IsEmpty()) {
		if(part.GetSize() == shown.GetSize())
			w.DrawImage(offset.x, offset.y, shown);
		else
			w.DrawImage(part.left, part.top, Crop(shown, part.Offseted(tk::Point(-offset.x, -offset.y))));
	}
	if(showzoom)
		w.DrawText(sz.cx - 65, sz.cy - 13, tk::Format("Zoom: %2.2f", static_cast<double>(zoom)), tk::SansSerif(10),
		           tk::SColorText());
}

void CImgCtrl::RescaleTo(tk::Size size)
{
	WaitCursor wait;
	shown.Clear();
	// At full size the drawn picture is the source itself: no copy of a large scan.
	shown = size == source.GetSize() ? source : tk::Rescale(source, size);
	Refresh();
}

void CImgCtrl::Redraw()
{
	RescaleTo(ScaledSize(source.GetSize(), zoom));
}

void CImgCtrl::ReportZoom()
{
	reportedzoom = zoom;
	if(WhenZoom)
		WhenZoom(zoom);
}

void CImgCtrl::StepZoom(bool in, bool stretch)
{
	if(!source.HasPixels())
		return;
	zoom = in ? ZoomInStep(zoom, zoomstep) : ZoomOutStep(zoom, zoomstep);
	RescaleTo(stretch ? StretchedSize(source.GetSize(), zoom) : ScaledSize(source.GetSize(), zoom));
	ReportZoom();
}

void CImgCtrl::ZoomIn() { StepZoom(true, false); }
void CImgCtrl::ZoomOut() { StepZoom(false, false); }
void CImgCtrl::StretchZoomIn() { StepZoom(true, true); }
void CImgCtrl::StretchZoomOut() { StepZoom(false, true); }

void CImgCtrl::Zoom(float percent)
{
	WaitCursor wait;
	zoom = PercentZoom(percent, zoomstep, source.GetSize(), GetView().GetSize());
	dragoffset = offset;
	Redraw();
	ReportZoom();
}

void CImgCtrl::FitToWindow()
{
	WaitCursor wait;
	FitResult fit = FitZoom(zoomstep, source.GetSize(), GetView().GetSize());
	zoom = fit.zoom;
	offset = dragoffset = fit.offset;
	RescaleTo(fit.size);
	ReportZoom();
}

void CImgCtrl::FullSize()
{
	if(!source.HasPixels())
		return;
	WaitCursor wait;
	offset = dragoffset = tk::Point(0, 0);
	zoom = 0;
	shown = source;
	Refresh();
	ReportZoom();
}

void CImgCtrl::Rotate()
{
	WaitCursor wait;
	bool full = shown.IsSame(source);
	source = tk::RotateClockwise(source);
	shown = full ? source : tk::RotateClockwise(shown);
	Refresh();
}

void CImgCtrl::SetOffset(int top, int left)
{
	offset = dragoffset = tk::Point(left, top);
	Refresh();
}

void CImgCtrl::MoveOffset(int dx, int dy)
{
	offset = dragoffset = tk::Point(offset.x + dx, offset.y + dy);
	Refresh();
}

void CImgCtrl::SetZoomStep(float step)
{
	if(step > 0 && step <= 0.5f)
		zoomstep = step;
}

void CImgCtrl::LeftDown(tk::Point p, tk::dword)
{
	pressed = true;
	dragging = true;
	dragstart = p;
	tk::OverridePointer(tk::Pointer::Hand);
}

void CImgCtrl::MouseMove(tk::Point p, tk::dword)
{
	if(!pressed || !dragging)
		return;
	offset = tk::Point(dragoffset.x + p.x - dragstart.x, dragoffset.y + p.y - dragstart.y);
	Refresh();
	tk::OverridePointer(tk::Pointer::Hand);
}

void CImgCtrl::LeftUp(tk::Point, tk::dword)
{
	pressed = false;
	dragging = false;
	dragoffset = offset;
	tk::OverridePointer(tk::Pointer::Finger);
	if(!insync)
		syncbase = offset;
}

void CImgCtrl::MouseLeave()
{
	dragging = false;
	dragoffset = offset;
	tk::OverridePointer(nocursor);
}

void CImgCtrl::LostFocus()
{
	MouseLeave();
}

void CImgCtrl::RightDown(tk::Point, tk::dword)
{
	tk::ExecuteMenu([this](tk::Bar& bar) { ZoomMenu(bar); });
}

void CImgCtrl::MouseWheel(tk::Point, int zdelta, tk::dword flags)
{
	// The flags are compared whole: a held button or another modifier means plain scrolling.
	const tk::dword mask = tk::dword(tk::K_MODIFIERS) | tk::K_MOUSELEFT | tk::K_MOUSERIGHT | tk::K_MOUSEMIDDLE;
	tk::dword keys = flags & mask;
	bool away = zdelta > 0;
	if(keys == tk::K_SHIFT)
		away ? ZoomIn() : ZoomOut();
	else if(keys == (tk::K_CTRL | tk::K_SHIFT))
		away ? StretchZoomIn() : StretchZoomOut();
	else if(keys == tk::K_CTRL)
		MoveOffset(away ? scrollstep : -scrollstep, 0);
	else
		MoveOffset(0, away ? scrollstep : -scrollstep);
}

void CImgCtrl::ZoomMenu(tk::Bar& bar)
{
	if(!shown.HasPixels())
		return;
	bar.Add(tk::t_("Fit To Window"), [this] { FitToWindow(); });
	// The 30 % and 40 % items pass 32 and 42: those are the percentages that stop at -0.7 and -0.6.
	static const struct { const char* text; float percent; } items[] = {
		{"Zoom 10%", 10}, {"Zoom 20%", 20}, {"Zoom 30%", 32}, {"Zoom 40%", 42}, {"Zoom 50%", 50},
		{"Zoom 60%", 60}, {"Zoom 70%", 70}, {"Zoom 80%", 80}, {"Zoom 90%", 90},
	};
	for(const auto& item : items) {
		float percent = item.percent;
		bar.Add(item.text, [this, percent] { Zoom(percent); });
	}
	bar.Add(tk::t_("Zoom 100%"), [this] { FullSize(); });
}

void CImgCtrl::TakeLoaded(bool usable)
{
	if(usable) {
		FitToWindow();
		loaded = source;
		dragging = false;
	}
	else {
		// The previous picture is gone whatever happened.
		loaded.Clear();
		shown.Clear();
		Refresh();
	}
}

void CImgCtrl::LoadImage(const std::string& path)
{
	WaitCursor wait;
	source.Clear();
	std::string ext = tk::GetFileExt(path);
	if(ext == ".pdf") {
		std::string folder = PdfImagesFolder();
		RenewFolder(folder);
		tk::RealizeDirectory(folder + "/tmp");
		std::string root = folder + "/tmp/image";
		RenderPdf(path, pdfformat, root, false);
		imagepath = root + "." + PdfRasterExt(PdfFormat(pdfformat));
		source = tk::LoadImageFile(imagepath);
	}
	else if(ext == ".zip" || ext == ".tzip") {
		std::string folder = ZipImagesFolder();
		RenewFolder(folder);
		tk::RealizeDirectory(folder + "/tmp");
		imagepath = ExtractFirstZipPicture(path, folder + "/tmp", source);
	}
	else {
		imagepath = path;
		source = tk::LoadImageFile(path);
	}
	TakeLoaded(source.HasPixels());
	if(WhenZoom)
		WhenZoom(reportedzoom);
}

void CImgCtrl::LoadZipEntry(const std::string& zippath, const std::string& name)
{
	WaitCursor wait;
	source.Clear();
	std::string ext = tk::GetFileExt(zippath);
	if(ext == ".zip" || ext == ".tzip") {
		std::string folder = ZipImagesFolder() + "/tmp";
		tk::RealizePath(folder);
		imagepath = ExtractZipEntry(zippath, name, folder);
		if(!imagepath.empty())
			source = tk::LoadImageFile(imagepath);
	}
	else {
		imagepath = zippath;
		source = tk::LoadImageFile(zippath);
	}
	bool usable = source.GetWidth() != 0 || source.GetHeight() != 0;
	TakeLoaded(usable);
	if(!usable)
		tk::PromptOK(tk::t_("Not a usable image"));
	if(WhenZoom)
		WhenZoom(reportedzoom);
}

void CImgCtrl::AdjustImage(int contrast, int sharpen)
{
	if(!source.HasPixels())
		return;
	Redraw();
	shown = tk::Sharpen(shown, sharpen);
	shown = tk::Contrast(shown, contrast);
	Refresh();
}

void CImgCtrl::ColourImage(int alpha, tk::Color c)
{
	if(!source.HasPixels())
		return;
	source = alpha > 0 ? tk::Colorize(loaded, c, alpha) : loaded;
	Redraw();
}

void CImgCtrl::Negate()
{
	if(!source.HasPixels())
		return;
	source = NegativeGray(loaded);
	Redraw();
}

void CImgCtrl::Grayscale()
{
	if(!source.HasPixels())
		return;
	source = tk::Grayscale(loaded);
	Redraw();
}

void CImgCtrl::ResetImage()
{
	if(!source.HasPixels())
		return;
	source = loaded;
	Redraw();
}

tk::Image CImgCtrl::NegativeGray(const tk::Image& img)
{
	return tk::NegativeGray(img);
}

} // namespace vm
