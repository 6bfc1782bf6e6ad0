#pragma once
// The grid control: the GridModel shown with one fixed header row, the fixed columns at the left
// (row indicator, row numbers) and the data columns, with a cursor cell, row selection, a cell
// editor per column and two scroll bars that never hide. Only the rows in view are painted.
//
// Events, in the order a cursor move fires them (also for moves the program makes):
//   the edit in progress is written to its cell (WhenUpdateCell when the value changed),
//   WhenBeforeChangeRow (the row differs) then WhenBeforeChangeCol (the column differs), both
//   only with a valid cursor and while GetCursor* still give the old cell; then the cursor moves
//   and WhenCursor, WhenChangeRow (new row), WhenChangeCol (new column) follow. A move made while
//   editing reopens the editor in the new cell (WhenStartEdit) when that column has one.
// EndEdit writes the value and fires WhenEndEdit, also when nothing was being edited; CancelEdit
// closes the editor without writing and fires WhenCancelEdit.
//
// Editors come in two kinds: a cell editor (a text field, a drop list, a spin) covers the cursor
// cell while it is edited; a row control (a button) edits nothing and is shown in its column of
// the row being edited, whichever cell of that row is open.
//
// Rows are dragged with the mouse: with a WhenDrag handler the drag is the handler's (it starts
// its own DoDragAndDrop); without one, and with Moving on, a row dropped on another row of the
// same grid moves there. The dragged row is first offered to WhenBeforeRemoveRow (IsDragSource
// is true meanwhile), then every step is one swap of neighbours offered to WhenMoveRow, so a
// handler that mirrors swaps elsewhere stays in step; a refused step ends the move there.
//
// Modified flag: set by the user's edits, by the row commands and by the model's row inserts,
// removes and moves, and by MarkUpdated; not by Set, SetRowCount, a sort or UnSort.
//
// Focus: while the grid edits, the keyboard focus is in its editor (the focus given to the grid
// goes on to it); when the edit ends the focus returns to the grid.
//
// Hidden rows (a filtered view): the cursor never stands on one, where typed keys would go nowhere.
// A move onto one goes to the next shown row, else to the last shown one before it; so does the
// cursor when FilterRows hides its row (a move, with its events) and when its row is removed (in
// place, without events).
//
// Keys the grid keeps: Up, Down, Left and Right (Left/Right not while editing: the caret's),
// Shift+Up/Down (extend the selection, with MultiSelect), Ctrl+Up/Down (move the row, with Moving),
// Tab and Shift+Tab (to the next or previous column; where there is none, accepting the edit),
// Enter (start editing; while editing: accept), Escape while editing (cancel),
// and a typed character, which starts editing with it. Home, End, PageUp, PageDown and their
// Ctrl forms pass on to the window, which calls GoBegin/GoEnd/PageUp/PageDown, unless
// NavigationKeys() is on. Everything else passes on.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "toolkit/gui/bar.h"
#include "toolkit/gui/ctrl.h"
#include "toolkit/gui/scroll_bar.h"
#include "toolkit/grid/grid_model.h"

namespace tk {

class Button;
class DropList;
class EditField;
class EditInt;

class GridCtrl : public Ctrl, public GridModel {
public:
	GridCtrl();
	~GridCtrl() override;

	// Editors. The control is placed over the cell while it is edited; put loads the value,
	// take reads it back.
	void Edit(int col, Ctrl& editor, std::function<void(const CellValue&)> put, std::function<CellValue()> take);
	void Edit(int col, EditField& editor); // text editing
	void Edit(int col, EditInt& editor);   // integers (also EditIntSpin); typed non-numbers stay text
	void Edit(int col, DropList& editor);  // the cell holds the entry's key
	// A button shown in the row being edited; the cell keeps its value.
	void Edit(int col, Button& button);
	void NoEdit(int col);

	// Look.
	GridCtrl& HorzGrid(bool b = true) { horz_grid = b; Refresh(); return *this; }
	GridCtrl& VertGrid(bool b = true) { vert_grid = b; Refresh(); return *this; }
	// A null colour gives the standard grid-line colour.
	GridCtrl& GridColor(Color c) { grid_color = c; Refresh(); return *this; }
	GridCtrl& SetFont(const Font& f) { font = f; Refresh(); return *this; }
	const Font& GetFont() const { return font; }
	GridCtrl& Ink(Color c) { ink = c; Refresh(); return *this; }
	GridCtrl& Paper(Color c) { paper = c; Refresh(); return *this; }   // cell background
	GridCtrl& EvenColor(Color c) { even = c; Refresh(); return *this; } // null: none
	GridCtrl& HighlightRow(bool b = true) { highlight_row = b; Refresh(); return *this; }
	GridCtrl& HeaderHeight(int h) { header_height = h; Layout(); return *this; }
	int GetHeaderHeight() const { return header_height; }
	// The width that shows the whole caption of `col` in the header.
	int GetHeaderFitWidth(int col) const;
	// The even-row colour of a standard worksheet: highlight blended into paper, 220/256 paper.
	static Color StdEvenColor();
	static Color StdGridColor() { return Color(196, 196, 196); }

	// Switches.
	GridCtrl& Inserting(bool b = true) { inserting = b; return *this; }
	GridCtrl& Appending(bool b = true) { appending = b; return *this; }
	GridCtrl& Removing(bool b = true) { removing = b; return *this; }
	GridCtrl& Editing(bool b = true) { editing_allowed = b; return *this; }
	GridCtrl& Duplicating(bool b = true) { duplicating = b; return *this; }
	GridCtrl& Moving(bool b = true) { moving = b; return *this; }
	// Shift and Ctrl with a click or an arrow key select several rows.
	GridCtrl& MultiSelect(bool b = true) { multiselect = b; return *this; }
	// The grid's own row commands in its context menu.
	GridCtrl& Popups(bool b = true) { popups = b; return *this; }
	GridCtrl& Sorting(bool b = true) { sorting = b; return *this; }
	GridCtrl& MultiSorting(bool b = true) { multisorting = b; return *this; }
	GridCtrl& OneClickEdit(bool b = true) { one_click_edit = b; return *this; }
	GridCtrl& AskRemove(bool b = true) { ask_remove = b; return *this; }
	GridCtrl& NavigationKeys(bool b = true) { navigation_keys = b; return *this; }
	bool IsInserting() const { return inserting; }
	bool IsAppending() const { return appending; }
	bool IsRemoving() const { return removing; }
	bool IsEditingAllowed() const { return editing_allowed; }
	bool IsSorting() const { return sorting; }
	bool IsMultiSelect() const { return multiselect; }

	// Cursor (display row, data column; -1 when none).
	int GetCursorRow() const { return cursor_row; }
	int GetCursorColumn() const { return cursor_col; }
	bool IsCursor() const { return cursor_row >= 0 && cursor_col >= 0; }
	// The row is the cursor row or selected.
	bool IsCurrentRow(int row) const { return row >= 0 && (row == cursor_row || IsSelected(row)); }
	// Moves the cursor, firing the events above; out-of-range values are clamped (-1 clears).
	void SetCursor(int row, int col);
	void SetCursorRow(int row) { SetCursor(row, cursor_col < 0 ? FirstShownColumn() : cursor_col); }
	void PageUp();
	void PageDown();
	void GoBegin(); // first shown row, same column
	void GoEnd();   // last shown row, same column
	void ColumnLeft();  // previous shown column, scrolling
	void ColumnRight(); // next shown column, scrolling
	// The first row from `row` on, going by `step`, that is not hidden; -1 when there is none.
	int ShownRowFrom(int row, int step) const;
	void ScrollIntoView(int row, int col);
	void ScrollToMiddle(int row, int col);
	int GetScrollY() const { return vsb.GetPos(); }
	int GetScrollX() const { return hsb.GetPos(); }

	// Selection of whole rows (display positions).
	void Select(int row, bool select = true);
	void SelectRange(int from, int to);
	bool IsSelected(int row) const { return selection.count(row) > 0; }
	bool IsSelection() const { return !selection.empty(); }
	std::vector<int> GetSelectedRows() const { return {selection.begin(), selection.end()}; }
	void ClearSelection();

	// Editing.
	bool StartEdit();
	bool EndEdit();   // accepts
	void CancelEdit();
	bool IsEditing() const { return editing; }
	// Marks the grid changed by the user where the change bypassed the editor's accept (a paste
	// into the open editor): sets the modified flag and fires WhenUpdateCell.
	void MarkUpdated();
	// True while a row drag of this grid runs.
	bool IsDragSource() const { return drag_source; }

	// The grid's own row commands (honouring the switches; the cursor goes to the new row).
	void DoAppend();
	void DoInsertBefore();
	void DoInsertAfter();
	void DoDuplicate();
	// Removes the selected rows, or the cursor row, after the grid's question when AskRemove is
	// on; every row is first offered to WhenBeforeRemoveRow. False when nothing was removed.
	bool DoRemove();
	// Moves a row one up or down; WhenMoveRow may refuse.
	bool SwapUp();
	bool SwapDown();
	// The row items of the context menu. The grid shows them on its own only with Popups on; a
	// program menu (WhenBar) places them where it wants, whatever that switch says.
	void StdBar(Bar& bar);

	// Repaint control. While suspended the grid asks for no repaint and scrolls to a moved cursor
	// only once updates resume.
	void SuspendUpdates() { suspend++; }
	void ResumeUpdates();
	bool IsSuspended() const { return suspend > 0; }
	void RefreshRow(int row);
	void RefreshColumn(int col);
	void RepaintNow() { RefreshNow(); }

	// Geometry (view coordinates).
	Rect GetCellRect(int row, int col) const; // empty when not shown
	int RowFromY(int y) const;                // -1 outside the rows, -2 on the header
	int ColumnFromX(int x) const;             // data index, fixed negative, -1000 outside
	Rect GetDataArea() const;                 // where the scrolled cells are shown

	std::function<void()> WhenStartEdit;
	std::function<void()> WhenEndEdit;
	std::function<void()> WhenCancelEdit;
	std::function<void()> WhenBeforeChangeRow;
	std::function<void()> WhenBeforeChangeCol;
	std::function<void()> WhenCursor;
	std::function<void()> WhenChangeRow;
	std::function<void()> WhenChangeCol;
	std::function<void()> WhenUpdateCell;
	std::function<void()> WhenLeftClick;
	std::function<void()> WhenLeftDouble;
	BarBuilder WhenBar; // the whole context menu; it calls StdBar where the row items belong
	std::function<void()> WhenCreateRow;  // a row command made a row (the cursor stands in it)
	std::function<void()> WhenNewRow;     // a row was inserted before or after the cursor row
	std::function<void()> WhenAppendRow;  // once per row added at the end, also by Set below the last
	std::function<bool(int row)> WhenBeforeRemoveRow; // false keeps the row
	std::function<void()> WhenRemovedRow;
	// from, to counted with the header row as 0; false refuses the move.
	std::function<bool(int from, int to)> WhenMoveRow;
	std::function<void()> WhenDrag; // a drag started on a row

	// Ctrl.
	void Paint(Draw& w) override;
	void Layout() override;
	bool Key(dword key, int count) override;
	void LeftDown(Point p, dword flags) override;
	void LeftDouble(Point p, dword flags) override;
	void LeftDrag(Point p, dword flags) override;
	void DragAndDrop(Point p, PasteClip& clip) override;
	void RightDown(Point p, dword flags) override;
	void MouseWheel(Point p, int zdelta, dword flags) override;
	void GotFocus() override;

protected:
	void RowsAppended(int first, int count) override;
	void RowsFiltered() override;
	void Changed() override;
	void RemovingColumn(int col) override;
	void ColumnRemoved(int col) override;

private:
	ScrollBar vsb, hsb;
	Font font;
	Color ink = SColorText();
	Color paper = SColorPaper();
	Color even;
	Color grid_color = StdGridColor();
	bool horz_grid = true, vert_grid = true, highlight_row = true;
	int header_height = 24;
	bool inserting = true, appending = true, removing = true, editing_allowed = true;
	bool duplicating = true, moving = true, sorting = false, multisorting = false;
	bool one_click_edit = false, ask_remove = true, navigation_keys = false;
	bool multiselect = true, popups = true;
	int cursor_row = -1, cursor_col = -1;
	std::set<int> selection;
	bool editing = false;
	int suspend = 0;
	bool scroll_due = false; // the cursor moved while suspended
	bool drag_source = false;
	int drag_row = -1;
	int drop_row = -1; // where the dragged row was dropped, moved there once the drag has ended
	bool in_layout = false;

	int FixedWidth() const;
	int DataWidth() const;
	int FirstShownColumn() const;
	int NextShownColumn(int col, int dir) const;
	int ColumnX(int col) const; // left edge in view coordinates (scroll applied to data columns)
	void UpdateScrollBars();
	void Scrolled();
	void OpenEditor();
	void CloseEditor();
	bool WriteEditValue();
	void PlaceEditor();
	void PlaceRowControls(bool show);
	bool DragMove(int from, int to);
	void MoveRows(int delta);
	// Where a cursor put on `row` stands: the row itself when shown, else the next shown row, else
	// the last shown one before it (-1 when no row is shown).
	int ShownRowNear(int row) const;
	// The editor of the open cell, the one that takes the keys (none for a row control).
	Ctrl* OpenCellEditor() const;
	bool MoveRowBy(int delta);
	void AfterRowCommand(int row);
	void PaintHeader(Draw& w, int fx, int dx);
	void PaintRow(Draw& w, int row, int y, int h);
	void PaintCell(Draw& w, const Rect& r, int row, int col, Color bg);
	void Menu(Point p);
};

} // namespace tk
