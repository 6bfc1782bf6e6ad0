// The worksheet's columns as the column control describes them, the row numbers and the column
// control's row operations mirrored on the worksheet.
#include "shell/vellumark.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/translate.h"
#include "worksheet/live_rules.h"

// Keeps the worksheet's columns in step with the column control, where row i describes worksheet
// column i and its cells hold the title, visibility, width and other options. The rest of the
// class reads those options through ColumnOption, either live or from a snapshot. UpdateColumns
// carries titles, widths and visibility over to the grid, so code that changes them in bulk ends
// with it. The handlers for added, moved and removed rows repeat the operation on the worksheet's
// headers and cells, so that the shared index still fits.
int vellumark::ColumnOption(int column, int cell) const
{
	if(!columncontrol.IsRow(column))
		return 0;
	// The snapshot is one flat list, row after row: with 15 cells a row, column 2 and cell 3 are
	// at 2 * 15 + 3 = 33. A cell past the held width reads as 0.
	if(!heldoptions.empty() && cell >= 0)
		return cell < heldoptioncells ? heldoptions[static_cast<size_t>(column * heldoptioncells + cell)] : 0;
	return static_cast<int>(columncontrol.Get(column, cell).ToInt(0));
}

// Later changes in the column control do not reach the snapshot, so it has to be taken after the
// last change to rows or options. With no rows it stays empty, and ColumnOption goes on reading
// the control itself.
void vellumark::HoldColumnOptions()
{
	heldoptions.clear();
	heldoptioncells = columncontrol.GetColumnCount();
	for(int r = 0; r < columncontrol.GetRowCount(); r++)
		for(int c = 0; c < heldoptioncells; c++)
			heldoptions.push_back(static_cast<int>(columncontrol.Get(r, c).ToInt(0)));
}

std::string vellumark::RecordsSegment(bool translated) const
{
	std::string word = translated ? tk::t_("records") : std::string("records");
	return " [" + word + ":" + std::to_string(worksheetgrid.GetRowCount()) + "] ";
}

void vellumark::SetRecordsSegment(bool translated)
{
	statusrecords = RecordsSegment(translated);
	UpdateStatusLabel();
}

void vellumark::UpdateColumns()
{
	if(!documentloaded)
		return;
	// The first column's visible option is forced on at each pass, so HideEmptyColumns cannot
	// leave it switched off.
	if(columncontrol.GetRowCount() > 0)
		columncontrol.Set(0, 1, 1);
	// An edit still open is dropped, not stored; callers that want the typed text must end the
	// edit first.
	worksheetgrid.CancelEdit();
	int hidden = 0;
	int columns = worksheetgrid.GetColumnCount();
	bool protect = settings.templateprotect && settings.adminmode == 0 && mastertemplate;
	worksheetgrid.SuspendUpdates();
	for(int i = 0; i < columncontrol.GetRowCount(); i++) {
		// A column-control row without its worksheet column changes nothing on the grid.
		bool has = i < columns;
		// A text title is read where it stands: a huge one is not copied.
		const tk::CellValue& cell = columncontrol.Get(i, 0);
		// The title below is only a view, so this string has to live as long as it does when the
		// cell holds something other than text.
		const std::string converted = cell.IsText() ? std::string() : cell.ToString();
		const std::string_view title = cell.IsText() ? cell.GetText() : std::string_view(converted);
		if(has && worksheetgrid.GetHeader(i) != title)
			worksheetgrid.SetHeader(i, std::string(title));
		// The flag is only raised here, so the pick list tab stays once a column has asked for it.
		if(ColumnOption(i, 3) == 1)
			haspicklists = true;
		bool protectedtitle = vm::IsProtectedTitle(title);
		if(protect && protectedtitle)
			columncontrol.HideRow(i);
		// "ID:" columns are kept from view only while the template is protected.
		bool shown = ColumnOption(i, 1) == 1 && !(protect && protectedtitle);
		if(has) {
			worksheetgrid.SetColumnWidth(i, shown ? ColumnOption(i, 2) : 0);
			worksheetgrid.HideColumn(i, !shown);
		}
		if(!shown)
			hidden++;
		// The full text column is kept off the grid whatever its visible option says. It was
		// counted above if that option hid it, so it is counted here only if it was shown, which
		// keeps it from counting twice. At index 0 only its row in the column control is hidden.
		if(i == fulltextcol) {
			columncontrol.HideRow(i);
			if(fulltextcol > 0) {
				if(has) {
					worksheetgrid.SetColumnWidth(i, 0);
					worksheetgrid.HideColumn(i);
				}
				if(shown)
					hidden++;
			}
		}
	}
	worksheetgrid.ResumeUpdates();
	// With 12 columns and 3 hidden the untranslated segment reads " [columns:12/hidden:3] ".
	statuscolumns = " [" + tk::t_("columns") + ":" + std::to_string(columns) + "/" + tk::t_("hidden") + ":" +
	                std::to_string(hidden) + "] ";
	UpdateStatusLabel();
	if(haspicklists && sidetabs.Find(picklistview) < 0) {
		sidetabs.Add(picklistview.SizePos(), tk::t_("Picklist"));
		picklistview.Show();
		picklistview.Clear();
		sidetabs.Set(1);
		sidetabs.Set(0);
	}
	if(hashints && sidetabs.Find(hintpane) < 0) {
		sidetabs.Add(hintpane.SizePos(), tk::t_("Hints"));
		hintpane.Show();
		hintpane.Enable();
		hintpane.SetText(std::string());
		sidetabs.Set(1);
		sidetabs.Set(0);
	}
	// Only the width: the columns leave the rows and their numbers as they are.
	FitRowNumberColumn();
	if(syncdialog.IsOpen())
		RefreshSyncEditor();
}

void vellumark::InitColumnSettings()
{
	// All earlier options are lost: each column starts again visible, at the default cell width
	// and with its rules off.
	columncontrol.ClearRows();
	for(int i = 0; i < worksheetgrid.GetColumnCount(); i++) {
		int row = columncontrol.AppendRow();
		columncontrol.Set(row, 0, worksheetgrid.GetHeader(i));
		columncontrol.Set(row, 1, 1);
		columncontrol.Set(row, 2, settings.cellwidth);
		for(int c = 3; c <= 7; c++)
			columncontrol.Set(row, c, 0);
		columncontrol.Set(row, 8, std::string());
		columncontrol.Set(row, 9, std::string());
		columncontrol.Set(row, 11, std::string());
		columncontrol.Set(row, 12, 0);
		columncontrol.Set(row, 14, 0);
		columncontrol.SetRowPaper(row, tk::Color(240, 240, 255));
	}
	SetRecordsSegment();
	// This has to come before RefreshRowNumbers, which does nothing while no worksheet is loaded.
	worksheetloaded = true;
	RefreshRowNumbers();
}

void vellumark::FitRowNumberColumn()
{
	// Column -1 is the row number column; a width of 0 takes it from view without removing it.
	if(worksheetloaded)
		worksheetgrid.SetColumnWidth(-1, settings.showrownumbers == 1 ? RowNumberWidth() : 0);
}

void vellumark::RefreshRowNumbers()
{
	if(!worksheetloaded)
		return;
	FitRowNumberColumn();
	// One repaint for all the numbers, not one asked for each of a big sheet's rows.
	worksheetgrid.SuspendUpdates();
	worksheetgrid.SetStoredColumn(-1, [](int k) { return tk::CellValue(k + 1); });
	worksheetgrid.ResumeUpdates();
	worksheetgrid.RefreshColumn(-1);
}

int vellumark::RowNumberWidth() const
{
	// At least 50; wider when the last number would not fit (cells are inset by 3 on each side).
	std::string widest(std::to_string(std::max(worksheetgrid.GetRowCount(), 1)).size(), '0');
	// For 1250000 rows seven zeros are measured; at 8 pixels each that makes 56 + 10 = 66, which
	// beats the minimum of 50.
	return std::max(50, worksheetgrid.GetFont().GetTextWidth(widest) + 10);
}

void vellumark::ShowAllColumns()
{
	if(columncontrol.GetRowCount() == 0)
		return;
	for(int i = 0; i < columncontrol.GetRowCount(); i++)
		columncontrol.Set(i, 1, 1);
	UpdateColumns();
}

void vellumark::HideEmptyColumns()
{
	// This only switches columns off and never on again. In a sheet without rows each column
	// counts as empty, as does a control row with no worksheet column behind it.
	for(int i = 0; i < columncontrol.GetRowCount(); i++)
		if(IsColumnEmpty(i))
			columncontrol.Set(i, 1, 0);
	UpdateColumns();
}

bool vellumark::IsColumnEmpty(int column) const
{
	if(column < 0 || column >= worksheetgrid.GetColumnCount())
		return true;
	// A cell holding just blanks counts as filled here, whereas IsRowEmpty trims the text first
	// and takes it as empty.
	for(int r = 0; r < worksheetgrid.GetRowCount(); r++)
		if(!worksheetgrid.GetText(r, column).empty())
			return false;
	return true;
}

bool vellumark::IsRowEmpty(int row) const
{
	if(row < 0 || worksheetgrid.GetColumnCount() == 0)
		return true;
	if(!worksheetgrid.IsRow(row))
		return true;
	for(int c = 0; c < worksheetgrid.GetColumnCount(); c++)
		if(!tk::TrimView(worksheetgrid.GetText(row, c)).empty())
			return false;
	return true;
}

void vellumark::ApplySortingOption()
{
	bool on = settings.sorting == 1;
	worksheetgrid.Sorting(on).MultiSorting(on);
}

void vellumark::ApplyGridSwitches()
{
	worksheetgrid.MultiSelect(settings.multiselect).Duplicating(settings.duplicating);
	worksheetgrid.Popups(settings.popups).Moving(settings.enable_moving_rows);
	ApplySortingOption();
}

void vellumark::ApplyRowHeight()
{
	int h = rowheight_edit.GetData();
	// Heights above 46 are cut and the field shows the cut value, so typing 60 gives 46.
	if(h > 46) {
		rowheight_edit.SetData(46);
		h = 46;
	}
	// An unchanged height skips the walk over all the rows; only the grid's default is set again.
	if(h == settings.rowheight) {
		worksheetgrid.SetDefaultRowHeight(settings.rowheight);
		return;
	}
	settings.rowheight = h;
	worksheetgrid.SetDefaultRowHeight(h);
	if(!worksheetloaded)
		return;
	int rows = worksheetgrid.GetRowCount();
	progress.Reset();
	progress.SetText(tk::t_("Resizing Rows"));
	progress.Create();
	worksheetgrid.SuspendUpdates();
	for(int r = 0; r < rows; r++) {
		worksheetgrid.SetRowHeight(r, h);
		progress.Set(r + 1, rows);
	}
	worksheetgrid.ResumeUpdates();
	worksheetgrid.Refresh();
	progress.Close();
}

// The column control's row operations, made on the worksheet too.

void vellumark::OnColumnAdded()
{
	// Rows appended while the control does not have the focus are left as they are, without
	// defaults or a new worksheet column.
	if(!columncontrol.HasFocus())
		return;
	int n = columncontrol.GetRowCount();
	// The new row becomes the remembered one, which is the row OnColumnRemoved takes as removed.
	colgridcursor.y = n - 1;
	if(mastertemplate)
		DropTemplateMatch();
	int row = n - 1;
	columncontrol.Set(row, 0, tk::t_("Column") + std::to_string(n));
	columncontrol.Set(row, 1, 1);
	columncontrol.Set(row, 2, settings.cellwidth);
	for(int c = 3; c <= 7; c++)
		columncontrol.Set(row, c, 0);
	columncontrol.Set(row, 8, std::string());
	columncontrol.Set(row, 9, std::string());
	columncontrol.Set(row, 11, std::string());
	columncontrol.Set(row, 12, 0);
	columncontrol.Set(row, 14, 0);
	columncontrol.SetRowPaper(row, tk::Color(240, 240, 255));
	if(n > worksheetgrid.GetColumnCount()) {
		worksheetgrid.SuspendUpdates();
		// The editors must reach the new column's index before it is used below: going from 5 to 6
		// columns needs celleditors[5].
		while(static_cast<int>(celleditors.size()) < n)
			celleditors.push_back(std::make_unique<EditString>());
		int col = worksheetgrid.AddColumn(columncontrol.GetText(row, 0), settings.cellwidth);
		// The grid is given this object's address, so it is static and outlives the call; one
		// converter serves each column added here.
		static const ConvertText convert_text;
		worksheetgrid.SetConvert(col, &convert_text);
		worksheetgrid.Edit(col, *celleditors[static_cast<size_t>(col)]);
		worksheetgrid.ResumeUpdates();
	}
	worksheetgrid.Refresh();
	SetupCellEditors();
	BuildAutoPickLists();
	RefreshRowNumbers();
}

bool vellumark::OnColumnMoved(int first, int second)
{
	if(columncontrol.GetRowCount() <= 2)
		return false;
	// Positions count the header row, so 3 and 4 mean worksheet columns 2 and 3. The two columns
	// trade places; any columns between them stay put.
	int a = first - 1, b = second - 1;
	int columns = worksheetgrid.GetColumnCount();
	// Positions outside the data columns (the header row) move nothing on the worksheet.
	if(a < 0 || b < 0 || a >= columns || b >= columns)
		return false;
	if(mastertemplate)
		DropTemplateMatch();
	worksheetgrid.SuspendUpdates();
	std::string title = worksheetgrid.GetHeader(a);
	worksheetgrid.SetHeader(a, worksheetgrid.GetHeader(b));
	worksheetgrid.SetHeader(b, title);
	for(int r = 0; r < worksheetgrid.GetRowCount(); r++) {
		tk::CellValue v = worksheetgrid.GetStored(r, a);
		worksheetgrid.SetStored(r, a, worksheetgrid.GetStored(r, b));
		worksheetgrid.SetStored(r, b, std::move(v));
	}
	worksheetgrid.ResumeUpdates();
	BuildAutoPickLists();
	RefreshRowNumbers();
	columncontrol.RefreshLayout();
	return true;
}

void vellumark::OnColumnRemoved()
{
	int c = colgridcursor.y;
	int last = worksheetgrid.GetColumnCount() - 1;
	// Without a remembered row the removed column is unknown: no worksheet column goes.
	if(c < 0 || c > last)
		return;
	worksheetgrid.SuspendUpdates();
	if(mastertemplate)
		DropTemplateMatch();
	// The cells move left and the last column goes, so editor i stays the editor of column i.
	for(; c < last; c++) {
		worksheetgrid.SetHeader(c, worksheetgrid.GetHeader(c + 1));
		for(int r = 0; r < worksheetgrid.GetRowCount(); r++)
			worksheetgrid.SetStored(r, c, worksheetgrid.GetStored(r, c + 1));
		worksheetgrid.RefreshColumn(c);
	}
	worksheetgrid.RemoveLastColumn();
	// The remembered row is used up, so another removal without a new one changes nothing on the
	// worksheet.
	colgridcursor.y = -1;
	worksheetgrid.ResumeUpdates();
	SetupCellEditors();
	worksheetgrid.Refresh();
	worksheetgrid.RefreshLayout();
	BuildAutoPickLists();
}
