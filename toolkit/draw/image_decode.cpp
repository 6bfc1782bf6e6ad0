#include "toolkit/draw/image_codecs.h"

#include "toolkit/core/files.h"

namespace tk {

static bool StartsWith(std::string_view data, std::string_view magic)
{
	return data.substr(0, magic.size()) == magic;
}

Image DecodeImage(std::string_view data, Size* too_large)
{
	if(StartsWith(data, "\x89PNG"))
		return DecodePng(data, too_large);
	if(StartsWith(data, "\xFF\xD8"))
		return DecodeJpeg(data, too_large);
	if(StartsWith(data, std::string_view("II*\0", 4)) || StartsWith(data, std::string_view("MM\0*", 4)))
		return DecodeTiff(data, too_large);
	if(StartsWith(data, "GIF8"))
		return DecodeGif(data, too_large);
	if(StartsWith(data, "BM"))
		return DecodeBmp(data, too_large);
	return Image();
}

Image LoadImageFile(const std::string& path, Size* too_large)
{
	bool ok = false;
	std::string data = LoadFile(path, &ok);
	return ok ? DecodeImage(data, too_large) : Image();
}

} // namespace tk
