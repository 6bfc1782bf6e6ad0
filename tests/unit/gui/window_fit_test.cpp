#include "toolkit/gui/window_fit.h"

#include <gtest/gtest.h>

using namespace tk;

// A main window (at least 668 x 300, first start 1000 x 760) stored on a screen that is no longer
// there, or partly off the present one of 1600 x 1000.
TEST(FitWindowOnScreen, KeepsEnoughOnTheScreenOrMovesTheWindowThere)
{
	const Rect work = RectC(0, 0, 1600, 1000);
	const Size min(668, 300), first(1000, 760);
	struct Case {
		Rect stored, fitted;
	} cases[] = {
		// on the screen: as it was
		{RectC(100, 50, 1000, 760), RectC(100, 50, 1000, 760)},
		// partly off, enough remains: the part on the screen
		{RectC(800, 100, 1000, 760), Rect(800, 100, 1600, 860)},
		{RectC(-200, -10, 1000, 760), Rect(0, 0, 800, 750)},
		// the second monitor's window: 100 x 100 would remain; moved on, its size kept
		{Rect(1500, 900, 2500, 1660), RectC(600, 240, 1000, 760)},
		// too little in one direction only
		{RectC(1000, 100, 1000, 760), RectC(600, 100, 1000, 760)},
		{RectC(100, 800, 1000, 760), RectC(100, 240, 1000, 760)},
		// wholly off the screen
		{RectC(5000, 3000, 900, 700), RectC(700, 300, 900, 700)},
		{RectC(-3000, -3000, 900, 700), RectC(0, 0, 900, 700)},
		// larger than the screen and mostly off it: the first start's rectangle
		{RectC(1400, 0, 2000, 1200), RectC(0, 0, 1000, 760)},
		// a damaged, tiny stored size: the first start's rectangle
		{RectC(1500, 900, 100, 100), RectC(0, 0, 1000, 760)},
		{RectC(0, 0, 0, 0), RectC(0, 0, 1000, 760)},
	};
	for(const Case& c : cases) {
		Rect r = FitWindowOnScreen(c.stored, work, min, first);
		EXPECT_EQ(r, c.fitted) << c.stored.left << "," << c.stored.top << " " << c.stored.Width() << "x"
		                       << c.stored.Height() << " -> " << r.left << "," << r.top << " " << r.Width() << "x"
		                       << r.Height();
	}
}

// A work area that does not start at 0, 0 and one smaller than the least size.
TEST(FitWindowOnScreen, FollowsTheWorkArea)
{
	EXPECT_EQ(FitWindowOnScreen(Rect(1500, 900, 2500, 1660), RectC(0, 30, 1600, 970), Size(668, 300), Size(1000, 760)),
	          RectC(600, 240, 1000, 760));
	const Rect small = RectC(0, 0, 640, 480);
	EXPECT_EQ(FitWindowOnScreen(RectC(0, 0, 1000, 760), small, Size(668, 300), Size(1000, 760)), small);
	EXPECT_EQ(FitWindowOnScreen(RectC(600, 400, 1000, 760), small, Size(668, 300), Size(1000, 760)), small);
}
