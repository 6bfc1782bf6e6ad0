#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "toolkit/draw/image_ops.h"

using namespace tk;

namespace {

Image Solid(int cx, int cy, RGBA p)
{
	return Image(ImageBuffer(cx, cy, p));
}

// Pixel (x, y) carries its own coordinates, so any misplacement shows.
Image Numbered(int cx, int cy)
{
	ImageBuffer b(cx, cy);
	for(int y = 0; y < cy; y++)
		for(int x = 0; x < cx; x++)
			b[y][x] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 255};
	return Image(std::move(b));
}

Image Noise(int cx, int cy)
{
	std::mt19937 rng(5);
	ImageBuffer b(cx, cy);
	for(int y = 0; y < cy; y++)
		for(int x = 0; x < cx; x++) {
			uint32_t v = rng();
			b[y][x] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
		}
	return Image(std::move(b));
}

// One-pixel dark lines on paper, every 7th row and every 5th column.
Image Ruled(int cx, int cy)
{
	ImageBuffer b(cx, cy, RGBA{235, 228, 210, 255});
	for(int y = 0; y < cy; y++)
		for(int x = 0; x < cx; x++)
			if(y % 7 == 3 || x % 5 == 1)
				b[y][x] = {20, 25, 40, 255};
	return Image(std::move(b));
}

// The weights of source pixels for output i of scaling sn to dn, in floating point: the share of
// each source pixel the output covers when shrinking, the two nearest pixels when enlarging.
std::vector<std::pair<int, double>> Weights(int sn, int dn, int i)
{
	std::vector<std::pair<int, double>> w;
	double scale = double(sn) / dn;
	if(sn >= dn) {
		double a = i * scale, b = (i + 1) * scale;
		for(int j = static_cast<int>(a); j < sn && j < b; j++)
			w.push_back({j, (std::min<double>(b, j + 1) - std::max<double>(a, j)) / scale});
		return w;
	}
	double c = (i + 0.5) * scale - 0.5;
	int j = static_cast<int>(std::floor(c));
	double f = c - j;
	w.push_back({std::clamp(j, 0, sn - 1), 1 - f});
	w.push_back({std::clamp(j + 1, 0, sn - 1), f});
	return w;
}

// The largest difference of any channel between Rescale and the same scaling in floating point.
int WorstAgainstReference(const Image& img, Size size)
{
	Image out = Rescale(img, size);
	EXPECT_EQ(out.GetSize(), size);
	int worst = 0;
	for(int y = 0; y < size.cy; y++) {
		auto wy = Weights(img.GetHeight(), size.cy, y);
		for(int x = 0; x < size.cx; x++) {
			auto wx = Weights(img.GetWidth(), size.cx, x);
			double sum[4] = {};
			for(auto [sy, fy] : wy)
				for(auto [sx, fx] : wx) {
					RGBA p = img.GetPixel(sx, sy);
					const uint8_t channels[4] = {p.r, p.g, p.b, p.a};
					for(int c = 0; c < 4; c++)
						sum[c] += fx * fy * channels[c];
				}
			RGBA q = out.GetPixel(x, y);
			const uint8_t got[4] = {q.r, q.g, q.b, q.a};
			for(int c = 0; c < 4; c++)
				worst = std::max(worst, static_cast<int>(std::lround(std::abs(sum[c] - got[c]))));
		}
	}
	return worst;
}

} // namespace

TEST(ImageOps, NegativeGrayReferencePoints)
{
	struct Case {
		RGBA in;
		uint8_t grey;
	};
	const Case cases[] = {
		{{255, 255, 255, 255}, 0},
		{{255, 0, 0, 255}, 179},  // (77 * 255) >> 8 = 76
		{{0, 255, 0, 255}, 105},  // (151 * 255) >> 8 = 150
		{{0, 0, 255, 255}, 228},  // (28 * 255) >> 8 = 27
		{{0, 0, 0, 40}, 255},
		{{10, 200, 30, 0}, 255 - ((77 * 10 + 151 * 200 + 28 * 30) >> 8)},
	};
	for(const Case& c : cases) {
		RGBA out = NegativeGray(Solid(1, 1, c.in)).GetPixel(0, 0);
		EXPECT_EQ(out, (RGBA{c.grey, c.grey, c.grey, c.in.a})) << int(c.in.r) << "," << int(c.in.g) << "," << int(c.in.b);
	}
}

TEST(ImageOps, GrayscaleUsesTheSameWeights)
{
	EXPECT_EQ(Grayscale(Solid(1, 1, {255, 0, 0, 99})).GetPixel(0, 0), (RGBA{76, 76, 76, 99}));
	EXPECT_EQ(Grayscale(Solid(1, 1, {255, 255, 255, 255})).GetPixel(0, 0), (RGBA{255, 255, 255, 255}));
}

TEST(ImageOps, QuarterTurnClockwise)
{
	// 3 wide, 2 high: the top row of the result is the left column read from bottom to top.
	Image img = Numbered(3, 2);
	Image r = RotateClockwise(img);
	ASSERT_EQ(r.GetSize(), Size(2, 3));
	for(int y = 0; y < 3; y++)
		for(int x = 0; x < 2; x++)
			EXPECT_EQ(r.GetPixel(x, y), img.GetPixel(y, 1 - x)) << x << "," << y;
	EXPECT_EQ(r.GetPixel(0, 0), img.GetPixel(0, 1));
	EXPECT_EQ(r.GetPixel(1, 0), img.GetPixel(0, 0));
	// Four turns give the picture back, also across tile edges.
	Image big = Numbered(130, 70);
	Image back = RotateClockwise(RotateClockwise(RotateClockwise(RotateClockwise(big))));
	ASSERT_EQ(back.GetSize(), big.GetSize());
	EXPECT_TRUE(std::equal(big.Begin(), big.Begin() + big.GetLength(), back.Begin()));
	EXPECT_TRUE(RotateClockwise(Image()).IsEmpty());
}

TEST(ImageOps, ContrastAndColorizeNeutralAmountsChangeNothing)
{
	Image img = Numbered(20, 10);
	for(const Image& out : {Contrast(img, 256), Colorize(img, Color(200, 10, 10), 0)}) {
		ASSERT_EQ(out.GetSize(), img.GetSize());
		EXPECT_TRUE(std::equal(img.Begin(), img.Begin() + img.GetLength(), out.Begin()));
	}
}

TEST(ImageOps, ContrastSpreadsAroundTheMiddle)
{
	Image img = Solid(1, 1, {100, 128, 200, 255});
	RGBA p = Contrast(img, 400).GetPixel(0, 0);
	EXPECT_LT(p.r, 100);
	EXPECT_EQ(p.g, 128);
	EXPECT_GT(p.b, 200);
	EXPECT_EQ(Contrast(Solid(1, 1, {250, 5, 128, 9}), 500).GetPixel(0, 0), (RGBA{255, 0, 128, 9}));
}

TEST(ImageOps, ColorizePullsTowardsTheTintedGrey)
{
	Image img = Solid(1, 1, {255, 255, 255, 255});
	RGBA half = Colorize(img, Color(255, 0, 0), 128).GetPixel(0, 0);
	EXPECT_EQ(half, (RGBA{255, 127, 127, 255}));
	RGBA full = Colorize(img, Color(255, 0, 0), 256).GetPixel(0, 0);
	EXPECT_EQ(full, (RGBA{255, 0, 0, 255}));
}

TEST(ImageOps, ColorizeRoundsHalfPullsAwayFromTheGrey)
{
	// Both pixels have grey 100; white tints it to 100, and alpha 128 pulls a channel one away by half.
	for(RGBA p : {RGBA{101, 100, 100, 7}, RGBA{99, 101, 101, 7}})
		EXPECT_EQ(Colorize(Solid(1, 1, p), Color(255, 255, 255), 128).GetPixel(0, 0), (RGBA{100, 100, 100, 7}));
}

// Every pixel of a wide row (filtered several at a time) and of any part of the picture gets what
// the same pixel gets alone, for the extreme channels, tints and alphas.
TEST(ImageOps, SourceFiltersGiveEachPixelItsOwnResultInRowsAndParts)
{
	std::mt19937 random(7);
	ImageBuffer b(37, 9);
	for(int y = 0; y < 9; y++)
		for(int x = 0; x < 37; x++) {
			auto channel = [&] { int v = static_cast<int>(random() % 260); return static_cast<uint8_t>(std::min(v, 255)); };
			b[y][x] = {channel(), channel(), channel(), channel()};
		}
	b[0][0] = {255, 255, 255, 255};
	b[0][1] = {0, 0, 0, 0};
	Image img(std::move(b));
	const Rect parts[] = {Rect(img.GetSize()), Rect(3, 2, 36, 9), Rect(5, 4, 6, 5)};
	const Color tints[] = {Color(255, 255, 255), Color(0, 0, 0), Color(200, 150, 60), Color(255, 0, 128)};
	for(int alpha : {1, 41, 100, 128, 255, 256, 300})
		for(Color c : tints)
			for(const Rect& r : parts) {
				Image out = Colorize(img, c, alpha, r);
				ASSERT_EQ(out.GetSize(), r.GetSize());
				for(int y = 0; y < r.Height(); y++)
					for(int x = 0; x < r.Width(); x++)
						ASSERT_EQ(out.GetPixel(x, y), Colorize(Solid(1, 1, img.GetPixel(r.left + x, r.top + y)), c, alpha).GetPixel(0, 0))
						    << "alpha " << alpha << " at " << r.left + x << ", " << r.top + y;
			}
	for(const Rect& r : parts)
		for(auto pair : {std::pair(Grayscale(img, r), Grayscale(img)), std::pair(NegativeGray(img, r), NegativeGray(img)),
		                 std::pair(Colorize(img, Color(9, 9, 9), 0, r), img)})
			for(int y = 0; y < r.Height(); y++)
				for(int x = 0; x < r.Width(); x++)
					ASSERT_EQ(pair.first.GetPixel(x, y), pair.second.GetPixel(r.left + x, r.top + y));
}

TEST(ImageOps, SharpenRaisesEdgesAndKeepsFlatAreas)
{
	ImageBuffer b(6, 3, RGBA{100, 100, 100, 255});
	for(int y = 0; y < 3; y++)
		for(int x = 3; x < 6; x++)
			b[y][x] = {200, 200, 200, 255};
	Image img(std::move(b));
	Image s = Sharpen(img, 100);
	EXPECT_EQ(s.GetPixel(0, 1).r, 100);
	EXPECT_EQ(s.GetPixel(5, 1).r, 200);
	EXPECT_LT(s.GetPixel(2, 1).r, 100);
	EXPECT_GT(s.GetPixel(3, 1).r, 200);
	EXPECT_GT(Sharpen(img, 300).GetPixel(3, 1).r, s.GetPixel(3, 1).r);
	EXPECT_TRUE(Sharpen(Image(), 100).IsEmpty());
}

TEST(ImageOps, RescaleKeepsFlatColourAndAveragesWhenShrinking)
{
	Image flat = Rescale(Solid(601, 400, {10, 20, 30, 255}), Size(100, 67));
	ASSERT_EQ(flat.GetSize(), Size(100, 67));
	for(int y : {0, 33, 66})
		for(int x : {0, 50, 99})
			EXPECT_EQ(flat.GetPixel(x, y), (RGBA{10, 20, 30, 255}));
	// Black and white columns average to grey.
	ImageBuffer stripes(4, 2);
	for(int y = 0; y < 2; y++)
		for(int x = 0; x < 4; x++)
			stripes[y][x] = x % 2 ? RGBA{255, 255, 255, 255} : RGBA{0, 0, 0, 255};
	Image half = Rescale(Image(std::move(stripes)), Size(2, 1));
	EXPECT_NEAR(half.GetPixel(0, 0).r, 128, 1);
	EXPECT_NEAR(half.GetPixel(1, 0).g, 128, 1);
}

// Odd widths leave a few channel values beyond the passes' groups of 16; a strong reduction adds
// up more rows than one 16-bit sum holds. (Weights have 14 bits: a reduction of some hundreds
// times and more is no longer this exact, far beyond the viewer's tenfold at 10 %.)
TEST(ImageOps, RescaleMatchesTheAreaAverageInFloatingPoint)
{
	struct Case {
		const char* what;
		Image img;
		Size size;
	};
	const Case cases[] = {
		{"noise, odd sizes", Noise(97, 61), Size(13, 7)},
		{"ruled page, a third and a bit", Ruled(640, 480), Size(211, 157)},
		{"ruled page, a fifth", Ruled(600, 400), Size(120, 80)},
		{"ruled page, two fifths", Ruled(600, 400), Size(240, 160)},
		{"rows reduced three hundred times", Noise(5, 600), Size(5, 2)},
		{"columns reduced a hundred times", Noise(300, 3), Size(3, 3)},
		{"wider and lower", Noise(50, 300), Size(120, 31)},
		{"enlarged", Ruled(40, 30), Size(97, 71)},
	};
	for(const Case& c : cases)
		EXPECT_LE(WorstAgainstReference(c.img, c.size), 1) << c.what;
}

TEST(ImageOps, RescaleEnlargesSmoothlyAndHonoursThePart)
{
	ImageBuffer two(2, 1);
	two[0][0] = {0, 0, 0, 255};
	two[0][1] = {200, 200, 200, 255};
	Image wide = Rescale(Image(std::move(two)), Size(8, 2));
	ASSERT_EQ(wide.GetSize(), Size(8, 2));
	EXPECT_EQ(wide.GetPixel(0, 0).r, 0);
	EXPECT_EQ(wide.GetPixel(7, 1).r, 200);
	for(int x = 1; x < 8; x++)
		EXPECT_GE(wide.GetPixel(x, 0).r, wide.GetPixel(x - 1, 0).r);
	Image part = Rescale(Numbered(10, 10), Size(2, 2), Rect(4, 6, 6, 8));
	EXPECT_EQ(part.GetPixel(0, 0), (RGBA{4, 6, 7, 255}));
	EXPECT_EQ(part.GetPixel(1, 1), (RGBA{5, 7, 7, 255}));
	EXPECT_TRUE(Rescale(Numbered(4, 4), Size(0, 5)).IsEmpty());
	EXPECT_TRUE(Rescale(Image(), Size(5, 5)).IsEmpty());
	EXPECT_TRUE(Rescale(Numbered(4, 4), Size(2, 2), Rect(10, 10, 20, 20)).IsEmpty());
}

TEST(ImageOps, HotSpotTravelsWithThePicture)
{
	ImageBuffer b(4, 2);
	b.SetHotSpot(Point(3, 0));
	Image img(std::move(b));
	EXPECT_EQ(Rescale(img, Size(8, 4)).GetHotSpot(), Point(3, 0));
	EXPECT_EQ(Grayscale(img).GetHotSpot(), Point(3, 0));
	// The top-right corner becomes the bottom-right corner after a clockwise turn.
	EXPECT_EQ(RotateClockwise(img).GetHotSpot(), Point(1, 3));
}

TEST(ImageOps, NonsenseSizesGiveEmptyPictures)
{
	EXPECT_TRUE(Image(ImageBuffer(-1, 5)).IsEmpty());
	EXPECT_TRUE(Image(ImageBuffer(5, 0)).IsEmpty());
	EXPECT_FALSE(Image(ImageBuffer(1, 1)).IsEmpty());
	EXPECT_TRUE(Rescale(Solid(3, 3, {}), Size(-4, 4)).IsEmpty());
}
