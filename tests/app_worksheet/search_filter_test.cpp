// The search filter typed into its bar, on a sheet of letters beyond ASCII, mixed case, long texts
// and empty cells, sorted: which rows stay, in what order, their tint, the cursor and the focus.
#include "tests/app_worksheet/worksheet_fixture.h"

#include <set>

namespace {

// Column 0 numbers the pattern row, so that each shown row tells which one it is.
const std::vector<std::vector<std::string>> kPattern = {
	{"0", "Ærø Smith", "København", ""},
	{"1", "STRASSE", "Straße", "long text over fifteen bytes SMITHFIELD"},
	{"2", "İstanbul", "Ἀθῆναι", ""},
	{"3", "ΣΟΦΊΑ", "σοφία", "x"},
	{"4", "", "", ""},
	{"5", "smith", "LONDON", "a very long note with ÆRØ inside"},
	{"6", "Jones", "Leeds", "\xff" "SMITH\xfe"},
	{"7", "ἈΘΉΝΑ", "Athens", "ok"},
};

struct Case {
	const char* criteria;
	std::set<std::string> shown; // pattern rows that stay in view
	bool tinted = true;          // false: they take the cell background colour
};

const std::vector<Case> kCases = {
	{"smith", {"0", "1", "5", "6"}},
	{"ærø", {"0", "5"}},
	{"ÆRØ", {"0", "5"}},
	{"straße", {"1"}},
	{"σοφία", {"3"}},
	{"ΣΟΦΊΑ,place==σοφ", {"3"}},
	{"istanbul", {"2"}}, // "İ" lowers to an ASCII letter
	{"θ", {"2", "7"}},
	{"/Smith/", {"0"}},
	{"name==smith", {"0", "5"}},
	{"NAME==SMITH", {"0", "5"}},
	{"On", {"1", "5", "6"}},
	{"smith,london", {"5"}},
	{"fifteen bytes smithfield", {"1"}},
	{"x", {"1", "3"}},
	{"nowhere", {}},
	{"smith,", {"0", "1", "2", "3", "4", "5", "6", "7"}, false},
};

class SearchFilterTest : public WorksheetTest {
protected:
	// The pattern `copies` times over, sorted on its number from 7 down to 0, row 4's first copy
	// hidden beforehand and the cursor on the last row.
	vellumark& Build(int copies)
	{
		std::vector<std::vector<std::string>> rows;
		for(int i = 0; i < copies; i++)
			rows.insert(rows.end(), kPattern.begin(), kPattern.end());
		vellumark& w = Sheet({"No", "Name", "Place", "Note"}, rows);
		w.worksheetloaded = true;
		w.Open();
		tk::GridCtrl& g = w.worksheetgrid;
		g.Sort(0, true);
		g.SetCursor(g.GetRowCount() - 1, 2);
		g.HideRow(g.GetRowCount() - 1);
		screen.Click(w.opensearchbutton);
		return w;
	}

	// Typed into the bar after a click into it: each search hands the keys to the sheet.
	void Search(vellumark& w, const std::string& criteria)
	{
		screen.Click(w.searchcriteria);
		screen.Key(tk::K_CTRL | tk::K_A);
		screen.Key(tk::K_BACKSPACE);
		screen.Type(criteria);
		screen.Key(tk::K_ENTER);
	}

	// Every row in display order: shown exactly when its pattern row is one of the case's, with
	// the case's paper; hidden rows keep the paper they had. The cursor stays on its row while that
	// is shown, else it goes to the next shown row, or to the one before when none follows (with no
	// row shown it stays); the sheet has the keys.
	void Check(vellumark& w, const Case& c, int copies, const std::vector<tk::Color>& before, int& cursor)
	{
		SCOPED_TRACE(c.criteria);
		tk::GridCtrl& g = w.worksheetgrid;
		const tk::Color paper = c.tinted ? tk::Color(255, 240, 240) : w.cellbgcolour.GetData();
		const int n = static_cast<int>(kPattern.size());
		ASSERT_EQ(g.GetRowCount(), n * copies);
		int wrong = 0;
		for(int r = 0; r < g.GetRowCount(); r++) {
			const std::string no = g.GetText(r, 0);
			EXPECT_EQ(no, std::to_string(n - 1 - r / copies)) << "row " << r; // the sort stays
			const bool shown = c.shown.count(no) > 0;
			wrong += g.IsRowHidden(r) == shown;
			wrong += g.GetRowPaper(r) != (shown ? paper : before[static_cast<size_t>(r)]);
			wrong += (g.GetVisibleRowHeight(r) > 0) != shown;
			if(wrong)
				FAIL() << "row " << r << " (pattern " << no << ")";
		}
		if(g.IsRowHidden(cursor)) {
			int next = cursor, before_it = cursor;
			while(next < g.GetRowCount() && g.IsRowHidden(next))
				next++;
			while(before_it >= 0 && g.IsRowHidden(before_it))
				before_it--;
			cursor = next < g.GetRowCount() ? next : before_it >= 0 ? before_it : cursor;
		}
		EXPECT_EQ(g.GetCursorRow(), cursor);
		EXPECT_EQ(g.GetCursorColumn(), 2);
		EXPECT_TRUE(g.HasFocus());
		EXPECT_TRUE(w.searchfilteron);
		EXPECT_FALSE(w.statuslabel.IsShown());
	}

	// Each case in turn, typed into the bar: every search is one after another, over the rows
	// the one before it hid and tinted.
	void RunCases(int copies, const std::vector<Case>& cases)
	{
		vellumark& w = Build(copies);
		tk::GridCtrl& g = w.worksheetgrid;
		ASSERT_TRUE(w.searchcriteria.HasFocus());
		int cursor = g.GetCursorRow();
		for(const Case& c : cases) {
			std::vector<tk::Color> before;
			for(int r = 0; r < g.GetRowCount(); r++)
				before.push_back(g.GetRowPaper(r));
			Search(w, c.criteria);
			Check(w, c, copies, before, cursor);
			Search(w, c.criteria); // the same search again changes nothing
			Check(w, c, copies, before, cursor);
		}
		screen.Click(w.closesearchbutton);
		for(int r = 0; r < g.GetRowCount(); r++)
			if(g.IsRowHidden(r) || g.GetRowPaper(r) != w.cellbgcolour.GetData())
				FAIL() << "row " << r << " after the close";
		EXPECT_TRUE(w.statuslabel.IsShown());
		EXPECT_EQ(g.GetCursorRow(), cursor);
		EXPECT_TRUE(g.HasFocus());
	}
};

TEST_F(SearchFilterTest, KeepsTheRowsThatHoldTheCriteria)
{
	RunCases(1, kCases);
}

// Enough rows for the search to be shared among threads: the same rows stay.
TEST_F(SearchFilterTest, KeepsTheSameRowsOnABigSheet)
{
	RunCases(5000, {kCases[0], kCases[1], kCases[6], kCases[8], kCases[12], kCases[16]});
}

// In a filtered view every key that moves the cursor lands on a shown row, and the keys typed
// then go into that row's cell.
TEST_F(SearchFilterTest, NavigationKeysLandOnShownRowsOnly)
{
	vellumark& w = Build(3);
	tk::GridCtrl& g = w.worksheetgrid;
	Search(w, "On"); // pattern rows 1, 5 and 6; the first and the last rows of the sheet are hidden
	ASSERT_TRUE(g.IsRowHidden(0));
	ASSERT_TRUE(g.IsRowHidden(g.GetRowCount() - 1));
	int first = -1, last = -1;
	for(int r = 0; r < g.GetRowCount(); r++)
		if(!g.IsRowHidden(r)) {
			first = first < 0 ? r : first;
			last = r;
		}
	screen.Click(g, CellPoint(w, first, 1));
	struct Step {
		tk::dword key;
		int row; // -1: any shown row
	};
	const Step steps[] = {
		{tk::K_CTRL | tk::K_END, last},    {tk::K_CTRL | tk::K_HOME, first}, {tk::K_PAGEDOWN, -1},
		{tk::K_DOWN, -1},                  {tk::K_CTRL | tk::K_PAGEDOWN, last}, {tk::K_PAGEUP, -1},
		{tk::K_UP, -1},                    {tk::K_CTRL | tk::K_PAGEUP, first}, {tk::K_END, -1},
		{tk::K_HOME, -1},                  {tk::K_UP, first},                  {tk::K_CTRL | tk::K_END, last},
		{tk::K_DOWN, last},
	};
	for(const Step& s : steps) {
		SCOPED_TRACE(tk::GetKeyDesc(s.key));
		screen.Key(s.key);
		ASSERT_TRUE(g.IsRow(g.GetCursorRow()));
		EXPECT_FALSE(g.IsRowHidden(g.GetCursorRow())) << g.GetCursorRow();
		if(s.row >= 0) {
			EXPECT_EQ(g.GetCursorRow(), s.row);
		}
	}
	// Typed after Ctrl+End, the text goes into the last shown row's cell, after what it held.
	screen.Key(tk::K_CTRL | tk::K_END);
	const int column = g.GetCursorColumn();
	const std::string held = g.GetText(last, column);
	screen.Type("Zed");
	screen.Key(tk::K_ENTER);
	EXPECT_EQ(g.GetText(last, column), held + "Zed");
}

} // namespace
