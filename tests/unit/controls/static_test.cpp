/*
 * Checks static controls by rendering the window to an image and reading its pixels, and an option
 * box by sending it clicks and a key. The window comes from the shared fixture, and each test on
 * it places its own control there first. The picture test needs no window and looks images up by
 * name.
 */
#include "tests/unit/controls/fixture.h"
#include "toolkit/gui/ctrl_img.h"
#include "toolkit/draw/image_draw.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/option.h"
#include "toolkit/gui/static_rectangle.h"

namespace tk::test {

using StaticTest = ControlTest;

TEST_F(StaticTest, RectangleLineLiesInsideWithOptionalFill)
{
	StaticRectangle r;
	r.SetWidth(2).SetColor(Color(255, 0, 0)).Fill(Color(255, 255, 192));
	win.Add(r.LeftPos(10, 20).TopPos(10, 20));
	Image img = Render(win);
	auto at = [&](int x, int y) { RGBA p = img.GetPixel(x, y); return Color(p.r, p.g, p.b); };
	// Position 10 with size 20 covers pixels 10 to 29. The line is two pixels wide, so 10 and 11
	// are red and 12 is the first of the fill.
	EXPECT_EQ(at(10, 10), Color(255, 0, 0));
	EXPECT_EQ(at(11, 15), Color(255, 0, 0));
	EXPECT_EQ(at(12, 15), Color(255, 255, 192));
	EXPECT_EQ(at(29, 29), Color(255, 0, 0));
	EXPECT_EQ(at(30, 30), SColorFace()); // nothing outside its rectangle
	EXPECT_TRUE(r.IsIgnoreMouse());
}

TEST_F(StaticTest, OptionReportsWhatWasSetUntilClicked)
{
	Option o("Sort");
	win.Add(o.LeftPos(10, 100).TopPos(10, 20));
	int actions = 0;
	o.WhenAction = [&] { actions++; };
	struct Case { int set; bool checked; int after_click; };
	// The same option goes through all the cases, so Set must replace what the last click left.
	// The final click leaves 1, which the space key below turns to 0.
	for(Case c : {Case{0, false, 1}, Case{1, true, 0}, Case{2, true, 0}, Case{INT_NULL, false, 1}}) {
		o.Set(c.set);
		EXPECT_EQ(o.Get(), c.set);
		EXPECT_EQ(o.IsChecked(), c.checked);
		ClickCtrl(o, Point(5, 5));
		EXPECT_EQ(o.Get(), c.after_click);
	}
	EXPECT_EQ(actions, 4);
	o.SetFocus();
	Press(win, K_SPACE);
	EXPECT_EQ(o.Get(), 0);
}

TEST_F(StaticTest, LabelKeepsItsInkWhenDisabled)
{
	Label l("Warning");
	l.SetInk(Color(255, 0, 0)).SetFont(StdFont(16).Bold());
	win.Add(l.LeftPos(0, 200).TopPos(0, 30));
	l.Disable();
	Image img = Render(win);
	bool red = false;
	for(int y = 0; y < 30 && !red; y++)
		for(int x = 0; x < 200 && !red; x++) {
			RGBA p = img.GetPixel(x, y);
			red = p.r > 200 && p.g < 60 && p.b < 60;
		}
	EXPECT_TRUE(red);
}

} // namespace tk::test

namespace tk::test {

TEST(CtrlImgTest, StandardPicturesAreDrawnAndRegistered)
{
	for(const char* name : {"open", "save", "save_as", "print", "smallreporticon"}) {
		Image img = GetImlImage("CtrlImg", name);
		EXPECT_EQ(img.GetSize(), Size(16, 16)) << name;
	}
	EXPECT_NE(CtrlImg::save().GetSize(), Size());
	EXPECT_TRUE(GetImlImage("CtrlImg", "missing").IsEmpty());
}

} // namespace tk::test
