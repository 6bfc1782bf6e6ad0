#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <thread>

#include "imageview/reduced_copies.h"
#include "imageview/view_render.h"
#include "toolkit/draw/image_ops.h"

namespace {

using tk::Rect;
using tk::RGBA;
using tk::Size;
using vm::SourceFilter;
using vm::ViewFilters;

tk::Image Noise(int w, int h)
{
	std::mt19937 rng(7);
	tk::ImageBuffer b(w, h);
	for(int y = 0; y < h; y++)
		for(int x = 0; x < w; x++) {
			uint32_t v = rng();
			b[y][x] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>((x * 3 + y) & 255), 255};
		}
	return tk::Image(std::move(b));
}

// The largest difference of any channel between part and the same rectangle of whole.
int WorstDifference(const tk::Image& part, const tk::Image& whole, const Rect& r)
{
	EXPECT_EQ(part.GetSize(), r.GetSize());
	int worst = 0;
	for(int y = 0; y < r.Height(); y++)
		for(int x = 0; x < r.Width(); x++) {
			RGBA a = part.GetPixel(x, y), b = whole.GetPixel(r.left + x, r.top + y);
			worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
		}
	return worst;
}

TEST(ViewRender, PartsEqualTheWholePictureComputation)
{
	const tk::Image picture = Noise(157, 93);
	ViewFilters tint;
	tint.source = SourceFilter::Tint;
	tint.tintalpha = 120;
	tint.tint = tk::Color(255, 240, 15);
	ViewFilters sharp;
	sharp.sharpen = 150;
	sharp.contrast = 400;
	ViewFilters negative = sharp;
	negative.source = SourceFilter::Negative;
	negative.turns = 1;
	ViewFilters grey = sharp;
	grey.source = SourceFilter::Grey;
	grey.turns = 3;
	ViewFilters half;
	half.turns = 2;
	half.contrast = 100;
	struct Case {
		const char* what;
		Size shown; // of the picture after its turns
		ViewFilters f;
	};
	const Case cases[] = {
		{"full size, plain", Size(157, 93), ViewFilters()},
		{"full size, sharpened", Size(157, 93), sharp},
		{"shrunk, tinted", Size(61, 40), tint},
		{"enlarged three times, sharpened", Size(471, 279), sharp},
		{"turned, negative, enlarged", Size(200, 330), negative},
		{"turned back, grey, shrunk", Size(50, 80), grey},
		{"half turn, flattened, stretched", Size(190, 70), half},
	};
	for(const Case& c : cases) {
		tk::Image whole = vm::RenderWhole(picture, c.shown, c.f);
		ASSERT_EQ(whole.GetSize(), c.shown) << c.what;
		const Rect parts[] = {Rect(c.shown), Rect(0, 0, 17, 9), Rect(c.shown.cx - 20, c.shown.cy - 11, c.shown.cx, c.shown.cy),
		                      Rect(5, 3, c.shown.cx / 2 + 1, c.shown.cy / 2 + 2), Rect(c.shown.cx / 3, 1, c.shown.cx / 3 + 1, 2)};
		for(const Rect& r : parts)
			EXPECT_LE(WorstDifference(vm::RenderPart(picture, c.shown, r, c.f), whole, r), 1)
				<< c.what << " part " << r.left << "," << r.top << " - " << r.right << "," << r.bottom;
		// Parts reaching outside are clipped to the picture.
		Rect outside(-10, -10, 12, 8);
		EXPECT_EQ(vm::RenderPart(picture, c.shown, outside, c.f).GetSize(), Size(12, 8)) << c.what;
	}
}

TEST(ViewRender, SmallZoomsOfLargePicturesReadAReducedCopy)
{
	const tk::Image picture = Noise(2400, 1800); // above the size where copies pay
	vm::ReducedCopies copies;
	copies.Reset(picture);
	// At half size and more the picture itself.
	EXPECT_TRUE(copies.For(Size(1200, 900), 0).IsSame(picture));
	EXPECT_TRUE(copies.For(Size(2400, 1800), 0).IsSame(picture));
	struct Case {
		Size shown;
		int turns;
		Size copy;
	};
	const Case cases[] = {
		{Size(1100, 800), 0, Size(1200, 900)}, {Size(500, 400), 0, Size(600, 450)},
		{Size(250, 180), 0, Size(300, 225)},   {Size(100, 80), 0, Size(300, 225)},
		{Size(800, 1100), 1, Size(1200, 900)}, {Size(1199, 400), 0, Size(1200, 900)},
	};
	for(const Case& c : cases) {
		const tk::Image& copy = copies.For(c.shown, c.turns);
		EXPECT_EQ(copy.GetSize(), c.copy) << c.shown.cx << "x" << c.shown.cy;
		// Drawn from the copy, a part equals the whole computation from that copy, and the copy
		// keeps the look of the picture: the means of a region agree.
		ViewFilters f;
		f.turns = c.turns;
		f.sharpen = 100;
		tk::Image whole = vm::RenderWhole(copy, c.shown, f);
		Rect r(c.shown.cx / 4, c.shown.cy / 4, c.shown.cx / 2, c.shown.cy / 2);
		EXPECT_LE(WorstDifference(vm::RenderPart(copy, c.shown, r, f), whole, r), 1);
	}
	// Each copy is the mean of the blocks it stands for.
	const tk::Image& quarter = copies.For(Size(500, 400), 0);
	int sum = 0;
	for(int y = 0; y < 4; y++)
		for(int x = 0; x < 4; x++)
			sum += picture.GetPixel(40 + x, 80 + y).r;
	EXPECT_NEAR(quarter.GetPixel(10, 20).r, sum / 16.0, 1.0);
}

bool SamePixels(const tk::Image& a, const tk::Image& b)
{
	return a.GetSize() == b.GetSize() && std::equal(a.Begin(), a.Begin() + a.GetLength(), b.Begin());
}

TEST(ViewRender, ReducedCopiesMadeAlongsideEqualStepwiseHalving)
{
	// Odd sizes, so that every step has a lone last row and column.
	const tk::Image picture = Noise(2397, 1757);
	vm::ReducedCopies copies;
	copies.Reset(picture);
	struct Ask {
		Size shown;
		int factor;
	};
	const Ask largest_first[] = {{Size(1100, 800), 2}, {Size(500, 400), 4}, {Size(250, 180), 8}};
	const Ask smallest_first[] = {{Size(250, 180), 8}, {Size(800, 1100), 2}, {Size(400, 500), 4}};
	// Asked for at once, while the workers are still at it (the largest first, or the smallest,
	// which is made first), and again when they are done.
	for(const auto* asks : {largest_first, smallest_first, largest_first}) {
		for(int i = 0; i < 3; i++) {
			const Ask& a = asks[i];
			int turns = a.shown.cx < a.shown.cy ? 1 : 0;
			EXPECT_TRUE(SamePixels(copies.For(a.shown, turns), tk::ShrinkBy(picture, a.factor))) << a.factor;
		}
		EXPECT_TRUE(copies.Ready());
		copies.Reset(picture);
		if(asks == smallest_first)
			while(!copies.Ready())
				std::this_thread::yield();
	}
}

TEST(ViewRender, ReducedCopiesFollowTheLastPictureWhenPicturesChangeQuickly)
{
	const tk::Image first = Noise(2400, 1800);
	const tk::Image second = tk::ShrinkBy(Noise(4800, 3600), 2); // other pixels, same size
	vm::ReducedCopies copies;
	// Pictures replaced while their copies are being made: the making stops, and only the last
	// picture's copies are handed out.
	for(int i = 0; i < 20; i++)
		copies.Reset(i % 2 ? second : first);
	copies.Reset(second);
	EXPECT_TRUE(SamePixels(copies.For(Size(250, 180), 0), tk::ShrinkBy(second, 8)));
	copies.Reset(first);
	copies.Clear();
	EXPECT_TRUE(copies.Ready());
	EXPECT_TRUE(copies.For(Size(250, 180), 0).IsEmpty());
	// Small pictures need none.
	const tk::Image small = Noise(300, 200);
	copies.Reset(small);
	EXPECT_TRUE(copies.Ready());
	EXPECT_TRUE(copies.For(Size(30, 20), 0).IsSame(small));
}

} // namespace
