/*
 * Checks a drop-down list, the popup it opens and a scroll bar under the headless back end. Calls
 * from the program are expected to stay silent, while keys, clicks and a choice in the popup run
 * the action that the fixture counts. Dropping the list runs a modal loop, so its steps have to be
 * queued with Script before the call that opens it, and each script ends with Enter or Escape to
 * close the popup.
 */
#include "tests/unit/controls/fixture.h"
#include "toolkit/draw/cairo_draw.h"
#include "toolkit/gui/drop_list.h"
#include "toolkit/gui/popup_list.h"
#include "toolkit/gui/scroll_bar.h"

namespace tk::test {

class DropListTest : public ControlTest {
protected:
	DropList list;
	int actions = 0;
	void SetUp() override
	{
		ControlTest::SetUp();
		win.Add(list.LeftPos(10, 150).TopPos(10, 22));
		list.WhenAction = [this] { actions++; };
		for(int k : {0, 1, 32, 59, 46})
			list.Add(k, "key " + std::to_string(k));
	}
};

TEST_F(DropListTest, SelectsByKeyAndIndexWithNoValidSelection)
{
	EXPECT_EQ(list.GetIndex(), -1);
	EXPECT_EQ(list.GetKeyInt(), INT_NULL);
	EXPECT_TRUE(list.SetKey(59));
	EXPECT_EQ(list.GetIndex(), 3);
	EXPECT_EQ(list.GetKeyString(), "59");
	// A key that is not in the list returns false and also clears the selection: index 3 becomes
	// -1.
	EXPECT_FALSE(list.SetKey(7));
	EXPECT_EQ(list.GetIndex(), -1);
	EXPECT_FALSE(list.SetKey("59")); // a text key is not the int key
	list.SetIndex(9);
	EXPECT_EQ(list.GetIndex(), -1);
	list.SetIndex(1);
	EXPECT_EQ(list.GetKeyInt(), 1);
	EXPECT_EQ(actions, 0);

	DropList texts;
	texts.Add("BOTH", "Both").Add("TEXTPAD", "TextPad");
	EXPECT_TRUE(texts.SetKey("TEXTPAD"));
	EXPECT_EQ(texts.GetText(), "TextPad");
	EXPECT_EQ(texts.GetKeyInt(), INT_NULL);
}

TEST_F(DropListTest, KeysAndTheDroppedListChoose)
{
	list.SetFocus();
	Press(win, K_DOWN);
	EXPECT_EQ(list.GetIndex(), 0);
	Press(win, K_END);
	EXPECT_EQ(list.GetIndex(), 4);
	Press(win, K_DOWN); // already at the end: no change, no action
	EXPECT_EQ(actions, 2);
	// Home goes to entry 0, Down to entry 1 and Enter takes it; the moves inside the popup are not
	// counted, so the actions go from 2 to 3.
	Script({Key(K_HOME), Key(K_DOWN), Key(K_ENTER)});
	ClickCtrl(list, Point(5, 5));
	EXPECT_EQ(list.GetIndex(), 1);
	EXPECT_EQ(actions, 3);
	Script({Key(K_DOWN), Key(K_ESCAPE)});
	list.Drop();
	EXPECT_EQ(list.GetIndex(), 1);
}

TEST_F(DropListTest, DroppedListShowsAtMostDropLines)
{
	for(int i = 0; i < 30; i++)
		list.Add(100 + i, "more");
	// 5 entries from SetUp and 30 from here make 35, so 20 lines cannot show them all and entry 25
	// must lie in first to first + 19.
	list.DropLines(20).SetIndex(25);
	int shown = -1, first = -1;
	Script({[&](TopWindow& m) {
		auto* p = dynamic_cast<PopupList*>(&m);
		ASSERT_NE(p, nullptr);
		shown = p->GetLinesShown();
		first = p->GetFirstShown();
		Press(m, K_ESCAPE);
	}});
	list.Drop();
	EXPECT_EQ(shown, 20);
	EXPECT_LE(first, 25);
	EXPECT_GT(first + 20, 25);
}

TEST_F(DropListTest, DroppedListStaysOnTheScreenAndCutsAnEntryWiderThanIt)
{
	const std::string wide(600, 'W');
	list.Add(7, wide);
	Rect work = driver.GetWorkArea();
	ASSERT_GT(StdFont().GetTextWidth(wide), work.Width());
	Rect shown;
	std::vector<std::string> drawn;
	Script({[&](TopWindow& m) {
		shown = m.GetScreenRect();
		// The observer writes to a local vector, so it is taken off again right after this one
		// Render.
		SetDrawnTextObserver([&](const DrawnText& d) { drawn.push_back(d.text); });
		Render(m);
		SetDrawnTextObserver(nullptr);
		Press(m, K_ESCAPE);
	}});
	list.Drop();
	EXPECT_EQ(shown.Width(), work.Width());
	EXPECT_GE(shown.left, work.left);
	EXPECT_LE(shown.right, work.right);
	ASSERT_FALSE(drawn.empty());
	// The wide entry was added last and is drawn last; the ellipsis takes three bytes in UTF-8.
	EXPECT_EQ(drawn.back().substr(drawn.back().size() - 3), "\u2026");
	EXPECT_LE(StdFont().GetTextWidth(drawn.back()), work.Width());
	EXPECT_EQ(drawn.front(), "key 0");
}

TEST_F(ControlTest, ScrollBarClampsAndHidesAsAFrameOnlyWhenAllowed)
{
	ScrollBar sb;
	int scrolls = 0;
	sb.WhenScroll = [&] { scrolls++; };
	// The furthest position is total less page, 600 - 100 = 500. A total of 50 is smaller than the
	// page and leaves only 0.
	sb.Set(900, 100, 600);
	EXPECT_EQ(sb.GetPos(), 500);
	sb.SetTotal(50);
	EXPECT_EQ(sb.GetPos(), 0);
	EXPECT_EQ(scrolls, 0);

	Ctrl pane;
	win.Add(pane.LeftPos(0, 200).TopPos(0, 100));
	pane.AddFrame(sb.Vert());
	EXPECT_EQ(pane.GetView().Width(), 200);
	sb.SetTotal(600);
	EXPECT_EQ(pane.GetView().Width(), 200 - ScrollBar::GetStdBox());
	sb.SetTotal(10);
	EXPECT_EQ(pane.GetView().Width(), 200);
	sb.NeverHide();
	EXPECT_EQ(pane.GetView().Width(), 200 - ScrollBar::GetStdBox());

	sb.Set(0, 100, 600);
	sb.NextPage();
	sb.Wheel(-120);
	EXPECT_EQ(scrolls, 2);
	sb.ScrollInto(590, 10);
	EXPECT_EQ(sb.GetPos(), 500);
	ClickCtrl(sb, Point(5, 2)); // the up arrow
	EXPECT_EQ(sb.GetPos(), 499);
}

} // namespace tk::test
