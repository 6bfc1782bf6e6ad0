// A text that does not fit its control ends in "…" where it is cut, and the pointer resting on it
// shows it whole: labels, drop lists, buttons, tabs and check boxes alike, as a user sees them.
#include "tests/unit/controls/fixture.h"
#include "toolkit/draw/cairo_draw.h"
#include "toolkit/gui/button.h"
#include "toolkit/gui/drop_list.h"
#include "toolkit/gui/fit_text.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/option.h"
#include "toolkit/gui/popup_list.h"
#include "toolkit/gui/tab_ctrl.h"
#include "toolkit/gui/tool_tip.h"

namespace tk::test {

namespace {

const std::string kEllipsis = "\u2026";

bool EndsWith(const std::string& s, const std::string& end)
{
	return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

class CutTexts : public ControlTest {
protected:
	void SetUp() override
	{
		ControlTest::SetUp();
		SetToolTipDelay(500);
	}
	void TearDown() override { SetDrawnTextObserver(nullptr); }

	// The texts the window draws now.
	std::vector<std::string> Drawn()
	{
		std::vector<std::string> drawn;
		SetDrawnTextObserver([&drawn](const DrawnText& d) { drawn.push_back(d.text); });
		Render(win);
		SetDrawnTextObserver(nullptr);
		return drawn;
	}
	// The tip that the pointer resting at `p` in `c` brings up.
	std::string TipAt(Ctrl& c, Point p)
	{
		driver.Mouse(c, TopWindow::MOUSE_MOVE, p);
		driver.AdvanceTime(600);
		const ToolTip* t = GetShownToolTip();
		std::string text = t ? t->GetText() : std::string();
		driver.Mouse(win, TopWindow::MOUSE_MOVE, Point(390, 290));
		driver.AdvanceTime(600);
		return text;
	}
};

} // namespace

TEST(FitTextTest, CutsAtTheEndInTheMiddleOrInsideAPart)
{
	Font f = Monospace();
	int x = f.GetTextWidth("x");
	const std::string name = "StMarys-Baptisms-1813-1837-f023r.jpg";
	struct Case {
		std::string text;
		TextCut cut;
		int chars;
		std::string start, end; // what the shown text begins and ends with
		bool marked = true;     // a cut shows "…" (not once both parts of a cut have gone)
	};
	TextCut middle;
	middle.at = CutAt::MIDDLE;
	TextCut caption = middle;
	caption.from = 14; // "Current Image:"
	TextCut zoom = middle;
	zoom.to = name.size();
	TextCut repeated = zoom; // the name shown beside it too
	repeated.part_may_go = true;
	// The zoom label: the name first, then the default; the zoom between them stays.
	const std::string zoomed = name + " @ Zoom: 40% (Default: Best Fit) ";
	TextCut label = zoom;
	label.next_from = name.size() + 13;
	TextCut label_repeated = label;
	label_repeated.part_may_go = true;
	const Case cases[] = {
		{"fits", {}, 10, "fits", "fits"},
		{"Predeterminado: Ajuste óptimo", {}, 12, "Predetermin", kEllipsis},
		{name, middle, 20, "StMar", "1837-f023r.jpg"},
		{"Current Image:" + name, caption, 30, "Current Image:StMa", "-f023r.jpg"},
		{name + " @ Zoom: 40% (Default: Best Fit) ", zoom, 50, "StMa", "r.jpg @ Zoom: 40% (Default: Best Fit) "},
		// Too short to leave the part a few letters: the whole text is cut at its place, unless
		// the part may go whole.
		{"Current Image:" + name, caption, 16, "Curr", "-f023r.jpg"},
		{name + " @ Zoom: 40% (Default: Best Fit) ", zoom, 36, "StMary", "(Default: Best Fit) "},
		{name + " @ Zoom: 40% (Default: Best Fit) ", repeated, 36, kEllipsis + " @ Zoom:", "(Default: Best Fit) "},
		{zoomed, label, 40, "St", ".jpg @ Zoom: 40% (Default: Best Fit) "},
		{zoomed, label, 30, "St" + kEllipsis + "jpg @ Zoom: 40% (Defa", kEllipsis},
		{zoomed, label, 20, "St" + kEllipsis + "jpg @ Zoom: 40% " + kEllipsis, kEllipsis},
		{zoomed, label, 14, " @ Zoom: 40% " + kEllipsis, kEllipsis},
		{zoomed, label, 13, " @ Zoom: 40% ", " @ Zoom: 40% ", false},
		{zoomed, label_repeated, 36, kEllipsis + " @ Zoom: 40% (Default: Best Fit) ", "Fit) "},
		{zoomed, label_repeated, 30, kEllipsis + " @ Zoom: 40% (Default: B", kEllipsis},
		{zoomed, label_repeated, 14, kEllipsis + " @ Zoom: 40% ", " @ Zoom: 40% "},
		// Not even the zoom fits: the whole text is cut.
		{zoomed, label, 8, "St", "Fit) "},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.text + " in " + std::to_string(c.chars));
		Ctrl owner;
		Rect room(0, 0, c.chars * x, 20);
		std::string shown = FitText(owner, room, c.text, f, c.cut);
		EXPECT_LE(f.GetTextWidth(shown), room.Width());
		EXPECT_EQ(shown.substr(0, c.start.size()), c.start) << shown;
		EXPECT_TRUE(EndsWith(shown, c.end)) << shown;
		bool cut = shown != c.text;
		EXPECT_EQ(shown.find(kEllipsis) != std::string::npos, cut && c.marked) << shown;
		// A cut text is the tip over its room, and only there.
		EXPECT_EQ(owner.GetTipAt(Point(1, 5)), cut ? c.text : std::string()) << shown;
		EXPECT_EQ(owner.GetTipAt(Point(room.right + 5, 5)), "");
		owner.Tip("own tip");
		EXPECT_EQ(owner.GetTipAt(Point(1, 5)), cut ? c.text + "\nown tip" : "own tip");
	}
}

TEST_F(CutTexts, EveryControlEndsACutTextInAnEllipsisAndTipsItWhole)
{
	const std::string long_text = "3 Segmentación de página totalmente automática, pero sin OSD. (Predeterminado)";
	Label label;
	DropList list;
	Button button;
	TabCtrl tabs;
	Option option;
	Label one_word; // nowhere to wrap
	Ctrl page1, page2;
	win.Add(label.LeftPos(10, 120).TopPos(10, 20));
	win.Add(list.LeftPos(10, 160).TopPos(40, 22));
	win.Add(button.LeftPos(10, 90).TopPos(70, 24));
	win.Add(tabs.LeftPos(10, 200).TopPos(100, 60));
	win.Add(option.LeftPos(220, 150).TopPos(10, 20));
	win.Add(one_word.LeftPos(220, 60).TopPos(40, 20));
	label.SetText(long_text);
	list.Add(3, long_text);
	list.SetKey(3);
	button.SetLabel("Crear un acceso directo");
	tabs.Add(page1, "Hojas de trabajo");
	tabs.Add(page2, "Opciones de columna y más");
	option.SetLabel(long_text);
	one_word.SetText("map_14000x10000.jpg");
	std::vector<std::string> drawn = Drawn();
	struct Case {
		const char* what;
		Ctrl* ctrl;
		Point at;
		std::string whole;
	};
	const Case cases[] = {
		{"label", &label, Point(5, 10), long_text},
		{"drop list", &list, Point(10, 10), long_text},
		{"button", &button, Point(45, 12), "Crear un acceso directo"},
		{"second tab", &tabs, Point(150, tabs.GetTabRect(1).CenterPoint().y), "Opciones de columna y más"},
		{"check box", &option, Point(40, 10), long_text},
		{"one word", &one_word, Point(20, 10), "map_14000x10000.jpg"},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// Drawn cut: every line of it stays inside the control, the last one ends in "…".
		bool ellipsis = false;
		for(const std::string& d : drawn)
			ellipsis = ellipsis || (EndsWith(d, kEllipsis) && c.whole.find(d.substr(0, 3)) != std::string::npos);
		EXPECT_TRUE(ellipsis);
		EXPECT_EQ(TipAt(*c.ctrl, c.at), c.whole);
	}
	// The first tab fits: no tip over it.
	EXPECT_EQ(TipAt(tabs, tabs.GetTabRect(0).CenterPoint()), "");
	// A text that fits again takes its tip away at the next paint.
	label.SetText("Corto");
	Drawn();
	EXPECT_EQ(TipAt(label, Point(5, 10)), "");
	// A box holds the lines whose letters it holds, the last one's blank foot standing out.
	Font f = StdFont();
	const int lh = f.GetLineHeight(), fh = f.GetHeight();
	Label three;
	win.Add(three.LeftPos(220, 160).TopPos(100, 3 * lh - (lh - fh)));
	for(const std::string& text :
	    {std::string("Uno\nDos\nTres"), std::string("Uno\nDos\nTres\nCuatro cinco seis siete ocho nueve diez once")}) {
		SCOPED_TRACE(text);
		three.SetText(text);
		std::string last;
		for(const std::string& d : Drawn())
			if(d.rfind("Tres", 0) == 0)
				last = d;
		EXPECT_EQ(EndsWith(last, kEllipsis), text.find("Cuatro") != std::string::npos) << last;
	}
	// A control's own tip stays, below the whole text.
	list.Tip("Modo de segmentación");
	EXPECT_EQ(TipAt(list, Point(10, 10)), long_text + "\nModo de segmentación");
}

// A dropped list is as wide as its widest entry unless the screen is narrower: there an entry is
// cut with "…" too and shows whole in the tip of its line.
TEST_F(CutTexts, AnOpenListNarrowerThanAnEntryTipsItWhole)
{
	const std::string long_text = "3 Segmentación de página totalmente automática, pero sin OSD. (Predeterminado)";
	PopupList popup({"Corto", long_text}, 0, 5);
	const int lh = PopupList::GetLineHeight();
	popup.SetRect(RectC(0, 0, 160, 2 * lh + 2));
	popup.Open(&win);
	std::vector<std::string> drawn;
	SetDrawnTextObserver([&drawn](const DrawnText& d) { drawn.push_back(d.text); });
	Render(popup);
	SetDrawnTextObserver(nullptr);
	ASSERT_EQ(drawn.size(), 2u);
	EXPECT_EQ(drawn[0], "Corto");
	EXPECT_TRUE(EndsWith(drawn[1], kEllipsis) && drawn[1].rfind("3 Segm", 0) == 0) << drawn[1];
	// The pointer resting on each line.
	EXPECT_EQ(TipAt(popup, Point(20, 1 + lh + lh / 2)), long_text);
	EXPECT_EQ(TipAt(popup, Point(20, 1 + lh / 2)), "");
	popup.Close();
}

} // namespace tk::test
