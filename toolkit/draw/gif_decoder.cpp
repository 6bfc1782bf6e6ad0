#include "toolkit/draw/image_codecs.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include <gif_lib.h>

namespace tk {

namespace {

struct Source {
	std::string_view data;
	size_t pos = 0;
	bool ended = false; // asked for bytes past the end of the data
};

int Read(GifFileType* gif, GifByteType* out, int size)
{
	Source* s = static_cast<Source*>(gif->UserData);
	if(size <= 0)
		return 0;
	size_t n = std::min<size_t>(static_cast<size_t>(size), s->data.size() - s->pos);
	if(n < static_cast<size_t>(size))
		s->ended = true;
	if(n == 0)
		return 0;
	std::memcpy(out, s->data.data() + s->pos, n);
	s->pos += n;
	return static_cast<int>(n);
}

// LZW codes are at most 12 bits and give at most 4096 pixels each.
constexpr long long kLzwPixelsPerByte = 2731;

struct Frame {
	GifImageDesc desc{};
	std::vector<GifByteType> raster;
	std::vector<bool> read; // per row of the frame: its line was read whole
	int transparent = -1;
};

// Reads the records up to the first frame and that frame; its size is checked against the data
// before anything is allocated for it. A file that fails anywhere gives nothing, unless its data
// ended inside the frame's lines: the lines read before are drawn.
bool ReadFirstFrame(GifFileType* gif, size_t bytes, Frame& frame, Size* too_large)
{
	for(;;) {
		GifRecordType type;
		if(DGifGetRecordType(gif, &type) != GIF_OK || type == TERMINATE_RECORD_TYPE)
			return false;
		if(type == EXTENSION_RECORD_TYPE) {
			int code = 0;
			GifByteType* block = nullptr;
			if(DGifGetExtension(gif, &code, &block) != GIF_OK)
				return false;
			// A block starts with its length; the graphics control block holds the flags, the
			// delay and the transparent colour.
			if(code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4 && (block[1] & 1))
				frame.transparent = block[4];
			while(block)
				if(DGifGetExtensionNext(gif, &block) != GIF_OK)
					return false;
			continue;
		}
		if(type != IMAGE_DESC_RECORD_TYPE)
			continue;
		if(DGifGetImageDesc(gif) != GIF_OK)
			return false;
		frame.desc = gif->Image;
		int w = frame.desc.Width, h = frame.desc.Height;
		if(!PictureFitsData(w, h, bytes, kLzwPixelsPerByte, too_large))
			return false;
		frame.raster.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
		frame.read.assign(static_cast<size_t>(h), false);
		auto line = [&](int y) {
			if(DGifGetLine(gif, frame.raster.data() + static_cast<size_t>(y) * static_cast<size_t>(w), w) != GIF_OK)
				return false;
			frame.read[static_cast<size_t>(y)] = true;
			return true;
		};
		if(frame.desc.Interlace) {
			static constexpr int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
			for(int pass = 0; pass < 4; pass++)
				for(int y = start[pass]; y < h; y += step[pass])
					if(!line(y))
						return false;
		}
		else
			for(int y = 0; y < h; y++)
				if(!line(y))
					return false;
		return true;
	}
}

Image Render(const GifFileType* gif, const Frame& frame)
{
	const GifImageDesc& desc = frame.desc;
	const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
	int cx = gif->SWidth;
	int cy = gif->SHeight;
	if(!map)
		return Image();
	// The screen starts transparent; the first frame is drawn into it at its own position.
	ImageBuffer b(cx, cy);
	for(int y = 0; y < desc.Height; y++) {
		int sy = desc.Top + y;
		if(sy < 0 || sy >= cy || !frame.read[static_cast<size_t>(y)])
			continue;
		const GifByteType* row = frame.raster.data() + static_cast<size_t>(y) * static_cast<size_t>(desc.Width);
		RGBA* out = b[sy];
		for(int x = 0; x < desc.Width; x++) {
			int sx = desc.Left + x;
			int index = row[x];
			if(sx < 0 || sx >= cx || index == frame.transparent || index >= map->ColorCount)
				continue;
			const GifColorType& c = map->Colors[index];
			out[sx] = {c.Red, c.Green, c.Blue, 255};
		}
	}
	return Image(std::move(b));
}

} // namespace

Image DecodeGif(std::string_view data, Size* too_large, bool* cut_short)
{
	if(cut_short)
		*cut_short = false;
	Source source{data, 0};
	int error = 0;
	GifFileType* gif = DGifOpen(&source, Read, &error);
	if(!gif)
		return Image();
	Image result;
	Frame frame;
	// The screen is bounded as the frame is: a picture that is all background is still damaged.
	if(PictureFitsData(gif->SWidth, gif->SHeight, data.size(), kLzwPixelsPerByte, too_large)) {
		const bool whole = ReadFirstFrame(gif, data.size(), frame, too_large);
		const bool part = !whole && source.ended && std::find(frame.read.begin(), frame.read.end(), true) != frame.read.end();
		if(whole || part)
			result = Render(gif, frame);
		if(part && cut_short && !result.IsEmpty())
			*cut_short = true;
	}
	DGifCloseFile(gif, &error);
	return result;
}

} // namespace tk
