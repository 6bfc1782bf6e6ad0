#include "toolkit/grid/grid_ctrl.h"

#include "toolkit/backend/headless/headless.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/button.h"
#include "toolkit/gui/drop_list.h"
#include "toolkit/gui/edit_field.h"
#include "toolkit/gui/edit_int_spin.h"
#include "toolkit/gui/popup_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <new>

#include "tests/support/temp_folder.h"

using namespace tk;

namespace {

// A 3 x 4 grid in an open window, with every event logged by name.
class GridTest : public ::testing::Test {
protected:
	Headless& screen = Headless::Get();
	TopWindow win;
	GridCtrl grid;
	EditField editor;
	std::vector<std::string> log;

	void SetUp() override
	{
		screen.Reset();
		grid.Indicator();
		grid.AddFixedColumn("", 30);
		for(const char* t : {"A", "B", "C"})
			grid.AddColumn(t, 80);
		grid.SetDefaultRowHeight(20);
		for(int r = 0; r < 4; r++) {
			grid.Set(r, -1, r + 1);
			for(int c = 0; c < 3; c++)
				grid.Set(r, c, std::string(1, char('a' + c)) + std::to_string(r));
		}
		grid.Edit(1, editor);
		auto note = [this](const char* name) {
			return [this, name] { log.push_back(std::string(name) + " " + std::to_string(grid.GetCursorRow()) + "," + std::to_string(grid.GetCursorColumn())); };
		};
		grid.WhenStartEdit = note("start");
		grid.WhenEndEdit = note("end");
		grid.WhenCancelEdit = note("cancel");
		grid.WhenBeforeChangeRow = note("before-row");
		grid.WhenBeforeChangeCol = note("before-col");
		grid.WhenCursor = note("cursor");
		grid.WhenChangeRow = note("row");
		grid.WhenChangeCol = note("col");
		grid.WhenUpdateCell = note("update");
		win.SetRect(0, 0, 360, 200);
		win.Add(grid.SizePos());
		win.Open();
		grid.SetFocus();
	}
	void TearDown() override { win.Close(); }
	Point CellPoint(int row, int col) { return grid.GetCellRect(row, col).CenterPoint(); }
	std::string Column(int col)
	{
		std::string s;
		for(int r = 0; r < grid.GetRowCount(); r++)
			s += (s.empty() ? "" : ",") + grid.GetText(r, col);
		return s;
	}
};

} // namespace

TEST_F(GridTest, CursorMoveEventOrder)
{
	grid.SetCursor(0, 0);
	EXPECT_EQ(log, (std::vector<std::string>{"cursor 0,0", "row 0,0", "col 0,0"}));
	struct Case {
		const char* what;
		std::function<void()> move;
		std::vector<std::string> events;
	};
	std::vector<Case> cases = {
		{"right", [&] { screen.Key(K_RIGHT); }, {"before-col 0,0", "cursor 0,1", "col 0,1"}},
		{"down", [&] { screen.Key(K_DOWN); }, {"before-row 0,1", "cursor 1,1", "row 1,1"}},
		{"diagonal", [&] { screen.Click(grid, CellPoint(3, 2)); },
		 {"before-row 1,1", "before-col 1,1", "cursor 3,2", "row 3,2", "col 3,2"}},
	};
	for(const Case& c : cases) {
		log.clear();
		c.move();
		EXPECT_EQ(log, c.events) << c.what;
	}
}

TEST_F(GridTest, EditAcceptAndCancel)
{
	grid.SetCursor(1, 1);
	grid.ClearModified();
	log.clear();
	screen.Key(K_ENTER);
	ASSERT_TRUE(grid.IsEditing());
	EXPECT_EQ(editor.GetText(), "b1");
	EXPECT_TRUE(editor.HasFocus());
	editor.SetText("typed");
	screen.Key(K_ENTER);
	EXPECT_FALSE(grid.IsEditing());
	EXPECT_EQ(grid.GetText(1, 1), "typed");
	EXPECT_TRUE(grid.IsModified());
	EXPECT_EQ(log, (std::vector<std::string>{"start 1,1", "update 1,1", "end 1,1"}));

	log.clear();
	grid.ClearModified();
	grid.StartEdit();
	editor.SetText("thrown away");
	screen.Key(K_ESCAPE);
	EXPECT_EQ(grid.GetText(1, 1), "typed");
	EXPECT_FALSE(grid.IsModified());
	EXPECT_EQ(log, (std::vector<std::string>{"start 1,1", "cancel 1,1"}));

	// A move while editing writes the value first, so the leave handlers see it, then goes on
	// editing in the new cell.
	log.clear();
	grid.StartEdit();
	editor.SetText("moved");
	std::string seen;
	grid.WhenBeforeChangeRow = [&] { seen = grid.GetText(grid.GetCursorRow(), 1); };
	screen.Key(K_DOWN);
	EXPECT_EQ(seen, "moved");
	EXPECT_TRUE(grid.IsEditing());
	EXPECT_EQ(editor.GetText(), "b2");
	// End of editing fires even with no edit open.
	grid.CancelEdit();
	log.clear();
	grid.EndEdit();
	EXPECT_EQ(log, (std::vector<std::string>{"end 2,1"}));
	// A column without editor does not edit.
	grid.SetCursor(2, 0);
	EXPECT_FALSE(grid.StartEdit());
}

TEST_F(GridTest, HeaderSortThenUnsortKeepsStoredNumbers)
{
	grid.Sorting();
	grid.Set(0, 0, "pear");
	grid.Set(1, 0, "Apple");
	grid.Set(2, 0, "fig");
	grid.Set(3, 0, "apple");
	grid.SetCursor(0, 0); // on "pear"
	Point header = grid.GetCellRect(0, 0).CenterPoint();
	header.y = grid.GetHeaderHeight() / 2;
	screen.Click(grid, header);
	EXPECT_EQ(Column(0), "Apple,apple,fig,pear");
	EXPECT_EQ(Column(-1), "2,4,3,1");
	EXPECT_EQ(grid.GetCursorRow(), 3); // the cursor stays with its record
	screen.Click(grid, header);
	EXPECT_EQ(Column(0), "pear,fig,apple,Apple");
	grid.UnSort();
	EXPECT_EQ(Column(0), "pear,Apple,fig,apple");
	EXPECT_EQ(Column(-1), "1,2,3,4");
	// Off by default: a click on the header sorts nothing.
	grid.Sorting(false);
	screen.Click(grid, header);
	EXPECT_FALSE(grid.IsSorted());
}

TEST_F(GridTest, HiddenRowsAreSkippedAndKeepPositions)
{
	grid.HideRow(1);
	grid.HideRow(2);
	grid.SetCursor(0, 0);
	screen.Key(K_DOWN);
	EXPECT_EQ(grid.GetCursorRow(), 3);
	EXPECT_EQ(grid.GetCellRect(3, 0).top, grid.GetCellRect(0, 0).bottom);
	EXPECT_TRUE(grid.GetCellRect(1, 0).IsEmpty());
	// A click lands on the row shown there, not on the hidden ones.
	Point p = grid.GetCellRect(3, 0).CenterPoint();
	screen.Click(grid, CellPoint(0, 0));
	screen.Click(grid, p);
	EXPECT_EQ(grid.GetCursorRow(), 3);
	screen.Key(K_UP);
	EXPECT_EQ(grid.GetCursorRow(), 0);
}

// A filter hides rows at either end too: the first and last rows the keys go to are shown ones.
TEST_F(GridTest, HomeAndEndGoToTheFirstAndLastShownRows)
{
	grid.NavigationKeys();
	grid.HideRow(0);
	grid.HideRow(3);
	grid.SetCursor(1, 0);
	for(unsigned key : {unsigned(K_END), unsigned(K_CTRL | K_END)}) {
		grid.SetCursor(1, 0);
		screen.Key(key);
		EXPECT_EQ(grid.GetCursorRow(), 2) << key;
	}
	for(unsigned key : {unsigned(K_HOME), unsigned(K_CTRL | K_HOME)}) {
		grid.SetCursor(2, 0);
		screen.Key(key);
		EXPECT_EQ(grid.GetCursorRow(), 1) << key;
	}
	// With every row hidden the cursor stays where it was.
	grid.HideRow(1);
	grid.HideRow(2);
	screen.Key(K_CTRL | K_END);
	EXPECT_EQ(grid.GetCursorRow(), 1);
}

// While the grid edits, its editor has the keys, whoever gives the grid the focus; when the edit
// ends they come back to the grid.
TEST_F(GridTest, TheEditorHasTheKeysWhileTheGridEdits)
{
	editor.AutoSelect(false);
	EditField other;
	win.Add(other.LeftPos(0, 10).TopPos(0, 10));
	grid.SetCursor(1, 1);
	screen.Key(K_ENTER);
	ASSERT_TRUE(editor.HasFocus());
	// The program gives the grid the focus, as after a command, also once the focus was elsewhere.
	grid.SetFocus();
	EXPECT_TRUE(editor.HasFocus());
	other.SetFocus();
	grid.SetFocus();
	EXPECT_TRUE(editor.HasFocus());
	screen.Type("x");
	// Tab goes on editing in the next column, where there is no editor: the keys are the grid's.
	screen.Key(K_TAB);
	EXPECT_EQ(grid.GetText(1, 1), "b1x");
	EXPECT_TRUE(grid.HasFocus());
	screen.Key(K_SHIFT | K_TAB);
	screen.Key(K_ENTER);
	ASSERT_TRUE(editor.HasFocus());
	screen.Key(K_ENTER);
	EXPECT_FALSE(grid.IsEditing());
	EXPECT_TRUE(grid.HasFocus());
}

// A filter or a delete that takes the cursor's row leaves the cursor on the next row shown, or on
// the one before when none follows, and an edit open there goes to the cell it was typed into.
TEST_F(GridTest, TheCursorStaysOnAShownRowWhenItsRowIsFilteredOrRemoved)
{
	editor.AutoSelect(false);
	grid.SetRowCount(6);
	grid.SetCursor(1, 1);
	screen.Key(K_ENTER);
	screen.Type("!");
	std::vector<char> shown{1, 0, 0, 1, 0, 1};
	grid.FilterRows(shown, Color());
	EXPECT_EQ(grid.GetCursorRow(), 3);
	EXPECT_EQ(grid.GetText(1, 1), "b1!");
	EXPECT_TRUE(editor.HasFocus());
	screen.Key(K_ESCAPE);
	// Rows 1 and 2 are hidden; deleting row 0 leaves the cursor on row 3, now row 2.
	grid.AskRemove(false);
	grid.SetCursor(0, 0);
	ASSERT_TRUE(grid.DoRemove());
	EXPECT_EQ(grid.GetCursorRow(), 2);
	EXPECT_FALSE(grid.IsRowHidden(grid.GetCursorRow()));
	// The last shown row goes: the one before it that is shown takes the cursor.
	grid.SetCursor(4, 0);
	ASSERT_TRUE(grid.DoRemove());
	EXPECT_EQ(grid.GetCursorRow(), 2);
	// Then the only one left: no row is shown, and no cursor stands on a hidden one.
	ASSERT_TRUE(grid.DoRemove());
	EXPECT_FALSE(grid.IsCursor());
}

TEST_F(GridTest, RemoveAsksAndCanBeRefused)
{
	int removed = 0;
	grid.WhenRemovedRow = [&] { removed++; };
	grid.SetCursor(1, 0);
	screen.AnswerPrompt("Delete the selected row", "No");
	EXPECT_FALSE(grid.DoRemove());
	EXPECT_EQ(grid.GetRowCount(), 4);

	// The column control's kind of refusal: row 2 stays, row 3 goes.
	grid.Select(2);
	grid.Select(3);
	grid.WhenBeforeRemoveRow = [](int row) { return row != 2; };
	screen.AnswerPrompt("Delete the selected rows", "Yes");
	EXPECT_TRUE(grid.DoRemove());
	EXPECT_EQ(Column(0), "a0,a1,a2");
	EXPECT_EQ(removed, 1);
	EXPECT_TRUE(screen.AllAnswersUsed());

	grid.Removing(false);
	EXPECT_FALSE(grid.DoRemove());
	grid.Removing();
	grid.AskRemove(false);
	grid.WhenBeforeRemoveRow = nullptr;
	grid.SetCursor(2, 0);
	EXPECT_TRUE(grid.DoRemove());
	EXPECT_EQ(grid.GetCursorRow(), 1);
}

TEST_F(GridTest, RowMovesCountTheHeaderAsZero)
{
	std::vector<std::pair<int, int>> moves;
	bool allow = true;
	grid.WhenMoveRow = [&](int from, int to) { moves.push_back({from, to}); return allow; };
	grid.SetCursor(0, 0);
	EXPECT_TRUE(grid.SwapDown());
	EXPECT_EQ(Column(0), "a1,a0,a2,a3");
	EXPECT_EQ(grid.GetCursorRow(), 1);
	allow = false;
	EXPECT_FALSE(grid.SwapUp());
	EXPECT_EQ(Column(0), "a1,a0,a2,a3");
	EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{1, 2}, {2, 1}}));
	grid.SetCursor(0, 0);
	EXPECT_FALSE(grid.SwapUp()); // nothing above
}

TEST_F(GridTest, RowCommandsAndAppendEvents)
{
	int appended = 0, created = 0, inserted = 0;
	grid.WhenAppendRow = [&] { appended++; };
	grid.WhenCreateRow = [&] { created++; };
	grid.WhenNewRow = [&] { inserted++; };
	grid.SetCursor(1, 2);
	grid.DoInsertBefore();
	EXPECT_EQ(grid.GetCursorRow(), 1);
	EXPECT_EQ(Column(0), "a0,,a1,a2,a3");
	grid.DoInsertAfter();
	EXPECT_EQ(grid.GetCursorRow(), 2);
	grid.DoAppend();
	EXPECT_EQ(grid.GetCursorRow(), 6);
	EXPECT_EQ(grid.GetCursorColumn(), 2);
	grid.Set(8, 0, "far"); // two more rows appear
	EXPECT_EQ(grid.GetRowCount(), 9);
	EXPECT_EQ(appended, 3);
	EXPECT_EQ(created, 3);
	EXPECT_EQ(inserted, 2);
	grid.Inserting(false);
	grid.DoInsertAfter();
	EXPECT_EQ(grid.GetRowCount(), 9);
}

TEST_F(GridTest, RendersCursorHiddenColumnAndRowColours)
{
	grid.HideColumn(1);
	grid.SetRowPaper(2, Color(255, 240, 240));
	grid.EvenColor(GridCtrl::StdEvenColor());
	grid.SetCursor(0, 2);
	Image img = screen.Render(win);
	Point off = grid.GetViewOffsetInWindow();
	auto pixel = [&](Point p) {
		p += off;
		return img[p.y][p.x];
	};
	// Column C sits where B would be: B is hidden.
	EXPECT_EQ(grid.GetCellRect(0, 2).left, grid.GetCellRect(0, 0).right);
	Point row2 = grid.GetCellRect(2, 0).TopLeft() + Point(60, 3);
	RGBA tint = pixel(row2);
	EXPECT_EQ((std::array<int, 3>{tint.r, tint.g, tint.b}), (std::array<int, 3>{255, 240, 240}));
	RGBA even_px = pixel(grid.GetCellRect(1, 0).TopLeft() + Point(60, 3));
	Color e = GridCtrl::StdEvenColor();
	EXPECT_EQ((std::array<int, 3>{even_px.r, even_px.g, even_px.b}), (std::array<int, 3>{e.GetR(), e.GetG(), e.GetB()}));
	RGBA cur = pixel(grid.GetCellRect(0, 2).TopLeft() + Point(60, 3));
	EXPECT_LT(cur.r, 200); // the cursor cell is highlighted
	testing_support::TempFolder dir;
	EXPECT_TRUE(screen.SavePng(win, dir.File("grid.png")));
}

TEST_F(GridTest, DropListAndSpinEditorsCarryTheirValues)
{
	DropList drop;
	drop.Add(0, "no").Add(1, "yes").Add(2, "yes(overwrite)");
	EditIntSpin spin;
	grid.Edit(0, drop);
	grid.Edit(2, spin);
	grid.Set(1, 0, 1);
	grid.Set(2, 0, "2"); // a key read from a file as text
	grid.Set(1, 2, 120);
	struct Case {
		const char* what;
		int row, col;
		std::function<std::string()> shown; // what the editor holds once opened
		dword key;                          // the user's change
		CellValue accepted;
		bool at_once; // a drop list's choice is in the cell as it is made, and a cancel keeps it
	};
	std::vector<Case> cases = {
		{"drop list", 1, 0, [&] { return std::to_string(drop.GetKeyInt()); }, K_UP, CellValue(0), true},
		{"drop list, text key", 2, 0, [&] { return std::to_string(drop.GetKeyInt()); }, K_UP, CellValue(1), true},
		{"spin", 1, 2, [&] { return std::to_string(spin.GetData()); }, K_UP, CellValue(121), false},
	};
	for(const Case& c : cases) {
		CellValue before = grid.Get(c.row, c.col);
		grid.SetCursor(c.row, c.col);
		ASSERT_TRUE(grid.StartEdit()) << c.what;
		EXPECT_EQ(c.shown(), before.ToString()) << c.what;
		screen.Key(c.key);
		const CellValue held = c.at_once ? c.accepted : before;
		EXPECT_EQ(grid.Get(c.row, c.col), held) << c.what << ": while the editor is open";
		grid.CancelEdit();
		EXPECT_EQ(grid.Get(c.row, c.col), held) << c.what << ": after a cancel";
		grid.Set(c.row, c.col, before);
		grid.StartEdit();
		screen.Key(c.key);
		screen.Key(K_ENTER);
		EXPECT_FALSE(grid.IsEditing()) << c.what;
		EXPECT_EQ(grid.Get(c.row, c.col), c.accepted) << c.what << ": " << grid.GetText(c.row, c.col);
	}
	// A value the list lacks shows no entry and survives an accept.
	grid.Set(3, 0, 7);
	grid.SetCursor(3, 0);
	grid.StartEdit();
	EXPECT_FALSE(drop.HasSelection());
	grid.EndEdit();
	EXPECT_EQ(grid.Get(3, 0), CellValue(7));
	// The spin keeps what is not a number instead of losing it, and empties to null.
	grid.SetCursor(1, 2);
	grid.StartEdit();
	spin.SetText("12a");
	grid.EndEdit();
	EXPECT_EQ(grid.Get(1, 2), CellValue("12a"));
	grid.StartEdit();
	spin.SetText("");
	grid.EndEdit();
	EXPECT_TRUE(grid.Get(1, 2).IsNull());
}

TEST_F(GridTest, ButtonShowsInTheEditedRowOnly)
{
	grid.SetColumnWidth(0, 60);
	grid.SetColumnWidth(2, 60);
	int d = grid.AddColumn("D", 60);
	Button button;
	int pressed_row = -1;
	button.WhenAction = [&] { pressed_row = grid.GetCursorRow(); };
	grid.Edit(d, button);
	grid.Set(1, d, "kept");
	EXPECT_FALSE(button.IsShown());

	// Editing another cell of the row shows the button in that row.
	grid.SetCursor(1, 1);
	grid.StartEdit();
	ASSERT_TRUE(button.IsShown());
	EXPECT_EQ(button.GetRect(), grid.GetCellRect(1, d));
	EXPECT_TRUE(editor.HasFocus());
	screen.Key(K_DOWN); // editing goes on in row 2, and the button goes with it
	EXPECT_EQ(button.GetRect(), grid.GetCellRect(2, d));
	screen.Click(button);
	EXPECT_EQ(pressed_row, 2);
	grid.EndEdit();
	EXPECT_FALSE(button.IsShown());

	// A click on the button's cell opens the row; accepting changes nothing there.
	screen.Click(grid, CellPoint(1, d));
	EXPECT_TRUE(grid.IsEditing());
	EXPECT_TRUE(button.IsShown());
	// The keys stay with the grid: Enter accepts instead of pressing the button.
	screen.Key(K_ENTER);
	EXPECT_FALSE(grid.IsEditing());
	EXPECT_EQ(pressed_row, 2);
	EXPECT_EQ(grid.GetText(1, d), "kept");
}

TEST_F(GridTest, DraggedRowMovesByNeighbourSwaps)
{
	std::vector<std::pair<int, int>> moves;
	int refuse_step = -1;
	grid.WhenMoveRow = [&](int from, int to) {
		moves.push_back({from, to});
		return static_cast<int>(moves.size()) != refuse_step;
	};
	bool keep = false;
	bool asked_as_drag = false;
	grid.WhenBeforeRemoveRow = [&](int) { asked_as_drag = grid.IsDragSource(); return !keep; };

	screen.DragAndDrop(grid, CellPoint(0, 0), grid, CellPoint(2, 0));
	EXPECT_EQ(Column(0), "a1,a2,a0,a3");
	EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));
	EXPECT_EQ(grid.GetCursorRow(), 2);
	EXPECT_TRUE(asked_as_drag);
	EXPECT_FALSE(grid.IsDragSource());

	// Upwards, with the second swap refused: the row stops after the first.
	moves.clear();
	refuse_step = 2;
	screen.DragAndDrop(grid, CellPoint(3, 0), grid, CellPoint(0, 0));
	EXPECT_EQ(Column(0), "a1,a2,a3,a0");
	EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{4, 3}, {3, 2}}));

	// The before-remove refusal keeps the row where it is, as does Moving off.
	moves.clear();
	keep = true;
	screen.DragAndDrop(grid, CellPoint(0, 0), grid, CellPoint(3, 0));
	keep = false;
	grid.Moving(false);
	screen.DragAndDrop(grid, CellPoint(0, 0), grid, CellPoint(3, 0));
	EXPECT_EQ(Column(0), "a1,a2,a3,a0");
	EXPECT_TRUE(moves.empty());

	// With a drag handler the drag is the handler's; its own formats dropped on the grid, or a
	// row drag from elsewhere, move nothing.
	grid.Moving();
	int drags = 0;
	bool accepted = true;
	grid.WhenDrag = [&] {
		drags++;
		accepted = grid.DoDragAndDrop({"MyAppData", "text"});
	};
	screen.DragAndDrop(grid, CellPoint(1, 0), grid, CellPoint(3, 0));
	EXPECT_EQ(drags, 1);
	EXPECT_FALSE(accepted);
	EXPECT_FALSE(screen.DropFromOutside(grid, CellPoint(3, 0), {{"tk-grid-row", ""}}));
	EXPECT_EQ(Column(0), "a1,a2,a3,a0");
}

TEST_F(GridTest, ModifiedFlagFollowsTheUsersChangesOnly)
{
	grid.AskRemove(false);
	struct Case {
		const char* what;
		std::function<void()> act;
		bool modified;
	};
	std::vector<Case> cases = {
		{"program Set", [&] { grid.Set(0, 0, "x"); }, false},
		{"Set below the last row", [&] { grid.Set(6, 0, "y"); }, false},
		{"row count", [&] { grid.SetRowCount(5); }, false},
		{"sort and unsort", [&] { grid.Sort(0); grid.UnSort(); }, false},
		{"accept without change", [&] { grid.SetCursor(0, 1); grid.StartEdit(); grid.EndEdit(); }, false},
		{"an empty cell left empty", [&] { grid.SetRowCount(9); grid.SetCursor(8, 1); grid.StartEdit(); grid.EndEdit(); }, false},
		{"a number left as shown", [&] { grid.Set(0, 1, 7); grid.SetCursor(0, 1); grid.StartEdit(); grid.EndEdit(); }, false},
		{"accepted edit", [&] { grid.SetCursor(0, 1); grid.StartEdit(); editor.SetText("new"); grid.EndEdit(); }, true},
		{"append", [&] { grid.DoAppend(); }, true},
		{"insert", [&] { grid.SetCursor(0, 0); grid.DoInsertAfter(); }, true},
		{"remove", [&] { grid.SetCursor(0, 0); grid.DoRemove(); }, true},
		{"swap", [&] { grid.SetCursor(0, 0); grid.SwapDown(); }, true},
		{"drag", [&] { screen.DragAndDrop(grid, CellPoint(0, 0), grid, CellPoint(1, 0)); }, true},
		{"paste into the editor", [&] { grid.MarkUpdated(); }, true},
		{"model insert", [&] { grid.InsertRow(0); }, true},
		{"remove all rows", [&] { grid.ClearRows(); }, true},
	};
	for(const Case& c : cases) {
		grid.ClearModified();
		c.act();
		EXPECT_EQ(grid.IsModified(), c.modified) << c.what;
	}
}

TEST_F(GridTest, RemoveQuestionIsTranslated)
{
	std::string language = GetCurrentLanguage();
	AddTranslation("de-DE", "Delete the selected row?", "Die Zeile l\xc3\xb6schen?");
	SetLanguage("de-DE");
	grid.SetCursor(0, 0);
	screen.AnswerPrompt("Die Zeile", "No");
	bool removed = grid.DoRemove();
	SetLanguage(language);
	EXPECT_FALSE(removed);
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(GridTest, DisabledGridTakesNoInput)
{
	grid.SetCursor(0, 0);
	grid.Disable();
	screen.Key(K_DOWN);
	screen.Click(grid, CellPoint(2, 1));
	EXPECT_EQ(grid.GetCursorRow(), 0);
	EXPECT_EQ(grid.GetCursorColumn(), 0);
	grid.Enable();
	screen.Click(grid, CellPoint(2, 1));
	EXPECT_EQ(grid.GetCursorRow(), 2);
}

TEST_F(GridTest, RemovingTheEditedColumnDropsTheEdit)
{
	grid.SetCursor(1, 1);
	grid.StartEdit();
	editor.SetText("gone with the column");
	grid.RemoveColumn(1);
	EXPECT_FALSE(grid.IsEditing());
	EXPECT_FALSE(editor.IsShown());
	EXPECT_EQ(grid.GetCursorColumn(), 1); // now column C
	EXPECT_EQ(Column(1), "c0,c1,c2,c3");
	EXPECT_FALSE(grid.StartEdit()); // the editor left with its column
	// The cursor on the last column moves to the one before; with no columns it goes.
	grid.RemoveLastColumn();
	EXPECT_EQ(grid.GetCursorColumn(), 0);
	grid.ClearColumns();
	EXPECT_FALSE(grid.IsCursor());
	EXPECT_EQ(grid.GetCursorRow(), -1);
	screen.Key(K_DOWN); // rows without columns give no cursor
	EXPECT_FALSE(grid.IsCursor());
}

TEST_F(GridTest, RowsRemovedByTheProgramTakeTheCursorAlong)
{
	grid.Select(3);
	grid.SetCursor(3, 1);
	grid.StartEdit();
	editor.SetText("no row for this");
	grid.SetRowCount(2);
	EXPECT_FALSE(grid.IsEditing());
	EXPECT_EQ(grid.GetCursorRow(), 1);
	EXPECT_FALSE(grid.IsSelection());
	grid.StartEdit();
	grid.ClearRows();
	grid.EndEdit();
	EXPECT_EQ(grid.GetRowCount(), 0); // the open edit did not bring a row back
	EXPECT_FALSE(grid.IsCursor());
}

namespace {

// Painting sets the scroll bars from the grid's size; an unchanged bar must not ask for another
// paint, or a real window repaints without end.
TEST_F(GridTest, PaintingLeavesNothingToRepaint)
{
	Ctrl probe;
	win.Add(probe.LeftPos(0, 0).TopPos(0, 0));
	grid.RefreshNow();
	grid.RefreshNow();
	int paints = screen.GetPaintCount();
	probe.RefreshNow();
	EXPECT_EQ(screen.GetPaintCount(), paints);
}

} // namespace

// The switches the worksheet takes from its settings: selection of several rows, row moves by
// Ctrl and the arrow keys, and the grid's own context menu.
TEST_F(GridTest, MultiSelectMovingAndPopupSwitches)
{
	for(bool on : {true, false}) {
		grid.MultiSelect(on).Moving(on).Popups(on);
		grid.ClearSelection();
		screen.Click(grid, CellPoint(0, 0));
		grid.Key(K_SHIFT | K_DOWN, 1);
		screen.Click(grid, CellPoint(3, 0), K_CTRL);
		EXPECT_EQ(grid.GetSelectedRows(), on ? (std::vector<int>{0, 1, 3}) : std::vector<int>{}) << on;
		grid.ClearSelection();
		grid.SetCursor(0, 0);
		std::string before = Column(0);
		grid.Key(K_CTRL | K_DOWN, 1);
		EXPECT_EQ(Column(0) != before, on) << on;
		// Off, no menu opens: a menu loop with nothing queued would fail the test.
		bool opened = false;
		if(on)
			screen.QueueModal([&](TopWindow& m) {
				opened = dynamic_cast<PopupMenu*>(&m) != nullptr;
				m.EventKey(K_ESCAPE);
			});
		screen.RightClick(grid, CellPoint(1, 0));
		EXPECT_EQ(opened, on) << on;
		BarCollector bar = BuildBar([this](Bar& b) { grid.StdBar(b); });
		EXPECT_FALSE(bar.IsEmpty()) << on;
	}
	// With a program menu the program places the row items, whatever Popups says.
	bool own = false;
	grid.Popups(false);
	grid.WhenBar = [&](Bar& b) { own = true; b.Add("Only", [] {}); };
	std::vector<std::string> texts;
	screen.QueueModal([&](TopWindow& m) {
		if(auto* menu = dynamic_cast<PopupMenu*>(&m))
			for(const BarItem& i : menu->GetBar().GetItems())
				texts.push_back(i.text);
		m.EventKey(K_ESCAPE);
	});
	screen.RightClick(grid, CellPoint(1, 0));
	EXPECT_TRUE(own);
	EXPECT_EQ(texts, (std::vector<std::string>{"Only"}));
}

// Leaving a cell by a click asks something in a modal box: the box takes the release, so the
// grid never hears it. The next move, with no button held, must not drag the clicked row, and the
// next click moves the cursor again; three times in a row.
TEST_F(GridTest, AModalBoxOpenedByAClickEndsThePress)
{
	TopWindow box;
	box.Title("Surname checked").SetRect(0, 0, 200, 100);
	int asked = 0;
	grid.WhenBeforeChangeRow = [&] {
		screen.OnModal("Surname checked", [&](TopWindow& b) { b.Break(IDOK); });
		box.Run(true);
		box.Close();
		asked++;
	};
	grid.SetCursor(0, 1);
	for(int row = 1; row <= 3; row++) {
		Point at = CellPoint(row, 1) + grid.GetViewOffsetInWindow();
		win.EventMouse(TopWindow::LEFT_DOWN, at, K_MOUSELEFT);
		// The release went to the box; the pointer moves on to the next cell.
		Point next = CellPoint(row < 3 ? row + 1 : 0, 1) + grid.GetViewOffsetInWindow();
		win.EventMouse(TopWindow::MOUSE_MOVE, next, 0);
		EXPECT_EQ(grid.GetCursorRow(), row);
		EXPECT_EQ(asked, row);
	}
	EXPECT_EQ(Column(0), "a0,a1,a2,a3");
	EXPECT_EQ(Column(1), "b0,b1,b2,b3");
	EXPECT_FALSE(grid.IsDragSource());
}

// A dropped row is moved once the drag is over: a box the move opens (the edit it ends runs a
// condition) takes its click like any other.
TEST_F(GridTest, ABoxOpenedByARowDropTakesItsClick)
{
	TopWindow box;
	Button ok;
	box.Title("Surname checked").SetRect(0, 0, 200, 100);
	box.Add(ok.LeftPos(10, 80).TopPos(10, 24));
	ok.WhenAction = [&] { box.Break(IDOK); };
	int answered = 0;
	grid.WhenBeforeRemoveRow = [&](int) {
		EXPECT_TRUE(grid.IsDragSource());
		screen.OnModal("Surname checked", [&](TopWindow&) { screen.Click(ok, Point(5, 5)); });
		if(box.Run(true) == IDOK)
			answered++;
		box.Close();
		return true;
	};
	screen.DragAndDrop(grid, CellPoint(0, 0), grid, CellPoint(2, 0));
	EXPECT_EQ(answered, 1);
	EXPECT_EQ(Column(0), "a1,a2,a0,a3");
	EXPECT_FALSE(grid.IsDragSource());
}

// A command that runs out of memory says what is left of the sheet: nothing changed when it had
// only accepted the edit in progress at the gate, part-way once it had set cells of its own.
TEST_F(GridTest, ACommandShortOfMemoryTellsWhetherItChangedTheSheet)
{
	win.WhenCommand = [this] { grid.EndEdit(); };
	const char* const unchanged = "There is not enough memory to finish this command. Nothing was changed.";
	const char* const part_way = "There is not enough memory to finish this command. It ended part-way: what it had done stays, check it before you save.";
	struct Case {
		const char* what;
		bool edit_open;
		int cells_set;
		const char* told;
	} cases[] = {
		{"nothing done", false, 0, unchanged},
		{"an open edit accepted by the gate", true, 0, unchanged},
		{"cells set by the command", false, 2, part_way},
		{"an open edit accepted, then cells set", true, 1, part_way},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		screen.Reset();
		screen.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
		if(c.edit_open) {
			grid.SetCursor(0, 1); // the column with the editor
			ASSERT_TRUE(grid.StartEdit());
			editor.SetText(std::string("typed ") + c.what);
		}
		screen.AnswerPrompt(c.told, "OK");
		win.RunCommand([&] {
			for(int i = 0; i < c.cells_set; i++)
				grid.Set(3, i, "pasted");
			throw std::bad_alloc();
		});
		EXPECT_TRUE(screen.AllAnswersUsed());
		EXPECT_EQ(screen.GetPrompts().size(), 1u);
		if(c.edit_open) {
			EXPECT_EQ(grid.GetText(0, 1), std::string("typed ") + c.what) << "the accepted edit stays";
		}
		// A command after it that has memory tells nothing.
		win.RunCommand([] {});
		EXPECT_EQ(screen.GetPrompts().size(), 1u);
	}
}
