#include "toolkit/draw/image_codecs.h"

#include <vector>

#include "toolkit/core/files.h"
#include "toolkit/draw/pixel_allocator.h"

namespace tk {

static bool StartsWith(std::string_view data, std::string_view magic)
{
	return data.substr(0, magic.size()) == magic;
}

Image DecodeImage(std::string_view data, Size* too_large, const DecodeProgress& progress)
{
	if(StartsWith(data, "\x89PNG"))
		return DecodePng(data, too_large, progress);
	if(StartsWith(data, "\xFF\xD8"))
		return DecodeJpeg(data, too_large, progress);
	if(StartsWith(data, std::string_view("II*\0", 4)) || StartsWith(data, std::string_view("MM\0*", 4)))
		return DecodeTiff(data, too_large);
	if(StartsWith(data, "GIF8"))
		return DecodeGif(data, too_large);
	if(StartsWith(data, "BM"))
		return DecodeBmp(data, too_large);
	return Image();
}

Image LoadImageFile(const std::string& path, Size* too_large, const DecodeProgress& progress, ReadFailure* why)
{
	// Read into picture storage: a scan's file of ten megabytes then costs a few page faults
	// instead of thousands, which took half as long as decoding it for the first picture of a
	// session (later ones found the freed memory of the one before).
	std::vector<char, PixelAllocator<char>> data;
	bool ok = ReadFileInto(
		path,
		[&data](size_t n) {
			data.resize(n);
			return data.data();
		},
		why);
	return ok ? DecodeImage(std::string_view(data.data(), data.size()), too_large, progress) : Image();
}

} // namespace tk
