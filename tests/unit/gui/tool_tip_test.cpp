/*
 * Drives a window of probe controls with scripted mouse and key events and a stepped clock, and
 * checks when a tool tip appears, which text it carries and what removes it. The fixture gives
 * tips to button and panel but not to plain or inner: plain is a neutral place to park the
 * pointer, and inner tests the lookup through its parent. Tests move the pointer, advance the time
 * against the delay of 500, and read the outcome through Shown, which is empty when no tip is
 * open.
 */
#include "toolkit/gui/tool_tip.h"

#include <memory>

#include "headless_fixture.h"

using namespace tk;

namespace {

class ToolTipTest : public HeadlessTest {
protected:
	TopWindow win;
	Probe button{"button"};
	Probe plain{"plain"};
	Ctrl panel;
	Probe inner{"inner"};

	void SetUp() override
	{
		HeadlessTest::SetUp();
		SetToolTipDelay(500);
		win.SetRect(100, 100, 400, 300);
		win.Add(button.LeftPos(10, 80).TopPos(10, 24));
		win.Add(plain.LeftPos(100, 80).TopPos(10, 24));
		win.Add(panel.LeftPos(10, 200).TopPos(100, 100));
		panel.Add(inner.LeftPos(10, 50).TopPos(10, 20));
		button.Tip("Saves the file");
		panel.Tip("Panel help");
		win.Open();
	}
	void TearDown() override
	{
		// The delay is set outside the fixture's own members, so a test that changed it must not
		// pass its value on.
		SetToolTipDelay(500);
		HeadlessTest::TearDown();
	}
	void MoveTo(Ctrl& c, Point p = Point(5, 5)) { screen.Mouse(c, TopWindow::MOUSE_MOVE, p); }
	std::string Shown()
	{
		const ToolTip* t = GetShownToolTip();
		return t && t->IsOpen() ? t->GetText() : std::string();
	}
};

TEST_F(ToolTipTest, AppearsAfterTheDelayBelowThePointer)
{
	MoveTo(button, Point(20, 5));
	screen.AdvanceTime(499);
	EXPECT_EQ(Shown(), "");
	// 499 + 1 reaches the delay of 500 exactly.
	screen.AdvanceTime(1);
	ASSERT_EQ(Shown(), "Saves the file");
	Rect r = GetShownToolTip()->GetRect();
	Point pointer = GetMousePos();
	EXPECT_EQ(pointer, button.GetScreenView().TopLeft() + Point(20, 5));
	EXPECT_EQ(r.left, pointer.x);
	EXPECT_GT(r.top, pointer.y);
	EXPECT_FALSE(r.Contains(pointer));
	EXPECT_GT(r.Width(), StdFont().GetTextSize("Saves the file").cx);
	// The tip takes no keyboard: keys still go to the window below.
	EXPECT_EQ(TopWindow::GetActiveWindow(), &win);
	// Resting on, moving within the same control keeps it.
	MoveTo(button, Point(30, 6));
	screen.AdvanceTime(2000);
	EXPECT_EQ(Shown(), "Saves the file");
}

TEST_F(ToolTipTest, SwitchedOffByTheLargestDelay)
{
	SetToolTipDelay(99999);
	MoveTo(button);
	// About twice 99999, so an empty result means switched off and not merely a long wait.
	screen.AdvanceTime(200000);
	EXPECT_EQ(Shown(), "");
}

TEST_F(ToolTipTest, ComesFromTheNearestParentWithATip)
{
	MoveTo(inner);
	screen.AdvanceTime(500);
	EXPECT_EQ(Shown(), "Panel help");
	// Moving to a control with another tip starts the wait again.
	MoveTo(button);
	// Read before time advances: the old tip goes with the move itself.
	EXPECT_EQ(Shown(), "");
	screen.AdvanceTime(500);
	EXPECT_EQ(Shown(), "Saves the file");
	// A disabled control takes no clicks, but its tip still shows.
	MoveTo(plain);
	button.Disable();
	MoveTo(button);
	screen.AdvanceTime(500);
	EXPECT_EQ(Shown(), "Saves the file");
}

TEST_F(ToolTipTest, GoesOnMoveAwayKeyButtonOrLeave)
{
	struct Case {
		const char* name;
		std::function<void()> act;
		bool press; // stays away while the pointer stays on the control
	} cases[] = {
		{"move to a control without a tip", [this] { MoveTo(plain); }, false},
		{"key", [this] { screen.Key(K_A); }, true},
		{"button", [this] {
			 screen.Mouse(button, TopWindow::LEFT_DOWN, Point(5, 5), K_MOUSELEFT);
			 screen.Mouse(button, TopWindow::LEFT_UP, Point(5, 5));
		 }, true},
		{"pointer leaves the window", [this] { screen.Mouse(win, TopWindow::LEAVE, Point()); }, false},
		{"click on the tip itself", [this] {
			 auto* tip = const_cast<ToolTip*>(GetShownToolTip());
			 screen.Mouse(*tip, TopWindow::MOUSE_MOVE, Point(2, 2));
			 screen.Mouse(*tip, TopWindow::LEFT_DOWN, Point(2, 2), K_MOUSELEFT);
		 }, true},
	};
	for(const Case& c : cases) {
		// Leaving for plain ends the quiet state that a key or press in the previous case left on
		// button.
		MoveTo(plain);
		MoveTo(button);
		screen.AdvanceTime(500);
		ASSERT_EQ(Shown(), "Saves the file") << c.name;
		c.act();
		EXPECT_EQ(Shown(), "") << c.name;
		// Ten delays without a pointer move must not bring the tip back.
		screen.AdvanceTime(5000);
		EXPECT_EQ(Shown(), "") << c.name;
		MoveTo(button, Point(7, 7));
		screen.AdvanceTime(500);
		EXPECT_EQ(Shown(), c.press ? "" : "Saves the file") << c.name;
	}
}

TEST_F(ToolTipTest, AControlThatGoesTakesItsTipAlong)
{
	auto gone = std::make_unique<Probe>("gone");
	win.Add(gone->LeftPos(10, 50).TopPos(250, 20));
	gone->Tip("Short-lived");
	MoveTo(*gone);
	// Destroyed before the delay is over; the 1000 that follow run past the moment the tip was
	// due.
	gone.reset(); // while the wait runs
	screen.AdvanceTime(1000);
	EXPECT_EQ(Shown(), "");
	MoveTo(button);
	screen.AdvanceTime(500);
	ASSERT_EQ(Shown(), "Saves the file");
	button.Hide();
	EXPECT_EQ(Shown(), "");
}

} // namespace
