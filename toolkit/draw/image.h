#pragma once
// Pictures: 8-bit straight (not premultiplied) RGBA pixels, a size and a hot spot. An Image shares
// its pixels between copies and never changes them; ImageBuffer is the writable form.
#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/draw/color.h"
#include "toolkit/draw/geometry.h"
#include "toolkit/draw/pixel_allocator.h"

namespace tk {

struct RGBA {
	uint8_t r = 0;
	uint8_t g = 0;
	uint8_t b = 0;
	uint8_t a = 0;

	constexpr bool operator==(const RGBA&) const = default;
};

constexpr RGBA ToRGBA(Color c, int alpha = 255)
{
	return {static_cast<uint8_t>(c.GetR()), static_cast<uint8_t>(c.GetG()), static_cast<uint8_t>(c.GetB()),
	        static_cast<uint8_t>(alpha)};
}

// Tag for an ImageBuffer whose pixels the caller writes in full before reading any.
struct NoFill {};

class ImageBuffer {
public:
	ImageBuffer() = default;
	explicit ImageBuffer(Size size, RGBA fill = {});
	ImageBuffer(Size size, NoFill);
	ImageBuffer(int cx, int cy, RGBA fill = {}) : ImageBuffer(Size(cx, cy), fill) {}

	Size GetSize() const { return size; }
	int GetWidth() const { return size.cx; }
	int GetHeight() const { return size.cy; }
	bool IsEmpty() const { return pixels.empty(); }
	size_t GetLength() const { return pixels.size(); }

	RGBA* operator[](int y) { return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(size.cx); }
	const RGBA* operator[](int y) const { return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(size.cx); }
	RGBA* Begin() { return pixels.data(); }
	const RGBA* Begin() const { return pixels.data(); }

	Point GetHotSpot() const { return hotspot; }
	void SetHotSpot(Point p) { hotspot = p; }

private:
	friend class Image;
	Size size;
	Point hotspot;
	std::vector<RGBA, PixelAllocator<RGBA>> pixels;
};

class Image {
public:
	Image() = default;
	Image(ImageBuffer&& buffer);

	Size GetSize() const { return data ? data->size : Size(); }
	int GetWidth() const { return GetSize().cx; }
	int GetHeight() const { return GetSize().cy; }
	size_t GetLength() const { return data ? data->pixels.size() : 0; }
	// No pixel data at all (never decoded, failed to decode, or a 0 x 0 picture).
	bool IsEmpty() const { return GetLength() == 0; }
	bool HasPixels() const { return !IsEmpty(); }
	explicit operator bool() const { return HasPixels(); }

	const RGBA* operator[](int y) const { return data->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(data->size.cx); }
	const RGBA* Begin() const { return data ? data->pixels.data() : nullptr; }
	RGBA GetPixel(int x, int y) const { return (*this)[y][x]; }

	Point GetHotSpot() const { return hotspot; }
	void SetHotSpot(Point p) { hotspot = p; } // the pixels stay shared

	void Clear() { data.reset(); hotspot = Point(); }
	// A writable copy of the pixels.
	ImageBuffer ToBuffer() const;

	// Same pixel data (not merely equal pixels).
	bool IsSame(const Image& other) const { return data == other.data; }

	// Per-image cache for the drawing back end (the converted cairo surface); opaque here.
	std::shared_ptr<void>& DrawCache() const;

private:
	struct Data : ImageBuffer {
		mutable std::shared_ptr<void> cache;
	};
	std::shared_ptr<const Data> data;
	Point hotspot;
};

} // namespace tk
