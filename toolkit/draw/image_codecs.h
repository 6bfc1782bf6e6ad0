#pragma once
// Picture decoders and the PNG encoder. Decoders never throw and never crash on bad input: a file
// that does not decode gives an empty Image.
#include <string>
#include <string_view>

#include "toolkit/draw/image.h"

namespace tk {

// By content (the first bytes), not by file name: PNG, JPEG, TIFF, GIF (first frame), BMP.
Image DecodeImage(std::string_view data);
Image LoadImageFile(const std::string& path);

Image DecodePng(std::string_view data);
Image DecodeJpeg(std::string_view data);
Image DecodeTiff(std::string_view data); // first directory
Image DecodeGif(std::string_view data);  // first frame
Image DecodeBmp(std::string_view data);

// PNG bytes of img (8-bit RGBA); empty for an empty image.
std::string EncodePng(const Image& img);
// Writes the PNG safely (temporary file, then rename); false on failure or an empty image.
bool SavePngFile(const std::string& path, const Image& img);

// Decoders refuse pictures with more pixels than this (a corrupt header must not allocate gigabytes).
inline constexpr long long kMaxImagePixels = 1LL << 27; // 134 million: far above any scan

// The limit in force, kMaxImagePixels unless lowered: the fuzz targets lower it so that a small
// input describing a legitimately huge picture stays within their memory budget.
long long MaxImagePixels();
void SetMaxImagePixels(long long pixels);

// True when a width x height picture is within MaxImagePixels() and no larger than `file_bytes`
// could describe at the format's best compression, `pixels_per_byte`. Decoders ask before they
// allocate, so a few damaged header bytes cannot cost gigabytes and seconds of decoding.
inline bool PictureFitsData(long long width, long long height, size_t file_bytes, long long pixels_per_byte)
{
	const long long limit = MaxImagePixels();
	if(width <= 0 || height <= 0 || width > limit || height > limit)
		return false;
	long long pixels = width * height;
	// The slack lets a small picture of one flat colour through, however it was compressed.
	long long describable = (static_cast<long long>(file_bytes) + 4096) * pixels_per_byte;
	return pixels <= limit && pixels <= describable;
}

} // namespace tk
