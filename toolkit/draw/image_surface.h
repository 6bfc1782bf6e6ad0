#pragma once
// Conversion between Image (straight RGBA) and cairo image surfaces (premultiplied ARGB32).
#include "toolkit/draw/image.h"

typedef struct _cairo_surface cairo_surface_t;

namespace tk {

// The surface for drawing img, made once per pixel data and kept with it; owned by the image.
// Null for an empty image.
cairo_surface_t* GetImageSurface(const Image& img);

// A copy of the pixels of an ARGB32 or RGB24 image surface.
Image SurfaceToImage(cairo_surface_t* surface);

} // namespace tk
