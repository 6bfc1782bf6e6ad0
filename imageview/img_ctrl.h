#pragma once
// The picture beside the worksheet. It keeps `loaded` as decoded (never filtered or turned) and
// describes the drawn picture by its size `shownsize` and its filters; Paint computes only the
// part that shows, plus a margin for scrolling, and keeps it until the view leaves it or a
// command changes the picture. Every drawn pixel is the area average of the full-size picture
// (never of a reduced copy, which would blur fine lines), so a zoom, a filter or a turn costs the
// source pixels behind the view, and each change is computed once, at the next paint.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "imageview/view_render.h"
#include "toolkit/draw/image.h"
#include "toolkit/gui/bar.h"
#include "toolkit/gui/ctrl.h"

namespace vm {

class CImgCtrl : public tk::Ctrl {
public:
	std::function<void(float)> WhenZoom;
	// A picture whose decoding takes longer than decodenoticems tells how far it is (rows `done` of
	// `total`), and WhenDecoded once it has ended: for a progress window.
	std::function<void(long long done, long long total)> WhenDecoding;
	std::function<void()> WhenDecoded;
	// How long a decode runs before it tells WhenDecoding, in ms.
	int decodenoticems = 500;
	std::string imagepath;
	// The name the user knows the last picture asked for by: its file's, the archive entry's, or
	// the PDF's with its page (imagepath names a temporary file then); set also when it failed.
	std::string shownname;
	// The end of shownname that names the page ("Page 1", after the file's name and ", "), empty
	// for a picture of its own.
	std::string shownpage;
	// The file's name alone.
	std::string ShownFile() const
	{
		return shownpage.empty() ? shownname : shownname.substr(0, shownname.size() - std::min(shownname.size(), shownpage.size() + 2));
	}
	bool pressed = false;
	std::string pdfformat;
	int scrollstep = 16;
	tk::Point syncbase;
	bool insync = false;
	float zoom = 0;
	float zoomstep = 0.01f;
	float reportedzoom = 0;
	tk::Point offset;
	tk::Point dragoffset;
	tk::Pointer nocursor = tk::Pointer::Default;
	tk::Image loaded;
	tk::Size shownsize;
	ViewFilters filters;
	// One line over the empty viewer when the last picture could not be shown.
	std::string notice;
	bool dragging = false;
	tk::Point dragstart;
	bool showzoom = true;
	// Handed over from MOUSEZOOM at start; the wheel zooms with Shift whatever it holds.
	int mousezoom = 1;

	void Paint(tk::Draw& w) override;
	void MouseMove(tk::Point p, tk::dword flags) override;
	void LeftDown(tk::Point p, tk::dword flags) override;
	void LeftUp(tk::Point p, tk::dword flags) override;
	void RightDown(tk::Point p, tk::dword flags) override;
	void MouseWheel(tk::Point p, int zdelta, tk::dword flags) override;
	void MouseLeave() override;
	void LostFocus() override;
	~CImgCtrl() override = default;

	// Zoom.
	void ZoomIn();
	void ZoomOut();
	void StretchZoomIn();
	void StretchZoomOut();
	void Zoom(float percent);
	void FitToWindow();
	void FullSize();
	void Rotate();
	float GetZoom() const { return reportedzoom; }
	void ZoomMenu(tk::Bar& bar);

	// Position; SetOffset takes the vertical coordinate first.
	int GetOffsetX() const { return offset.x; }
	int GetOffsetY() const { return offset.y; }
	void SetOffset(int top, int left);
	void ScrollUp(int n) { MoveOffset(0, -n); }
	void ScrollDown(int n) { MoveOffset(0, n); }
	void ScrollLeft(int n) { MoveOffset(-n, 0); }
	void ScrollRight(int n) { MoveOffset(n, 0); }
	void SetScrollStep(int step) { scrollstep = step; }
	void SetZoomStep(float step);
	void ShowZoom(bool show) { showzoom = show; }

	// Loading (the first picture of a PDF or ZIP file, or the file itself) and one named entry of
	// a ZIP archive.
	void LoadImage(const std::string& path);
	void LoadZipEntry(const std::string& zippath, const std::string& name);
	// The boxes about the last picture asked for (cut short, not usable, too large for the memory
	// left) wait until the window shows that picture's caption and zoom, so that a box never stands
	// over the name of the picture before: the window tells them then, in order.
	void TellNotices();

	// Filters: each is applied to the drawn pixels after scaling (view_render.h), so that a filter
	// costs what the view shows and no filtered copy of the scan is kept.
	void AdjustImage(int contrast, int sharpen);
	void ColourImage(int alpha, tk::Color c);
	void Negate();
	void Grayscale();
	void ResetImage();
	static tk::Image NegativeGray(const tk::Image& img);

	bool HasPicture() const { return loaded.HasPixels(); }
	// The last load failed: the viewer shows why instead of a picture.
	bool HasFailed() const { return !loaded.HasPixels() && !notice.empty(); }
	// The picture after its turns, at full size.
	tk::Size GetSourceSize() const { return TurnedSize(loaded.GetSize(), filters.turns); }
	// The drawn picture computed whole, as the part-wise drawing shows it.
	tk::Image WholePicture() const { return RenderWhole(loaded, shownsize, filters); }

private:
	tk::Image cache;        // the computed part of the drawn picture, on white
	tk::Rect cacherect;     // where the computed pixels lie in the drawn picture
	tk::Point cacheorigin;  // where the cache's top left pixel lies in the drawn picture
	bool dirty = true;

	// `part` of the drawn picture.
	tk::Image RenderView(const tk::Rect& part);

	void MoveOffset(int dx, int dy);
	// Makes sure the cache holds `visible` of the drawn picture.
	void Cover(const tk::Rect& visible, tk::Size view);
	// The drawn picture becomes `size` large without display filters.
	void RescaleTo(tk::Size size);
	// A new source filter: the turns and the display filters start again.
	void SetSourceFilter(SourceFilter f, int alpha = 0, tk::Color c = tk::Color());
	void Changed();
	// Rescales at the current zoom.
	void Redraw();
	void ReportZoom();
	void StepZoom(bool in, bool stretch);
	void Unload();
	// After a load: keep and fit the picture, or show why there is none.
	void TakeLoaded(tk::Image picture, const std::string& name, const std::string& reason);
	// Decodes the picture file at `path` as LoadImageFile does, telling WhenDecoding; memory that
	// runs out ends it with the user told, an empty picture and `reason` saying why. `cut_short`
	// tells that the picture holds only the part its file held.
	tk::Image Decode(const std::string& path, tk::Size& too_large, std::string& reason, bool& cut_short);
	// tk::ReadWithinMemory, its box held for TellNotices.
	bool ReadNoting(const std::function<void()>& read, const std::function<std::string()>& undo);
	// Notes for TellNotices that the picture shown, known as `name`, is only the part its file held.
	void NoteCutShort(const std::string& name);

	struct Notice {
		std::string markup;
		bool exclamation = true; // else an information box
	};
	std::vector<Notice> notices;
};

} // namespace vm
