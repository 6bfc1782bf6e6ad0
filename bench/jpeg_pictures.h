#pragma once
// Scan-sized JPEG pictures for the benchmarks, encoded in memory with libjpeg from a row painter.
#include <jpeglib.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// `paint(y, row)` fills row y with `width` RGB triples; quality 90, as scanners commonly save.
inline std::string EncodeJpeg(int width, int height, const std::function<void(int, unsigned char*)>& paint)
{
	jpeg_compress_struct c{};
	jpeg_error_mgr err{};
	c.err = jpeg_std_error(&err);
	jpeg_create_compress(&c);
	unsigned char* out = nullptr;
	unsigned long size = 0;
	jpeg_mem_dest(&c, &out, &size);
	c.image_width = static_cast<JDIMENSION>(width);
	c.image_height = static_cast<JDIMENSION>(height);
	c.input_components = 3;
	c.in_color_space = JCS_RGB;
	jpeg_set_defaults(&c);
	jpeg_set_quality(&c, 90, TRUE);
	jpeg_start_compress(&c, TRUE);
	std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
	for(int y = 0; y < height; y++) {
		paint(y, row.data());
		JSAMPROW r = row.data();
		jpeg_write_scanlines(&c, &r, 1);
	}
	jpeg_finish_compress(&c);
	std::string data(reinterpret_cast<const char*>(out), size);
	jpeg_destroy_compress(&c);
	std::free(out);
	return data;
}

} // namespace bench
