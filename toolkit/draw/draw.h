#pragma once
// The drawing interface every control paints through. Coordinates are pixels relative to the current
// offset; Offset/Clip calls nest and each is undone by one End().
#include <string_view>

#include "toolkit/draw/color.h"
#include "toolkit/draw/font.h"
#include "toolkit/draw/geometry.h"
#include "toolkit/draw/image.h"

namespace tk {

class Draw {
public:
	virtual ~Draw() = default;

	// Filled rectangle; a null colour draws nothing.
	virtual void DrawRect(const Rect& r, Color c) = 0;
	void DrawRect(int x, int y, int cx, int cy, Color c) { DrawRect(RectC(x, y, cx, cy), c); }
	// Outline `width` pixels wide lying inside r.
	virtual void DrawFrame(const Rect& r, int width, Color c);
	void DrawFrame(const Rect& r, Color c) { DrawFrame(r, 1, c); }
	void DrawFrame(int x, int y, int cx, int cy, Color c) { DrawFrame(RectC(x, y, cx, cy), 1, c); }
	// Line between pixel centres of a and b, both ends included.
	virtual void DrawLine(Point a, Point b, int width, Color c) = 0;
	void DrawLine(int x1, int y1, int x2, int y2, int width, Color c) { DrawLine({x1, y1}, {x2, y2}, width, c); }
	// Ellipse inscribed in r, filled with `fill` and outlined `width` wide in `pen` (null colours skip).
	virtual void DrawEllipse(const Rect& r, Color fill, int width = 0, Color pen = NullColor) = 0;
	// Closed polygon through the pixel positions, filled.
	virtual void DrawPolygon(const Point* points, int count, Color fill) = 0;

	// Text with its top-left corner (the top of the line box, not the baseline) at x, y. A text
	// with line breaks is drawn one line below the other. Clipped by the current clip.
	virtual void DrawText(int x, int y, std::string_view utf8, const Font& font, Color ink) = 0;
	void DrawText(int x, int y, std::string_view utf8, Color ink) { DrawText(x, y, utf8, StdFont(), ink); }

	// Images are drawn with their alpha over what is there.
	void DrawImage(int x, int y, const Image& img) { DrawImage(RectC(x, y, img.GetWidth(), img.GetHeight()), img, Rect(img.GetSize())); }
	void DrawImage(int x, int y, const Image& img, const Rect& src) { DrawImage(RectC(x, y, src.Width(), src.Height()), img, src); }
	void DrawImage(const Rect& dest, const Image& img) { DrawImage(dest, img, Rect(img.GetSize())); }
	// The part `src` of img scaled into dest.
	virtual void DrawImage(const Rect& dest, const Image& img, const Rect& src) = 0;
	// An image used as a mask: its alpha painted in colour c (icons drawn in the text colour).
	virtual void DrawImage(int x, int y, const Image& img, Color c) = 0;

	// Moves the origin by p until End().
	virtual void Offset(Point p) = 0;
	void Offset(int x, int y) { Offset(Point(x, y)); }
	// Restricts drawing to r (intersected with the current clip) until End().
	virtual void Clip(const Rect& r) = 0;
	// Clip to r and move the origin to its top-left corner, until End().
	virtual void ClipOff(const Rect& r) = 0;
	virtual void End() = 0;

	// The current clip in current coordinates; painting outside it is wasted.
	virtual Rect GetClip() const = 0;
	bool IsPainting(const Rect& r) const { return GetClip().Intersects(r); }
	// The whole drawing area, in device pixels.
	virtual Size GetPageSize() const = 0;
};

} // namespace tk
