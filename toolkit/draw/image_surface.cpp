/*
 * Converts pixels between straight RGBA and the premultiplied 32-bit words cairo draws from.
 * GetImageSurface builds a surface on the first request and stores it in the image's draw cache,
 * so later requests return the same one. SurfaceToImage goes the other way and copies into a new
 * picture on each call.
 */
#include "toolkit/draw/image_surface.h"

#include <cairo.h>
#include <algorithm>

namespace tk {

static void DestroySurface(void* p)
{
	cairo_surface_destroy(static_cast<cairo_surface_t*>(p));
}

static cairo_surface_t* MakeSurface(const Image& img)
{
	int cx = img.GetWidth();
	int cy = img.GetHeight();
	cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
	// cairo reports failure through an error surface, not a null pointer. It is released here and
	// null returned, so GetImageSurface caches nothing and the next call tries again.
	if(cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
		cairo_surface_destroy(s);
		return nullptr;
	}
	cairo_surface_flush(s);
	unsigned char* base = cairo_image_surface_get_data(s);
	int stride = cairo_image_surface_get_stride(s);
	for(int y = 0; y < cy; y++) {
		const RGBA* src = img[y];
		uint32_t* dst = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * static_cast<size_t>(stride));
		for(int x = 0; x < cx; x++) {
			RGBA p = src[x];
			uint32_t a = p.a;
			// Most pictures are opaque: their channels need no premultiplying.
			if(a == 255) {
				dst[x] = 0xff000000u | uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b;
				continue;
			}
			// Adding 127 rounds to the nearest: 200 at alpha 128 gives 25727 / 255 = 100.
			uint32_t r = (p.r * a + 127) / 255;
			uint32_t g = (p.g * a + 127) / 255;
			uint32_t b = (p.b * a + 127) / 255;
			dst[x] = a << 24 | r << 16 | g << 8 | b;
		}
	}
	cairo_surface_mark_dirty(s);
	return s;
}

cairo_surface_t* GetImageSurface(const Image& img)
{
	if(img.IsEmpty())
		return nullptr;
	std::shared_ptr<void>& cache = img.DrawCache();
	if(!cache) {
		cairo_surface_t* s = MakeSurface(img);
		if(!s)
			return nullptr;
		cache = std::shared_ptr<void>(s, DestroySurface);
	}
	return static_cast<cairo_surface_t*>(cache.get());
}

Image SurfaceToImage(cairo_surface_t* surface)
{
	cairo_surface_flush(surface);
	int cx = cairo_image_surface_get_width(surface);
	int cy = cairo_image_surface_get_height(surface);
	cairo_format_t format = cairo_image_surface_get_format(surface);
	const unsigned char* base = cairo_image_surface_get_data(surface);
	if(!base || (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24))
		return Image();
	int stride = cairo_image_surface_get_stride(surface);
	ImageBuffer b(Size(cx, cy), NoFill());
	for(int y = 0; y < cy; y++) {
		const uint32_t* src = reinterpret_cast<const uint32_t*>(base + static_cast<size_t>(y) * static_cast<size_t>(stride));
		RGBA* dst = b[y];
		for(int x = 0; x < cx; x++) {
			uint32_t v = src[x];
			uint32_t a = format == CAIRO_FORMAT_RGB24 ? 255 : v >> 24;
			// Undoes the premultiplying, rounded: 100 at alpha 128 gives 25564 / 128 = 199, so a
			// 200 stored by MakeSurface comes back one lower. Alpha 0 must skip the division, and
			// the cap holds a channel larger than its alpha to 255.
			auto un = [a](uint32_t c) { return static_cast<uint8_t>(a == 0 ? 0 : a == 255 ? c : std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
			dst[x] = {un((v >> 16) & 255), un((v >> 8) & 255), un(v & 255), static_cast<uint8_t>(a)};
		}
	}
	return Image(std::move(b));
}

} // namespace tk
