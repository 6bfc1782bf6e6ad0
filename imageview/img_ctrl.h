#pragma once
// The picture beside the worksheet. It keeps the picture in three stages: `loaded` as decoded
// (never filtered or turned), `source` after the last source filter or rotation at full size,
// and `shown`, the copy scaled to the zoom (plus the display filters) that Paint draws. Every
// zoom rescales `source` once; scrolling, dragging and painting only move the cached `shown`.
#include <functional>
#include <string>

#include "toolkit/draw/image.h"
#include "toolkit/gui/bar.h"
#include "toolkit/gui/ctrl.h"

namespace vm {

class CImgCtrl : public tk::Ctrl {
public:
	std::function<void(float)> WhenZoom;
	std::string imagepath;
	bool pressed = false;
	std::string pdfformat;
	int scrollstep = 16;
	tk::Point syncbase;
	bool insync = false;
	float zoom = 0;
	tk::Image shown;
	float zoomstep = 0.01f;
	float reportedzoom = 0;
	tk::Point offset;
	tk::Point dragoffset;
	tk::Pointer nocursor = tk::Pointer::Default;
	tk::Image loaded;
	tk::Image source;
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

	// Filters: the display filters act on `shown`, the source filters replace `source` by a
	// filtered copy of `loaded`.
	void AdjustImage(int contrast, int sharpen);
	void ColourImage(int alpha, tk::Color c);
	void Negate();
	void Grayscale();
	void ResetImage();
	static tk::Image NegativeGray(const tk::Image& img);

private:
	void MoveOffset(int dx, int dy);
	// `shown` = `source` scaled to `size`, under the wait cursor.
	void RescaleTo(tk::Size size);
	// Rescales at the current zoom.
	void Redraw();
	void ReportZoom();
	void StepZoom(bool in, bool stretch);
	// After a load: fit and keep the picture, or clear it.
	void TakeLoaded(bool usable);
};

} // namespace vm
