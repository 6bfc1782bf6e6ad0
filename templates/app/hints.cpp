// Column hints and the full-cell editor.
#include "shell/vellumark.h"

#include "templates/template_row.h"
#include "toolkit/core/translate.h"

void vellumark::EditHint()
{
	if(!columncontrol.IsEditing())
		return;
	// The window's title shows the row's title as it was just typed.
	AcceptCellEdit();
	const int r = columncontrol.GetCursorRow();
	if(!columncontrol.IsRow(r))
		return;
	if(hintdialog.IsOpen())
		hintdialog.Close();
	hintdialog.Open();
	editindex = r;
	hintdialog.Title(tk::t_("Editing Hint") + " > " + columncontrol.GetText(r, vm::kTitleCell));
	hintdialog.editor.SetText(ReplaceAll(columncontrol.GetText(r, vm::kHintCell), "|", "\n"));
	hintdialog.editor.Refresh();
	hintdialog.editor.SetFocus();
	hintdialog.cancel.SetLabel(tk::t_("Cancel"));
	hintdialog.save.SetLabel(tk::t_("Save"));
}

void vellumark::SaveHint()
{
	// The row may have gone while the editor was open: then there is nothing to store into.
	if(editindex >= 0 && editindex < columncontrol.GetRowCount()) {
		columncontrol.Set(editindex, vm::kHintCell, ReplaceAll(hintdialog.editor.GetText(), "\n", "|"));
		hashints = true;
	}
	columncontrol.Refresh();
	hintdialog.Close();
}

void vellumark::SaveFullEdit()
{
	if(editindex >= 0 && editindex < worksheetgrid.GetRowCount() && fulleditcolumn >= 0 &&
	   fulleditcolumn < worksheetgrid.GetColumnCount())
		worksheetgrid.Set(editindex, fulleditcolumn, ReplaceAll(fulleditdialog.editor.GetText(), "\n", "|"));
	fulleditdialog.Close();
}
