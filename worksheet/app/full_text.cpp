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
	fulltextcell = worksheetgrid.GetText(row, fulltextcol);
	fulltextedit.SetText(vm::DecodeCellMarkers(fulltextcell));
	fulltextshown = fulltextedit.GetText();
	fulltextactive = true;
}

std::optional<std::string> vellumark::EditedFullText(std::string (*convert)(std::string_view)) const
{
	const std::string text = fulltextedit.GetText();
	if(text == fulltextshown)
		return std::nullopt;
	return convert(text);
}

void vellumark::FullTextToCell()
{
	int row = worksheetgrid.GetCursorRow();
	if(!fulltextactive || !IsFullTextColumnValid() || !worksheetgrid.IsRow(row))
		return;
	// Typed back to what it was loaded with, the cell gets its own bytes again.
	worksheetgrid.Set(row, fulltextcol, EditedFullText(vm::FullTextWhileTyping).value_or(fulltextcell));
	// Typing in the panel is an edit of the worksheet like typing in its cell.
	worksheetgrid.SetModified();
}
