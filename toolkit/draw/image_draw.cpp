/*
 * Gives the drawing base class an in-memory cairo surface to paint on, and copies that surface out
 * as an Image or a PNG file.
 */
#include "toolkit/draw/image_draw.h"

#include <algorithm>
#include <cairo.h>

#include "toolkit/draw/image_surface.h"
#include "toolkit/draw/image_codecs.h"

namespace tk {

cairo_surface_t* ImageDraw::MakeSurface(Size size)
{
	// A negative side becomes 0, so Size(-5, 10) makes a 0 by 10 surface.
	return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(size.cx, 0), std::max(size.cy, 0));
}

ImageDraw::ImageDraw(Size size) : ImageDraw(MakeSurface(size), size) {}

ImageDraw::ImageDraw(cairo_surface_t* s, Size size) : CairoDraw(s, size), surface(s) {}

ImageDraw::~ImageDraw()
{
	cairo_surface_destroy(surface);
}

Image ImageDraw::GetImage() const
{
	return SurfaceToImage(surface);
}

bool ImageDraw::SavePng(const std::string& path) const
{
	return SavePngFile(path, GetImage());
}

} // namespace tk
