#include "toolkit/draw/image_codecs.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <tiffio.h>

namespace tk {

namespace {

struct Source {
	std::string_view data;
	toff_t pos = 0;
};

tmsize_t Read(thandle_t h, void* out, tmsize_t size)
{
	Source* s = static_cast<Source*>(h);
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

} // namespace

Image DecodeTiff(std::string_view data, Size* too_large)
{
	Source source{data, 0};
	TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
	TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
	TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
	TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(MaxImagePixels() * 4));
	TIFF* tif = TIFFClientOpenExt("memory", "rm", &source, Read, Write, Seek, Close, SizeOf, nullptr, nullptr, options);
	TIFFOpenOptionsFree(options);
	if(!tif)
		return Image();
	Image result;
	uint32_t cx = 0, cy = 0;
	TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &cx);
	TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &cy);
	char message[1024];
	if(PictureFitsData(cx, cy, data.size(), PixelsPerByte(tif), too_large) && TIFFRGBAImageOK(tif, message)) {
		ImageBuffer b(static_cast<int>(cx), static_cast<int>(cy));
		// The raster is packed A,B,G,R from high to low bits, which is R,G,B,A in memory order.
		static_assert(sizeof(RGBA) == sizeof(uint32_t));
		if(TIFFReadRGBAImageOriented(tif, cx, cy, reinterpret_cast<uint32_t*>(b.Begin()), ORIENTATION_TOPLEFT, 0))
			result = Image(std::move(b));
	}
	TIFFClose(tif);
	return result;
}

} // namespace tk
