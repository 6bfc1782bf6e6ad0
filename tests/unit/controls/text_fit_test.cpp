// Texts and lists fit their boxes: wrapping at blanks, drop-down lists as wide as their entries,
// disabled captions greyed, tool bars wrapping their tools.
#include "tests/unit/controls/fixture.h"
#include "toolkit/draw/text_wrap.h"
#include "toolkit/gui/bar.h"
#include "toolkit/gui/button.h"
#include "toolkit/gui/doc_edit.h"
#include "toolkit/gui/drop_list.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/popup_list.h"
#include "toolkit/gui/tool_bar.h"

namespace tk::test {

using TextFitTest = ControlTest;

TEST(TextWrapTest, BreaksAtBlanksAndInsideOnlyTooLongWords)
{
	Font f = Monospace(); // every letter as wide as "x": the widths below count letters
	int x = f.GetTextWidth("x");
	struct Case { const char* text; int chars; std::vector<std::string> lines; };
	const Case cases[] = {
		{"", 10, {""}},
		{"short", 10, {"short"}},
		{"one two three four", 9, {"one two", "three", "four"}},
		{"one  two", 4, {"one", "two"}},           // the blanks at the break are not shown
		{"a\n\nb", 10, {"a", "", "b"}},            // line feeds always break
		{"xxxxxxxxxx yy", 4, {"xxxx", "xxxx", "xx", "yy"}}, // a word wider than the box is cut
		{"no width wraps at feeds only", 0, {"no width wraps at feeds only"}},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.text);
		std::vector<std::string> lines = WrapTextLines(c.text, f, c.chars * x);
		EXPECT_EQ(lines, c.lines);
		int limit = c.chars > 0 ? c.chars * x : 1 << 20;
		for(const std::string& l : lines)
			EXPECT_LE(f.GetTextWidth(l), limit);
	}
}

// Columns of `img` in [x0, x1) and rows [y0, y1) that hold dark ink.
static bool HasInk(const Image& img, Rect r, int limit = 128)
{
	for(int y = r.top; y < r.bottom; y++)
		for(int x = r.left; x < r.right; x++) {
			RGBA p = img.GetPixel(x, y);
			if(p.r < limit && p.g < limit && p.b < limit)
				return true;
		}
	return false;
}

TEST_F(TextFitTest, ReadOnlyTextsWrapInsideTheirBox)
{
	const std::string text = "This is the hints panel. Hints for columns will be shown here, taken from the template.";
	DocEdit d;
	d.ReadOnly();
	win.Add(d.LeftPos(0, 160).TopPos(0, 200));
	d.SetText(text);
	ASSERT_GT(d.GetLineCount(), 3);
	std::string joined;
	int box = d.GetView().Width();
	for(int i = 0; i < d.GetLineCount(); i++) {
		std::string line = d.GetLineText(i);
		EXPECT_LE(StdFont().GetTextWidth(line), box) << line;
		EXPECT_NE(line.front(), ' ');
		joined += (i ? " " : "") + line;
	}
	EXPECT_EQ(joined, text); // broken at blanks only: no word is cut
	// Wider, fewer lines; the caret moves by shown line.
	d.LeftPos(0, 390);
	int wide = d.GetLineCount();
	EXPECT_LT(wide, 4);
	d.ReadOnly(false);
	d.SetFocus();
	d.SetCaret(0);
	Press(win, K_DOWN);
	EXPECT_EQ(d.GetLine(d.GetCaret()), 1);

	// A label in a box of several lines wraps too.
	Label l(text);
	win.Add(l.LeftPos(0, 160).TopPos(210, 80));
	Image img = Render(win);
	int lh = StdFont().GetLineHeight();
	EXPECT_TRUE(HasInk(img, RectC(0, 210, 160, 80)));
	int rows = 0;
	for(int y = 210; y < 290; y += lh)
		rows += HasInk(img, RectC(0, y, 160, lh)) ? 1 : 0;
	EXPECT_GE(rows, 3);
	EXPECT_FALSE(HasInk(img, RectC(160, 210, 240, 80)));
}

TEST_F(TextFitTest, DisabledLabelIsGreyedButAColouredOneKeepsItsInk)
{
	Label plain("Disabled caption");
	win.Add(plain.LeftPos(0, 200).TopPos(0, 20));
	EXPECT_TRUE(HasInk(Render(win), RectC(0, 0, 200, 20), 60));
	plain.Disable();
	EXPECT_FALSE(HasInk(Render(win), RectC(0, 0, 200, 20), 100));
	EXPECT_TRUE(HasInk(Render(win), RectC(0, 0, 200, 20), 200));
}

TEST_F(TextFitTest, ButtonKeepsItsOutlineWithoutAFrame)
{
	Button b;
	b.SetLabel("Save").NoFrame();
	win.Add(b.LeftPos(10, 100).TopPos(10, 26));
	Image img = Render(win);
	RGBA edge = img.GetPixel(10, 20), face = img.GetPixel(12, 20);
	EXPECT_NE(Color(edge.r, edge.g, edge.b), Color(face.r, face.g, face.b));
	EXPECT_EQ(Color(edge.r, edge.g, edge.b), SColorShadow());
}

TEST_F(TextFitTest, DroppedListIsAsWideAsItsWidestEntry)
{
	DropList list;
	win.Add(list.LeftPos(10, 60).TopPos(10, 22));
	list.Add("SentenceCase").Add("SentenceCase(strict)");
	int width = 0;
	Script({[&](TopWindow& m) {
		width = m.GetSize().cx;
		Press(m, K_ESCAPE);
	}});
	ClickCtrl(list, Point(5, 5));
	EXPECT_GE(width, StdFont().GetTextWidth("SentenceCase(strict)") + 8);
}

TEST_F(TextFitTest, LongDroppedListScrollsWithItsBar)
{
	DropList list;
	win.Add(list.LeftPos(10, 150).TopPos(10, 22));
	for(int i = 0; i < 89; i++)
		list.Add(i, "charset " + std::to_string(i));
	list.SetIndex(0);
	int before = -1, after = -1, chosen = -1;
	bool has_bar = false;
	Script({[&](TopWindow& m) {
		auto& p = dynamic_cast<PopupList&>(m);
		has_bar = p.HasScrollBar();
		before = p.GetFirstShown();
		Size sz = m.GetSize();
		// The lower arrow of the bar, three clicks, then a click on the first entry shown.
		for(int i = 0; i < 3; i++)
			Click(m, Point(sz.cx - 6, sz.cy - 6));
		after = p.GetFirstShown();
		Click(m, Point(10, 6));
		chosen = after;
	}});
	ClickCtrl(list, Point(5, 5));
	EXPECT_TRUE(has_bar);
	EXPECT_EQ(before, 0);
	EXPECT_EQ(after, 3);
	EXPECT_EQ(list.GetIndex(), chosen);
}

TEST_F(TextFitTest, ToolBarWrapsItsToolsIntoRows)
{
	Ctrl pane;
	ToolBar bar;
	win.Add(pane.SizePos());
	pane.AddFrame(bar);
	int pressed = -1;
	bar.Set([&](Bar& b) {
		for(int i = 0; i < 20; i++)
			b.Add("Tool " + std::to_string(i), Image(), [&pressed, i] { pressed = i; });
	});
	ASSERT_GT(bar.GetLineCount(), 1);
	EXPECT_EQ(pane.GetView().top, bar.GetThickness());
	for(int i = 0; i < bar.GetItemCount(); i++) {
		Rect r = bar.GetItemRect(i);
		EXPECT_FALSE(bar.IsItemHidden(i));
		EXPECT_LE(r.right, 400);
		EXPECT_LE(r.bottom, bar.GetSize().cy);
	}
	ClickCtrl(bar, bar.GetItemRect(19).CenterPoint());
	EXPECT_EQ(pressed, 19);
	// Wide enough again: one row.
	win.SetRect(RectC(100, 100, 2000, 300));
	EXPECT_EQ(bar.GetLineCount(), 1);
	EXPECT_EQ(pane.GetView().top, bar.GetThickness());
}

} // namespace tk::test
