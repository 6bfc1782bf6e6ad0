// The full-text panel: the cursor row's full-text cell edited in a multi-line editor.
#include "shell/vellumark.h"

#include "toolkit/core/bytes.h"
#include "worksheet/cell_markers.h"

bool vellumark::IsFullTextColumnValid() const
{
	return fulltextcol >= 1 && fulltextcol < worksheetgrid.GetColumnCount();
}

void vellumark::LoadFullText()
{
	int row = worksheetgrid.GetCursorRow();
	if(!IsFullTextColumnValid() || !worksheetgrid.IsRow(row))
		return;
	fulltextlabel.SetText(tk::TrimBoth(worksheetgrid.GetHeader(fulltextcol)) + " [" + worksheetgrid.GetText(row, 0) + "]");
	fulltextedit.SetText(vm::DecodeCellMarkers(worksheetgrid.GetText(row, fulltextcol)));
	fulltextactive = true;
}

void vellumark::FullTextToCell()
{
	int row = worksheetgrid.GetCursorRow();
	if(!fulltextactive || !IsFullTextColumnValid() || !worksheetgrid.IsRow(row))
		return;
	worksheetgrid.Set(row, fulltextcol, vm::FullTextWhileTyping(fulltextedit.GetText()));
	// Typing in the panel is an edit of the worksheet like typing in its cell.
	worksheetgrid.SetModified();
}
