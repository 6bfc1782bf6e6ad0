#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/unit/draw/run_tool.h"
#include "toolkit/core/files.h"
#include "toolkit/draw/image_codecs.h"

namespace {

using tk::RGBA;

// A palette BMP (40-byte header, bottom-up) with the given compression and pixel bytes; the
// palette is red, green, blue, white, then grey steps.
std::string PaletteBmp(int width, int height, int bits, int compression, const std::string& pixels)
{
	std::string palette;
	const unsigned char colours[][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}};
	for(int i = 0; i < 16; i++) {
		if(i < 4)
			palette += std::string{static_cast<char>(colours[i][0]), static_cast<char>(colours[i][1]), static_cast<char>(colours[i][2]), 0};
		else
			palette += std::string(3, static_cast<char>(i * 16)) + '\0';
	}
	std::string bmp(54, '\0');
	auto put32 = [&](size_t at, uint32_t v) { for(int i = 0; i < 4; i++) bmp[at + i] = static_cast<char>(v >> (8 * i)); };
	bmp[0] = 'B';
	bmp[1] = 'M';
	put32(2, static_cast<uint32_t>(54 + palette.size() + pixels.size()));
	put32(10, static_cast<uint32_t>(54 + palette.size()));
	put32(14, 40);
	put32(18, static_cast<uint32_t>(width));
	put32(22, static_cast<uint32_t>(height));
	bmp[26] = 1;
	bmp[28] = static_cast<char>(bits);
	put32(30, static_cast<uint32_t>(compression));
	put32(34, static_cast<uint32_t>(pixels.size()));
	put32(46, 16);
	return bmp + palette + pixels;
}

std::string Bytes(std::initializer_list<int> b)
{
	std::string s;
	for(int v : b)
		s += static_cast<char>(v);
	return s;
}

constexpr RGBA kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
constexpr RGBA kNone{0, 0, 0, 0};

TEST(BmpRle, EightAndFourBitCodes)
{
	struct Case {
		const char* what;
		int bits, compression;
		std::string codes;
		std::vector<std::vector<RGBA>> rows; // top row first
	};
	const Case cases[] = {
		// Bottom row: 3 red, then absolute green blue white; end of line; top row: delta 1 right,
		// 2 blue; end of picture.
		{"RLE8", 8, 1, Bytes({3, 0, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 0, 2, 2, 0, 1}),
		 {{kNone, kBlue, kBlue, kNone, kNone, kNone}, {kRed, kRed, kRed, kGreen, kBlue, kWhite}}},
		// Four bits: a run alternates its two nibbles; the absolute run of 3 takes 2 bytes and a pad.
		{"RLE4", 4, 2, Bytes({5, 0x01, 0, 3, 0x23, 0x10, 0, 0, 2, 0x33, 0, 1}),
		 {{kWhite, kWhite, kNone, kNone, kNone, kNone}, {kRed, kGreen, kRed, kGreen, kRed, kBlue}}},
	};
	for(const Case& c : cases) {
		tk::Image img = tk::DecodeImage(PaletteBmp(6, 2, c.bits, c.compression, c.codes));
		ASSERT_EQ(img.GetSize(), tk::Size(6, 2)) << c.what;
		for(int y = 0; y < 2; y++)
			for(int x = 0; x < 6; x++)
				EXPECT_EQ(img.GetPixel(x, y), c.rows[static_cast<size_t>(y)][static_cast<size_t>(x)]) << c.what << " " << x << "," << y;
	}
}

TEST(BmpRle, BadCodesStayInsideThePicture)
{
	const std::string codes[] = {
		Bytes({255, 1, 255, 2, 0, 0}),      // runs longer than the row are clipped
		Bytes({0, 2, 250, 250, 4, 1}),      // a move far outside
		Bytes({0, 200, 1, 2}),              // an absolute run cut short by the end of the data
		Bytes({0, 0, 0, 0, 0, 0, 0, 0, 7}), // more lines than the picture has
		"",                                 // no codes at all
	};
	for(const std::string& c : codes) {
		tk::Image img = tk::DecodeBmp(PaletteBmp(4, 3, 8, 1, c));
		EXPECT_TRUE(img.IsEmpty() || img.GetSize() == tk::Size(4, 3));
	}
	// Every cut of a real file comes back cleanly.
	std::string full = PaletteBmp(6, 2, 8, 1, Bytes({3, 0, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 0, 2, 2, 0, 1}));
	for(size_t n = 0; n < full.size(); n++)
		(void)tk::DecodeBmp(full.substr(0, n));
	// A header claiming far more pixels than the codes could ever fill is refused.
	std::string huge = PaletteBmp(60000, 60000, 8, 1, Bytes({0, 1}));
	EXPECT_TRUE(tk::DecodeBmp(huge).IsEmpty());
	// RLE needs a bottom-up picture of the matching depth.
	EXPECT_TRUE(tk::DecodeBmp(PaletteBmp(6, 2, 4, 1, Bytes({0, 1}))).IsEmpty());
	EXPECT_TRUE(tk::DecodeBmp(PaletteBmp(6, 2, 8, 2, Bytes({0, 1}))).IsEmpty());
}

TEST(BmpRle, FileWrittenByImageMagick)
{
	testing_support::TempFolder folder;
	// Rows of flat colour compress well, so the writer takes RLE8.
	std::string ppm = "P3\n8 4\n255\n";
	const char* rows[] = {"255 0 0 ", "0 255 0 ", "0 0 255 ", "255 255 255 "};
	for(const char* row : rows)
		for(int x = 0; x < 8; x++)
			ppm += row;
	ASSERT_TRUE(tk::SaveFile(folder.File("in.ppm"), ppm));
	ASSERT_TRUE(draw_test::RunTool({"convert", folder.File("in.ppm"), "-type", "Palette", "-compress", "RLE",
	                                "BMP3:" + folder.File("out.bmp")}));
	std::string bmp = tk::LoadFile(folder.File("out.bmp"));
	ASSERT_GE(bmp.size(), 54u);
	EXPECT_EQ(bmp[30], 1) << "the file is RLE8";
	tk::Image img = tk::DecodeImage(bmp);
	ASSERT_EQ(img.GetSize(), tk::Size(8, 4));
	const RGBA want[] = {kRed, kGreen, kBlue, kWhite};
	for(int y = 0; y < 4; y++)
		for(int x = 0; x < 8; x++)
			EXPECT_EQ(img.GetPixel(x, y), want[y]) << x << "," << y;
}

} // namespace
