/*
 * Checks that rendering a rectangle of a picture gives the same pixels as rendering the whole and
 * cutting the rectangle out. Each case pairs a shown size with a set of filters; RenderWhole
 * supplies the reference and RenderPart is compared with it over several rectangles. A difference
 * of one level per channel is accepted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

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
	// The seed is fixed and the generator's sequence is laid down by the standard, so the picture
	// is the same in each run.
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
	// EXPECT and not ASSERT, because ASSERT can only be used in a function returning void.
	EXPECT_EQ(part.GetSize(), r.GetSize());
	int worst = 0;
	for(int y = 0; y < r.Height(); y++)
		for(int x = 0; x < r.Width(); x++) {
			// A part has its own origin at (0, 0), so the rectangle's corner is added to find the
			// same pixel in the whole.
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
	// Copying sharp first keeps its sharpening and contrast, so turning and negating are tested
	// together with them.
	ViewFilters negative = sharp;
	negative.source = SourceFilter::Negative;
	negative.turns = 1;
	ViewFilters grey = sharp;
	grey.source = SourceFilter::Grey;
	grey.turns = 3;
	ViewFilters tintsharp = tint;
	tintsharp.sharpen = 150;
	ViewFilters greyfull;
	greyfull.source = SourceFilter::Grey;
	ViewFilters tintturned = tint;
	tintturned.turns = 1;
	ViewFilters half;
	half.turns = 2;
	half.contrast = 100;
	struct Case {
		const char* what;
		Size shown; // of the picture after its turns
		ViewFilters f;
	};
	// The shown size is that after turning: one quarter turn makes 157 x 93 into 93 x 157.
	const Case cases[] = {
		{"full size, plain", Size(157, 93), ViewFilters()},
		{"full size, sharpened", Size(157, 93), sharp},
		{"full size, tinted and sharpened", Size(157, 93), tintsharp},
		{"full size, grey", Size(157, 93), greyfull},
		{"turned at full size, tinted", Size(93, 157), tintturned},
		{"shrunk, tinted", Size(61, 40), tint},
		{"enlarged three times, sharpened", Size(471, 279), sharp},
		{"turned, negative, enlarged", Size(200, 330), negative},
		{"turned back, grey, shrunk", Size(50, 80), grey},
		{"half turn, flattened, stretched", Size(190, 70), half},
	};
	for(const Case& c : cases) {
		tk::Image whole = vm::RenderWhole(picture, c.shown, c.f);
		ASSERT_EQ(whole.GetSize(), c.shown) << c.what;
		// The whole, two opposite corners, an inner area and a single pixel. For 61 x 40 the inner
		// one is (5, 3) to (31, 22) and the pixel is at (20, 1); filters that look at neighbours
		// are most likely to go wrong at such edges.
		const Rect parts[] = {Rect(c.shown), Rect(0, 0, 17, 9), Rect(c.shown.cx - 20, c.shown.cy - 11, c.shown.cx, c.shown.cy),
		                      Rect(5, 3, c.shown.cx / 2 + 1, c.shown.cy / 2 + 2), Rect(c.shown.cx / 3, 1, c.shown.cx / 3 + 1, 2)};
		for(const Rect& r : parts)
			EXPECT_LE(WorstDifference(vm::RenderPart(picture, c.shown, r, c.f), whole, r), 1)
				<< c.what << " part " << r.left << "," << r.top << " - " << r.right << "," << r.bottom;
		// Parts reaching outside are clipped to the picture.
		Rect outside(-10, -10, 12, 8);
		// 22 x 18 were asked for, but the 10 columns and rows before the origin fall away, which
		// leaves 12 x 8.
		EXPECT_EQ(vm::RenderPart(picture, c.shown, outside, c.f).GetSize(), Size(12, 8)) << c.what;
	}
}

} // namespace
