#pragma once
// Off-screen drawing into a picture: snapshots of windows and the icons made in code.
#include <string>

#include "toolkit/draw/cairo_draw.h"

namespace tk {

class ImageDraw : public CairoDraw {
public:
	// A transparent area of the given size (paint a background first for an opaque picture).
	explicit ImageDraw(Size size);
	ImageDraw(int cx, int cy) : ImageDraw(Size(cx, cy)) {}
	~ImageDraw() override;

	// The pixels drawn so far.
	Image GetImage() const;
	// Writes GetImage() as a PNG file; false when it cannot be written.
	bool SavePng(const std::string& path) const;

private:
	ImageDraw(cairo_surface_t* surface, Size size);
	static cairo_surface_t* MakeSurface(Size size);
	cairo_surface_t* surface; // cairo_t keeps its own reference while the base class lives
};

} // namespace tk
