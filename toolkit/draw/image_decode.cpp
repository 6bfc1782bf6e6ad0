#include "toolkit/draw/image_codecs.h"

#include <vector>

#include "toolkit/core/files.h"
#include "toolkit/draw/pixel_allocator.h"

namespace tk {

static bool StartsWith(std::string_view data, std::string_view magic)
{
	return data.substr(0, magic.size()) == magic;
}

namespace {

enum class PictureKind { none, png, jpeg, tiff, gif, bmp };

PictureKind KindOf(std::string_view data)
{
	if(StartsWith(data, "\x89PNG"))
		return PictureKind::png;
	if(StartsWith(data, "\xFF\xD8"))
		return PictureKind::jpeg;
	if(StartsWith(data, std::string_view("II*\0", 4)) || StartsWith(data, std::string_view("MM\0*", 4)))
		return PictureKind::tiff;
	if(StartsWith(data, "GIF8"))
		return PictureKind::gif;
	if(StartsWith(data, "BM"))
		return PictureKind::bmp;
	return PictureKind::none;
}

} // namespace

bool IsPictureHead(std::string_view head)
{
	return KindOf(head) != PictureKind::none;
}

Image DecodeImage(std::string_view data, Size* too_large, const DecodeProgress& progress, bool* cut_short)
{
	if(cut_short)
		*cut_short = false;
	switch(KindOf(data)) {
	case PictureKind::png: return DecodePng(data, too_large, progress, cut_short);
	case PictureKind::jpeg: return DecodeJpeg(data, too_large, progress, cut_short);
	case PictureKind::tiff: return DecodeTiff(data, too_large, cut_short);
	case PictureKind::gif: return DecodeGif(data, too_large, cut_short);
	case PictureKind::bmp: return DecodeBmp(data, too_large, cut_short);
	case PictureKind::none: break;
	}
	return Image();
}

Image LoadImageFile(const std::string& path, Size* too_large, const DecodeProgress& progress, ReadFailure* why,
                    bool* cut_short)
{
	if(cut_short)
		*cut_short = false;
	// Read into picture storage: a scan's file of ten megabytes then costs a few page faults
	// instead of thousands, which took half as long as decoding it for the first picture of a
	// session (later ones found the freed memory of the one before).
	Image picture;
	{
		std::vector<char, PixelAllocator<char>> data;
		bool ok = ReadFileInto(
			path,
			[&data](size_t n) {
				data.resize(n);
				return data.data();
			},
			why);
		if(ok)
			picture = DecodeImage(std::string_view(data.data(), data.size()), too_large, progress, cut_short);
	}
	// The memory kept for a picture of the size of this one stays; that of a much larger one
	// before it would stay held for as long as smaller ones follow.
	GiveBackPixelsFarLargerThanHeld();
	return picture;
}

} // namespace tk
