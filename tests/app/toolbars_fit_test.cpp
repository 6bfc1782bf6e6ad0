// Every tool of the main window's bars can be reached: a bar too short for its tools wraps them
// into further rows inside the window instead of cutting the last ones off.
#include "app_fixture.h"

#include "toolkit/gui/keys.h"
#include "toolkit/gui/popup_menu.h"

namespace {

using ToolBarsFit = AppTest;

bool Within(const tk::Rect& outer, const tk::Rect& r)
{
	return r.left >= outer.left && r.top >= outer.top && r.right <= outer.right && r.bottom <= outer.bottom;
}

// Every button of `bar` lies inside the bar, the bar inside its window, and no two overlap.
void ExpectAllToolsReachable(tk::ToolBar& bar, tk::TopWindow& window)
{
	ASSERT_TRUE(bar.IsVisible());
	tk::Rect inside(bar.GetSize());
	tk::Rect win(window.GetSize());
	tk::Point origin = bar.GetScreenRect().TopLeft() - window.GetScreenRect().TopLeft();
	std::vector<tk::Rect> seen;
	for(int i = 0; i < bar.GetItemCount(); i++) {
		const tk::BarItem& m = bar.GetItems()[static_cast<size_t>(i)];
		if((m.kind != tk::BarItem::ITEM && m.kind != tk::BarItem::CTRL) || bar.IsItemHidden(i))
			continue;
		tk::Rect r = bar.GetItemRect(i);
		SCOPED_TRACE(m.tip.empty() ? m.text : m.tip);
		EXPECT_TRUE(Within(inside, r)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
		EXPECT_TRUE(Within(win, r.Offseted(origin))) << r.Offseted(origin).left << "," << r.Offseted(origin).top << " " << r.Offseted(origin).right << "," << r.Offseted(origin).bottom << " in " << win.right << "," << win.bottom;
		for(const tk::Rect& o : seen)
			EXPECT_FALSE(o.Intersects(r));
		seen.push_back(r);
	}
}

int ItemByTip(const tk::ToolBar& bar, const std::string& tip)
{
	for(int i = 0; i < bar.GetItemCount(); i++)
		if(bar.GetItems()[static_cast<size_t>(i)].tip == tip)
			return i;
	return -1;
}

// Clicks the button as a user does: pointer over it, press, release.
void ClickToolAt(tk::Headless& screen, tk::ToolBar& bar, int i)
{
	tk::Point p = bar.GetItemRect(i).CenterPoint();
	screen.Mouse(bar, tk::TopWindow::MOUSE_MOVE, p);
	screen.Click(bar, p);
}

TEST_F(ToolBarsFit, TextPadBarWrapsInTheDefaultWindowAndSideBySide)
{
	vellumark& w = Start();
	w.Open();
	w.tabview.Set(w.textpadpage);
	ASSERT_EQ(w.GetSize().cx, 1000);
	for(int side_by_side = 0; side_by_side < 2; side_by_side++) {
		SCOPED_TRACE(side_by_side ? "side by side" : "default");
		if(side_by_side)
			screen.Key(tk::K_CTRL | tk::K_SHIFT | tk::K_F12);
		if(const char* path = std::getenv("VM_SHELL_SHOT"))
			screen.SavePng(w, path + std::to_string(side_by_side) + ".png");
		ExpectAllToolsReachable(w.textbar, w);
		ExpectAllToolsReachable(w.imagebar, w);
		// The text pad sits below every row of its bar.
		EXPECT_GE(w.textpad.GetScreenRect().top, w.textbar.GetScreenRect().bottom);
		// The last tools of the row work from a click.
		int justify = ItemByTip(w.textbar, "Justify");
		ASSERT_GE(justify, 0);
		ClickToolAt(screen, w.textbar, justify);
		EXPECT_EQ(w.textpad.GetParaFormat().align, tk::RichParaFormat::JUSTIFY);
		ClickToolAt(screen, w.textbar, ItemByTip(w.textbar, "Left"));
		EXPECT_NE(w.textpad.GetParaFormat().align, tk::RichParaFormat::JUSTIFY);
	}
	EXPECT_GT(w.textbar.GetLineCount(), 1);
}

TEST_F(ToolBarsFit, PickListWindowShowsEveryTool)
{
	vellumark& w = Start();
	w.Open();
	w.tabview.Set(w.textpadpage);
	int picklist = ItemByTip(w.textbar, "Open PickList");
	ASSERT_GE(picklist, 0);
	ClickToolAt(screen, w.textbar, picklist);
	ASSERT_TRUE(w.textpickdialog.IsOpen());
	// The narrowest the window is made.
	tk::Rect r = w.textpickdialog.GetRect();
	w.textpickdialog.SetRect(tk::RectC(r.left, r.top, 150, r.Height()));
	ASSERT_EQ(w.textpickdialog.GetSize().cx, 150);
	ASSERT_GT(w.textpickbar.GetItemCount(), 3);
	ExpectAllToolsReachable(w.textpickbar, w.textpickdialog);
	EXPECT_GT(w.textpickbar.GetLineCount(), 1);
	// The grid keeps at least half the window below the last row of tools.
	EXPECT_LE(w.textpickbar.GetSize().cy, w.textpickgrid.GetSize().cy / 2);
	EXPECT_GE(w.textpickgrid.GetScreenView().top, w.textpickbar.GetScreenRect().bottom);
	// What finds no room is behind the arrow, which opens it as a menu.
	std::vector<std::string> hidden;
	for(int i = 0; i < w.textpickbar.GetItemCount(); i++) {
		const tk::BarItem& m = w.textpickbar.GetItems()[static_cast<size_t>(i)];
		if(w.textpickbar.IsItemHidden(i) && m.kind == tk::BarItem::ITEM)
			hidden.push_back(m.text.empty() ? m.tip : m.text);
	}
	ASSERT_FALSE(hidden.empty());
	tk::Rect arrow = w.textpickbar.GetOverflowRect();
	ASSERT_FALSE(arrow.IsEmpty());
	EXPECT_TRUE(Within(tk::Rect(w.textpickbar.GetSize()), arrow));
	std::vector<std::string> offered;
	ASSERT_EQ(hidden.back(), "Expand");
	screen.QueueModal([&](tk::TopWindow& m) {
		auto* menu = dynamic_cast<tk::PopupMenu*>(&m);
		ASSERT_NE(menu, nullptr);
		tk::BarCollector shown = tk::BuildBar([&](tk::Bar& b) { w.textpickbar.OverflowMenu(b); });
		int expand = -1;
		for(size_t i = 0; i < shown.GetItems().size(); i++) {
			const tk::BarItem& item = shown.GetItems()[i];
			if(item.kind == tk::BarItem::ITEM)
				offered.push_back(item.text);
			if(item.text == "Expand")
				expand = static_cast<int>(i);
		}
		ASSERT_GE(expand, 0);
		screen.Click(m, menu->GetItemRect(expand).CenterPoint());
	});
	EXPECT_FALSE(w.pickexpanddialog.IsOpen());
	screen.Click(w.textpickbar, arrow.CenterPoint());
	EXPECT_EQ(offered, hidden);
	// The hidden tool chosen from the menu did its work.
	EXPECT_TRUE(w.pickexpanddialog.IsOpen());
}

} // namespace
