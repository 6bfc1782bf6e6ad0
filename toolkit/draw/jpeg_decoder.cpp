#include "toolkit/draw/image_codecs.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace tk {

namespace {

struct ErrorManager {
	jpeg_error_mgr base;
	jmp_buf jump;
};

void ErrorExit(j_common_ptr info)
{
	longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void EmitMessage(j_common_ptr, int) {}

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

} // namespace

Image DecodeJpeg(std::string_view data, Size* too_large, const DecodeProgress& progress)
{
	if(data.size() < 4)
		return Image();
	JpegDecode d;
	d.too_large = too_large;
	d.told = &progress;
	d.info.err = jpeg_std_error(&d.error.base);
	d.error.base.error_exit = ErrorExit;
	d.error.base.emit_message = EmitMessage;
	bool ok = Run(d, data);
	return ok ? Image(std::move(d.buffer)) : Image();
}

} // namespace tk
