#include "toolkit/draw/image_codecs.h"

#include <cstring>
#include <gif_lib.h>

namespace tk {

namespace {

struct Source {
	std::string_view data;
	size_t pos = 0;
};

int Read(GifFileType* gif, GifByteType* out, int size)
{
	Source* s = static_cast<Source*>(gif->UserData);
	if(size <= 0)
		return 0;
	size_t n = std::min<size_t>(static_cast<size_t>(size), s->data.size() - s->pos);
	if(n == 0)
		return 0;
	std::memcpy(out, s->data.data() + s->pos, n);
	s->pos += n;
	return static_cast<int>(n);
}

int TransparentIndex(const SavedImage& frame)
{
	for(int i = 0; i < frame.ExtensionBlockCount; i++) {
		const ExtensionBlock& e = frame.ExtensionBlocks[i];
		if(e.Function == GRAPHICS_EXT_FUNC_CODE && e.ByteCount >= 4 && (e.Bytes[0] & 1))
			return e.Bytes[3];
	}
	return -1;
}

Image Render(const GifFileType* gif)
{
	if(gif->ImageCount < 1)
		return Image();
	const SavedImage& frame = gif->SavedImages[0];
	const GifImageDesc& desc = frame.ImageDesc;
	const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
	int cx = gif->SWidth;
	int cy = gif->SHeight;
	if(!map || !frame.RasterBits || cx <= 0 || cy <= 0 || desc.Width <= 0 || desc.Height <= 0 ||
	   static_cast<long long>(cx) * cy > kMaxImagePixels)
		return Image();
	int transparent = TransparentIndex(frame);
	// The screen starts transparent; the first frame is drawn into it at its own position.
	ImageBuffer b(cx, cy);
	for(int y = 0; y < desc.Height; y++) {
		int sy = desc.Top + y;
		if(sy < 0 || sy >= cy)
			continue;
		const GifByteType* row = frame.RasterBits + static_cast<size_t>(y) * static_cast<size_t>(desc.Width);
		RGBA* out = b[sy];
		for(int x = 0; x < desc.Width; x++) {
			int sx = desc.Left + x;
			int index = row[x];
			if(sx < 0 || sx >= cx || index == transparent || index >= map->ColorCount)
				continue;
			const GifColorType& c = map->Colors[index];
			out[sx] = {c.Red, c.Green, c.Blue, 255};
		}
	}
	return Image(std::move(b));
}

} // namespace

Image DecodeGif(std::string_view data)
{
	Source source{data, 0};
	int error = 0;
	GifFileType* gif = DGifOpen(&source, Read, &error);
	if(!gif)
		return Image();
	Image result;
	// A file that fails anywhere gives nothing: a partly read frame holds undefined pixels.
	if(static_cast<long long>(gif->SWidth) * gif->SHeight <= kMaxImagePixels && DGifSlurp(gif) == GIF_OK)
		result = Render(gif);
	DGifCloseFile(gif, &error);
	return result;
}

} // namespace tk
