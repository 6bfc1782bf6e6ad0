#include <gtest/gtest.h>

#include "imageview/img_ctrl.h"
#include "textpad/my_rich_edit.h"
#include "shell/scroll_area.h"
#include "shell/with_enter_action.h"
#include "toolkit/gui/doc_edit.h"
#include "toolkit/backend/headless/headless.h"

namespace {

TEST(ScrollArea, WheelMovesThePaneThirtyPixelsANotchWithinItsRange)
{
	tk::Headless::Get().Reset();
	vm::ScrollArea area;
	area.SetRect(0, 0, 300, 200);
	area.MouseWheel(tk::Point(), -120, 0);
	EXPECT_EQ(area.pane.GetRect().top, -30);
	for(int i = 0; i < 40; i++)
		area.MouseWheel(tk::Point(), -120, 0);
	EXPECT_EQ(area.pane.GetRect().top, -500);
	area.MouseWheel(tk::Point(), 120 * 40, 0);
	EXPECT_EQ(area.pane.GetRect().top, 0);
	EXPECT_EQ(area.pane.GetSize(), tk::Size(600, 600));
}

// An editor whose keys are all taken, to drive the commit rules.
struct Editor : tk::DocEdit {
	bool Key(tk::dword, int) override { return true; }
};

TEST(WithEnterAction, CommitsAtMostOncePerEpisode)
{
	vm::WithEnterAction<Editor> e;
	int actions = 0;
	e.WhenAction = [&actions] { actions++; };
	EXPECT_TRUE(e.Key('a', 1)); // typing never fires the action
	EXPECT_EQ(actions, 0);
	EXPECT_TRUE(e.Key(tk::K_ENTER, 1));
	EXPECT_EQ(actions, 1);
	EXPECT_FALSE(e.Key(tk::K_ENTER, 1)); // no key in between: not handled, no action
	e.LostFocus();
	EXPECT_EQ(actions, 1);
	e.Key('b', 1);
	e.LostFocus();
	EXPECT_EQ(actions, 2);
	EXPECT_TRUE(e.Accept());
	EXPECT_EQ(actions, 2);
	e.Key('c', 1);
	e.Reject(); // the episode ends without the action, also at a later focus loss
	e.LostFocus();
	EXPECT_EQ(actions, 2);
	EXPECT_TRUE(e.WhenAction != nullptr); // the owner's action is back after every key
}

} // namespace
