#include "toolkit/draw/image_codecs.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <vector>
#include <tiffio.h>

namespace tk {

namespace {

struct Source {
	std::string_view data;
	toff_t pos = 0;
	bool ended = false; // asked for bytes past the end of the data
};

tmsize_t Read(thandle_t h, void* out, tmsize_t size)
{
	Source* s = static_cast<Source*>(h);
	if(size > 0 && (s->pos >= s->data.size() || static_cast<toff_t>(size) > s->data.size() - s->pos))
		s->ended = true;
	if(size <= 0 || s->pos >= s->data.size())
		return 0;
	size_t n = std::min<size_t>(static_cast<size_t>(size), s->data.size() - s->pos);
	std::memcpy(out, s->data.data() + s->pos, n);
	s->pos += n;
	return static_cast<tmsize_t>(n);
}

tmsize_t Write(thandle_t, void*, tmsize_t)
{
	return 0;
}

toff_t Seek(thandle_t h, toff_t off, int whence)
{
	Source* s = static_cast<Source*>(h);
	toff_t base = whence == SEEK_CUR ? s->pos : whence == SEEK_END ? s->data.size() : 0;
	if(off > static_cast<toff_t>(INT64_MAX) - base)
		return static_cast<toff_t>(-1);
	s->pos = base + off;
	return s->pos;
}

int Close(thandle_t)
{
	return 0;
}

toff_t SizeOf(thandle_t h)
{
	return static_cast<Source*>(h)->data.size();
}

int Quiet(TIFF*, void*, const char*, const char*, va_list)
{
	return 1; // handled: keep libtiff from printing on stderr
}

// The most pixels one byte of strip data can give under the file's compression.
long long PixelsPerByte(TIFF* tif)
{
	uint16_t compression = COMPRESSION_NONE, bits = 1, samples = 1;
	TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
	TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
	TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
	long long pixel_bits = std::max(1LL, static_cast<long long>(bits) * samples);
	long long bytes_per_byte;
	switch(compression) {
	case COMPRESSION_NONE: bytes_per_byte = 1; break;
	case COMPRESSION_PACKBITS: bytes_per_byte = 64; break;
	case COMPRESSION_DEFLATE:
	case COMPRESSION_ADOBE_DEFLATE: bytes_per_byte = 1032; break;
	case COMPRESSION_LZW: bytes_per_byte = 2731; break;   // 4096 bytes from one 12-bit code
	case COMPRESSION_OJPEG:
	case COMPRESSION_JPEG: return 1024;                   // as a JPEG file
	default: return 65536;                                // fax codes: a blank row costs a bit
	}
	return std::max(1LL, bytes_per_byte * 8 / pixel_bits);
}

struct CloseTiff {
	void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TiffHandle = std::unique_ptr<TIFF, CloseTiff>;

constexpr RGBA kWhite{255, 255, 255, 255};

// The strips or tiles of the first directory: how many, and where each lies in the picture.
struct Blocks {
	TIFF* tif;
	bool tiled;
	uint32_t cx, cy, bw, bh; // picture, and a block's width and height (a strip spans the width)
	uint32_t across, down;   // blocks in a row and in a column of one plane
	uint32_t Count() const { return tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif); }
	uint32_t PerPlane() const { return across * down; }
	uint32_t Left(uint32_t i) const { return i % PerPlane() % across * bw; }
	uint32_t Top(uint32_t i) const { return i % PerPlane() / across * bh; }
	tmsize_t Read(uint32_t i, void* out, tmsize_t size) const
	{
		return tiled ? TIFFReadEncodedTile(tif, i, out, size) : TIFFReadEncodedStrip(tif, i, out, size);
	}
};

// The blocks of the first directory; false for tiles of a size no sound file has.
bool MakeBlocks(TIFF* tif, uint32_t cx, uint32_t cy, Blocks& b)
{
	b = Blocks{tif, TIFFIsTiled(tif) != 0, cx, cy, cx, cy, 1, 1};
	if(b.tiled) {
		TIFFGetField(tif, TIFFTAG_TILEWIDTH, &b.bw);
		TIFFGetField(tif, TIFFTAG_TILELENGTH, &b.bh);
		// Tiles are multiples of 16 pixels: a larger one than the picture rounded up is damage.
		if(b.bw == 0 || b.bh == 0 || b.bw > cx + 16 || b.bh > cy + 16)
			return false;
	}
	else {
		uint32_t rows = cy;
		TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rows);
		b.bh = std::clamp<uint32_t>(rows, 1, cy);
	}
	b.across = (cx + b.bw - 1) / b.bw;
	b.down = (cy + b.bh - 1) / b.bh;
	return true;
}

enum class Outcome { none, part, whole };

// A CMYK picture of 16 bits a sample, which the library's RGBA reader does not take: each sample's
// top 8 bits, turned into RGB as the library turns 8-bit CMYK. With the planes apart, the ink
// planes come in order, so that each pixel's C, M and Y wait inverted in R, G and B for its K.
// Where the data ends, the blocks read before stay.
Outcome ReadCmyk16(TIFF* tif, ImageBuffer& out, const Source& source)
{
	const uint32_t cx = static_cast<uint32_t>(out.GetWidth()), cy = static_cast<uint32_t>(out.GetHeight());
	uint16_t samples = 1, planar = PLANARCONFIG_CONTIG;
	TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
	TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
	Blocks b;
	if(samples < 4 || !MakeBlocks(tif, cx, cy, b))
		return Outcome::none;
	const bool apart = planar == PLANARCONFIG_SEPARATE;
	const uint32_t per_pixel = apart ? 1 : samples;
	const tmsize_t block_bytes = b.tiled ? TIFFTileSize(tif) : TIFFStripSize(tif);
	const uint64_t wanted = uint64_t(b.bw) * b.bh * per_pixel * 2;
	if(block_bytes <= 0 || static_cast<uint64_t>(block_bytes) < wanted ||
	   static_cast<uint64_t>(block_bytes) > uint64_t(MaxImagePixels()) * 4 + wanted)
		return Outcome::none;
	std::vector<uint16_t> block(static_cast<size_t>(block_bytes + 1) / 2);
	const uint32_t count = b.Count();
	for(uint32_t i = 0; i < count; i++) {
		const uint32_t plane = apart ? i / b.PerPlane() : 0;
		if(plane >= 4)
			break;
		if(b.Read(i, block.data(), block_bytes) < 0)
			return source.ended && i > 0 ? Outcome::part : Outcome::none;
		const uint32_t left = b.Left(i), top = b.Top(i);
		for(uint32_t y = top; y < std::min(cy, top + b.bh); y++) {
			const uint16_t* in = block.data() + size_t(y - top) * b.bw * per_pixel;
			RGBA* row = out[static_cast<int>(y)];
			for(uint32_t x = left; x < std::min(cx, left + b.bw); x++, in += per_pixel) {
				RGBA& p = row[x];
				if(!apart) {
					const int k = 255 - (in[3] >> 8);
					p = {static_cast<uint8_t>(k * (255 - (in[0] >> 8)) / 255), static_cast<uint8_t>(k * (255 - (in[1] >> 8)) / 255),
					     static_cast<uint8_t>(k * (255 - (in[2] >> 8)) / 255), 255};
				}
				else if(plane < 3)
					(plane == 0 ? p.r : plane == 1 ? p.g : p.b) = static_cast<uint8_t>(255 - (in[0] >> 8));
				else {
					const int k = 255 - (in[0] >> 8);
					p = {static_cast<uint8_t>(k * p.r / 255), static_cast<uint8_t>(k * p.g / 255), static_cast<uint8_t>(k * p.b / 255), 255};
				}
			}
		}
	}
	return Outcome::whole;
}

bool IsCmyk16(TIFF* tif)
{
	uint16_t photometric = 0, bits = 1, inks = INKSET_CMYK;
	TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
	TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
	TIFFGetFieldDefaulted(tif, TIFFTAG_INKSET, &inks);
	return photometric == PHOTOMETRIC_SEPARATED && bits == 16 && inks == INKSET_CMYK;
}

// Whether the first strip or tile lies whole within the data: a picture whose data ended after
// it shows a part.
bool FirstBlockHeld(TIFF* tif, const Source& source)
{
	const uint64_t at = TIFFGetStrileOffset(tif, 0), size = TIFFGetStrileByteCount(tif, 0);
	return size > 0 && at < source.data.size() && size <= source.data.size() - at;
}

} // namespace

Image DecodeTiff(std::string_view data, Size* too_large, bool* cut_short)
{
	if(cut_short)
		*cut_short = false;
	Source source{data, 0};
	TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
	TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
	TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
	TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(MaxImagePixels() * 4));
	TiffHandle tif(
		TIFFClientOpenExt("memory", "rm", &source, Read, Write, Seek, Close, SizeOf, nullptr, nullptr, options));
	TIFFOpenOptionsFree(options);
	if(!tif)
		return Image();
	uint32_t cx = 0, cy = 0;
	TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &cx);
	TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &cy);
	if(!PictureFitsData(cx, cy, data.size(), PixelsPerByte(tif.get()), too_large))
		return Image();
	char message[1024];
	const bool cmyk16 = IsCmyk16(tif.get());
	if(!cmyk16 && !TIFFRGBAImageOK(tif.get(), message))
		return Image();
	// What the data lacks stays white.
	ImageBuffer b(static_cast<int>(cx), static_cast<int>(cy), kWhite);
	// Only the pixels' reading tells whether the data ended before the picture.
	source.ended = false;
	Outcome read;
	if(cmyk16)
		read = ReadCmyk16(tif.get(), b, source);
	else {
		// The raster is packed A,B,G,R from high to low bits, which is R,G,B,A in memory order.
		// The reading stops at the first strip or tile it cannot read: going on, the library
		// would draw the one before again in its place.
		static_assert(sizeof(RGBA) == sizeof(uint32_t));
		if(TIFFReadRGBAImageOriented(tif.get(), cx, cy, reinterpret_cast<uint32_t*>(b.Begin()), ORIENTATION_TOPLEFT, 1))
			read = Outcome::whole;
		else
			read = source.ended && FirstBlockHeld(tif.get(), source) ? Outcome::part : Outcome::none;
	}
	if(read == Outcome::none)
		return Image();
	if(cut_short)
		*cut_short = read == Outcome::part;
	return Image(std::move(b));
}

} // namespace tk
