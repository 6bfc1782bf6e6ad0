/*
 * Exercises the splitter, tab, spin, slider, document and colour controls, each test with controls
 * of its own in the fixture's 400 x 300 window. Input goes in as window events or, for the colour
 * popup, as steps queued before it drops. The tests share one pattern: a counter hooked to the
 * control's action shows which changes are reported, and the program's own setters are expected
 * not to be.
 */
#include "tests/unit/controls/fixture.h"
#include "toolkit/gui/color_pusher.h"
#include "toolkit/gui/doc_edit.h"
#include "toolkit/gui/edit_double_spin.h"
#include "toolkit/gui/edit_int_spin.h"
#include "toolkit/gui/slider_ctrl.h"
#include "toolkit/gui/splitter.h"
#include "toolkit/gui/tab_ctrl.h"

namespace tk::test {

using PanesTest = ControlTest;

TEST_F(PanesTest, SplitterPanesPositionsAndRecord)
{
	Splitter sp;
	Ctrl a, b, c;
	win.Add(sp.SizePos());
	sp.AddPane(a);
	EXPECT_EQ(a.GetRect(), Rect(0, 0, 400, 300));
	sp.AddPane(b);
	// Positions run from 0 to 10000 over the splitter's length, so 5000 is the middle, 200 of 400.
	// The checks are loose by a pixel because the bar between the panes takes room from them.
	sp.SetPos(5000);
	EXPECT_LT(a.GetRect().right, 201);
	EXPECT_GT(b.GetRect().left, 199);
	sp.SetPos(10000);
	EXPECT_FALSE(b.IsShown());
	EXPECT_EQ(a.GetRect().Width(), 400);
	sp.SetPos(12345);
	EXPECT_EQ(sp.GetPos(), 10000);
	// Removing a pane frees its place and its parent link, so the next pane added becomes number
	// 1.
	sp.RemovePane(b);
	sp.AddPane(c);
	EXPECT_EQ(sp.GetPane(1), &c);
	EXPECT_EQ(b.GetParent(), nullptr);

	sp.Vert().SetPos(3000);
	std::string rec = sp.Encode();
	Splitter other;
	ASSERT_TRUE(other.Decode(rec));
	EXPECT_EQ(other.GetPos(), 3000);
	EXPECT_TRUE(other.IsVert());
	// Four records that must be refused: an empty one, one a byte too long, one whose position is
	// 0x2711 = 10001 and so over the limit, and one with position 10000 but a last byte of 2. The
	// length 5 is given because a plain literal would end at its first zero byte. A refused record
	// leaves the old position in place.
	for(std::string bad : {std::string(), rec + "x", std::string("\x11\x27\0\0\0", 5), std::string("\x10\x27\0\0\x02", 5)})
		EXPECT_FALSE(other.Decode(bad));
	EXPECT_EQ(other.GetPos(), 3000);

	int moves = 0;
	sp.WhenAction = [&] { moves++; };
	// Two pixels below the first pane lies the bar. Dragging it to 150 of 300 gives 5000; the
	// repeated move changes nothing, and the check leaves open how many actions a drag reports.
	Point bar = Point(200, sp.GetPane(0)->GetRect().bottom + 2);
	win.EventMouse(TopWindow::LEFT_DOWN, bar, K_MOUSELEFT);
	win.EventMouse(TopWindow::MOUSE_MOVE, Point(200, 150), K_MOUSELEFT);
	win.EventMouse(TopWindow::MOUSE_MOVE, Point(200, 150), K_MOUSELEFT);
	win.EventMouse(TopWindow::LEFT_UP, Point(200, 150), 0);
	EXPECT_EQ(sp.GetPos(), 5000);
	EXPECT_GE(moves, 1);
}

TEST_F(PanesTest, TabCtrlPagesComeAndGo)
{
	TabCtrl tabs;
	Ctrl p0, p1, p2, stray;
	win.Add(tabs.SizePos());
	int sets = 0;
	tabs.WhenSet = [&] { sets++; };
	tabs.Add(p0, "WorkSheet");
	tabs.Add(p1, "Column Options");
	tabs.Add(p2, "TextPad");
	EXPECT_EQ(tabs.Get(), 0);
	EXPECT_TRUE(p0.IsShown());
	EXPECT_FALSE(p1.IsShown());
	EXPECT_EQ(tabs.Find(stray), -1);
	tabs.DisableTab(1);
	ClickCtrl(tabs, tabs.GetTabRect(1).CenterPoint());
	EXPECT_EQ(tabs.Get(), 0);
	// The only reported change: the first page became current while WhenSet was already set, yet
	// the count is still 1 after this click.
	ClickCtrl(tabs, tabs.GetTabRect(2).CenterPoint());
	EXPECT_EQ(tabs.Get(), 2);
	EXPECT_EQ(sets, 1);
	// The pages behind the removed one move down, so the current index falls from 2 to 1 while the
	// page stays the same.
	tabs.Remove(p0);
	EXPECT_EQ(tabs.GetCount(), 2);
	EXPECT_EQ(tabs.Get(), 1); // still TextPad
	EXPECT_EQ(tabs.GetPage(tabs.Get()), &p2);
	EXPECT_EQ(p0.GetParent(), nullptr);
}

TEST_F(PanesTest, SpinsStepWithinLimitsAndKeepTypedValues)
{
	EditIntSpin rows(16, 46);
	win.Add(rows.LeftPos(0, 80).TopPos(0, 22));
	rows.SetFocus();
	int actions = 0;
	rows.WhenAction = [&] { actions++; };
	rows.SetData(INT_NULL);
	EXPECT_EQ(rows.GetData(), INT_NULL);
	// With no value to step from, Up starts at the lower limit. At 46 it has nowhere to go, so
	// only the first press counts as an action.
	Press(win, K_UP);
	EXPECT_EQ(rows.GetData(), 16);
	rows.SetData(46);
	Press(win, K_UP);
	EXPECT_EQ(rows.GetData(), 46);
	EXPECT_EQ(actions, 1);
	rows.Clear();
	Type(win, "50x-");
	EXPECT_EQ(rows.GetData(), 50); // kept as typed; the program decides
	EXPECT_FALSE(rows.IsValid());

	EditIntSpin free;
	free.NoLimits();
	free.SetData(0);
	free.Dec();
	EXPECT_EQ(free.GetData(), -1);

	EditDoubleSpin zoom(0, 10, 0.25);
	// 9.9 + 0.25 would be 10.15, so the step stops at the limit of 10.
	zoom.SetData(9.9);
	zoom.Inc();
	EXPECT_DOUBLE_EQ(zoom.GetData(), 10);
	zoom.SetText("2,5");
	EXPECT_DOUBLE_EQ(zoom.GetData(), 2.5);
	zoom.SetText("");
	EXPECT_EQ(zoom.GetData(), DOUBLE_NULL);
	// An exponent without digits is not a number and reads as null, like an empty field.
	zoom.SetText("1e");
	EXPECT_EQ(zoom.GetData(), DOUBLE_NULL);
}

TEST_F(PanesTest, SliderActsOnReleaseOnly)
{
	SliderCtrl s;
	win.Add(s.LeftPos(0, 210).TopPos(0, 20));
	s.Range(0, 200);
	int actions = 0;
	s.WhenAction = [&] { actions++; };
	Point base = s.GetViewOffsetInWindow();
	win.EventMouse(TopWindow::LEFT_DOWN, base + Point(5, 10), K_MOUSELEFT);
	for(int x = 20; x <= 105; x += 20)
		win.EventMouse(TopWindow::MOUSE_MOVE, base + Point(x, 10), K_MOUSELEFT);
	// The loop ends at 100, so this move sets the final place: 105 is the middle of 210, which is
	// 100 in a range of 0 to 200. The value follows the drag, but the action waits for the button
	// to come up.
	win.EventMouse(TopWindow::MOUSE_MOVE, base + Point(105, 10), K_MOUSELEFT);
	EXPECT_EQ(actions, 0);
	EXPECT_EQ(s.GetData(), 100);
	win.EventMouse(TopWindow::LEFT_UP, base + Point(105, 10), 0);
	EXPECT_EQ(actions, 1);
	s.SetData(500);
	EXPECT_EQ(s.GetData(), 200);
}

TEST_F(PanesTest, DocEditKeepsLfAndActsOnUserEdits)
{
	DocEdit d;
	win.Add(d.LeftPos(0, 300).TopPos(0, 100));
	int actions = 0;
	d.WhenAction = [&] { actions++; };
	d.SetText("one\r\ntwo\rthree");
	EXPECT_EQ(d.GetText(), "one\ntwo\nthree");
	EXPECT_EQ(d.GetLineCount(), 3);
	EXPECT_EQ(actions, 0);
	d.SetFocus();
	// The caret is at the end of "one". Enter opens an empty line, "x" fills it, and Down and Home
	// lead to the start of "two", where Delete takes the "t". Three edits give three actions; the
	// caret moves give none.
	d.SetCaret(3);
	Press(win, K_ENTER);
	Type(win, "x");
	Press(win, K_DOWN);
	Press(win, K_HOME);
	Press(win, K_DELETE);
	EXPECT_EQ(d.GetText(), "one\nx\nwo\nthree");
	EXPECT_EQ(actions, 3);
	d.ReadOnly();
	Type(win, "z");
	Press(win, K_BACKSPACE);
	EXPECT_EQ(d.GetText(), "one\nx\nwo\nthree");
}

TEST_F(PanesTest, ColorPusherChoosesAColourOrNone)
{
	ColorPusher c;
	win.Add(c.LeftPos(0, 60).TopPos(0, 22));
	int actions = 0;
	c.WhenAction = [&] { actions++; };
	c.SetData(Color(255, 0, 0));
	// Going up leads to the entry for no colour, which Enter then takes. From there one Down in
	// the next popup reaches the first palette colour.
	Script({Key(K_UP), Key(K_UP), Key(K_UP), Key(K_UP), Key(K_UP), Key(K_UP), Key(K_ENTER)});
	c.Drop();
	EXPECT_TRUE(c.GetData().IsNull());
	Script({Key(K_DOWN), Key(K_ENTER)});
	c.Drop();
	EXPECT_EQ(c.GetData(), ColorPusher::GetPalette()[0]);
	EXPECT_EQ(actions, 2);
}

} // namespace tk::test
