#include "toolkit/draw/image_codecs.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <png.h>

#include "toolkit/core/files.h"

namespace tk {

namespace {

struct Reader {
	std::string_view data;
	size_t pos = 0;
	bool ended = false; // asked for bytes past the end of the data
};

void ReadData(png_structp png, png_bytep out, png_size_t length)
{
	Reader* r = static_cast<Reader*>(png_get_io_ptr(png));
	if(length > r->data.size() - r->pos) {
		r->ended = true;
		png_error(png, "truncated");
	}
	std::memcpy(out, r->data.data() + r->pos, length);
	r->pos += length;
}

void WriteData(png_structp png, png_bytep in, png_size_t length)
{
	static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(in), length);
}

void FlushData(png_structp) {}

void Warning(png_structp, png_const_charp) {}

void Error(png_structp png, png_const_charp)
{
	png_longjmp(png, 1);
}

// Everything libpng touches after setjmp lives here, so nothing needs to be volatile.
struct PngDecode {
	Reader reader;
	png_structp png = nullptr;
	png_infop info = nullptr;
	ImageBuffer buffer;
	std::vector<png_bytep> rows;
	Size* too_large = nullptr;
	const DecodeProgress* progress = nullptr;
	bool interlaced = false;
	png_uint_32 rows_read = 0; // rows of the pass being read read whole
	bool any_row = false;
	~PngDecode() { png_destroy_read_struct(&png, &info, nullptr); }
};

constexpr size_t kReadPiece = 4096;

// zlib never inflates more than 1032 bytes out of one.
constexpr long long kInflateRatio = 1032;

bool Run(PngDecode& d)
{
	if(setjmp(png_jmpbuf(d.png)))
		return false;
	png_set_read_fn(d.png, &d.reader, ReadData);
	// Picture data is read in small pieces, so that a file cut short loses only the rows of its
	// last piece: a piece that runs past the end is not read at all.
	png_set_compression_buffer_size(d.png, kReadPiece);
	png_set_user_limits(d.png, 1 << 20, 1 << 20);
	// No chunk may grow past what the file's bytes can inflate to. libpng only warns about a
	// chunk longer than that and allocates it all the same, so the chunks that are not needed to
	// show the picture (text, profiles, gamma: nothing here corrects colours by them) are skipped
	// unread, and none is kept.
	long long inflatable = (static_cast<long long>(d.reader.data.size()) + 4096) * kInflateRatio;
	png_set_chunk_malloc_max(d.png, static_cast<png_alloc_size_t>(std::min<long long>(inflatable, 8000000)));
	png_set_chunk_cache_max(d.png, 1);
	png_set_keep_unknown_chunks(d.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
	png_read_info(d.png, d.info);
	png_uint_32 cx = png_get_image_width(d.png, d.info);
	png_uint_32 cy = png_get_image_height(d.png, d.info);
	if(cx == 0 || cy == 0)
		return false;
	// Each row inflates to its filter byte and its packed samples; rows the data cannot hold
	// would only fail after the whole picture was allocated.
	long long raw = static_cast<long long>(cy) * (1 + static_cast<long long>(png_get_rowbytes(d.png, d.info)));
	if(raw > inflatable)
		return false;
	if(static_cast<long long>(cx) * cy > MaxImagePixels()) {
		if(d.too_large)
			*d.too_large = Size(static_cast<int>(cx), static_cast<int>(cy));
		return false;
	}
	int type = png_get_color_type(d.png, d.info);
	int depth = png_get_bit_depth(d.png, d.info);
	if(depth == 16)
		png_set_strip_16(d.png);
	if(type == PNG_COLOR_TYPE_PALETTE)
		png_set_palette_to_rgb(d.png);
	if(type == PNG_COLOR_TYPE_GRAY && depth < 8)
		png_set_expand_gray_1_2_4_to_8(d.png);
	if(png_get_valid(d.png, d.info, PNG_INFO_tRNS))
		png_set_tRNS_to_alpha(d.png);
	if(type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA)
		png_set_gray_to_rgb(d.png);
	png_set_filler(d.png, 0xff, PNG_FILLER_AFTER);
	const int passes = png_set_interlace_handling(d.png);
	png_read_update_info(d.png, d.info);
	if(png_get_rowbytes(d.png, d.info) != static_cast<size_t>(cx) * 4)
		return false;
	// Each pass of an interlaced picture writes only its own pixels: those of the passes that data
	// cut short never reached must be white already.
	d.interlaced = passes > 1;
	if(d.interlaced)
		d.buffer = ImageBuffer(Size(static_cast<int>(cx), static_cast<int>(cy)), RGBA{255, 255, 255, 255});
	else
		d.buffer = ImageBuffer(Size(static_cast<int>(cx), static_cast<int>(cy)), NoFill());
	d.rows.resize(cy);
	for(png_uint_32 y = 0; y < cy; y++)
		d.rows[y] = reinterpret_cast<png_bytep>(d.buffer[static_cast<int>(y)]);
	const long long total = static_cast<long long>(passes) * cy;
	for(int pass = 0; pass < passes; pass++)
		for(png_uint_32 y = 0; y < cy; y++) {
			png_read_row(d.png, d.rows[y], nullptr);
			d.rows_read = y + 1;
			d.any_row = true;
			if(*d.progress && (y & 255) == 0)
				(*d.progress)(static_cast<long long>(pass) * cy + y, total);
		}
	return true;
}

// After the data ended part way through the rows: the rows read stay, those after them turn white.
// False when not one row was read.
bool KeepRowsRead(PngDecode& d)
{
	if(d.buffer.IsEmpty() || !d.any_row)
		return false;
	if(!d.interlaced)
		for(int y = static_cast<int>(d.rows_read); y < d.buffer.GetHeight(); y++)
			std::fill_n(d.buffer[y], d.buffer.GetWidth(), RGBA{255, 255, 255, 255});
	return true;
}

} // namespace

Image DecodePng(std::string_view data, Size* too_large, const DecodeProgress& progress, bool* cut_short)
{
	if(cut_short)
		*cut_short = false;
	if(data.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(data.data()), 0, 8) != 0)
		return Image();
	PngDecode d;
	d.reader.data = data;
	d.too_large = too_large;
	d.progress = &progress;
	d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Error, Warning);
	if(!d.png)
		return Image();
	d.info = png_create_info_struct(d.png);
	bool ok = d.info && Run(d);
	if(!ok && d.reader.ended && KeepRowsRead(d)) {
		ok = true;
		if(cut_short)
			*cut_short = true;
	}
	return ok ? Image(std::move(d.buffer)) : Image();
}

namespace {

struct PngEncode {
	std::string out;
	png_structp png = nullptr;
	png_infop info = nullptr;
	std::vector<png_const_bytep> rows;
};

bool RunEncode(PngEncode& e, const Image& img)
{
	if(setjmp(png_jmpbuf(e.png)))
		return false;
	png_set_write_fn(e.png, &e.out, WriteData, FlushData);
	png_set_IHDR(e.png, e.info, static_cast<png_uint_32>(img.GetWidth()), static_cast<png_uint_32>(img.GetHeight()), 8,
	             PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
	png_write_info(e.png, e.info);
	e.rows.resize(static_cast<size_t>(img.GetHeight()));
	for(int y = 0; y < img.GetHeight(); y++)
		e.rows[static_cast<size_t>(y)] = reinterpret_cast<png_const_bytep>(img[y]);
	png_write_image(e.png, const_cast<png_bytepp>(e.rows.data()));
	png_write_end(e.png, nullptr);
	return true;
}

} // namespace

std::string EncodePng(const Image& img)
{
	if(img.IsEmpty())
		return std::string();
	PngEncode e;
	e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Error, Warning);
	if(!e.png)
		return std::string();
	e.info = png_create_info_struct(e.png);
	bool ok = e.info && RunEncode(e, img);
	png_destroy_write_struct(&e.png, &e.info);
	return ok ? std::move(e.out) : std::string();
}

bool SavePngFile(const std::string& path, const Image& img)
{
	std::string data = EncodePng(img);
	return !data.empty() && SaveFile(path, data);
}

} // namespace tk
