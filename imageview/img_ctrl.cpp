#include "imageview/img_ctrl.h"

#include <algorithm>
#include <chrono>

#include "imageview/image_sources.h"
#include "imageview/zoom_math.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/format.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/translate.h"
#include "toolkit/draw/image_codecs.h"
#include "toolkit/draw/image_ops.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/popup_menu.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/read_guard.h"

namespace vm {

namespace {

// The wait cursor for the life of the object.
struct WaitCursor {
	WaitCursor() { tk::OverridePointer(tk::Pointer::Wait); }
	~WaitCursor() { tk::OverridePointer(tk::Pointer::Default); }
	WaitCursor(const WaitCursor&) = delete;
	WaitCursor& operator=(const WaitCursor&) = delete;
};

// How far beyond the view the cache reaches, so that scrolling and dragging mostly only move it.
constexpr int kScrollMargin = 64;

// Calls f for each non-empty strip of `outer` outside `inner` (which lies within it): above,
// below, then left and right of it.
template <class F>
void Around(const tk::Rect& outer, const tk::Rect& inner, F f)
{
	const tk::Rect strips[] = {tk::Rect(outer.left, outer.top, outer.right, inner.top),
	                           tk::Rect(outer.left, inner.bottom, outer.right, outer.bottom),
	                           tk::Rect(outer.left, inner.top, inner.left, inner.bottom),
	                           tk::Rect(inner.right, inner.top, outer.right, inner.bottom)};
	for(const tk::Rect& r : strips)
		if(!r.IsEmpty())
			f(r);
}

// Why a picture the file holds soundly is not shown; empty when it was not refused for its size.
std::string TooLargeReason(tk::Size size)
{
	if(size.IsEmpty())
		return std::string();
	return tk::t_("too large for this computer's memory") + " (" + std::to_string(size.cx) + " x " +
	       std::to_string(size.cy) + " px)";
}

} // namespace

tk::Image CImgCtrl::RenderView(const tk::Rect& part)
{
	return RenderPart(loaded, shownsize, part, filters);
}

void CImgCtrl::Cover(const tk::Rect& visible, tk::Size view)
{
	if(!dirty && cache.HasPixels() && cacherect.Intersected(visible) == visible)
		return;
	tk::Rect all(shownsize);
	tk::Rect inview = tk::RectC(-offset.x, -offset.y, view.cx, view.cy);
	// The kept pixels always span the view with the margin around it, wherever the picture's
	// edges fall, so that each new set reuses the memory the last one gave back: fresh memory
	// costs a page fault per 4 KB, which took longer than the whole repaint. What lies beyond the
	// computed pixels is white and never drawn.
	tk::Rect span = inview.Inflated(kScrollMargin);
	// After a command only what the view holds is computed, so that the command costs no more
	// than that; scrolled beyond the kept pixels, the margin too, computing only the pixels that
	// were not kept yet.
	bool fresh = dirty || !cache.HasPixels();
	tk::Rect want = (fresh ? inview : span).Intersected(all);
	tk::Rect kept = fresh ? tk::Rect() : want.Intersected(cacherect);
	tk::ImageBuffer b(span.GetSize(), tk::NoFill());
	auto row = [&](int y, int x) { return b[y - span.top] + (x - span.left); };
	auto put = [&](const tk::Image& img, tk::Point from, const tk::Rect& r) {
		for(int y = r.top; y < r.bottom; y++)
			std::copy_n(img[y - from.y] + (r.left - from.x), r.Width(), row(y, r.left));
	};
	auto white = [&](const tk::Rect& r) {
		for(int y = r.top; y < r.bottom; y++)
			std::fill_n(row(y, r.left), r.Width(), tk::RGBA{255, 255, 255, 255});
	};
	auto compute = [&](const tk::Rect& r) { put(RenderView(r), r.TopLeft(), r); };
	if(want.IsEmpty())
		white(span);
	else
		Around(span, want, white);
	if(kept.IsEmpty())
		compute(want);
	else {
		put(cache, cacheorigin, kept);
		Around(want, kept, compute);
	}
	cache = tk::Image(std::move(b));
	cacherect = want;
	cacheorigin = span.TopLeft();
	dirty = false;
}

void CImgCtrl::Paint(tk::Draw& w)
{
	tk::Size sz = GetView().GetSize();
	w.DrawRect(0, 0, sz.cx, sz.cy, tk::White());
	// Only the part that shows is computed; it is drawn straight from the kept pixels, whose
	// converted copy the drawing keeps, so a scroll within them converts nothing.
	tk::Rect part = tk::Rect(sz).Intersected(w.GetClip()).Intersected(tk::RectC(offset.x, offset.y, shownsize.cx, shownsize.cy));
	if(loaded.HasPixels() && !part.IsEmpty()) {
		tk::Rect inpicture = part.Offseted(tk::Point(-offset.x, -offset.y));
		Cover(inpicture, sz);
		w.DrawImage(part.left, part.top, cache, inpicture.Offseted(tk::Point(-cacheorigin.x, -cacheorigin.y)));
	}
	else if(!loaded.HasPixels() && !notice.empty())
		w.DrawText(8, 8, notice, tk::SansSerif(11), tk::SColorText());
	if(showzoom)
		w.DrawText(sz.cx - 65, sz.cy - 13, tk::Format("Zoom: %2.2f", static_cast<double>(zoom)), tk::SansSerif(10),
		           tk::SColorText());
}

void CImgCtrl::Changed()
{
	dirty = true;
	Refresh();
}

void CImgCtrl::RescaleTo(tk::Size size)
{
	shownsize = size;
	filters.sharpen = 0;
	filters.contrast = 256;
	Changed();
}

void CImgCtrl::Redraw()
{
	RescaleTo(ScaledSize(GetSourceSize(), zoom));
}

void CImgCtrl::ReportZoom()
{
	reportedzoom = zoom;
	if(WhenZoom)
		WhenZoom(zoom);
}

void CImgCtrl::StepZoom(bool in, bool stretch)
{
	if(!loaded.HasPixels())
		return;
	if(stretch)
		zoom = StretchZoomStep(zoom, zoomstep, in, GetSourceSize());
	else
		zoom = in ? ZoomInStep(zoom, zoomstep) : ZoomOutStep(zoom, zoomstep);
	RescaleTo(stretch ? StretchedSize(GetSourceSize(), zoom) : ScaledSize(GetSourceSize(), zoom));
	ReportZoom();
}

void CImgCtrl::ZoomIn() { StepZoom(true, false); }
void CImgCtrl::ZoomOut() { StepZoom(false, false); }
void CImgCtrl::StretchZoomIn() { StepZoom(true, true); }
void CImgCtrl::StretchZoomOut() { StepZoom(false, true); }

void CImgCtrl::Zoom(float percent)
{
	zoom = PercentZoom(percent, zoomstep, GetSourceSize(), GetView().GetSize());
	dragoffset = offset;
	Redraw();
	ReportZoom();
}

void CImgCtrl::FitToWindow()
{
	FitResult fit = FitZoom(zoomstep, GetSourceSize(), GetView().GetSize());
	zoom = fit.zoom;
	offset = dragoffset = fit.offset;
	RescaleTo(fit.size);
	ReportZoom();
}

void CImgCtrl::FullSize()
{
	if(!loaded.HasPixels())
		return;
	offset = dragoffset = tk::Point(0, 0);
	zoom = 0;
	RescaleTo(GetSourceSize());
	ReportZoom();
}

void CImgCtrl::Rotate()
{
	// The drawn picture turns with its display filters; its size turns with it.
	filters.turns = (filters.turns + 1) % 4;
	shownsize = TurnedSize(shownsize, 1);
	Changed();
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
	if(!loaded.HasPixels() || shownsize.IsEmpty())
		return;
	bar.Add(tk::t_("Fit To Window"), [this] { FitToWindow(); });
	// The 30 % and 40 % items pass 32 and 42: those are the percentages that stop at -0.7 and -0.6.
	static const struct { const char* text; float percent; } items[] = {
		{tk::tt_("Zoom 10%"), 10}, {tk::tt_("Zoom 20%"), 20}, {tk::tt_("Zoom 30%"), 32}, {tk::tt_("Zoom 40%"), 42},
		{tk::tt_("Zoom 50%"), 50}, {tk::tt_("Zoom 60%"), 60}, {tk::tt_("Zoom 70%"), 70}, {tk::tt_("Zoom 80%"), 80},
		{tk::tt_("Zoom 90%"), 90},
	};
	for(const auto& item : items) {
		float percent = item.percent;
		bar.Add(tk::t_(item.text), [this, percent] { Zoom(percent); });
	}
	bar.Add(tk::t_("Zoom 100%"), [this] { FullSize(); });
}

void CImgCtrl::TakeLoaded(tk::Image picture, const std::string& name, const std::string& reason)
{
	loaded = std::move(picture);
	filters = ViewFilters();
	if(loaded.HasPixels()) {
		notice.clear();
		FitToWindow();
		dragging = false;
	}
	else {
		// The previous picture is gone whatever happened; the viewer says why it stays empty.
		shownsize = tk::Size();
		notice = name.empty() ? std::string() : tk::t_("Cannot show ") + name + ": " + tk::t_(reason);
		Changed();
	}
}

void CImgCtrl::Unload()
{
	// Before decoding the next picture, so that two scans are never held at once.
	loaded.Clear();
	cache.Clear();
	dirty = true;
}

tk::Image CImgCtrl::Decode(const std::string& path, tk::Size& too_large, std::string& reason, bool& cut_short)
{
	using Clock = std::chrono::steady_clock;
	const Clock::time_point start = Clock::now();
	bool told = false;
	const tk::DecodeProgress progress = [&](long long done, long long total) {
		if(WhenDecoding && (told || Clock::now() - start >= std::chrono::milliseconds(decodenoticems))) {
			told = true;
			WhenDecoding(done, total);
		}
	};
	tk::Image picture;
	tk::ReadFailure unread = tk::ReadFailure::None;
	bool cut = false;
	const bool fitted = ReadNoting([&] { picture = tk::LoadImageFile(path, &too_large, progress, &unread, &cut); },
	                               [&] {
		                               if(told && WhenDecoded)
			                               WhenDecoded();
		                               told = false;
		                               return tk::GetFileName(path);
	                               });
	if(!fitted || unread == tk::ReadFailure::TooLarge)
		reason = tk::tt_("too large for the memory left");
	else if(unread == tk::ReadFailure::NotRegular)
		reason = tk::tt_("not a regular file");
	if(told && WhenDecoded)
		WhenDecoded();
	cut_short = cut && picture.HasPixels();
	return picture;
}

bool CImgCtrl::ReadNoting(const std::function<void()>& read, const std::function<std::string()>& undo)
{
	std::string message;
	const bool fitted = tk::ReadWithinMemory(read, undo, &message);
	if(!fitted)
		notices.push_back({message});
	return fitted;
}

void CImgCtrl::NoteCutShort(const std::string& name)
{
	// Only once the part is shown: the box stands over what the file held.
	if(loaded.HasPixels())
		notices.push_back(
			{"[* " + tk::MarkupEscape(name) + "] " + tk::t_("is cut short: only part of the picture could be shown.")});
}

void CImgCtrl::TellNotices()
{
	std::vector<Notice> told = std::move(notices);
	notices.clear();
	for(const Notice& n : told) {
		if(n.exclamation)
			tk::Exclamation(n.markup);
		else
			tk::PromptOK(n.markup);
	}
}

void CImgCtrl::LoadImage(const std::string& path)
{
	WaitCursor wait;
	Unload();
	shownpage.clear();
	notices.clear();
	std::string ext = tk::ToLowerAscii(tk::GetFileExt(path));
	tk::Image picture;
	tk::Size too_large;
	bool cut_short = false;
	std::string reason = tk::tt_("not a picture that can be decoded");
	if(ext == ".pdf") {
		std::string folder = PdfImagesFolder();
		RenewFolder(folder);
		tk::RealizeDirectory(folder + "/tmp");
		std::string root = folder + "/tmp/image";
		if(!RenderPdf(path, pdfformat, root, false))
			reason = tk::tt_("pdftoppm could not be started");
		imagepath = root + "." + PdfRasterExt(PdfFormat(pdfformat));
		shownpage = tk::t_("Page") + " 1";
		shownname = tk::GetFileName(path) + ", " + shownpage;
		picture = Decode(imagepath, too_large, reason, cut_short);
	}
	else if(ext == ".zip" || ext == ".tzip") {
		std::string folder = ZipImagesFolder();
		RenewFolder(folder);
		tk::RealizeDirectory(folder + "/tmp");
		std::vector<ZipSkipped> skipped;
		reason = tk::tt_("no picture in the archive could be read");
		// Each picture of the archive decodes as a file of its own does, the progress window with it.
		std::string stopped;
		const ZipPictureDecoder decode = [&](const std::string& entry, tk::Size& large, bool& stop) {
			tk::Image decoded = Decode(entry, large, stopped, cut_short);
			stop = !stopped.empty();
			return decoded;
		};
		if(!ReadNoting(
			   [&] { imagepath = ExtractFirstZipPicture(path, folder + "/tmp", picture, &too_large, &skipped, decode); },
			   [&] { return tk::GetFileName(path); }))
			reason = tk::tt_("too large for the memory left");
		else if(!stopped.empty())
			reason = stopped;
		else if(!skipped.empty())
			reason = tk::t_(reason) + "; " + skipped.front().name + ": " + tk::t_(skipped.front().reason);
		shownname = tk::GetFileName(picture.HasPixels() ? imagepath : path);
	}
	else {
		imagepath = path;
		shownname = tk::GetFileName(path);
		if(!tk::PathExists(path))
			reason = tk::tt_("the file cannot be read");
		picture = Decode(path, too_large, reason, cut_short);
	}
	if(!too_large.IsEmpty())
		reason = TooLargeReason(too_large);
	TakeLoaded(std::move(picture), tk::GetFileName(path), reason);
	if(WhenZoom)
		WhenZoom(reportedzoom);
	if(cut_short)
		NoteCutShort(shownname);
}

void CImgCtrl::LoadZipEntry(const std::string& zippath, const std::string& name)
{
	WaitCursor wait;
	Unload();
	shownpage.clear();
	notices.clear();
	std::string ext = tk::ToLowerAscii(tk::GetFileExt(zippath));
	tk::Image picture;
	tk::Size too_large;
	std::string damage;
	if(ext == ".zip" || ext == ".tzip") {
		std::string folder = ZipImagesFolder() + "/tmp";
		tk::RealizePath(folder);
		imagepath = ExtractZipEntry(zippath, name, folder, &damage);
	}
	else
		imagepath = zippath;
	shownname = name;
	std::string reason = !damage.empty()     ? damage
	                     : imagepath.empty() ? tk::tt_("not in the archive")
	                                         : tk::tt_("not a picture that can be decoded");
	bool cut_short = false;
	if(!imagepath.empty())
		picture = Decode(imagepath, too_large, reason, cut_short);
	bool usable = picture.HasPixels();
	if(!too_large.IsEmpty())
		reason = TooLargeReason(too_large);
	TakeLoaded(std::move(picture), name, reason);
	if(!usable)
		notices.push_back({tk::t_("Not a usable image"), false});
	if(WhenZoom)
		WhenZoom(reportedzoom);
	if(cut_short)
		NoteCutShort(name);
}

void CImgCtrl::AdjustImage(int contrast, int sharpen)
{
	if(!loaded.HasPixels())
		return;
	Redraw();
	filters.sharpen = sharpen;
	filters.contrast = contrast;
}

void CImgCtrl::SetSourceFilter(SourceFilter f, int alpha, tk::Color c)
{
	filters.source = f;
	filters.tintalpha = alpha;
	filters.tint = c;
	filters.turns = 0;
	Redraw();
}

void CImgCtrl::ColourImage(int alpha, tk::Color c)
{
	if(loaded.HasPixels())
		SetSourceFilter(alpha > 0 ? SourceFilter::Tint : SourceFilter::None, alpha, c);
}

void CImgCtrl::Negate()
{
	if(loaded.HasPixels())
		SetSourceFilter(SourceFilter::Negative);
}

void CImgCtrl::Grayscale()
{
	if(loaded.HasPixels())
		SetSourceFilter(SourceFilter::Grey);
}

void CImgCtrl::ResetImage()
{
	if(loaded.HasPixels())
		SetSourceFilter(SourceFilter::None);
}

tk::Image CImgCtrl::NegativeGray(const tk::Image& img)
{
	return tk::NegativeGray(img);
}

} // namespace vm
