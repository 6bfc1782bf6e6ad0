/*
 * Builds small sheets in the main window, sets a rule or an option, runs a worksheet command and
 * reads the result back from the grid, a label or the drawn picture. Column rules go into
 * columncontrol, whose first index is the sheet's column, and the cursor moves, edits or direct
 * calls that follow make them act. A command that opens a dialog returns only when the dialog has
 * closed, so the dialog's handler and the prompt's answer are queued before the call.
 */
#include "tests/app_worksheet/worksheet_fixture.h"
#include "toolkit/draw/cairo_draw.h"

#include <set>

namespace {

TEST_F(WorksheetTest, LeavingACellFillsByTheColumnRules)
{
	vellumark& w = Sheet({"No", "Place", "Image"}, {{"12", "Leeds", ""}, {"", "", ""}, {"", "", ""}});
	w.columncontrol.Set(0, 4, 1); // AUTOINC
	w.columncontrol.Set(1, 6, 1); // AUTOCOPY
	w.columncontrol.Set(2, 5, 1); // IMAGEREF name
	w.currentimage = "/scans/book 3/p001.tif";
	// The cursor goes through the three empty cells of row 1: "12" above gives "13", "Leeds" is
	// copied down, and the image path is cut to "p001", without folder and extension.
	w.worksheetgrid.SetCursor(1, 0);
	w.worksheetgrid.SetCursor(1, 1);
	w.worksheetgrid.SetCursor(1, 2);
	// The step out of row 1 is needed for the last column, whose cell would otherwise be entered
	// but not left.
	w.worksheetgrid.SetCursor(2, 2);
	EXPECT_EQ(w.worksheetgrid.GetText(1, 0), "13");
	EXPECT_EQ(w.worksheetgrid.GetText(1, 1), "Leeds");
	EXPECT_EQ(w.worksheetgrid.GetText(1, 2), "p001");
}

TEST_F(WorksheetTest, AutoIncIgnoresNumbersOutOfRange)
{
	// 4294967309 is 2^32 + 13: cut to 32 bits it would pass for 13 and fill the cell below with a
	// believable number. The cell has to stay empty instead.
	vellumark& w = Sheet({"No"}, {{"4294967309"}, {""}});
	w.columncontrol.Set(0, 4, 2);
	w.AutoIncOnEntry(0, 1);
	EXPECT_EQ(w.worksheetgrid.GetText(1, 0), "");
}

TEST_F(WorksheetTest, TypingFollowsCaseAndLength)
{
	vellumark& w = Sheet({"Name"}, {{""}});
	w.columncontrol.Set(0, 7, 5);  // upper case
	// Both rules act on one change: of the ten characters set below, the first five stay, "smith",
	// and come out as "SMITH". The comma lies beyond the cut.
	w.columncontrol.Set(0, 11, 5); // five characters
	w.settings.comma = 59;
	w.worksheetgrid.SetCursor(0, 0);
	w.worksheetgrid.StartEdit();
	// What the editor holds after a keystroke; the change action applies the rules.
	w.celleditors[0]->SetText("smith,sonx");
	w.OnEditorChange();
	EXPECT_EQ(w.celleditors[0]->GetText(), "SMITH");
	w.worksheetgrid.EndEdit();
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "SMITH");
}

TEST_F(WorksheetTest, FullTextPanelLoadsAndWritesBack)
{
	// The literal is split before the b because b is a hex digit and would be read as part of the
	// escape in front of it.
	vellumark& w = Sheet({"Year", "Transcript"}, {{"1841", "a\xC2\xACn\xC2\xAC" "b"}});
	// The column is chosen before the cursor moves, as the move loads the panel. The label joins
	// the column's title with the row's first cell.
	w.fulltextcol = 1;
	w.worksheetgrid.SetCursor(0, 0);
	EXPECT_EQ(w.fulltextlabel.GetText(), "Transcript [1841]");
	EXPECT_EQ(w.fulltextedit.GetText(), "a\nb");
	w.fulltextedit.SetText("x\ny\tz");
	w.FullTextToCell();
	// Writing back is not the reverse of loading: a line feed becomes a backslash and an n, not
	// the marker the cell was loaded with, and a tab becomes three spaces.
	EXPECT_EQ(w.worksheetgrid.GetText(0, 1), "x\\ny   z");
	EXPECT_TRUE(w.worksheetgrid.IsModified());
}

TEST_F(WorksheetTest, CopyAllAndPasteCsv)
{
	vellumark& w = Sheet({"First Name", "Surname"}, {{"a\xC2\xACn\xC2\xAC" "b", "x\xC2\xACn\xC2\xAC" "y"}, {"", ""}});
	w.CopyAllToClipboard();
	EXPECT_EQ(tk::ReadClipboardText(), "\"First Name\",\"Surname\"\r\n\"a\xC2\xACn\xC2\xAC" "b\",\"x  \\ny\"\r\n\"\",\"\"\r\n");
	// With smart paste on, the title line decides the columns: "surname" and "first_name" find
	// "Surname" and "First Name" whatever their order, case or underscore, so F1 lands in column
	// 0.
	w.clippastedialog.smartpaste.Set(1);
	// Pasting starts at the cursor row. Two data lines from row 1 need rows 1 and 2, so the sheet
	// of two rows grows to three.
	w.worksheetgrid.SetCursor(1, 0);
	// A byte-order mark before the title line is none of the first title's.
	w.PasteCsvText("\xEF\xBB\xBFsurname,first_name\nS1,F1\nS2,F2\n");
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), 3);
	EXPECT_EQ(w.worksheetgrid.GetText(1, 0), "F1");
	EXPECT_EQ(w.worksheetgrid.GetText(1, 1), "S1");
	EXPECT_EQ(w.worksheetgrid.GetText(2, 0), "F2");
	EXPECT_EQ(w.statusrecords, " [records:3] ");
}

TEST_F(WorksheetTest, SpecialSortLeavesNoKeyColumn)
{
	vellumark& w = Sheet({"Date"}, {{"25/12/1900"}, {"1 Jan 1850"}, {""}});
	w.worksheetgrid.SetCursor(0, 0);
	w.SortAsDates();
	// The date sort may not leave a helper column behind. The empty cell comes first, then the two
	// dates by age although they are written in different forms.
	EXPECT_EQ(w.worksheetgrid.GetColumnCount(), 1);
	EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"", "1 Jan 1850", "25/12/1900"}));
	EXPECT_TRUE(w.worksheetgrid.IsModified());
	// The sort has set the flag; it is cleared so that the check at the end shows whether
	// UnSortAll sets it again.
	w.worksheetgrid.ClearModified();
	w.UnSortAll();
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "25/12/1900");
	EXPECT_FALSE(w.worksheetgrid.IsModified());
}

TEST_F(WorksheetTest, FindReplaceAnsweredNoRestores)
{
	vellumark& w = Sheet({"Name"}, {{"John SMITH"}, {"Mary"}});
	w.worksheetgrid.SetCursor(0, 0);
	// Queued first, since ShowFindReplace does not return until the dialog is closed. The search
	// ignores case: "smith" finds "SMITH".
	screen.OnModal("Find and Replace in Column", [&](tk::TopWindow& d) {
		w.findreplacedialog.searchtext.SetText("smith");
		w.findreplacedialog.replacetext.SetText("Smyth");
		w.OnFindReplace();
		d.Close();
	});
	screen.AnswerPrompt("Replaced 1 occurrences of 'smith' with 'Smyth'", "No");
	w.ShowFindReplace();
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "John SMITH");
	// Answering No brings the text back but leaves the sheet marked as modified.
	EXPECT_TRUE(w.worksheetgrid.IsModified());
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(WorksheetTest, SplitMergeAcceptedKeepsTheChange)
{
	vellumark& w = Sheet({"Name", "First"}, {{"Smith,John", ""}});
	w.worksheetgrid.SetCursor(0, 0);
	screen.OnModal("Split and Merge Column Data", [&](tk::TopWindow& d) {
		w.splitdialog.criteria.SetText(",");
		w.splitdialog.mergecolumn.SetIndex(1);
		w.splitdialog.mergemethod.SetKey("append");
		w.OnSplitMerge();
		d.Close();
	});
	screen.AnswerPrompt("Accept Changes", "Yes");
	w.ShowSplitMerge();
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "Smith,");
	// The criteria stay on both sides of the cut: "Smith," remains and ",John" moves. Append puts
	// a space in front even though the target cell was empty.
	EXPECT_EQ(w.worksheetgrid.GetText(0, 1), " ,John");
}

TEST_F(WorksheetTest, SearchFilterHidesRowsWithoutTheCriteria)
{
	vellumark& w = Sheet({"Name", "Place"}, {{"Smith", "London"}, {"Jones", "Leeds"}, {"SMITH", "York"}});
	w.searchcriteria.SetText("smith");
	w.RunSearchFilter();
	EXPECT_FALSE(w.worksheetgrid.IsRowHidden(0));
	EXPECT_TRUE(w.worksheetgrid.IsRowHidden(1));
	// Row 2 matches in spite of its capitals, so it stays shown and gets the tinted paper.
	EXPECT_EQ(w.worksheetgrid.GetRowPaper(2), tk::Color(255, 240, 240));
	w.CloseSearchFilter();
	EXPECT_FALSE(w.worksheetgrid.IsRowHidden(1));
	EXPECT_FALSE(w.searchfilteron);
}

// On a big sheet the filter is opened, run and closed with the mouse and keys, the cursor paged
// down to the last match meanwhile: once every row is back, the grid shows the cursor row.
TEST_F(WorksheetTest, ClosedSearchFilterShowsTheCursorRow)
{
	const int rows = 100000;
	vellumark& w = Sheet({"Name", "Place"}, {});
	tk::GridCtrl& g = w.worksheetgrid;
	for(int r = 0; r < rows; r++) {
		g.Set(r, 0, "row " + std::to_string(r + 1));
		g.Set(r, 1, r % 997 == 0 ? "Leeds" : "York");
	}
	w.worksheetloaded = true;
	w.Open();
	screen.Click(w.opensearchbutton);
	ASSERT_TRUE(w.searchcriteria.HasFocus());
	screen.Type("Leeds");
	screen.Key(tk::K_ENTER);
	ASSERT_TRUE(g.IsRowHidden(1));
	// The search field has the focus until this click; the Page Down keys are meant for the grid.
	screen.Click(g, tk::Point(150, 40));
	for(int i = 0; i < 20; i++) // down the shown rows to the last
		screen.Key(tk::K_PAGEDOWN);
	// Whole division gives the last multiple of 997 in the sheet: 99999 / 997 is 100, so row
	// 99700, whose text is "row 99701". With row 0 that makes 101 matches, and twenty pages reach
	// the last one if a page moves at least five rows.
	const int last = (rows - 1) / 997 * 997;
	ASSERT_EQ(g.GetCursorRow(), last);
	// With the hidden rows back, the cursor row lies far lower than in the short filtered list, so
	// a scroll position kept from that list would show other rows.
	screen.Click(w.closesearchbutton);
	ASSERT_FALSE(g.IsRowHidden(1));
	ASSERT_EQ(g.GetCursorRow(), last);
	// The texts drawn in the grid's cells (the full-text editor below shows the cursor cell too).
	const tk::Rect cells = g.GetScreenView().Offseted(-w.GetScreenView().TopLeft());
	std::set<std::string> drawn;
	tk::SetDrawnTextObserver([&](const tk::DrawnText& d) {
		// Only texts whose box lies wholly inside the grid count; one that is partly cut off is
		// left out.
		if(cells.Intersected(d.box) == d.box)
			drawn.insert(d.text);
	});
	screen.Render(w);
	// The observer holds references to locals of this test, so it is taken off before they go out
	// of scope.
	tk::SetDrawnTextObserver(nullptr);
	ASSERT_FALSE(drawn.empty());
	// The cursor row and the one above it: the cell editor alone would show the cursor's text
	// wherever it was left.
	EXPECT_TRUE(drawn.count("row " + std::to_string(last + 1))) << "scrolled to " << g.GetScrollY();
	EXPECT_TRUE(drawn.count("row " + std::to_string(last))) << "scrolled to " << g.GetScrollY();
}

TEST_F(WorksheetTest, ImageSyncMovesTheImageWithTheCursorRow)
{
	vellumark& w = Sheet({"Name"}, {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}});
	w.Open();
	w.settings.enable_imagesync = 1;
	w.rowsync = 40;
	w.worksheetgrid.SetCursor(2, 0);
	w.SetStartRow();
	EXPECT_TRUE(w.imageview.insync);
	// The message shows while the program goes on.
	EXPECT_TRUE(w.messagerect.IsVisible());
	EXPECT_EQ(w.messagelabel.GetText(), "Syncronising start row to 3");
	// Row 2 is the start row. Three rows down at 40 a row moves the image by 120, and the offset
	// falls as the cursor goes down. The labels count rows from one, hence 3 and 6.
	int base = w.imageview.syncbase.y;
	w.worksheetgrid.SetCursor(5, 0);
	EXPECT_EQ(w.imageview.GetOffsetY(), base - 120);
	EXPECT_EQ(w.imginfo_label.GetText(), "6");
}

TEST_F(WorksheetTest, RowHeightFieldIsKeptWhileTheStepIsCapped)
{
	vellumark& w = Sheet({"Name"}, {{"a"}});
	// A negative height is put right in the field itself, while one that is too large stays there
	// as typed and only the step is limited, to the image area's height less 4 and never below
	// zero.
	w.syncrowheight.SetData(-5);
	w.SetSyncRowHeight();
	EXPECT_EQ(w.syncrowheight.GetData(), 0);
	EXPECT_EQ(w.rowsync, 0);
	w.syncrowheight.SetData(50000);
	w.SetSyncRowHeight();
	EXPECT_EQ(w.syncrowheight.GetData(), 50000);
	EXPECT_EQ(w.rowsync, std::max(0, w.imagearea.GetSize().cy - 4));
}

} // namespace

namespace {

// One pair of editor settings with the selection and caret expected once the editor has the focus.
struct FocusCase {
	int autoselect;
	bool cursoratend;
	bool selected;
	// Counted in characters from the start: 5 is the end of "Smith".
	int caret;
};

TEST_F(WorksheetTest, EditorFocusFollowsAutoSelectAndCursorAtEnd)
{
	const FocusCase cases[] = {
		{0, false, false, 0},
		{0, true, false, 5},
		{1, false, true, 5}, // the editor's own whole-text selection stays
	};
	for(const FocusCase& k : cases) {
		vellumark& w = Sheet({"Name", "Place"}, {{"Smith", "Leeds"}});
		w.settings.autoselect = k.autoselect;
		w.settings.cursoratend = k.cursoratend;
		w.Open();
		// Shown beforehand so that the check below can tell that going into the editor hides it.
		w.markermsgbox.Show();
		w.worksheetgrid.SetCursor(0, 0);
		w.worksheetgrid.StartEdit();
		vellumark::EditString& e = *w.celleditors[0];
		e.SetFocus();
		EXPECT_EQ(e.IsSelection(), k.selected) << k.autoselect << k.cursoratend;
		EXPECT_EQ(e.GetCaret(), k.caret) << k.autoselect << k.cursoratend;
		EXPECT_FALSE(w.markermsgbox.IsShown());
		w.worksheetgrid.EndEdit();
	}
}

} // namespace
