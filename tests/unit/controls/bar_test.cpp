/*
 * Drives menu bars, popup menus and tool bars in a headless window and checks which commands run.
 * The fixtures give each bar a builder function; a menu bar runs its builder again when it needs
 * the items, so a test can change a flag the builder reads without calling Set again. Commands
 * leave their trace in a log, a counter or a flag, which the tests compare. An open menu keeps
 * control until it closes, so the steps meant for it are queued with Script before the click or
 * key that opens it.
 */
#include "tests/unit/controls/fixture.h"
#include "toolkit/gui/drop_list.h"
#include "toolkit/gui/menu_bar.h"
#include "toolkit/gui/popup_menu.h"
#include "toolkit/gui/tool_bar.h"

namespace tk::test {

class MenuTest : public ControlTest {
protected:
	MenuBar menu;
	int builds = 0, sub_builds = 0;
	bool save_enabled = true;
	bool present = true;
	std::vector<std::string> ran;

	void SetUp() override
	{
		ControlTest::SetUp();
		win.AddFrame(menu);
		menu.Set([this](Bar& bar) {
			builds++;
			bar.Sub("File", [this](Bar& b) { FileMenu(b); });
			bar.Sub("Edit", [this](Bar& b) { b.Add("Copy", [this] { ran.push_back("copy"); }).Key(K_CTRL | K_C); });
		});
		// Set has already run the outer builder to learn the titles, so the count restarts here
		// and the tests see only later runs.
		builds = 0;
	}
	// Reads both flags afresh on each run. A false save_enabled keeps Save in the menu but
	// disabled, while a false present leaves Sorting out altogether, and its F5 with it.
	void FileMenu(Bar& b)
	{
		sub_builds++;
		b.Add("Open", [this] { ran.push_back("open"); }).Key(K_CTRL | K_O).Help("Opens a file");
		b.Add(save_enabled, "Save", [this] { ran.push_back("save"); }).Key(K_CTRL | K_S);
		if(present)
			b.Add("Sorting", [this] { ran.push_back("sort"); }).Check(true).Key(K_F5);
		b.Separator();
		b.Sub("Recent", [this](Bar& r) { r.Add("one.csv", [this] { ran.push_back("recent"); }).Key(K_CTRL | K_1); });
	}
};

TEST_F(MenuTest, ShortcutLookupRunsTheBuildersEachTime)
{
	Press(win, K_CTRL | K_O);
	EXPECT_EQ(ran, std::vector<std::string>{"open"});
	EXPECT_GE(builds, 1);
	EXPECT_GE(sub_builds, 1);
	// Only growth is checked from here on, as the number of builder runs one lookup takes is not
	// part of the contract.
	int b = builds, s = sub_builds;
	Press(win, K_CTRL | K_1); // found inside a submenu of a submenu
	EXPECT_EQ(ran.back(), "recent");
	EXPECT_GT(builds, b);
	EXPECT_GT(sub_builds, s);
}

TEST_F(MenuTest, ShortcutActsOnlyWhilePresentAndEnabled)
{
	// Ctrl+Shift+S stands for a near miss: an extra modifier must not match the Ctrl+S of Save.
	struct Case { bool enabled, present; dword key; bool runs; };
	for(Case c : {Case{true, true, K_CTRL | K_S, true}, Case{false, true, K_CTRL | K_S, false},
	              Case{true, true, K_F5, true}, Case{true, false, K_F5, false},
	              Case{true, true, K_CTRL | K_SHIFT | K_S, false}}) {
		save_enabled = c.enabled;
		present = c.present;
		ran.clear();
		win.EventKey(c.key);
		EXPECT_EQ(!ran.empty(), c.runs) << GetKeyDesc(c.key);
	}
}

TEST_F(MenuTest, OpensWithTheKeyboardAndWalksMenusAndSubmenus)
{
	// Starts at a value the check below does not accept, so a step that never ran fails the test.
	int cursor_seen = -2;
	// A menu opened by key has its cursor on Open (0); Down moves it to Save (1), which Enter
	// runs.
	Script({[&](TopWindow& m) { cursor_seen = dynamic_cast<PopupMenu&>(m).GetCursor(); Press(m, K_DOWN); },
	        Key(K_ENTER)});
	Press(win, K_F10);
	EXPECT_EQ(cursor_seen, 0);
	EXPECT_EQ(ran, std::vector<std::string>{"save"});
	EXPECT_EQ(sub_builds, 1);

	// A disabled item cannot be chosen; Right on the last item moves to the next menu.
	save_enabled = false;
	ran.clear();
	// Down must stop on Save although it is disabled: if it were skipped, Enter would run Sorting
	// and the log would not stay empty. Escape then closes the menu, which the refused Enter
	// leaves open.
	Script({Key(K_DOWN), Key(K_ENTER), Key(K_ESCAPE)});
	menu.OpenMenu(0);
	EXPECT_TRUE(ran.empty());
	Script({Key(K_RIGHT), Key(K_ENTER)});
	menu.OpenMenu(0);
	EXPECT_EQ(ran, std::vector<std::string>{"copy"});
	ran.clear();
	Script({Key(K_UP), Key(K_RIGHT), Key(K_ENTER)}); // up wraps to "Recent", Right opens it
	menu.OpenMenu(0);
	EXPECT_EQ(ran, std::vector<std::string>{"recent"});
}

TEST_F(MenuTest, MouseOpensAMenuAndChoosesAnItem)
{
	PopupMenu* seen = nullptr;
	Rect item;
	Script({[&](TopWindow& m) {
		// Outside this step the pointer is only compared with null, to tell that a popup did open;
		// the menu itself may be gone by then.
		seen = dynamic_cast<PopupMenu*>(&m);
		item = seen->GetItemRect(0);
		Point p = item.CenterPoint();
		m.EventMouse(TopWindow::MOUSE_MOVE, p, 0);
		m.EventMouse(TopWindow::LEFT_DOWN, p, K_MOUSELEFT);
		m.EventMouse(TopWindow::LEFT_UP, p, 0);
	}});
	Click(win, Point(10, 5));
	ASSERT_NE(seen, nullptr);
	EXPECT_EQ(ran, std::vector<std::string>{"open"});
	// A click outside closes the menu without choosing.
	ran.clear();
	// The point is in the menu's own coordinates, so negative values lie above and left of it.
	Script({[](TopWindow& m) { m.EventMouse(TopWindow::LEFT_DOWN, Point(-50, -50), K_MOUSELEFT); }});
	Click(win, Point(10, 5));
	EXPECT_TRUE(ran.empty());
}

TEST_F(MenuTest, PointerMovedOntoAnotherTitleOpensThatMenu)
{
	// The pointer over title `i` of the bar, as the open menu (which has the pointer) sees it.
	auto over_title = [this](int i) {
		return [this, i](TopWindow& m) {
			// The bar and the open menu are in different windows, so the title's centre goes to
			// screen coordinates first and from there into those of the menu.
			Point screen = menu.GetScreenView().TopLeft() + menu.GetTitleRect(i).CenterPoint();
			m.EventMouse(TopWindow::MOUSE_MOVE, screen - m.GetScreenView().TopLeft(), 0);
		};
	};
	std::vector<std::string> first_items;
	// Identifies whichever menu is open at this step by its first item: "Open" for File, "Copy"
	// for Edit, "one.csv" for Recent.
	auto note = [&](TopWindow& m) {
		first_items.push_back(dynamic_cast<PopupMenu&>(m).GetBar().GetItems()[0].text);
	};
	auto over_bar_right = [this](TopWindow& m) { // the bar, right of its titles
		Point screen = menu.GetScreenView().TopLeft() + Point(menu.GetTitlesRight() + 40, 5);
		m.EventMouse(TopWindow::MOUSE_MOVE, screen - m.GetScreenView().TopLeft(), 0);
	};
	// A menu opened by the pointer has no item under its cursor yet. Down therefore takes Open and
	// Up wraps to Recent, which Right opens. With the cursor already on Open, Down and Up would
	// end on Open again, and Right would go to Edit instead.
	Script({note, over_title(0), over_bar_right, over_title(1), note, over_title(0), note,
	        Key(K_DOWN), Key(K_UP), Key(K_RIGHT), note, over_title(1), note, Key(K_DOWN), Key(K_ENTER)});
	Click(win, menu.GetTitleRect(0).CenterPoint());
	// File; its own title and the empty bar keep it; Edit; File again; its "Recent" submenu,
	// left for Edit by the pointer, whose item is then chosen.
	EXPECT_EQ(first_items, (std::vector<std::string>{"Open", "Copy", "Open", "one.csv", "Copy"}));
	EXPECT_EQ(ran, std::vector<std::string>{"copy"});
	EXPECT_EQ(menu.GetOpenMenu(), -1);
}

TEST_F(MenuTest, TitlesEndWhereTheirTextsEnd)
{
	int changes = 0;
	// Attached after SetUp has set the first titles, so only the two calls of Set below can count.
	menu.WhenTitles = [&] { changes++; };
	int right = menu.GetTitlesRight();
	EXPECT_EQ(right, menu.GetTitleRect(1).right);
	EXPECT_EQ(menu.GetTitleRect(1).left, menu.GetTitleRect(0).right);
	// A title is as wide as its text plus 16 pixels of padding, and the next one starts right
	// where it ends.
	EXPECT_EQ(menu.GetTitleRect(0).Width(), StdFont().GetTextWidth("File") + 16);
	menu.Set([](Bar& bar) { bar.Sub("File", [](Bar&) {}); bar.Sub("Edit", [](Bar&) {}); });
	EXPECT_EQ(changes, 0); // the same titles
	menu.Set([](Bar& bar) { bar.Sub("Fichier", [](Bar&) {}); bar.Sub("\u00c9dition", [](Bar&) {}); });
	EXPECT_EQ(changes, 1);
	EXPECT_GT(menu.GetTitlesRight(), right);
}

TEST_F(MenuTest, MenuBarTakesItsHeightAsAFrame)
{
	EXPECT_EQ(win.GetView().top, MenuBar::GetStdHeight());
	EXPECT_EQ(menu.GetMenuCount(), 2);
	EXPECT_EQ(menu.GetMenuTitle(1), "Edit");
}

// Every command of a window's menu bar and tool bars, and its close box, passes the window's
// command gate first, whichever way it is given; in-place items and bars skip it.
class CommandGateTest : public ControlTest {
protected:
	MenuBar menu;
	ToolBar bar, picture;
	Ctrl pane;
	std::vector<std::string> log;

	void SetUp() override
	{
		ControlTest::SetUp();
		win.AddFrame(menu);
		win.Add(pane.SizePos());
		pane.AddFrame(bar);
		pane.AddFrame(picture.SetSide(ToolBar::BOTTOM));
		// Makes a command that logs its name. The builders below capture it by copy because they
		// run again after SetUp has returned; the names are literals, so keeping the bare pointer
		// is enough.
		auto note = [this](const char* what) { return [this, what] { log.push_back(what); }; };
		menu.Set([this, note](Bar& b) {
			b.Sub("File", [note](Bar& f) {
				f.Add("Save", note("save")).Key(K_CTRL | K_S);
				f.Add("Paste", note("paste")).Key(K_CTRL | K_V).InPlace();
				f.Sub("Recent", [note](Bar& r) { r.Add("one.csv", note("recent")).Key(K_CTRL | K_1); });
			});
			// InPlace on the submenu covers the items inside it: Zoom is not marked itself, yet F5
			// must log no "gate".
			b.Sub("Image", [note](Bar& i) { i.Add("Zoom", note("zoom menu")).Key(K_F5); }).InPlace();
		});
		bar.Set([note](Bar& b) { b.Add("Save", Image(), note("save button")); });
		picture.InPlace().Set([note](Bar& b) { b.Add("Zoom", Image(), note("zoom button")); });
		// Logs into the same list as the commands, so the order of the entries shows that the gate
		// ran first.
		win.WhenCommand = note("gate");
		win.WhenClose = note("close");
	}
};

TEST_F(CommandGateTest, RunsBeforeEveryCommandButTheInPlaceOnes)
{
	struct Case {
		const char* name;
		std::function<void()> give;
		std::vector<std::string> log;
	} cases[] = {
		{"menu item clicked", [this] {
			 Script({[](TopWindow& m) {
				 PopupMenu& p = dynamic_cast<PopupMenu&>(m);
				 Headless::Get().Click(p, p.GetItemRect(0).CenterPoint());
			 }});
			 Click(win, Point(10, 5));
		 }, {"gate", "save"}},
		{"shortcut", [this] { Press(win, K_CTRL | K_S); }, {"gate", "save"}},
		{"shortcut in a submenu", [this] { Press(win, K_CTRL | K_1); }, {"gate", "recent"}},
		{"in-place item", [this] { Press(win, K_CTRL | K_V); }, {"paste"}},
		{"in-place submenu", [this] { Press(win, K_F5); }, {"zoom menu"}},
		{"tool bar button", [this] { ClickCtrl(bar, bar.GetItemRect(0).CenterPoint()); }, {"gate", "save button"}},
		{"in-place tool bar", [this] { ClickCtrl(picture, picture.GetItemRect(0).CenterPoint()); }, {"zoom button"}},
		{"close box", [this] { win.EventCloseRequest(); }, {"gate", "close"}},
		{"the window's own command", [this] { win.RunCommand([this] { log.push_back("key"); }); }, {"gate", "key"}},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// The cases share one window and one log, so each starts from an empty list.
		log.clear();
		c.give();
		EXPECT_EQ(log, c.log);
	}
}

class ToolBarTest : public ControlTest {
protected:
	ToolBar bar;
	Ctrl pane;
	// The buttons add 1, 10 and 100, so the sum tells which of them acted and how often.
	int presses = 0;
	bool checked = false;
	DropList zoom;

	void SetUp() override
	{
		ControlTest::SetUp();
		win.Add(pane.SizePos());
		pane.AddFrame(bar);
		zoom.Add(100, "100%").Add(200, "200%");
		Rebuild();
	}
	void Rebuild()
	{
		// Gaps, separators and embedded controls count as items too. The indices the tests use are
		// 0 for the tip button, 1 Check, 2 the gap, 3 zoom, 4 the separator, 5 Print and 6 Off.
		bar.Set([this](Bar& b) {
			b.Add("", Image(), [this] { presses++; }).Tip("Press me");
			// This action replaces the bar's items while one of them is still running its own
			// command, which the bar has to survive.
			b.Add("Check", Image(), [this] { checked = !checked; Rebuild(); }).Check(checked);
			b.Gap(8);
			b.Add(zoom, 80);
			b.Separator();
			b.Add("Print", Image(), [this] { presses += 10; }).Help("Prints the page").Repeat();
			b.Add(false, "Off", [this] { presses += 100; }).Key(K_F7);
		});
	}
	void ClickItem(int i) { ClickCtrl(bar, bar.GetItemRect(i).CenterPoint()); }
};

TEST_F(ToolBarTest, ButtonsActAndRebuildKeepsCheckState)
{
	ClickItem(0);
	EXPECT_EQ(presses, 1);
	EXPECT_EQ(bar.GetTip(), "Press me");
	ClickItem(1);
	EXPECT_TRUE(checked);
	EXPECT_TRUE(bar.GetItems()[1].checked);
	ClickItem(6); // disabled
	Press(win, K_F7);
	// Neither the click on Off nor its F7 added 100.
	EXPECT_EQ(presses, 1);
	EXPECT_EQ(zoom.GetParent(), &bar);
	EXPECT_EQ(zoom.GetRect().left, bar.GetItemRect(3).left);
	// The bar only borrows the drop list: Clear detaches it, and the fixture goes on owning it.
	bar.Clear();
	EXPECT_EQ(zoom.GetParent(), nullptr);
}

TEST_F(ToolBarTest, RepeatFiresWhileHeld)
{
	int i = 5;
	// Item rectangles are relative to the bar, while events sent to the window need window
	// coordinates.
	Point p = bar.GetItemRect(i).CenterPoint() + bar.GetViewOffsetInWindow();
	win.EventMouse(TopWindow::MOUSE_MOVE, p, 0);
	// Held for a second of virtual time: the first press at once, then after the delay every interval.
	win.EventMouse(TopWindow::LEFT_DOWN, p, K_MOUSELEFT);
	EXPECT_EQ(presses / 10, 1);
	driver.AdvanceTime(1000);
	win.EventMouse(TopWindow::LEFT_UP, p, 0);
	driver.AdvanceTime(1000); // released: no more
	int repeats = presses / 10;
	// One press comes at once, one when the delay ends, and one for each whole interval left of
	// the second. Were the delay 400 and the interval 50, that would make 1 + 600 / 50 + 1 = 14.
	EXPECT_EQ(repeats, 1 + (1000 - ToolBar::kRepeatDelay) / ToolBar::kRepeatInterval + 1);
}

TEST_F(ToolBarTest, DocksOnEachSideOrHides)
{
	int t = bar.GetThickness();
	bar.SetSide(ToolBar::TOP);
	// The pane fills the 400 by 300 window, and the bar, being its frame, takes its thickness off
	// the side it docks on.
	EXPECT_EQ(pane.GetView(), Rect(0, t, 400, 300));
	bar.SetSide(ToolBar::LEFT);
	EXPECT_EQ(pane.GetView(), Rect(t, 0, 400, 300));
	// On a vertical side the items run downwards.
	EXPECT_TRUE(bar.GetItemRect(1).top > bar.GetItemRect(0).top);
	bar.SetSide(ToolBar::RIGHT);
	EXPECT_EQ(pane.GetView(), Rect(0, 0, 400 - t, 300));
	bar.SetSide(ToolBar::BOTTOM);
	EXPECT_EQ(pane.GetView(), Rect(0, 0, 400, 300 - t));
	bar.SetSide(ToolBar::HIDDEN);
	EXPECT_EQ(pane.GetView(), Rect(0, 0, 400, 300));
	EXPECT_FALSE(bar.IsShown());

	// Added as a plain child instead of a frame, a bar keeps the rectangle it is given, and
	// ButtonSize sets the width of its button.
	ToolBar child;
	win.Add(child.LeftPos(1, 250).TopPos(1, 32));
	child.ButtonSize(24);
	child.Set([](Bar& b) { b.Add("", Image(), [] {}); });
	EXPECT_EQ(child.GetRect(), RectC(1, 1, 250, 32));
	EXPECT_EQ(child.GetItemRect(0).Width(), 24);
}

} // namespace tk::test
