#pragma once
// Pictures for the tests of files cut short by a copy that failed part way: bands of colour one
// above the other, so that the rows a cut file still holds can be told from those it lost, and
// writers for the layouts whose cut files keep their header (a BMP, a TIFF whose directory comes
// before its strips, as scanners write them).
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "toolkit/draw/image.h"

namespace cut_test {

inline constexpr int kBandRows = 16;
inline constexpr tk::RGBA kBands[] = {{200, 30, 30, 255},  {30, 160, 40, 255},  {40, 60, 200, 255},
                                      {220, 200, 40, 255}, {120, 40, 160, 255}, {30, 170, 170, 255},
                                      {90, 90, 90, 255},   {240, 120, 20, 255}};
inline constexpr tk::RGBA kWhite{255, 255, 255, 255};

// How far a pixel may lie from its band's colour: each carries a little grain, as a scan does,
// so that its file is not all one run.
inline constexpr int kGrain = 6;

// The colour of row y.
inline tk::RGBA BandOf(int y)
{
	return kBands[static_cast<size_t>(y / kBandRows) % (sizeof(kBands) / sizeof(kBands[0]))];
}

inline tk::Image Bands(int cx, int cy)
{
	tk::ImageBuffer b(cx, cy);
	uint32_t seed = 12345;
	auto grain = [&seed](uint8_t v) {
		seed = seed * 1103515245u + 12345u;
		return static_cast<uint8_t>(std::clamp(v + static_cast<int>(seed >> 16) % (kGrain + 1) - kGrain / 2, 0, 255));
	};
	for(int y = 0; y < cy; y++)
		for(int x = 0; x < cx; x++) {
			const tk::RGBA c = BandOf(y);
			b[y][x] = {grain(c.r), grain(c.g), grain(c.b), 255};
		}
	return tk::Image(std::move(b));
}

inline void PutLittle(std::string& s, uint32_t v, int bytes)
{
	for(int i = 0; i < bytes; i++)
		s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 24-bit BMP, its rows stored from the bottom up.
inline std::string Bmp(const tk::Image& img)
{
	const int cx = img.GetWidth(), cy = img.GetHeight();
	const uint32_t stride = (static_cast<uint32_t>(cx) * 3 + 3) / 4 * 4;
	std::string s = "BM";
	PutLittle(s, 54 + stride * static_cast<uint32_t>(cy), 4);
	PutLittle(s, 0, 4);
	PutLittle(s, 54, 4);
	PutLittle(s, 40, 4);
	PutLittle(s, static_cast<uint32_t>(cx), 4);
	PutLittle(s, static_cast<uint32_t>(cy), 4);
	PutLittle(s, 1, 2);
	PutLittle(s, 24, 2);
	for(int i = 0; i < 6; i++)
		PutLittle(s, 0, 4);
	for(int y = cy - 1; y >= 0; y--) {
		std::string row;
		for(int x = 0; x < cx; x++) {
			const tk::RGBA p = img.GetPixel(x, y);
			row += {static_cast<char>(p.b), static_cast<char>(p.g), static_cast<char>(p.r)};
		}
		row.resize(stride, '\0');
		s += row;
	}
	return s;
}

// An uncompressed TIFF of `img`, its directory before its strips of `rows_per_strip` rows: 8-bit
// RGB, or with `cmyk16` 16-bit CMYK whose inks give the same colours (C, M and Y the complements
// of R, G and B, no black).
inline std::string StripTiff(const tk::Image& img, int rows_per_strip, bool cmyk16)
{
	const uint32_t cx = static_cast<uint32_t>(img.GetWidth()), cy = static_cast<uint32_t>(img.GetHeight());
	const uint32_t samples = cmyk16 ? 4 : 3, bits = cmyk16 ? 16 : 8;
	const uint32_t strips = (cy + static_cast<uint32_t>(rows_per_strip) - 1) / static_cast<uint32_t>(rows_per_strip);
	const uint32_t row_bytes = cx * samples * bits / 8;
	struct Field {
		uint16_t tag, type;
		uint32_t count, value;
	};
	const uint32_t entries = 10;
	const uint32_t ifd_end = 8 + 2 + entries * 12 + 4;
	const uint32_t bits_at = ifd_end, offsets_at = bits_at + samples * 2, counts_at = offsets_at + strips * 4;
	const uint32_t data_at = counts_at + strips * 4;
	const Field fields[entries] = {
		{256, 4, 1, cx},
		{257, 4, 1, cy},
		{258, 3, samples, bits_at},
		{259, 3, 1, 1},
		{262, 3, 1, cmyk16 ? 5u : 2u},
		{273, 4, strips, strips == 1 ? data_at : offsets_at},
		{277, 3, 1, samples},
		{278, 4, 1, static_cast<uint32_t>(rows_per_strip)},
		{279, 4, strips, strips == 1 ? row_bytes * cy : counts_at},
		{284, 3, 1, 1},
	};
	std::string s = std::string("II*\0", 4);
	PutLittle(s, 8, 4);
	PutLittle(s, entries, 2);
	for(const Field& f : fields) {
		PutLittle(s, f.tag, 2);
		PutLittle(s, f.type, 2);
		PutLittle(s, f.count, 4);
		PutLittle(s, f.value, f.type == 3 && f.count == 1 ? 2 : 4);
		if(f.type == 3 && f.count == 1)
			PutLittle(s, 0, 2);
	}
	PutLittle(s, 0, 4);
	for(uint32_t i = 0; i < samples; i++)
		PutLittle(s, bits, 2);
	for(uint32_t i = 0; i < strips; i++)
		PutLittle(s, data_at + i * row_bytes * static_cast<uint32_t>(rows_per_strip), 4);
	for(uint32_t i = 0; i < strips; i++)
		PutLittle(s, row_bytes * std::min(static_cast<uint32_t>(rows_per_strip), cy - i * static_cast<uint32_t>(rows_per_strip)), 4);
	for(uint32_t y = 0; y < cy; y++)
		for(uint32_t x = 0; x < cx; x++) {
			const tk::RGBA p = img.GetPixel(static_cast<int>(x), static_cast<int>(y));
			if(!cmyk16)
				s += {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b)};
			else
				for(uint32_t ink : {255u - p.r, 255u - p.g, 255u - p.b, 0u})
					PutLittle(s, ink * 257, 2);
		}
	return s;
}

// The first `fraction` of a file's bytes, as a copy that failed part way leaves it.
inline std::string Cut(const std::string& file, double fraction)
{
	return file.substr(0, static_cast<size_t>(static_cast<double>(file.size()) * fraction));
}

} // namespace cut_test
