#include "toolkit/grid/grid_ctrl.h"

#include "toolkit/core/translate.h"
#include "toolkit/core/utf8.h"
#include "toolkit/gui/button.h"
#include "toolkit/gui/clip.h"
#include "toolkit/gui/drop_list.h"
#include "toolkit/gui/edit_field.h"
#include "toolkit/gui/edit_int.h"
#include "toolkit/gui/memory_guard.h"
#include "toolkit/gui/popup_menu.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/top_window.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace tk {

GridCtrl::GridCtrl()
{
	WantFocus();
	vsb.Vert().NeverHide();
	hsb.Horz().NeverHide();
	vsb.WhenScroll = [this] { Scrolled(); };
	hsb.WhenScroll = [this] { Scrolled(); };
	AddFrame(vsb);
	AddFrame(hsb);
	vsb.SetLine(GetDefaultRowHeight());
	hsb.SetLine(16);
}

// Editors detach themselves when either side goes first; the scroll bars are members, so they
// leave the frame list before they are destroyed.
GridCtrl::~GridCtrl()
{
	ClearFrames();
}

Color GridCtrl::StdEvenColor()
{
	return Blend(SColorHighlight(), SColorPaper(), 220);
}

// Editors.

void GridCtrl::Edit(int col, Ctrl& editor, std::function<void(const CellValue&)> put, std::function<CellValue()> take)
{
	if(!IsColumn(col) || col < 0)
		return;
	GridColumn& c = Column(col);
	if(c.editor && c.editor != &editor)
		c.editor->Remove();
	c.editor = &editor;
	c.row_control = false;
	c.put = std::move(put);
	c.take = std::move(take);
	editor.Hide();
	Add(editor);
	// A choice in a drop list is made once it is chosen: the cell holds it at once, whatever the
	// user does next (another tab, another window) with the editor still open.
	if(auto* drop = dynamic_cast<DropList*>(&editor))
		drop->WhenUserChoice = [this, drop] {
			if(editing && IsCursor() && Column(cursor_col).editor == drop)
				WriteEditValue();
		};
}

void GridCtrl::Edit(int col, EditField& editor)
{
	// A cell holding bytes that are not UTF-8 shows each as U+FFFD; left as shown, it keeps its
	// bytes rather than taking the replacement characters.
	auto loaded = std::make_shared<CellValue>();
	// The text goes between cell and editor without further copies: a cell may hold a whole
	// transcript of millions of characters.
	Edit(col, editor, [&editor, loaded](const CellValue& v) {
		*loaded = v;
		if(v.IsText())
			editor.SetText(v.GetText());
		else
			editor.SetText(v.ToString());
	}, [&editor, loaded] {
		std::string text = editor.GetText();
		// Left as it was shown (an empty cell that was never set among them), the cell keeps its value.
		if(loaded->IsText() ? text == loaded->GetText() : text == loaded->ToString())
			return *loaded;
		if(loaded->IsText() && !CheckUtf8(loaded->GetText()) && text == ToUtf8(ToUtf32(loaded->GetText())))
			return *loaded;
		return CellValue(text);
	});
}

void GridCtrl::Edit(int col, EditInt& editor)
{
	Edit(col, editor, [&editor](const CellValue& v) {
		if(v.IsInt())
			editor.SetData(static_cast<int>(v.ToInt()));
		else
			editor.SetText(v.ToString());
	}, [&editor] {
		std::string text = editor.GetText();
		int n = editor.GetData();
		if(n != INT_NULL)
			return CellValue(n);
		// Empty gives null; what is not a number is kept as typed rather than lost.
		return text.find_first_not_of(" \t") == std::string::npos ? CellValue() : CellValue(text);
	});
}

void GridCtrl::Edit(int col, DropList& editor)
{
	// A value the list does not hold shows no entry and comes back unchanged unless the user
	// picks one.
	auto loaded = std::make_shared<CellValue>();
	Edit(col, editor, [&editor, loaded](const CellValue& v) {
		*loaded = v;
		editor.SetIndex(-1);
		if(v.IsInt())
			editor.SetKey(static_cast<int>(v.ToInt()));
		else if(!v.IsNull() && !editor.SetKey(v.ToString())) {
			// A text key that reads as a number matches an integer key.
			int64_t n;
			if(ScanInt(v.GetText(), n) && n >= INT_MIN && n <= INT_MAX)
				editor.SetKey(static_cast<int>(n));
		}
	}, [&editor, loaded]() -> CellValue {
		if(editor.GetIndex() < 0)
			return *loaded;
		const DropList::KeyValue& key = editor.GetKeyAt(editor.GetIndex());
		if(const int* i = std::get_if<int>(&key))
			return CellValue(*i);
		return CellValue(std::get<std::string>(key));
	});
}

void GridCtrl::Edit(int col, Button& button)
{
	Edit(col, button, nullptr, nullptr);
	if(IsColumn(col) && col >= 0)
		Column(col).row_control = true;
}

void GridCtrl::NoEdit(int col)
{
	if(!IsColumn(col) || col < 0)
		return;
	if(editing && col == cursor_col)
		CancelEdit();
	GridColumn& c = Column(col);
	if(c.editor)
		c.editor->Remove();
	c.editor = nullptr;
	c.row_control = false;
	c.put = nullptr;
	c.take = nullptr;
}

// The column's editor is detached, and an edit open in its row is dropped: the value has
// nowhere to go and the cursor must not point past the last column.
void GridCtrl::RemovingColumn(int col)
{
	if(editing && (col == cursor_col || Column(col).row_control))
		CancelEdit();
	NoEdit(col);
}

void GridCtrl::ColumnRemoved(int col)
{
	if(cursor_col > col || cursor_col >= GetColumnCount())
		cursor_col--;
	if(cursor_col >= 0 && !IsColumnShown(cursor_col))
		cursor_col = NextShownColumn(cursor_col, 1) >= 0 ? NextShownColumn(cursor_col, 1) : NextShownColumn(cursor_col, -1);
	if(cursor_col < 0)
		cursor_row = cursor_col = -1;
	PlaceEditor();
	Refresh();
}

// Geometry.

int GridCtrl::FixedWidth() const
{
	int w = 0;
	for(int c = -GetFixedColumnCount(); c < 0; c++)
		if(IsColumnShown(c))
			w += GetColumnWidth(c);
	return w;
}

int GridCtrl::DataWidth() const
{
	int w = 0;
	for(int c = 0; c < GetColumnCount(); c++)
		if(IsColumnShown(c))
			w += GetColumnWidth(c);
	return w;
}

int GridCtrl::ColumnX(int col) const
{
	int x = 0;
	if(col < 0) {
		for(int c = -GetFixedColumnCount(); c < col; c++)
			if(IsColumnShown(c))
				x += GetColumnWidth(c);
		return x;
	}
	x = FixedWidth() - hsb.GetPos();
	for(int c = 0; c < col; c++)
		if(IsColumnShown(c))
			x += GetColumnWidth(c);
	return x;
}

Rect GridCtrl::GetDataArea() const
{
	Size sz = GetView().GetSize();
	return Rect(FixedWidth(), header_height, std::max(FixedWidth(), sz.cx), std::max(header_height, sz.cy));
}

Rect GridCtrl::GetCellRect(int row, int col) const
{
	if(!IsRow(row) || !IsColumn(col) || !IsColumnShown(col) || IsRowHidden(row))
		return Rect();
	int y = header_height + GetRowTop(row) - vsb.GetPos();
	int x = ColumnX(col);
	return RectC(x, y, GetColumnWidth(col), GetRowHeight(row));
}

int GridCtrl::RowFromY(int y) const
{
	if(y < header_height)
		return -2;
	return RowAtY(y - header_height + vsb.GetPos());
}

int GridCtrl::ColumnFromX(int x) const
{
	int fw = FixedWidth();
	if(x < fw) {
		for(int c = -GetFixedColumnCount(); c < 0; c++)
			if(IsColumnShown(c)) {
				int left = ColumnX(c);
				if(x >= left && x < left + GetColumnWidth(c))
					return c;
			}
		return -1000;
	}
	int left = fw - hsb.GetPos();
	for(int c = 0; c < GetColumnCount(); c++)
		if(IsColumnShown(c)) {
			int w = GetColumnWidth(c);
			if(x >= left && x < left + w)
				return c;
			left += w;
		}
	return -1000;
}

int GridCtrl::FirstShownColumn() const
{
	return NextShownColumn(-1, 1);
}

int GridCtrl::NextShownColumn(int col, int dir) const
{
	for(int c = col + dir; c >= 0 && c < GetColumnCount(); c += dir)
		if(IsColumnShown(c))
			return c;
	return -1;
}

// Scrolling and repaint.

void GridCtrl::UpdateScrollBars()
{
	Size sz = GetView().GetSize();
	int rows_h = GetRowsHeight();
	vsb.Set(vsb.GetPos(), std::max(0, sz.cy - header_height), rows_h);
	hsb.Set(hsb.GetPos(), std::max(0, sz.cx - FixedWidth()), DataWidth());
	vsb.SetLine(std::max(1, GetDefaultRowHeight()));
}

void GridCtrl::Layout()
{
	UpdateScrollBars();
	PlaceEditor();
}

void GridCtrl::Scrolled()
{
	PlaceEditor();
	if(!suspend)
		Refresh();
}

void GridCtrl::Changed()
{
	NoteContentChange();
	// Cheap on purpose: a fill sets millions of cells. Scroll bars follow at the next paint.
	// Rows the program removed may have taken the cursor or an open edit with them; writing
	// that edit back would make the row again.
	int n = GetRowCount();
	if(cursor_row >= n) {
		CloseEditor();
		cursor_row = n - 1;
		if(cursor_row < 0)
			cursor_row = cursor_col = -1;
	}
	if(!selection.empty())
		selection.erase(selection.lower_bound(n), selection.end());
	if(!suspend)
		Refresh();
}

void GridCtrl::ResumeUpdates()
{
	if(suspend > 0 && --suspend == 0) {
		UpdateScrollBars();
		if(scroll_due && IsCursor())
			ScrollIntoView(cursor_row, cursor_col);
		scroll_due = false;
		Refresh();
	}
}

void GridCtrl::RefreshRow(int row)
{
	if(suspend)
		return;
	Rect r = GetCellRect(row, FirstShownColumn());
	if(r.IsEmpty())
		return;
	Refresh(Rect(0, r.top, GetView().Width(), r.bottom));
}

void GridCtrl::RefreshColumn(int col)
{
	if(suspend || !IsColumn(col))
		return;
	int x = ColumnX(col);
	Refresh(Rect(x, 0, x + GetColumnWidth(col), GetView().Height()));
}

void GridCtrl::ScrollIntoView(int row, int col)
{
	UpdateScrollBars();
	if(IsRow(row))
		vsb.ScrollInto(GetRowTop(row), GetVisibleRowHeight(row));
	if(IsColumn(col) && col >= 0 && IsColumnShown(col))
		hsb.ScrollInto(ColumnX(col) + hsb.GetPos() - FixedWidth(), GetColumnWidth(col));
	Scrolled();
}

void GridCtrl::ScrollToMiddle(int row, int col)
{
	UpdateScrollBars();
	if(IsRow(row))
		vsb.SetPos(GetRowTop(row) + GetVisibleRowHeight(row) / 2 - vsb.GetPage() / 2);
	if(IsColumn(col) && col >= 0 && IsColumnShown(col))
		hsb.SetPos(ColumnX(col) + hsb.GetPos() - FixedWidth() + GetColumnWidth(col) / 2 - hsb.GetPage() / 2);
	Scrolled();
}

// Cursor.

void GridCtrl::SetCursor(int row, int col)
{
	row = IsRow(row) ? row : (row < 0 || GetRowCount() == 0 ? -1 : GetRowCount() - 1);
	col = col >= 0 && col < GetColumnCount() ? col : (col < 0 || GetColumnCount() == 0 ? -1 : GetColumnCount() - 1);
	// The cursor never stands on a hidden row (a filtered view), where typed keys would go nowhere.
	if(IsRow(row) && IsRowHidden(row))
		if(const int shown = ShownRowNear(row); shown >= 0)
			row = shown;
	if(row < 0 || col < 0)
		row = col = -1;
	if(row == cursor_row && col == cursor_col)
		return;
	bool was_editing = editing;
	if(editing) {
		WriteEditValue();
		CloseEditor();
	}
	if(IsCursor()) {
		if(row != cursor_row && WhenBeforeChangeRow)
			WhenBeforeChangeRow();
		if(col != cursor_col && WhenBeforeChangeCol)
			WhenBeforeChangeCol();
	}
	bool row_changed = row != cursor_row;
	bool col_changed = col != cursor_col;
	int old_row = cursor_row;
	cursor_row = row;
	cursor_col = col;
	RefreshRow(old_row);
	RefreshRow(row);
	// Suspended, the grid scrolls to the cursor once, when updates resume: a job that moves the
	// cursor through many rows does not scroll at each.
	if(row >= 0 && suspend)
		scroll_due = true;
	else if(row >= 0)
		ScrollIntoView(row, col);
	if(was_editing && IsCursor())
		OpenEditor();
	if(WhenCursor)
		WhenCursor();
	if(row_changed && WhenChangeRow)
		WhenChangeRow();
	if(col_changed && WhenChangeCol)
		WhenChangeCol();
	if(editing && WhenStartEdit)
		WhenStartEdit();
}

void GridCtrl::MoveRows(int delta)
{
	if(GetRowCount() == 0)
		return;
	int row = cursor_row < 0 ? 0 : cursor_row;
	const int step = delta > 0 ? 1 : -1;
	for(int n = std::abs(delta); n > 0; n--) {
		const int next = ShownRowFrom(row + step, step);
		if(next < 0)
			break;
		row = next;
	}
	SetCursor(row, cursor_col < 0 ? FirstShownColumn() : cursor_col);
}

int GridCtrl::ShownRowFrom(int row, int step) const
{
	while(IsRow(row) && IsRowHidden(row))
		row += step;
	return IsRow(row) ? row : -1;
}

int GridCtrl::ShownRowNear(int row) const
{
	const int after = ShownRowFrom(row, 1);
	return after >= 0 ? after : ShownRowFrom(std::min(row, GetRowCount()) - 1, -1);
}

// A filter that hides the cursor's row moves the cursor to a shown one, the edit open there
// written to its cell first.
void GridCtrl::RowsFiltered()
{
	if(IsRow(cursor_row) && IsRowHidden(cursor_row))
		if(const int shown = ShownRowNear(cursor_row); shown >= 0)
			SetCursor(shown, cursor_col);
}

void GridCtrl::PageUp()
{
	int page = std::max(1, vsb.GetPage() / std::max(1, GetDefaultRowHeight()));
	MoveRows(-page);
}

void GridCtrl::PageDown()
{
	int page = std::max(1, vsb.GetPage() / std::max(1, GetDefaultRowHeight()));
	MoveRows(page);
}

void GridCtrl::GoBegin()
{
	if(const int row = ShownRowFrom(0, 1); row >= 0)
		SetCursor(row, cursor_col < 0 ? FirstShownColumn() : cursor_col);
}

void GridCtrl::GoEnd()
{
	if(const int row = ShownRowFrom(GetRowCount() - 1, -1); row >= 0)
		SetCursor(row, cursor_col < 0 ? FirstShownColumn() : cursor_col);
}

void GridCtrl::ColumnLeft()
{
	int c = NextShownColumn(cursor_col, -1);
	if(c >= 0)
		SetCursor(cursor_row < 0 ? 0 : cursor_row, c);
}

void GridCtrl::ColumnRight()
{
	int c = NextShownColumn(cursor_col, 1);
	if(c >= 0)
		SetCursor(cursor_row < 0 ? 0 : cursor_row, c);
}

// Selection.

void GridCtrl::Select(int row, bool select)
{
	if(!IsRow(row))
		return;
	if(select)
		selection.insert(row);
	else
		selection.erase(row);
	RefreshRow(row);
}

void GridCtrl::SelectRange(int from, int to)
{
	if(from > to)
		std::swap(from, to);
	for(int r = std::max(0, from); r <= to && r < GetRowCount(); r++)
		selection.insert(r);
	Refresh();
}

void GridCtrl::ClearSelection()
{
	if(!selection.empty()) {
		selection.clear();
		Refresh();
	}
}

// Editing.

Ctrl* GridCtrl::OpenCellEditor() const
{
	if(!editing || !IsColumn(cursor_col) || cursor_col < 0 || Column(cursor_col).row_control)
		return nullptr;
	return Column(cursor_col).editor;
}

void GridCtrl::PlaceEditor()
{
	if(!editing || !IsColumn(cursor_col) || cursor_col < 0)
		return;
	PlaceRowControls(true);
	Ctrl* e = OpenCellEditor();
	if(!e)
		return;
	Rect r = GetCellRect(cursor_row, cursor_col);
	e->SetRect(r);
	e->Show(!r.IsEmpty());
}

void GridCtrl::PlaceRowControls(bool show)
{
	for(int c = 0; c < GetColumnCount(); c++) {
		GridColumn& col = Column(c);
		if(!col.row_control || !col.editor)
			continue;
		Rect r = show ? GetCellRect(cursor_row, c) : Rect();
		if(!r.IsEmpty())
			col.editor->SetRect(r);
		col.editor->Show(!r.IsEmpty());
	}
}

void GridCtrl::OpenEditor()
{
	if(!editing_allowed || !IsCursor())
		return;
	GridColumn& c = Column(cursor_col);
	if(!c.editor || IsRowHidden(cursor_row) || !IsColumnShown(cursor_col))
		return;
	if(c.put)
		c.put(Get(cursor_row, cursor_col));
	editing = true;
	PlaceEditor();
	// A row control only shows; the keys stay with the grid.
	if(!c.row_control)
		c.editor->SetFocus();
}

void GridCtrl::CloseEditor()
{
	if(!editing)
		return;
	editing = false;
	bool had_focus = false;
	for(int c = 0; c < GetColumnCount(); c++) {
		Ctrl* e = Column(c).editor;
		if(e && (c == cursor_col || Column(c).row_control)) {
			had_focus = had_focus || e->HasFocusDeep();
			e->Hide();
		}
	}
	if(had_focus)
		SetFocus();
}

bool GridCtrl::WriteEditValue()
{
	if(!editing || !IsCursor())
		return false;
	const GridColumn& c = Column(cursor_col);
	if(!c.take)
		return false;
	CellValue v = c.take();
	if(v == Get(cursor_row, cursor_col))
		return false;
	Set(cursor_row, cursor_col, std::move(v));
	SetModified();
	RefreshRow(cursor_row);
	if(WhenUpdateCell)
		WhenUpdateCell();
	return true;
}

void GridCtrl::MarkUpdated()
{
	SetModified();
	RefreshRow(cursor_row);
	if(WhenUpdateCell)
		WhenUpdateCell();
}

bool GridCtrl::StartEdit()
{
	if(editing)
		return true;
	OpenEditor();
	if(editing && WhenStartEdit)
		WhenStartEdit();
	return editing;
}

bool GridCtrl::EndEdit()
{
	if(editing) {
		WriteEditValue();
		CloseEditor();
	}
	if(WhenEndEdit)
		WhenEndEdit();
	return true;
}

void GridCtrl::CancelEdit()
{
	if(!editing)
		return;
	CloseEditor();
	if(WhenCancelEdit)
		WhenCancelEdit();
}

// Row commands.

void GridCtrl::AfterRowCommand(int row)
{
	ClearSelection();
	SetCursor(row, cursor_col < 0 ? FirstShownColumn() : cursor_col);
	if(WhenCreateRow)
		WhenCreateRow();
}

void GridCtrl::RowsAppended(int, int count)
{
	NoteContentChange();
	for(int i = 0; i < count; i++)
		if(WhenAppendRow)
			WhenAppendRow();
}

void GridCtrl::DoAppend()
{
	if(!appending)
		return;
	EndEdit();
	int row = AppendRow();
	RowsAppended(row, 1);
	AfterRowCommand(row);
}

void GridCtrl::DoInsertBefore()
{
	if(!inserting || cursor_row < 0)
		return;
	EndEdit();
	// The cursor row moves down; the cursor stays with the position, where the new row is.
	int row = InsertRow(cursor_row);
	cursor_row++;
	AfterRowCommand(row);
	if(WhenNewRow)
		WhenNewRow();
}

void GridCtrl::DoInsertAfter()
{
	if(!inserting || cursor_row < 0)
		return;
	EndEdit();
	int row = InsertRow(cursor_row + 1);
	AfterRowCommand(row);
	if(WhenNewRow)
		WhenNewRow();
}

void GridCtrl::DoDuplicate()
{
	if(!duplicating || cursor_row < 0)
		return;
	EndEdit();
	int from = cursor_row;
	int row = InsertRow(from + 1);
	for(int c = -GetFixedColumnCount(); c < GetColumnCount(); c++)
		Set(row, c, Get(from, c));
	SetRowHeight(row, GetRowHeight(from));
	SetRowPaper(row, GetRowPaper(from));
	AfterRowCommand(row);
	if(WhenNewRow)
		WhenNewRow();
}

bool GridCtrl::DoRemove()
{
	if(!removing)
		return false;
	std::vector<int> rows = GetSelectedRows();
	if(rows.empty() && cursor_row >= 0)
		rows.push_back(cursor_row);
	if(rows.empty())
		return false;
	if(ask_remove && PromptYesNo(t_(rows.size() == 1 ? "Delete the selected row?" : "Delete the selected rows?")) != IDYES)
		return false;
	if(WhenBeforeRemoveRow)
		std::erase_if(rows, [&](int r) { return !WhenBeforeRemoveRow(r); });
	if(rows.empty())
		return false;
	CancelEdit();
	// The cursor keeps its position, on a shown row (the next one, else the one before), and the
	// rows go without further cursor events.
	RemoveRows(rows);
	selection.clear();
	cursor_row = ShownRowNear(cursor_row);
	if(cursor_row < 0)
		cursor_row = cursor_col = -1;
	UpdateScrollBars();
	if(IsCursor())
		ScrollIntoView(cursor_row, cursor_col);
	Refresh();
	if(WhenRemovedRow)
		WhenRemovedRow();
	return true;
}

bool GridCtrl::MoveRowBy(int delta)
{
	if(!moving || cursor_row < 0 || !IsRow(cursor_row + delta))
		return false;
	int from = cursor_row, to = cursor_row + delta;
	if(WhenMoveRow && !WhenMoveRow(from + 1, to + 1))
		return false;
	EndEdit();
	MoveRow(from, to);
	cursor_row = to;
	ScrollIntoView(cursor_row, cursor_col);
	return true;
}

bool GridCtrl::SwapUp()
{
	return MoveRowBy(-1);
}

bool GridCtrl::SwapDown()
{
	return MoveRowBy(1);
}

void GridCtrl::StdBar(Bar& bar)
{
	bool row = cursor_row >= 0;
	if(appending)
		bar.Add(t_("Append row"), [this] { DoAppend(); });
	if(inserting) {
		bar.Add(row, t_("Insert row before"), [this] { DoInsertBefore(); });
		bar.Add(row, t_("Insert row after"), [this] { DoInsertAfter(); });
	}
	if(duplicating)
		bar.Add(row, t_("Duplicate row"), [this] { DoDuplicate(); });
	if(removing)
		bar.Add(row || IsSelection(), t_("Delete row"), [this] { DoRemove(); });
	if(moving) {
		bar.Add(row && cursor_row > 0, t_("Move up"), [this] { SwapUp(); });
		bar.Add(row && cursor_row + 1 < GetRowCount(), t_("Move down"), [this] { SwapDown(); });
	}
}

// Input.

void GridCtrl::GotFocus()
{
	if(Ctrl* e = OpenCellEditor())
		e->SetFocus();
}

bool GridCtrl::Key(dword key, int count)
{
	if(key & K_KEYUP)
		return false;
	switch(key) {
	case K_UP: MoveRows(-std::max(1, count)); return true;
	case K_DOWN: MoveRows(std::max(1, count)); return true;
	case K_SHIFT | K_UP:
	case K_SHIFT | K_DOWN: {
		if(!multiselect)
			return false;
		int from = cursor_row;
		MoveRows(key == (K_SHIFT | K_UP) ? -1 : 1);
		if(from >= 0) {
			Select(from);
			Select(cursor_row);
		}
		return true;
	}
	case K_CTRL | K_UP: return moving && SwapUp();
	case K_CTRL | K_DOWN: return moving && SwapDown();
	case K_LEFT:
		if(editing)
			return false;
		ColumnLeft();
		return true;
	case K_RIGHT:
		if(editing)
			return false;
		ColumnRight();
		return true;
	case K_TAB:
	case K_SHIFT | K_TAB: {
		int dir = key == K_TAB ? 1 : -1;
		if(NextShownColumn(cursor_col, dir) >= 0)
			dir > 0 ? ColumnRight() : ColumnLeft();
		else if(editing)
			// No column to go to (the last one, or a sheet of one column): Tab still ends the edit.
			EndEdit();
		return true;
	}
	case K_ENTER:
		if(editing)
			EndEdit();
		else
			StartEdit();
		return true;
	case K_ESCAPE:
		if(!editing)
			return false;
		CancelEdit();
		return true;
	default: break;
	}
	if(navigation_keys) {
		switch(key) {
		case K_HOME: case K_CTRL | K_HOME: GoBegin(); return true;
		case K_END: case K_CTRL | K_END: GoEnd(); return true;
		case K_PAGEUP: PageUp(); return true;
		case K_PAGEDOWN: PageDown(); return true;
		default: break;
		}
	}
	if(IsCharKey(key) && !editing && IsCursor() && StartEdit()) {
		const GridColumn& c = Column(cursor_col);
		return c.editor && !c.row_control ? c.editor->Key(key, count) : true;
	}
	return false;
}

void GridCtrl::LeftDown(Point p, dword flags)
{
	SetFocus();
	int row = RowFromY(p.y);
	int col = ColumnFromX(p.x);
	if(row == -2) {
		if(sorting && col >= 0 && col < GetColumnCount()) {
			EndEdit();
			bool add = multisorting && (flags & K_CTRL);
			bool desc = false;
			for(const GridSortItem& s : GetSortOrder())
				if(s.column == col)
					desc = !s.descending;
			int keep_stored = ToStored(cursor_row);
			Sort(col, desc, add);
			selection.clear();
			if(cursor_row >= 0)
				cursor_row = ToDisplay(keep_stored);
			Refresh();
		}
		return;
	}
	if(row < 0)
		return;
	int from = cursor_row;
	bool range = multiselect && flags & K_SHIFT && from >= 0;
	bool toggle = multiselect && flags & K_CTRL && !range;
	if(!range && !toggle)
		ClearSelection();
	if(col == -1000 || col < 0)
		col = cursor_col < 0 ? FirstShownColumn() : cursor_col;
	SetCursor(row, col);
	// After the move, whose handlers may tidy the selection away.
	if(range)
		SelectRange(from, row);
	else if(toggle)
		Select(row, !IsSelected(row));
	if(WhenLeftClick)
		WhenLeftClick();
	// A row control shows only in the edited row: a click on its cell opens the row for it.
	bool row_control = IsColumn(cursor_col) && cursor_col >= 0 && Column(cursor_col).row_control;
	if((one_click_edit || row_control) && !(flags & (K_SHIFT | K_CTRL)))
		StartEdit();
}

void GridCtrl::LeftDouble(Point p, dword flags)
{
	int row = RowFromY(p.y);
	if(row < 0)
		return LeftDown(p, flags);
	int col = ColumnFromX(p.x);
	SetCursor(row, col >= 0 ? col : cursor_col);
	if(WhenLeftDouble)
		WhenLeftDouble();
	StartEdit();
}

namespace {

// Private to the grid: a drop elsewhere finds no format it knows.
const char* const kGridRowFormat = "tk-grid-row";

} // namespace

void GridCtrl::LeftDrag(Point p, dword)
{
	int row = RowFromY(p.y);
	if(row < 0 || cursor_row < 0)
		return;
	if(WhenDrag) {
		WhenDrag();
		return;
	}
	if(!moving || drag_source)
		return;
	drag_source = true;
	drag_row = row;
	drop_row = -1;
	DoDragAndDrop({kGridRowFormat});
	// The move ends the edit, whose handlers may open a modal box; that waits until the drag loop,
	// which holds the pointer, is over.
	if(drop_row >= 0 && IsRow(drag_row))
		DragMove(drag_row, drop_row);
	drag_source = false;
	drag_row = drop_row = -1;
}

void GridCtrl::DragAndDrop(Point p, PasteClip& clip)
{
	int row = RowFromY(p.y);
	if(!drag_source || !IsRow(drag_row) || row < 0 || !clip.IsAvailable(kGridRowFormat)) {
		clip.Reject();
		return;
	}
	clip.Accept();
	if(clip.IsPaste())
		drop_row = row;
}

bool GridCtrl::DragMove(int from, int to)
{
	if(from == to)
		return false;
	EndEdit();
	if(WhenBeforeRemoveRow && !WhenBeforeRemoveRow(from))
		return false;
	int at = from;
	if(!WhenMoveRow) {
		MoveRow(from, to);
		at = to;
	}
	else {
		int step = to > from ? 1 : -1;
		while(at != to && WhenMoveRow(at + 1, at + step + 1)) {
			MoveRow(at, at + step);
			at += step;
		}
	}
	if(at == from)
		return false;
	selection.clear();
	// The cursor goes with the dragged row when it was on it, else it keeps its record.
	if(cursor_row == from)
		cursor_row = at;
	else if(cursor_row >= std::min(from, at) && cursor_row <= std::max(from, at))
		cursor_row += from < at ? -1 : 1;
	ScrollIntoView(cursor_row, cursor_col);
	Refresh();
	return true;
}

void GridCtrl::RightDown(Point p, dword)
{
	SetFocus();
	int row = RowFromY(p.y);
	int col = ColumnFromX(p.x);
	if(row >= 0)
		SetCursor(row, col >= 0 ? col : (cursor_col < 0 ? FirstShownColumn() : cursor_col));
	Menu(p);
}

void GridCtrl::Menu(Point p)
{
	Point screen = p + GetScreenView().TopLeft();
	ExecuteMenu([this](Bar& bar) {
		if(WhenBar)
			WhenBar(bar);
		else if(popups)
			StdBar(bar);
	}, screen);
}

void GridCtrl::MouseWheel(Point, int zdelta, dword)
{
	vsb.Wheel(zdelta);
}

// Painting.

void GridCtrl::PaintCell(Draw& w, const Rect& r, int row, int col, Color bg)
{
	w.DrawRect(r, bg);
	const GridColumn& c = Column(col);
	if(c.indicator) {
		if(row == cursor_row) {
			int cy = r.top + r.Height() / 2;
			Point tri[3] = {{r.left + 3, cy - 4}, {r.left + 3, cy + 4}, {r.left + 7, cy}};
			w.DrawPolygon(tri, 3, SColorText());
		}
		return;
	}
	std::string scratch;
	const std::string_view text = GetDisplayText(row, col, scratch);
	if(text.empty())
		return;
	Color text_ink = bg == SColorHighlight() ? SColorHighlightText() : ink;
	int ty = r.top + (r.Height() - font.GetLineHeight()) / 2;
	w.Clip(Rect(r.left + 2, r.top, r.right - 2, r.bottom));
	w.DrawText(r.left + 3, ty, text, font, text_ink);
	w.End();
}

void GridCtrl::PaintRow(Draw& w, int row, int y, int h)
{
	bool current = row == cursor_row;
	bool selected = IsSelected(row);
	Color row_paper = GetRowPaper(row);
	Color bg = !row_paper.IsNull() ? row_paper : (row % 2 == 1 && !even.IsNull()) ? even : paper;
	Size sz = GetView().GetSize();
	int fw = FixedWidth();
	Color line = grid_color.IsNull() ? StdGridColor() : grid_color;
	auto paint_columns = [&](int from, int to) {
		for(int c = from; c < to; c++) {
			if(!IsColumnShown(c))
				continue;
			int x = ColumnX(c);
			int cw = GetColumnWidth(c);
			if(x >= sz.cx || x + cw <= (c < 0 ? 0 : fw))
				continue;
			Rect r = RectC(x, y, cw, h);
			Color cell = c < 0 ? SColorFace()
			           : selected ? SColorHighlight()
			           : current && c == cursor_col ? Blend(SColorHighlight(), SColorPaper(), 160)
			           : current && highlight_row ? Blend(SColorHighlight(), SColorPaper(), 200)
			           : bg;
			PaintCell(w, r, row, c, cell);
			if(vert_grid)
				w.DrawRect(RectC(r.right - 1, y, 1, h), line);
			if(horz_grid)
				w.DrawRect(RectC(r.left, y + h - 1, cw, 1), line);
		}
	};
	w.Clip(Rect(fw, y, sz.cx, y + h));
	paint_columns(0, GetColumnCount());
	w.End();
	paint_columns(-GetFixedColumnCount(), 0);
}

int GridCtrl::GetHeaderFitWidth(int col) const
{
	Font bold = font;
	bold.Bold();
	return bold.GetTextWidth(GetHeader(col)) + 6;
}

void GridCtrl::PaintHeader(Draw& w, int fw, int)
{
	Size sz = GetView().GetSize();
	Font bold = font;
	bold.Bold();
	auto paint = [&](int c) {
		if(!IsColumnShown(c))
			return;
		Rect r = RectC(ColumnX(c), 0, GetColumnWidth(c), header_height);
		w.DrawRect(r, SColorFace());
		w.DrawRect(RectC(r.right - 1, 0, 1, header_height), SColorShadow());
		std::string title = GetHeader(c);
		for(size_t i = 0; i < GetSortOrder().size(); i++)
			if(c >= 0 && GetSortOrder()[i].column == c)
				title += GetSortOrder()[i].descending ? " \xe2\x96\xbc" : " \xe2\x96\xb2";
		w.Clip(Rect(r.left + 2, r.top, r.right - 2, r.bottom));
		w.DrawText(r.left + 3, (header_height - bold.GetLineHeight()) / 2, title, bold, SColorText());
		w.End();
	};
	w.DrawRect(Rect(0, 0, sz.cx, header_height), SColorFace());
	w.Clip(Rect(fw, 0, sz.cx, header_height));
	for(int c = 0; c < GetColumnCount(); c++)
		paint(c);
	w.End();
	for(int c = -GetFixedColumnCount(); c < 0; c++)
		paint(c);
	w.DrawRect(Rect(0, header_height - 1, sz.cx, header_height), SColorShadow());
}

void GridCtrl::Paint(Draw& w)
{
	UpdateScrollBars();
	Size sz = GetView().GetSize();
	int fw = FixedWidth();
	w.DrawRect(Rect(sz), IsEnabled() ? paper : SColorFace());
	Rect clip = w.GetClip();
	w.Clip(Rect(0, header_height, sz.cx, sz.cy));
	// Only the rows in view: binary search for the first, then from row to row by geometry, so
	// hidden rows and the size of the grid cost nothing.
	int top = std::max(clip.top, header_height);
	int bottom = std::min(clip.bottom, sz.cy);
	int scroll = vsb.GetPos();
	// Cells being filled on other threads are not read: the rows show once they are in.
	for(int row = IsFilling() ? -1 : RowAtY(top - header_height + scroll); row >= 0;) {
		int y = header_height + GetRowTop(row) - scroll;
		if(y >= bottom)
			break;
		int h = GetVisibleRowHeight(row);
		PaintRow(w, row, y, h);
		row = RowAtY(y + h - header_height + scroll);
	}
	w.End();
	if(clip.top < header_height)
		PaintHeader(w, fw, 0);
}

} // namespace tk
