// What runs when a worksheet cell is left, when editing starts and ends and when the cursor moves.
#include "shell/vellumark.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/translate.h"
#include "worksheet/cell_markers.h"
#include "worksheet/image_sync.h"
#include "worksheet/live_rules.h"

// Fills cells from per-column options as the cursor leaves them, and refreshes the side panes and
// the synced image as it arrives. Leaving a column or row and ending an edit all come through this
// method, which writes into the cell still under the cursor. Starting an edit raises cellentered,
// runs BmdChangedColumn for the hint and pick list, then raises columnentered so that later calls
// in the same column skip them. Leaving clears columnentered, and ending the edit clears both.
void vellumark::BmdBeforeChangedColumn()
{
	holdautoedit = false;
	columnentered = false;
	skipautocomplete = false;
	int col = worksheetgrid.GetCursorColumn();
	int row = worksheetgrid.GetCursorRow();
	// The column numbered by fulltextcol takes none of the rules below. Leaving another column
	// first stores the edited full text, when there is one, in that column of the cursor row. A
	// fulltextcol of 0 or less turns this step off.
	if(fulltextcol > 0) {
		if(col == fulltextcol)
			return;
		if(fulltextcol < worksheetgrid.GetColumnCount() && row >= 0 && col >= 0 && fulltextactive &&
		   worksheetgrid.IsRow(row))
			if(std::optional<std::string> text = EditedFullText(vm::FullTextOnLeave))
				worksheetgrid.Set(row, fulltextcol, *text);
	}
	AutoIncOnEntry(col, row);
	ImageRefOnEntry(col, row);
	AutoCopyOnEntry(col, row);
	RunColumnCondition();
	if(ColumnOption(col, 3) == 1 && worksheetgrid.IsRow(row) && col < worksheetgrid.GetColumnCount()) {
		std::string text = tk::TrimBoth(worksheetgrid.GetText(row, col));
		if(col < static_cast<int>(columnpicklists.size())) {
			AddColumnPickListItem(col, text);
			if(hashints)
				sidetabs.Set(hintpane);
		}
	}
}

// Options 4 and 6 shut each other out: with both above 0, neither counting nor copying runs. Value
// 1 fills only a blank cell, while 2 overwrites on each pass. A 41 above gives 42. The top row has
// nothing above it, and INT32_MAX is refused because adding 1 would overflow.
void vellumark::AutoIncOnEntry(int col, int row)
{
	if(col < 0 || row < 0 || col >= worksheetgrid.GetColumnCount())
		return;
	int inc = ColumnOption(col, 4);
	if(ColumnOption(col, 6) > 0 || inc < 1)
		return;
	if(row == 0 || row >= worksheetgrid.GetRowCount())
		return;
	std::optional<int> above = vm::ScanCellNumber(worksheetgrid.GetText(row - 1, col));
	if(!above || *above < 0 || *above == INT32_MAX)
		return;
	if(inc == 2 || (inc == 1 && tk::TrimView(worksheetgrid.GetText(row, col)).empty()))
		worksheetgrid.Set(row, col, std::to_string(*above + 1));
}

void vellumark::ImageRefOnEntry(int col, int row)
{
	if(col < 0 || row < 0 || col >= worksheetgrid.GetColumnCount() || !worksheetgrid.IsRow(row))
		return;
	if(ColumnOption(col, 4) > 0 || tk::TrimView(currentimage).empty())
		return;
	int ref = ColumnOption(col, 5);
	if(ref != 1 && ref != 2)
		return;
	if(!tk::TrimView(worksheetgrid.GetText(row, col)).empty())
		return;
	worksheetgrid.Set(row, col, ref == 1 ? vm::FileTitleOf(currentimage) : currentimage);
}

void vellumark::AutoCopyOnEntry(int col, int row)
{
	if(col < 0 || row < 0 || col >= worksheetgrid.GetColumnCount())
		return;
	int copy = ColumnOption(col, 6);
	if(ColumnOption(col, 4) > 0 || copy < 1)
		return;
	if(row == 0 || row >= worksheetgrid.GetRowCount())
		return;
	std::string above = worksheetgrid.GetText(row - 1, col);
	if(copy == 2 || (copy == 1 && tk::TrimView(worksheetgrid.GetText(row, col)).empty()))
		worksheetgrid.Set(row, col, above);
}

void vellumark::BmdWhenBeforeChangeRow()
{
	int row = worksheetgrid.GetCursorRow();
	// Columns with option 1 at 0 are hidden, so their numbers and copies are filled here for the
	// whole row. If the cursor column is one of them, its rules run twice with the same result,
	// since the value comes from the row above.
	for(int i = 0; i < columncontrol.GetRowCount(); i++)
		if(ColumnOption(i, 1) == 0) {
			AutoIncOnEntry(i, row);
			AutoCopyOnEntry(i, row);
		}
	BmdBeforeChangedColumn();
}

void vellumark::BmdWhenBeforeChangeCol() { BmdBeforeChangedColumn(); }

void vellumark::BmdWhenEndEdit()
{
	BmdBeforeChangedColumn();
	cellentered = false;
	columnentered = false;
}

void vellumark::AcceptCellEdit()
{
	// Ending an edit that is not open would run the leave-cell rules for nothing.
	if(worksheetgrid.IsEditing())
		worksheetgrid.EndEdit();
	if(columncontrol.IsEditing())
		columncontrol.EndEdit();
}

std::function<void()> vellumark::Gated(std::function<void()> action)
{
	return [this, action = std::move(action)] { RunCommand(action); };
}

void vellumark::BmdWhenStartEdit()
{
	cellentered = true;
	BmdChangedColumn();
	columnentered = true;
}

bool vellumark::IsImageSyncOn() const { return settings.enable_imagesync == 1 && imageview.insync; }

void vellumark::ImageSyncStep()
{
	int row = worksheetgrid.GetCursorRow();
	int col = worksheetgrid.GetCursorColumn();
	int y = vm::SyncOffsetY(imageview.syncbase.y, rowsync, imageview.zoom, row, syncstartrow);
	int c = ColumnOption(col, 14);
	// A column offset of 0 counts as none, so the image keeps its horizontal place and only the
	// vertical one follows the row.
	int x = c != 0 ? ColumnSyncOffset(c) : imageview.GetOffsetX();
	imageview.SetOffset(y, x);
	imginfo_label.LeftPos(settings.markerleft - 82, 80).TopPos(settings.markertop, 30);
	imginfo_label.SetText(std::to_string(row + 1));
}

void vellumark::BmdChangedColumn()
{
	if(worksheetgrid.GetRowCount() == 0 || worksheetgrid.GetColumnCount() == 0)
		return;
	int col = worksheetgrid.GetCursorColumn();
	if(col >= 0 && col < columncontrol.GetRowCount() && IsImageSyncOn())
		ImageSyncStep();
	// The image follows before this test, with or without an edit; the panes below are filled only
	// during an edit whose column has not had them yet.
	if(!cellentered || columnentered)
		return;
	std::string shown;
	if(col >= 0 && col < columncontrol.GetRowCount()) {
		std::string hint = columncontrol.GetText(col, 8);
		if(!hint.empty() && col < worksheetgrid.GetColumnCount())
			shown = worksheetgrid.GetHeader(col) + "\n----------------\n" + tk::ReplaceAll(hint, "\n", "|");
	}
	// Set again only when it changes: a paste moves into every one of its rows.
	if(hintpane.GetText() != shown)
		hintpane.SetText(shown);
	ShowColumnPickList();
	if(settings.autoselect != 1)
		worksheetgrid.ClearSelection();
}

void vellumark::BmdChangedRow()
{
	if(IsImageSyncOn() && worksheetgrid.GetCursorRow() >= 0)
		ImageSyncStep();
	BmdChangedColumn();
	LoadFullText();
}

void vellumark::FocusWorksheet()
{
	if(!worksheetgrid.HasFocusDeep())
		worksheetgrid.SetFocus();
}

void vellumark::BmdWhenCursor()
{
	FocusWorksheet();
	if(worksheetgrid.IsEditing())
		return;
	// Only a pointer overridden needs its end: a paste moves the cursor through all its rows.
	if(tk::GetPointerOverride() != tk::Pointer::Default)
		tk::ResetPointer();
	pickedfilename.clear();
}
