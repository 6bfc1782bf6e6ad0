// Adding and removing rows, and the cursor moves of the tool bar and the keys.
#include "shell/vellumark.h"

namespace {

// The condition script stays quiet for the cell a jump leaves; the flag gets back the value it
// had, so a jump never enables scripts that were not ready.
class ScriptPause {
public:
	explicit ScriptPause(bool& flag) : flag(flag), was(flag) { flag = false; }
	~ScriptPause() { flag = was; }

private:
	bool& flag;
	bool was;
};

} // namespace

void vellumark::AppendRow()
{
	worksheetgrid.EndEdit();
	int col = worksheetgrid.GetCursorColumn();
	int row = worksheetgrid.AppendRow();
	worksheetgrid.SetCursor(row, col < 0 ? 0 : col);
	worksheetgrid.ScrollIntoView(row, col < 0 ? 0 : col);
	RefreshRowNumbers();
	worksheetgrid.Refresh();
	SetRecordsSegment(false);
}

void vellumark::InsertRow()
{
	worksheetgrid.EndEdit();
	if(worksheetgrid.GetCursorRow() >= 0) {
		if(settings.insertafter)
			worksheetgrid.DoInsertAfter();
		else
			worksheetgrid.DoInsertBefore();
	}
	SetRecordsSegment();
}

void vellumark::DeleteRow()
{
	worksheetgrid.EndEdit();
	worksheetgrid.DoRemove();
	SetRecordsSegment();
}

namespace {

void JumpTo(tk::GridCtrl& grid, int row, int col)
{
	grid.SetCursor(row, col);
	grid.ScrollIntoView(grid.GetCursorRow(), grid.GetCursorColumn());
	grid.Refresh();
	grid.RepaintNow();
}

} // namespace

void vellumark::GoFirstRow()
{
	ScriptPause pause(scriptready);
	worksheetgrid.EndEdit();
	if(worksheetgrid.GetRowCount() > 0) {
		int col = worksheetgrid.GetCursorColumn();
		JumpTo(worksheetgrid, 0, col < 0 ? 0 : col);
		worksheetgrid.SetFocus();
	}
}

void vellumark::GoLastRow()
{
	ScriptPause pause(scriptready);
	worksheetgrid.EndEdit();
	if(worksheetgrid.GetRowCount() > 0) {
		int col = worksheetgrid.GetCursorColumn();
		JumpTo(worksheetgrid, worksheetgrid.GetRowCount() - 1, col < 0 ? 0 : col);
	}
}

void vellumark::GoFirstColumn()
{
	ScriptPause pause(scriptready);
	worksheetgrid.EndEdit();
	int row = worksheetgrid.GetCursorRow();
	if(row >= 0 && worksheetgrid.GetColumnCount() > 0)
		JumpTo(worksheetgrid, row, 0);
}

void vellumark::GoLastVisibleColumn()
{
	ScriptPause pause(scriptready);
	worksheetgrid.EndEdit();
	// Only rows that have their worksheet column count: a longer column control must not leave
	// the cursor where it was.
	int last = 0;
	for(int i = 0; i < columncontrol.GetRowCount() && i < worksheetgrid.GetColumnCount(); i++)
		if(ColumnOption(i, 1) != 0)
			last = i;
	int row = worksheetgrid.GetCursorRow();
	if(row >= 0 && last < worksheetgrid.GetColumnCount())
		JumpTo(worksheetgrid, row, last);
}

void vellumark::GoLastColumn()
{
	ScriptPause pause(scriptready);
	worksheetgrid.EndEdit();
	int row = worksheetgrid.GetCursorRow();
	if(row >= 0 && worksheetgrid.GetColumnCount() > 0)
		JumpTo(worksheetgrid, row, worksheetgrid.GetColumnCount() - 1);
}

void vellumark::NextImage()
{
	worksheetgrid.EndEdit();
	filepanel.SetFocus();
	int next = filepanel.GetCursor() + 1;
	if(next >= filepanel.GetCount())
		next = filepanel.GetCount() - 1;
	if(next >= 0)
		filepanel.SetCursor(next);
	worksheetgrid.SetFocus();
	worksheetgrid.StartEdit();
}
