/*
 * Pins the arithmetic of colours and rectangles to fixed values: null against real colours, blend
 * weights out of 256, and right and bottom edges that lie outside.
 */
#include <gtest/gtest.h>

#include "toolkit/draw/color.h"
#include "toolkit/draw/geometry.h"

using namespace tk;

TEST(Color, NullIsDistinctFromEveryColour)
{
	EXPECT_TRUE(Color().IsNull());
	EXPECT_TRUE(NullColor.IsNull());
	EXPECT_FALSE(White().IsNull());
	EXPECT_FALSE(Black().IsNull());
	EXPECT_NE(NullColor, White());
	EXPECT_EQ(Color(300, -4, 128), Color(255, 0, 128)); // channels are clamped
}

TEST(Color, BlendEndsAndTheEvenRowShade)
{
	Color a(0, 100, 200), b(255, 255, 255);
	EXPECT_EQ(Blend(a, b, 0), a);
	EXPECT_EQ(Blend(a, b, 256), b);
	// The weighted difference is rounded down: green gains 155 * 128 >> 8 = 77, giving 177.
	EXPECT_EQ(Blend(a, b, 128), Color(127, 177, 227));
	// 220 of 256 parts paper over the highlight: a light tint of the highlight.
	Color shade = Blend(SColorHighlight(), SColorPaper(), 220);
	// Works out to (226, 233, 247).
	EXPECT_EQ(shade, Color(51 + (204 * 220 >> 8), 102 + (153 * 220 >> 8), 204 + (51 * 220 >> 8)));
	EXPECT_EQ(SGray(), Color(128, 128, 128));
	EXPECT_EQ(SColorText(), Black());
	EXPECT_EQ(SColorPaper(), White());
}

TEST(Geometry, RectsAreHalfOpen)
{
	Rect r = RectC(10, 20, 5, 4);
	EXPECT_EQ(r, Rect(10, 20, 15, 24));
	EXPECT_TRUE(r.Contains(Point(14, 23)));
	EXPECT_FALSE(r.Contains(Point(15, 23)));
	// x = 15 belongs only to the second rectangle, so neighbours sharing an edge don't overlap.
	EXPECT_FALSE(r.Intersects(RectC(15, 20, 5, 4)));
	EXPECT_EQ(r.Intersected(Rect(12, 0, 100, 22)), Rect(12, 20, 15, 22));
	// Zero width suffices, even with a height of 4.
	EXPECT_TRUE(Rect(5, 5, 5, 9).IsEmpty());
	EXPECT_EQ(r.Offseted(Point(-10, -20)), Rect(0, 0, 5, 4));
}
