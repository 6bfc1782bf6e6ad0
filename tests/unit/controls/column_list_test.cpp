#include "tests/unit/controls/fixture.h"
#include "toolkit/gui/file_list.h"

namespace tk::test {

class ListTest : public ControlTest {
protected:
	FileList list;
	int sel_events = 0;

	void SetUp() override
	{
		ControlTest::SetUp();
		win.Add(list.LeftPos(10, 300).TopPos(10, 5 * list.GetItemHeight() + 4));
		for(const char* n : {"b.png", "A.jpg", "c.tif", "scans"})
			list.Add(n, std::string(n) == "scans");
		list.WhenSel = [this] { sel_events++; };
	}
};

TEST_F(ListTest, CursorEventFollowsProgramAndUserMoves)
{
	list.SortByName(true);
	EXPECT_EQ(list.GetName(0), "scans");
	EXPECT_EQ(list.GetName(1), "A.jpg"); // ASCII case ignored
	EXPECT_TRUE(list.FindSetCursor("b.png"));
	EXPECT_EQ(sel_events, 1);
	EXPECT_FALSE(list.FindSetCursor("B.PNG")); // finding is exact
	EXPECT_EQ(list.GetCurrentName(), "b.png");
	list.SetFocus();
	Press(win, K_DOWN);
	Press(win, K_DOWN); // beyond the last entry stays on the last
	EXPECT_EQ(list.GetCurrentName(), "c.tif");
	EXPECT_EQ(sel_events, 2);
	list.Sort(); // by key, bytewise; the cursor stays on its item
	EXPECT_EQ(list.GetName(0), "A.jpg");
	EXPECT_EQ(list.GetCurrentName(), "c.tif");
	list.Clear();
	EXPECT_FALSE(list.IsCursor());
	EXPECT_EQ(sel_events, 3);
}

TEST_F(ListTest, ColumnsFlowDownThenAcrossAndClicksHitTheirItems)
{
	for(int i = 0; i < 8; i++)
		list.Add("f" + std::to_string(i) + ".png");
	list.Columns(3); // 12 items, 5 a column: the cursor's column is scrolled into view
	EXPECT_EQ(list.GetPageItems(), 5);
	EXPECT_EQ(list.GetItemRect(6).left, list.GetItemRect(1).left + list.GetView().Width() / 3);
	int clicks = 0, doubles = 0;
	list.WhenLeftClick = [&] { clicks++; };
	list.WhenLeftDouble = [&] { doubles++; };
	ClickCtrl(list, list.GetItemRect(7).CenterPoint());
	EXPECT_EQ(list.GetCursor(), 7);
	DoubleClickCtrl(list, list.GetItemRect(2).CenterPoint());
	EXPECT_EQ(list.GetCursor(), 2);
	EXPECT_EQ(doubles, 1);
	EXPECT_EQ(clicks, 2);
	list.SetCursor(11);
	EXPECT_EQ(list.GetScroll(), 0);
	list.Columns(2);
	list.SetCursor(11);
	EXPECT_EQ(list.GetScroll(), 1);
	EXPECT_EQ(list.GetItemAt(list.GetItemRect(11).CenterPoint()), 11);
	// A right click picks the item, then the program's context menu opens.
	bool menu = false;
	list.WhenBar = [&](Bar& b) { menu = true; b.Add("Refresh", [] {}); };
	Script({Key(K_ESCAPE)});
	Headless::Get().RightClick(list, list.GetItemRect(10).CenterPoint());
	EXPECT_TRUE(menu);
	EXPECT_EQ(list.GetCursor(), 10);
	EXPECT_EQ(list.Find("f3.png"), 7);
	EXPECT_EQ(list.Find("F3.PNG"), -1);
}

} // namespace tk::test
