#pragma once
// Picture decoders and the PNG encoder. Decoders never throw on bad input and never crash on it: a
// file that does not decode gives an empty Image.
#include <functional>
#include <string>
#include <string_view>

#include "toolkit/core/files.h"
#include "toolkit/draw/image.h"

namespace tk {

// Told now and then how many of a picture's rows (of every pass, for an interlaced one) are
// decoded: `done` of `total`.
using DecodeProgress = std::function<void(long long done, long long total)>;

// By content (the first bytes), not by file name: PNG, JPEG, TIFF, GIF (first frame), BMP.
// A picture the file describes soundly but that is larger than MaxImagePixels() gives an empty
// Image too; then `too_large`, where given, receives its size (otherwise it is left empty).
// PNG and JPEG pictures tell `progress` how far they are. An allocation that fails throws
// std::bad_alloc, with everything the decoder held freed.
// Data that ends before the picture does (a copy that failed part way) gives the part it holds,
// what it lacks white (transparent in a GIF, whose background that is), and sets `cut_short`
// where given; data that holds no row of the picture gives an empty Image.
Image DecodeImage(std::string_view data, Size* too_large = nullptr, const DecodeProgress& progress = {},
                  bool* cut_short = nullptr);
// Whether data beginning with `head` (8 bytes are enough) is of a kind DecodeImage decodes: a
// file can be refused before it is read whole.
bool IsPictureHead(std::string_view head);
// A file that cannot be read gives an empty Image, with the reason in `why` where given.
Image LoadImageFile(const std::string& path, Size* too_large = nullptr, const DecodeProgress& progress = {},
                    ReadFailure* why = nullptr, bool* cut_short = nullptr);

// The width and height a picture's header gives (PNG, JPEG, TIFF, GIF, BMP), read from its first
// kPictureHeadBytes without decoding anything; empty where they tell none.
inline constexpr size_t kPictureHeadBytes = 256 << 10;
Size PictureSidesFromHead(std::string_view head);
// Makes the memory that showing the picture file would take ready, on a thread of its own: the
// pixels of the size its header gives and its bytes (see PreparePixels; nothing where the header
// tells no size), and the drawing heap for a view of it (see ReserveDrawingHeap). Called on the
// thread that draws.
void PrepareForPictureFile(const std::string& path);

Image DecodePng(std::string_view data, Size* too_large = nullptr, const DecodeProgress& progress = {},
                bool* cut_short = nullptr);
Image DecodeJpeg(std::string_view data, Size* too_large = nullptr, const DecodeProgress& progress = {},
                 bool* cut_short = nullptr);
Image DecodeTiff(std::string_view data, Size* too_large = nullptr, bool* cut_short = nullptr); // first directory
Image DecodeGif(std::string_view data, Size* too_large = nullptr, bool* cut_short = nullptr);  // first frame
Image DecodeBmp(std::string_view data, Size* too_large = nullptr, bool* cut_short = nullptr);

// PNG bytes of img (8-bit RGBA); empty for an empty image.
std::string EncodePng(const Image& img);
// Writes the PNG safely (temporary file, then rename); false on failure or an empty image.
bool SavePngFile(const std::string& path, const Image& img);

// The largest picture a machine with `memory_bytes` of memory can show: the decoded picture, a
// filtered copy and the viewer's working buffers take about ten bytes a pixel, and they may have
// half the memory.
long long PixelLimitForMemory(unsigned long long memory_bytes);

// Decoders refuse pictures with more pixels than this: PixelLimitForMemory of this machine,
// unless lowered (the fuzz targets lower it so that a small input describing a legitimately huge
// picture stays within their memory budget).
long long MaxImagePixels();
void SetMaxImagePixels(long long pixels);

// True when a width x height picture is within MaxImagePixels() and no larger than `file_bytes`
// could describe at the format's best compression, `pixels_per_byte`. Decoders ask before they
// allocate, so a few damaged header bytes cannot cost gigabytes and seconds of decoding. A
// picture the data can describe but the limit refuses has its size put into `too_large`.
inline bool PictureFitsData(long long width, long long height, size_t file_bytes, long long pixels_per_byte,
                            Size* too_large = nullptr)
{
	// Sides beyond what a picture can have are damage; within, the product cannot overflow.
	if(width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
		return false;
	long long pixels = width * height;
	// The slack lets a small picture of one flat colour through, however it was compressed.
	long long describable = (static_cast<long long>(file_bytes) + 4096) * pixels_per_byte;
	if(pixels > describable)
		return false;
	if(pixels <= MaxImagePixels())
		return true;
	if(too_large)
		*too_large = Size(static_cast<int>(width), static_cast<int>(height));
	return false;
}

} // namespace tk
