/*
 * Checks two small calculations that need no window: the marker's position and size under its move
 * and resize commands, and the text of the zoom label with the ranges to shorten first. Both are
 * plain values, set up directly and compared after each call.
 */
#include <gtest/gtest.h>

#include "imageview/marker_geometry.h"
#include "imageview/zoom_label.h"

namespace {

TEST(MarkerGeometry, CommandsKeepTheirBounds)
{
	tk::Size area(800, 600);
	vm::MarkerGeometry g;
	// Moves go in steps of 5. Up stops at 10, so the second call changes nothing, and Down goes
	// from 585 to 590 in an area 600 high.
	g.top = 15;
	g.Up();
	EXPECT_EQ(g.top, 10);
	g.Up();
	EXPECT_EQ(g.top, 10);
	g.top = 585;
	g.Down(area);
	EXPECT_EQ(g.top, 590);
	g.left = 15;
	g.Left();
	EXPECT_EQ(g.left, 10);
	g.width = 100;
	g.left = 675;
	g.Right(area);
	EXPECT_EQ(g.left, 680);
	// Sizes change by 2 and the height does not fall below 2: 4, 2, 2.
	g.height = 4;
	g.Shorter();
	g.Shorter();
	EXPECT_EQ(g.height, 2);
	g.height = 578;
	g.Taller(area);
	EXPECT_EQ(g.height, 580);
	g.width = 794;
	g.Wider(area);
	EXPECT_EQ(g.width, 796);
}

TEST(MarkerGeometry, NarrowingLeavesAutomaticWidth)
{
	vm::MarkerGeometry g;
	g.autowidth = true;
	g.width = 4;
	g.top = 100;
	g.height = 40;
	// With automatic width the marker fills the line but for 2 pixels at each side, 500 - 4 = 496,
	// and its own width is ignored.
	EXPECT_EQ(g.MarkerRect(500), tk::RectC(2, 100, 496, 40));
	g.Narrower();
	EXPECT_FALSE(g.autowidth);
	EXPECT_EQ(g.width, 2);
	g.left = 100;
	EXPECT_EQ(g.MarkerRect(500), tk::RectC(100, 100, 2, 40));
	// The label ends at the marker's left edge: 100 - 82 = 18.
	EXPECT_EQ(g.LabelRect(82), tk::RectC(18, 100, 80, 30));
}

TEST(ZoomLabel, NamesFileZoomAndMode)
{
	EXPECT_EQ(vm::ZoomLabelText("/scans/image.jpg", 40, -1), "image.jpg @ Zoom: 40% (Default: Best Fit) ");
	EXPECT_EQ(vm::ZoomLabelText("/scans/image.jpg", 100, -2), "image.jpg @ Zoom: 100% (Default: 100%) ");
	EXPECT_EQ(vm::ZoomLabelText("", 30, 30), " @ Zoom: 30% (Default: 30%) ");
	// Where it is cut: the name with its ", " first, the default next; the page and the zoom stay.
	const vm::ZoomLabel pdf = vm::ZoomLabelFor("acte.pdf, Page 1", 6, 40, -1);
	EXPECT_EQ(pdf.text, "acte.pdf, Page 1 @ Zoom: 40% (Default: Best Fit) ");
	EXPECT_EQ(pdf.text.substr(pdf.cut.from, pdf.cut.to - pdf.cut.from), "acte.pdf, ");
	EXPECT_EQ(pdf.text.substr(pdf.cut.next_from), "(Default: Best Fit) ");
	const vm::ZoomLabel failed = vm::ZoomLabelFor("abime.png", 0, -1, 30);
	EXPECT_EQ(failed.text.substr(0, failed.cut.to), "abime.png");
	EXPECT_EQ(failed.text.substr(failed.cut.next_from), "(Default: 30%) ");
}

} // namespace
