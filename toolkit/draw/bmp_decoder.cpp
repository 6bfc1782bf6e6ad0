#include "toolkit/draw/image_codecs.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tk {

namespace {

// Bounds-checked little-endian reads: every access past the end reads as 0 and marks the file bad.
struct Bytes {
	std::string_view data;
	bool bad = false;

	uint32_t U8(size_t at) { return at < data.size() ? static_cast<uint8_t>(data[at]) : (bad = true, 0u); }
	uint32_t U16(size_t at) { return U8(at) | U8(at + 1) << 8; }
	uint32_t U32(size_t at) { return U16(at) | U16(at + 2) << 16; }
	int32_t S32(size_t at) { return static_cast<int32_t>(U32(at)); }
};

int Shift(uint32_t mask)
{
	int s = 0;
	while(mask && !(mask & 1)) {
		mask >>= 1;
		s++;
	}
	return s;
}

// A channel value under a bit mask, scaled to 0..255.
uint8_t Channel(uint32_t v, uint32_t mask)
{
	if(!mask)
		return 0;
	int s = Shift(mask);
	uint32_t m = mask >> s;
	uint64_t c = (v & mask) >> s;
	return static_cast<uint8_t>(c * 255 / m);
}

// Run-length coded palette pixels (RLE8, or RLE4 with two pixels a byte) into palette indices,
// rows counted from the bottom as the file stores them. Pixels the codes skip stay -1; codes
// that run past the picture are clipped, and the walk ends with the data; `ended` tells when the
// data ended before the picture did.
bool DecodeRle(Bytes& in, size_t at, int bits, int cx, int cy, std::vector<int16_t>& index, bool& ended)
{
	ended = false;
	index.assign(static_cast<size_t>(cx) * static_cast<size_t>(cy), -1);
	int x = 0, y = 0;
	auto put = [&](uint32_t v) {
		if(x < cx && y < cy)
			index[static_cast<size_t>(y) * static_cast<size_t>(cx) + static_cast<size_t>(x)] = static_cast<int16_t>(v);
		x++;
	};
	auto nibble = [&](uint32_t byte, int i) { return bits == 8 ? byte : i % 2 ? byte & 15 : byte >> 4; };
	while(at + 1 < in.data.size() && y < cy) {
		uint32_t n = in.U8(at), c = in.U8(at + 1);
		at += 2;
		if(n > 0) {
			for(uint32_t i = 0; i < n && x < cx; i++)
				put(nibble(c, static_cast<int>(i)));
			continue;
		}
		if(c == 0) { // end of line
			x = 0;
			y++;
		}
		else if(c == 1) // end of picture
			return true;
		else if(c == 2) { // move right and up
			x += static_cast<int>(in.U8(at));
			y += static_cast<int>(in.U8(at + 1));
			at += 2;
		}
		else { // c pixels stored as they are, the run padded to whole 16-bit words
			size_t bytes = bits == 8 ? c : (c + 1) / 2;
			for(uint32_t i = 0; i < c; i++)
				put(nibble(in.U8(at + (bits == 8 ? i : i / 2)), static_cast<int>(i)));
			at += (bytes + 1) & ~size_t(1);
		}
	}
	// A file cut short keeps what it held; one without any code is no picture. Codes that fill
	// the last row need no end code after them.
	ended = y < cy - 1 || (y == cy - 1 && x < cx);
	return !in.bad || y > 0 || x > 0;
}

} // namespace

Image DecodeBmp(std::string_view data, Size* too_large, bool* cut_short)
{
	if(cut_short)
		*cut_short = false;
	Bytes in{data};
	if(in.U16(0) != 0x4D42)
		return Image();
	uint32_t pixel_offset = in.U32(10);
	uint32_t header = in.U32(14);
	if(header != 12 && header < 40)
		return Image();
	int64_t width, height;
	uint32_t planes, bits, compression = 0, colors = 0;
	if(header == 12) {
		width = in.U16(18);
		height = static_cast<int16_t>(in.U16(20));
		planes = in.U16(22);
		bits = in.U16(24);
	}
	else {
		width = in.S32(18);
		height = in.S32(22);
		planes = in.U16(26);
		bits = in.U16(28);
		compression = in.U32(30);
		colors = in.U32(46);
	}
	bool bottom_up = height > 0;
	if(height < 0)
		height = -height;
	// Run-length codes give at most 255 pixels for two bytes.
	if(in.bad || planes != 1 || !PictureFitsData(width, height, data.size(), 128, too_large))
		return Image();
	// Uncompressed (0), RLE8 (1), RLE4 (2) and bit fields (3); embedded JPEG/PNG are not read.
	bool rle = compression == 1 || compression == 2;
	if(compression > 3 || (compression == 1 && bits != 8) || (compression == 2 && bits != 4) || (rle && !bottom_up))
		return Image();
	uint32_t rmask = 0, gmask = 0, bmask = 0, amask = 0;
	if(bits == 16) {
		rmask = 0x7C00; gmask = 0x03E0; bmask = 0x001F;
	}
	else if(bits == 32) {
		rmask = 0xFF0000; gmask = 0xFF00; bmask = 0xFF;
	}
	if(compression == 3) {
		if(bits != 16 && bits != 32)
			return Image();
		size_t at = header >= 52 ? 54 : 14 + header;
		rmask = in.U32(at);
		gmask = in.U32(at + 4);
		bmask = in.U32(at + 8);
		if(header >= 56)
			amask = in.U32(at + 12);
	}
	else if(bits == 32 && header >= 56)
		amask = in.U32(66);
	size_t palette_at = 14 + header + (compression == 3 && header == 40 ? 12 : 0);
	size_t entry = header == 12 ? 3 : 4;
	uint32_t palette_size = 0;
	if(bits <= 8) {
		if(bits != 1 && bits != 2 && bits != 4 && bits != 8)
			return Image();
		palette_size = colors == 0 || colors > (1u << bits) ? 1u << bits : colors;
	}
	else if(bits != 16 && bits != 24 && bits != 32)
		return Image();
	uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
	if(pixel_offset > data.size())
		return Image();
	int cx = static_cast<int>(width);
	int cy = static_cast<int>(height);
	// A file cut short holds the rows stored before its end (the lowest ones of a bottom-up
	// picture); without one whole row it holds no picture.
	const uint64_t rows_stored = std::min<uint64_t>(static_cast<uint64_t>(cy), (data.size() - pixel_offset) / stride);
	if(!rle && rows_stored == 0)
		return Image();
	if(rle) {
		// Each code of two bytes yields at most 255 pixels: a header claiming more than the data
		// can hold is refused before anything is allocated.
		if(static_cast<uint64_t>(cx) * static_cast<uint64_t>(cy) > (data.size() - pixel_offset) * 128 + static_cast<uint64_t>(cx) * 256)
			return Image();
		std::vector<int16_t> index;
		bool ended = false;
		if(!DecodeRle(in, pixel_offset, static_cast<int>(bits), cx, cy, index, ended))
			return Image();
		if(cut_short)
			*cut_short = ended;
		ImageBuffer b(Size(cx, cy), NoFill());
		for(int y = 0; y < cy; y++) {
			const int16_t* row = &index[static_cast<size_t>(cy - 1 - y) * static_cast<size_t>(cx)];
			for(int x = 0; x < cx; x++) {
				RGBA p{0, 0, 0, 0}; // skipped by the codes: transparent
				if(row[x] >= 0 && static_cast<uint32_t>(row[x]) < palette_size) {
					size_t e = palette_at + static_cast<size_t>(row[x]) * entry;
					p = {static_cast<uint8_t>(in.U8(e + 2)), static_cast<uint8_t>(in.U8(e + 1)), static_cast<uint8_t>(in.U8(e)), 255};
				}
				else if(row[x] >= 0)
					p = {0, 0, 0, 255};
				b[y][x] = p;
			}
		}
		return Image(std::move(b));
	}
	ImageBuffer b(Size(cx, cy), NoFill());
	bool any_alpha = false;
	for(int y = 0; y < cy; y++) {
		const size_t stored = static_cast<size_t>(bottom_up ? cy - 1 - y : y);
		RGBA* out = b[y];
		if(stored >= rows_stored) {
			std::fill_n(out, cx, RGBA{255, 255, 255, 255});
			continue;
		}
		size_t row = pixel_offset + static_cast<size_t>(stride) * stored;
		for(int x = 0; x < cx; x++) {
			RGBA p{0, 0, 0, 255};
			if(bits <= 8) {
				size_t bit = static_cast<size_t>(x) * bits;
				uint32_t index = (in.U8(row + bit / 8) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
				if(index < palette_size) {
					size_t e = palette_at + index * entry;
					p = {static_cast<uint8_t>(in.U8(e + 2)), static_cast<uint8_t>(in.U8(e + 1)), static_cast<uint8_t>(in.U8(e)), 255};
				}
			}
			else if(bits == 24) {
				size_t at = row + static_cast<size_t>(x) * 3;
				p = {static_cast<uint8_t>(in.U8(at + 2)), static_cast<uint8_t>(in.U8(at + 1)), static_cast<uint8_t>(in.U8(at)), 255};
			}
			else {
				uint32_t v = bits == 16 ? in.U16(row + static_cast<size_t>(x) * 2) : in.U32(row + static_cast<size_t>(x) * 4);
				p = {Channel(v, rmask), Channel(v, gmask), Channel(v, bmask), amask ? Channel(v, amask) : uint8_t(255)};
				any_alpha |= amask && p.a != 0;
			}
			out[x] = p;
		}
	}
	if(in.bad)
		return Image();
	if(cut_short)
		*cut_short = rows_stored < static_cast<uint64_t>(cy);
	// A 32-bit file whose alpha is zero everywhere is an opaque picture written without alpha.
	if(amask && !any_alpha)
		for(int y = 0; y < cy; y++)
			for(int x = 0; x < cx; x++)
				b[y][x].a = 255;
	return Image(std::move(b));
}

} // namespace tk
