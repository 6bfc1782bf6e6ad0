#include "toolkit/draw/image_codecs.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

namespace tk {

namespace {

struct ErrorManager {
	jpeg_error_mgr base;
	jmp_buf jump;
	// Where the data ended before the picture did: the scan and the row of blocks being read
	// (libjpeg goes on with invented data, which must not pass for the picture).
	bool at_end = false; // the reading reached the end of the data (it reads ahead of its need)
	bool ended = false;  // and then needed more than there was
	int ended_scan = 0;
	JDIMENSION ended_block_row = 0;
};

void ErrorExit(j_common_ptr info)
{
	longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void EmitMessage(j_common_ptr info, int level)
{
	auto* e = reinterpret_cast<ErrorManager*>(info->err);
	if(level >= 0 || e->ended || !info->is_decompressor)
		return;
	// A file that lacks only its end marker reaches its end too, but never wants more.
	if(e->base.msg_code == JWRN_JPEG_EOF)
		e->at_end = true;
	else if(e->base.msg_code == JWRN_HIT_MARKER && e->at_end) {
		auto* d = reinterpret_cast<j_decompress_ptr>(info);
		e->ended = true;
		e->ended_scan = d->input_scan_number;
		e->ended_block_row = d->input_iMCU_row;
	}
}

// Every scan of a progressive file passes over the whole picture; a real file has about ten.
constexpr int kMaxScans = 100;

void CountScans(j_common_ptr info)
{
	auto* d = reinterpret_cast<j_decompress_ptr>(info);
	if(d->is_decompressor && d->input_scan_number > kMaxScans)
		longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Huffman coding spends at least a bit on each 8x8 block (a factor of two to spare);
// arithmetic coding can go below that on flat areas.
constexpr long long kHuffmanPixelsPerByte = 1024;
constexpr long long kArithmeticPixelsPerByte = 16384;

// State touched after setjmp lives outside the function that calls it, so none of it is volatile.
struct JpegDecode {
	jpeg_decompress_struct info{};
	ErrorManager error{};
	jpeg_progress_mgr progress{};
	ImageBuffer buffer;
	std::vector<JSAMPLE> cmyk;
	Size* too_large = nullptr;
	const DecodeProgress* told = nullptr;
	int nexttell = 0; // the row from which progress is told again
	~JpegDecode() { jpeg_destroy_decompress(&info); }
};

void StoreCmyk(JpegDecode& d, int y)
{
	// Adobe writes CMYK inverted, which is what every CMYK JPEG in practice carries.
	bool inverted = d.info.saw_Adobe_marker;
	RGBA* out = d.buffer[y];
	const JSAMPLE* in = d.cmyk.data();
	for(int x = 0; x < d.buffer.GetWidth(); x++, in += 4) {
		int c = in[0], m = in[1], yy = in[2], k = in[3];
		if(!inverted) {
			c = 255 - c; m = 255 - m; yy = 255 - yy; k = 255 - k;
		}
		out[x] = {static_cast<uint8_t>(c * k / 255), static_cast<uint8_t>(m * k / 255), static_cast<uint8_t>(yy * k / 255), 255};
	}
}

bool Run(JpegDecode& d, std::string_view data)
{
	if(setjmp(d.error.jump))
		return false;
	jpeg_create_decompress(&d.info);
	jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned long>(data.size()));
	if(jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK)
		return false;
	long long ratio = d.info.arith_code ? kArithmeticPixelsPerByte : kHuffmanPixelsPerByte;
	if(!PictureFitsData(d.info.image_width, d.info.image_height, data.size(), ratio, d.too_large))
		return false;
	d.progress.progress_monitor = CountScans;
	d.info.progress = &d.progress;
	bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
	d.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
	jpeg_start_decompress(&d.info);
	int cx = static_cast<int>(d.info.output_width);
	int cy = static_cast<int>(d.info.output_height);
	if(cx <= 0 || cy <= 0 || d.info.output_components != 4)
		return false;
	d.buffer = ImageBuffer(Size(cx, cy), NoFill());
	if(cmyk)
		d.cmyk.resize(static_cast<size_t>(cx) * 4);
	while(d.info.output_scanline < d.info.output_height) {
		int y = static_cast<int>(d.info.output_scanline);
		JSAMPROW rows[8];
		JDIMENSION count = 1;
		if(cmyk)
			rows[0] = d.cmyk.data();
		else {
			count = std::min<JDIMENSION>(8, d.info.output_height - d.info.output_scanline);
			for(JDIMENSION i = 0; i < count; i++)
				rows[i] = reinterpret_cast<JSAMPROW>(d.buffer[y + static_cast<int>(i)]);
		}
		JDIMENSION got = jpeg_read_scanlines(&d.info, rows, count);
		if(got == 0)
			return false;
		if(*d.told && y >= d.nexttell) {
			(*d.told)(y, cy);
			d.nexttell = y + 256;
		}
		if(cmyk)
			StoreCmyk(d, y);
	}
	jpeg_finish_decompress(&d.info);
	return true;
}

// The rows, from the top, that the data held when it ended before the picture: those read before the
// row of blocks where the first scan ended; all of them when a later scan ended (it only adds
// detail or colour to what the first gave).
int RowsHeld(const JpegDecode& d)
{
	const int cy = d.buffer.GetHeight();
	if(d.error.ended_scan > 1)
		return cy;
	const long long block_rows = static_cast<long long>(d.info.max_v_samp_factor) * DCTSIZE;
	return static_cast<int>(std::min<long long>(cy, d.error.ended_block_row * block_rows));
}

} // namespace

Image DecodeJpeg(std::string_view data, Size* too_large, const DecodeProgress& progress, bool* cut_short)
{
	if(cut_short)
		*cut_short = false;
	if(data.size() < 4)
		return Image();
	JpegDecode d;
	d.too_large = too_large;
	d.told = &progress;
	d.info.err = jpeg_std_error(&d.error.base);
	d.error.base.error_exit = ErrorExit;
	d.error.base.emit_message = EmitMessage;
	bool ok = Run(d, data);
	if(!ok || !d.error.ended)
		return ok ? Image(std::move(d.buffer)) : Image();
	const int held = RowsHeld(d);
	if(held == 0)
		return Image();
	for(int y = held; y < d.buffer.GetHeight(); y++)
		std::fill_n(d.buffer[y], d.buffer.GetWidth(), RGBA{255, 255, 255, 255});
	if(cut_short)
		*cut_short = true;
	return Image(std::move(d.buffer));
}

} // namespace tk
