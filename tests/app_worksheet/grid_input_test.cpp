// The worksheet grid driven with clicks and keys: header sorting, the grid's switches from the
// settings files, its context menu, the row-number column, the full-text pane, live title case,
// length limits in any script, "ID:" columns and the sync step on a first start.
#include "tests/app_worksheet/input_fixture.h"

#include "shell/preference_pages.h"
#include "toolkit/gui/clip.h"

namespace {

using GridInput = InputTest;

// Sets the grid to exactly as many rows as there are texts and fills column 0 from code, without
// an editor. Other columns are not touched.
void Rows(vellumark& w, const std::vector<std::string>& texts)
{
	w.worksheetgrid.SetRowCount(static_cast<int>(texts.size()));
	for(size_t r = 0; r < texts.size(); r++)
		w.worksheetgrid.Set(static_cast<int>(r), 0, texts[r]);
}

TEST_F(GridInput, HeaderClickSortsOnlyWithSortingOn)
{
	struct Case {
		const char* ini;
		std::vector<std::string> after;
	};
	const Case cases[] = {{"SORTING=1\r\n", {"a", "b", "c"}}, {"SORTING=0\r\n", {"b", "c", "a"}}};
	for(const Case& k : cases) {
		vellumark& w = Loaded(k.ini, {"FIELD=Name>>WIDTH=90>>"});
		Rows(w, {"b", "c", "a"});
		screen.Click(w.worksheetgrid, HeaderPoint(w, 0));
		EXPECT_EQ(Column(w, 0), k.after) << k.ini;
		// This destroys the application that w refers to, so w must not be used after it. The next
		// pass loads its own settings file.
		app.reset();
	}
}

TEST_F(GridInput, SortingSwitchedOnInPreferencesTakesEffectOnClose)
{
	vellumark& w = Loaded("SORTING=0\r\n", {"FIELD=Name>>WIDTH=90>>"});
	Rows(w, {"b", "c", "a"});
	w.ShowPreferences();
	// Setting the switch from code and then running its action stands for the user's click. The
	// header is tried only after Close, which is when the change has to be in force.
	w.prefpages.sorting.Set(1).Action();
	screen.Click(w.preferencedialog.close);
	ASSERT_FALSE(w.preferencedialog.IsOpen());
	screen.Click(w.worksheetgrid, HeaderPoint(w, 0));
	EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(GridInput, ContextMenuListsTheRowCommandsOnceAsTheSwitchesSay)
{
	const std::vector<std::string> all = {"Append row", "Insert row before", "Insert row after", "Duplicate row",
	                                      "Delete row", "Move up", "Move down", "-", "Find and Replace"};
	const std::vector<std::string> no_duplicate = {"Append row", "Insert row before", "Insert row after", "Delete row",
	                                               "Move up", "Move down", "-", "Find and Replace"};
	struct Case {
		const char* ini;
		std::vector<std::string> head;
	};
	// The third case expects the full list with POPUPS=0 as well: of the two switches only
	// DUPLICATING changes these items.
	const Case cases[] = {{"POPUPS=1\r\nDUPLICATING=1\r\n", all},
	                      {"POPUPS=1\r\nDUPLICATING=0\r\n", no_duplicate},
	                      {"POPUPS=0\r\nDUPLICATING=1\r\n", all}};
	for(const Case& k : cases) {
		vellumark& w = Loaded(k.ini, {"FIELD=Name>>WIDTH=90>>"});
		Rows(w, {"a", "b", "c"});
		std::vector<std::string> menu = Menu(w.worksheetgrid, CellPoint(w, 1, 0));
		// Only the head of the menu is compared, as more items may follow. This check keeps the
		// iterator below from running past the end of a shorter menu.
		ASSERT_GE(menu.size(), k.head.size()) << k.ini;
		EXPECT_EQ(std::vector<std::string>(menu.begin(), menu.begin() + static_cast<long>(k.head.size())), k.head) << k.ini;
		// The row commands and the worksheet's own items share one menu, so a count shows whether
		// an item was put in twice.
		EXPECT_EQ(std::count(menu.begin(), menu.end(), "Find and Replace"), 1) << k.ini;
		EXPECT_LE(std::count(menu.begin(), menu.end(), "Append row"), 1) << k.ini;
		app.reset();
	}
}

TEST_F(GridInput, DuplicateRowFromTheMenuByMouseAndByKeys)
{
	vellumark& w = Loaded("POPUPS=1\r\nDUPLICATING=1\r\n", {"FIELD=Name>>WIDTH=90>>"});
	Rows(w, {"a", "b"});
	Menu(w.worksheetgrid, CellPoint(w, 1, 0), "Duplicate row");
	EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"a", "b", "b"}));
	// The last argument chooses the item with keys instead of the mouse. The copy lands next to
	// its source: a, b, b becomes a, a, b, b.
	Menu(w.worksheetgrid, CellPoint(w, 0, 0), "Duplicate row", true);
	EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"a", "a", "b", "b"}));
}

TEST_F(GridInput, RowsMoveWithCtrlArrowsAndTheMenuOnlyWithMovingOn)
{
	// Every start switches moving rows on; Reset options then reads the file's 0.
	vellumark& w = Loaded("POPUPS=1\r\nENABLE_MOVING_ROWS=0\r\n", {"FIELD=Name>>WIDTH=90>>"});
	Rows(w, {"a", "b", "c"});
	ClickCell(w, 0, 0);
	// The cursor travels with the row: "a" goes from row 0 to row 1 and the cursor follows. Move
	// up on row 2 then lifts "c" over "a", which gives b, c, a.
	Press(tk::K_CTRL | tk::K_DOWN);
	EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"b", "a", "c"}));
	EXPECT_EQ(w.worksheetgrid.GetCursorRow(), 1);
	Menu(w.worksheetgrid, CellPoint(w, 2, 0), "Move up");
	EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"b", "c", "a"}));

	// The answer is queued first because ResetOptions shows its message before it returns.
	screen.AnswerPrompt("All options were reset to defaults", "OK");
	w.ResetOptions();
	ClickCell(w, 0, 0);
	Press(tk::K_CTRL | tk::K_DOWN);
	EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"b", "c", "a"}));
	std::vector<std::string> menu = Menu(w.worksheetgrid, CellPoint(w, 1, 0));
	EXPECT_FALSE(Has(menu, "Move up"));
	EXPECT_FALSE(Has(menu, "Move down"));
}

TEST_F(GridInput, SeveralRowsAreSelectedOnlyWithMultiSelect)
{
	for(bool on : {true, false}) {
		vellumark& w = Loaded(on ? "MULTISELECT=1\r\n" : "MULTISELECT=0\r\n", {"FIELD=Name>>WIDTH=90>>"});
		Rows(w, {"a", "b", "c", "d"});
		ClickCell(w, 0, 0);
		Press(tk::K_SHIFT | tk::K_DOWN);
		EXPECT_EQ(w.worksheetgrid.GetSelectedRows(), on ? (std::vector<int>{0, 1}) : std::vector<int>{}) << on;
		// The range starts at the cursor, which Shift+Down left in row 1, and replaces the earlier
		// selection. That gives rows 1 to 3, not 0 to 3. With multi-select off the list stays
		// empty, although the cursor still moves.
		ClickCell(w, 3, 0, tk::K_SHIFT);
		EXPECT_EQ(w.worksheetgrid.GetSelectedRows(), on ? (std::vector<int>{1, 2, 3}) : std::vector<int>{}) << on;
		// Row 0 is outside the range just selected, so finding it selected is due to this
		// Ctrl+click alone.
		ClickCell(w, 0, 0, tk::K_CTRL);
		EXPECT_EQ(w.worksheetgrid.IsSelected(0), on) << on;
		app.reset();
	}
}

TEST_F(GridInput, RowNumberColumnFitsTheWidestNumber)
{
	vellumark& w = Loaded("POPUPS=1\r\nSHOWROWNUMBERS=1\r\n", {"FIELD=Name>>WIDTH=90>>"});
	// One row short of the first number with six digits. The row appended from the menu makes it
	// 100000 and has the column fitted again.
	w.worksheetgrid.SetRowCount(99999);
	Menu(w.worksheetgrid, CellPoint(w, 0, 0), "Append row");
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), 100000);
	EXPECT_EQ(w.worksheetgrid.GetText(99999, -1), "100000");
	// The text fits between the cell's insets of 3 on each side.
	EXPECT_GE(w.worksheetgrid.GetColumnWidth(-1), w.worksheetgrid.GetFont().GetTextWidth("100000") + 6);
	w.worksheetgrid.SetRowCount(5);
	// The cursor was left far down by the append, so the view goes back to the top before row 0 is
	// clicked.
	Press(tk::K_CTRL | tk::K_HOME);
	Menu(w.worksheetgrid, CellPoint(w, 0, 0), "Append row");
	// With 6 rows the column is narrow again, so the width follows the current row count and not
	// the widest number there has been.
	EXPECT_EQ(w.worksheetgrid.GetColumnWidth(-1), 50);
}

TEST_F(GridInput, StrictTitleCaseTypedKeyByKey)
{
	struct Case {
		const char* typed;
		const char* shown;
	};
	// The letter after an apostrophe becomes a capital in a later word, as in "Mary O'Brien", but
	// not when the name opens the cell, where "O'brien" is expected. Capitals that were typed are
	// lowered too, so "O'BRIEN" ends the same way.
	const Case cases[] = {{"john o'neil-smith", "John O'Neil-Smith"},
	                      {"mary o'brien", "Mary O'Brien"},
	                      {"mcdonald mcmillan", "McDonald McMillan"},
	                      {"o'brien", "O'brien"},
	                      {"O'BRIEN", "O'brien"}};
	vellumark& w = Loaded("", {"FIELD=Name>>WIDTH=200>>AUTOCASE=3>>"});
	int row = 0;
	for(const Case& k : cases) {
		ClickCell(w, row, 0);
		ASSERT_TRUE(w.worksheetgrid.IsEditing());
		screen.Type(k.typed);
		// Checked in the editor and again in the grid: the rule has to work while typing, and
		// leaving the cell must not change its result.
		EXPECT_EQ(Editor(w).GetText(), k.shown) << k.typed;
		Press(tk::K_ENTER);
		EXPECT_EQ(w.worksheetgrid.GetText(row, 0), k.shown) << k.typed;
		row++;
	}
}

// A length limit holds letters in any script, typed key by key (the rules run at each key) and
// pasted into the open cell: upper case first, then the limit, so no letter drops out of a word.
TEST_F(GridInput, MaxCharsCountsLettersTypedOrPastedInAnyScript)
{
	struct Case {
		int column;
		const char* typed;
		const char* shown;
	};
	// Column 0: UpperCase with 5; column 1: no case rule with 5; column 2: 3.
	const Case cases[] = {
		{0, "stra\xC3\x9F" "enbahn", "STRA\xC3\x9F"},                                          // straßenbahn: STRAß
		{0, "\xCF\x80\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCF\x8C\xCF\x80\xCE\xBF\xCF\x85\xCE\xBB\xCE\xBF\xCF\x82",
		 "\xCE\xA0\xCE\x91\xCE\xA0\xCE\x91\xCE\x94"},                                       // παπαδόπουλος: ΠΑΠΑΔ
		{0, "\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xB0", "\xD0\x98\xD0\x92\xD0\x90\xD0\x9D\xD0\x9E"}, // иванова: ИВАНО
		{1, "Rene\xCC\x81" "e Dupont", "Rene\xCC\x81" "e"},                                   // René with a combining accent
		{1, "Nguye\xCC\x82\xCC\x83n Van", "Nguye\xCC\x82\xCC\x83"},                          // two marks on the fifth letter
		{2, "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\xE5\x85\x88\xE7\x94\x9F", "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E"}, // 王小明先生: 王小明
	};
	vellumark& w = Loaded("", {"FIELD=Upper>>VISIBLE=1>>WIDTH=90>>AUTOCASE=5>>MAXCHARS=5>>",
	                           "FIELD=Plain>>VISIBLE=1>>WIDTH=90>>MAXCHARS=5>>", "FIELD=Short>>VISIBLE=1>>WIDTH=90>>MAXCHARS=3>>"});
	int row = 0;
	// Letters are counted, not bytes or code points. "Rene", the combining accent and "e" are six
	// code points but five letters, so all of them stay, and the blank that follows is the first
	// to be refused.
	for(const Case& k : cases) {
		ClickCell(w, row, k.column);
		ASSERT_TRUE(w.worksheetgrid.IsEditing()) << row << " " << k.column;
		screen.Type(k.typed);
		EXPECT_EQ(Editor(w).GetText(), k.shown) << k.typed;
		Press(tk::K_ENTER);
		EXPECT_EQ(w.worksheetgrid.GetText(row, k.column), k.shown) << k.typed;
		row++;
	}
	// Pasted with Ctrl+V into the open cell, after what was typed there.
	struct Pasted {
		int column;
		const char* typed;
		const char* clip;
		const char* shown;
	};
	// The limit covers typed and pasted text together: "Dvo" and five pasted letters make eight,
	// of which five remain. The ß counts as one letter and stays as it is under upper case, so
	// four of the six pasted letters still fit.
	const Pasted pastes[] = {
		{0, "", "\xC5\x82ukasiewicz", "\xC5\x81UKAS"},                 // łukasiewicz: ŁUKAS
		{1, "Dvo", "\xC5\x99\xC3\xA1k\xC5\xAFv", "Dvo\xC5\x99\xC3\xA1"}, // Dvo + řákův: Dvořá
		{0, "\xC3\x9F", "ssssss", "\xC3\x9FSSSS"},                     // ß then ssssss: ßSSSS
	};
	// The row number runs on from the typed cases, so each paste meets a cell that no earlier case
	// has filled.
	for(const Pasted& p : pastes) {
		ClickCell(w, row, p.column);
		ASSERT_TRUE(w.worksheetgrid.IsEditing()) << row << " " << p.column;
		screen.Type(p.typed);
		tk::WriteClipboardText(p.clip);
		Press(tk::K_CTRL | tk::K_V);
		EXPECT_EQ(Editor(w).GetText(), p.shown) << p.clip;
		Press(tk::K_ENTER);
		EXPECT_EQ(w.worksheetgrid.GetText(row, p.column), p.shown) << p.clip;
		row++;
	}
}

TEST_F(GridInput, FullTextPaneIsShownTakesTheFocusAndWritesBack)
{
	vellumark& w = Loaded("", {"FIELD=Year>>WIDTH=90>>", "FIELD=Transcript>>VISIBLE=1>>WIDTH=90>>"}, 2);
	ASSERT_EQ(w.fulltextcol, 1);
	EXPECT_TRUE(w.fulltextpanel.IsVisible());
	EXPECT_TRUE(w.fulltextedit.IsVisible());
	EXPECT_TRUE(w.fulltextlabel.IsVisible());
	EXPECT_GT(w.fulltextedit.GetSize().cy, 0);
	ClickCell(w, 0, 0);
	screen.Type("1841");
	// The year is only in the open editor until its cell is left. Going to row 1 and back takes it
	// into the grid, and the pane's label can then show it.
	ClickCell(w, 1, 0);
	ClickCell(w, 0, 0);
	EXPECT_EQ(w.fulltextlabel.GetText(), "Transcript [1841]");
	screen.Click(w.fulltextedit);
	EXPECT_TRUE(w.fulltextedit.HasFocus());
	screen.Type("first");
	Press(tk::K_ENTER);
	screen.Type("second");
	// The line break is stored as a backslash and an "n", which keeps the cell on one line. The
	// text is already there while the pane still has the focus.
	EXPECT_EQ(w.worksheetgrid.GetText(0, 1), "first\\nsecond");
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "1841"); // nothing went into the grid cell
	EXPECT_TRUE(w.worksheetgrid.IsModified());
}

TEST_F(GridInput, IdColumnsAreHiddenOnlyUnderProtection)
{
	// Admin mode works without template protection; a master template is protected otherwise
	// until the tool-bar switch turns the protection off.
	for(bool protect : {false, true}) {
		// Each pass gets its own start, since the protection asserted below follows from ADMINMODE
		// in the settings file.
		vellumark& w = Loaded(protect ? "" : "ADMINMODE=1\r\n", {"FIELD=Name>>WIDTH=90>>", "FIELD=ID:ref>>VISIBLE=1>>WIDTH=70>>"});
		ASSERT_TRUE(w.mastertemplate);
		ASSERT_EQ(w.settings.templateprotect, protect ? 1 : 0);
		EXPECT_EQ(w.worksheetgrid.IsColumnHidden(1), protect);
		EXPECT_EQ(w.columncontrol.IsRowHidden(1), protect);
		// A hidden column reports width 0, while its real width of 70 has to be kept elsewhere.
		// The checks after the tab visit and in the saved template would show a 0 if the hidden
		// width had been stored.
		EXPECT_EQ(w.worksheetgrid.GetColumnWidth(1), protect ? 0 : 70);
		if(protect)
			w.ToggleTemplateProtection();
		// A visit to the column options and back stores the widths and applies the columns.
		screen.Click(w.tabview, w.tabview.GetTabRect(1).CenterPoint());
		ASSERT_EQ(w.tabview.Get(), 1);
		screen.Click(w.tabview, w.tabview.GetTabRect(0).CenterPoint());
		ASSERT_EQ(w.tabview.Get(), 0);
		EXPECT_FALSE(w.worksheetgrid.IsColumnHidden(1)) << protect;
		EXPECT_EQ(w.worksheetgrid.GetColumnWidth(1), 70) << protect;
		// Saving the worksheet (Ctrl+S) writes its template beside it.
		w.worksheetpath = Path(protect ? "p.csv" : "a.csv");
		Press(tk::K_CTRL | tk::K_S);
		ASSERT_TRUE(tk::FileExists(w.worksheetpath));
		std::string tpl = tk::LoadFile(Path("include/tmp/sheet.tpl"));
		// The three entries are searched for as one string, so their order and their line ends
		// count as well.
		EXPECT_NE(tpl.find("FIELD=ID:ref>>\r\nVISIBLE=1>>\r\nWIDTH=70>>"), std::string::npos) << protect << tpl;
		app.reset();
	}
}

TEST_F(GridInput, FirstStartKeepsTheSyncStepOf40)
{
	// Without a settings file the 40 can only be the program's own default.
	ASSERT_FALSE(tk::FileExists(Path("include/vellumark.cfg")));
	vellumark& w = Start();
	EXPECT_EQ(w.syncrowheight.GetData(), 40);
	EXPECT_EQ(w.rowsync, 40);
	w.NewDocument("Name|Age");
	w.newdocdialog.name.SetText("AB");
	w.CreateTemplate();
	EXPECT_NE(tk::LoadFile(Path("include/tmp/AB.tpl")).find("ROWSYNC=40>>"), std::string::npos);
	// Queued before CloseMain, which asks this question while it runs.
	screen.AnswerPrompt("Are you sure?", "Yes");
	w.CloseMain();
	app.reset();
	// The second start uses the same folder after a regular close, so the step has to survive
	// whatever the first run left there. It needs a new reference, because w went with the first
	// application.
	vellumark& again = Start();
	EXPECT_EQ(again.rowsync, 40);
	EXPECT_EQ(again.syncrowheight.GetData(), 40);
}

} // namespace
