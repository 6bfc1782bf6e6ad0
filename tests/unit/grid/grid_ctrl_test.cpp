#include "toolkit/grid/grid_ctrl.h"

#include "toolkit/backend/headless/headless.h"
#include "toolkit/gui/edit_field.h"

#include <gtest/gtest.h>

#include <array>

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
