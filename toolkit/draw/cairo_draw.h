#pragma once
// Draw on a cairo context: windows (the back ends make the context from the window's surface),
// off-screen images and PDF pages all paint through this one class.
#include <functional>
#include <string>
#include <vector>

#include "toolkit/draw/draw.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace tk {

// One line of text as it was drawn, in device pixels: where its glyphs lie, the box it was drawn
// into (the innermost clip asked for, the painting control's view as a rule) and the visible part.
struct DrawnText {
	std::string text;
	Rect rect;
	Rect box;
	Rect clip;
};
// While set, every line of text drawn is reported, so that a test can read what a window shows.
void SetDrawnTextObserver(std::function<void(const DrawnText&)> observer);

class CairoDraw : public Draw {
public:
	// Does not take ownership of cr; `page` is the size of the drawing area in pixels.
	CairoDraw(cairo_t* cr, Size page);
	// Makes its own context on the surface (and releases it at the end).
	CairoDraw(cairo_surface_t* surface, Size page);
	~CairoDraw() override;
	CairoDraw(const CairoDraw&) = delete;
	CairoDraw& operator=(const CairoDraw&) = delete;

	// The convenience overloads of Draw stay visible beside the overrides.
	using Draw::DrawRect;
	using Draw::DrawFrame;
	using Draw::DrawLine;
	using Draw::DrawText;
	using Draw::DrawImage;
	using Draw::Offset;

	void DrawRect(const Rect& r, Color c) override;
	void DrawFrame(const Rect& r, int width, Color c) override;
	void DrawLine(Point a, Point b, int width, Color c) override;
	void DrawEllipse(const Rect& r, Color fill, int width = 0, Color pen = NullColor) override;
	void DrawPolygon(const Point* points, int count, Color fill) override;
	void DrawText(int x, int y, std::string_view utf8, const Font& font, Color ink) override;
	void DrawImage(const Rect& dest, const Image& img, const Rect& src) override;
	void DrawImage(int x, int y, const Image& img, Color c) override;

	void Offset(Point p) override;
	void Clip(const Rect& r) override;
	void ClipOff(const Rect& r) override;
	void End() override;
	Rect GetClip() const override;
	Size GetPageSize() const override { return page; }

	cairo_t* GetCairo() const { return cr; }

private:
	struct State {
		Point offset;
		Rect clip; // in device pixels
		Rect box;  // the innermost clip asked for, not cut by the outer ones, in device pixels
	};
	cairo_t* cr;
	bool owned;
	Size page;
	std::vector<State> stack;

	const State& Top() const { return stack.back(); }
	// Shows one line at the current point as far as x = `right`; returns the text shown.
	std::string ShowLine(std::string_view line, int right);
	void Push(Point offset, const Rect& clip, const Rect& box);
	void SetColor(Color c);
};

} // namespace tk
