// The worksheet's two context menus: on the grid and inside a cell being edited.
#include "shell/vellumark.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/keys.h"
#include "worksheet/clip_text.h"

using tk::t_;

// Builds the grid's and the cell editor's context menus from the cursor cell, the settings and the
// sync state each time one is asked for. Without a cursor cell nothing is added. A cell is a link
// if its column has option 12 set to 1 or, with autohyperlink on, if its text looks like one. The
// grid menu asks this method, which reads the stored text, while the cell menu makes the same test
// on the text being typed.
bool vellumark::IsLinkCell(int column, int row) const
{
	if(ColumnOption(column, 12) == 1)
		return true;
	return settings.autohyperlink && worksheetgrid.IsRow(row) && column >= 0 &&
	       vm::LooksLikeLink(worksheetgrid.GetText(row, column));
}

namespace {

void SyncItems(vellumark& w, tk::Bar& bar, bool first_column)
{
	bar.Add(t_("Set current row as start,and turn sync ON"), [&w] { w.SetStartRow(); }).Key(tk::K_CTRL | tk::K_SHIFT | tk::K_Y);
	if(w.imageview.insync)
		bar.Add(t_("Turn sync OFF"), [&w] { w.SyncOff(); });
	if(first_column)
		bar.Add(t_("Set column offset"), [&w] { w.SetColumnOffset(); }).Key(tk::K_CTRL | tk::K_SHIFT | tk::K_O);
}

} // namespace

void vellumark::GridMenu(tk::Bar& bar)
{
	int row = worksheetgrid.GetCursorRow(), col = worksheetgrid.GetCursorColumn();
	if(row < 0 || col < 0)
		return;
	worksheetgrid.StdBar(bar);
	// The separator is added only below existing items, so the menu does not open with one.
	if(!bar.IsEmpty())
		bar.Separator();
	// A hyperlink column makes even a blank cell a link cell, so the text is tested as well: there
	// would be nothing to open.
	if(IsLinkCell(col, row) && !tk::TrimView(worksheetgrid.GetText(row, col)).empty()) {
		bar.Add(t_("View This Link"), [this] { OpenCellLinks(); });
		bar.Separator();
	}
	if(worksheetloaded && settings.sorting == 1) {
		bar.Sub(t_("Special Sort"), [this](tk::Bar& b) { SpecialSortMenu(b); });
		bar.Separator();
	}
	bar.Add(t_("Find and Replace"), [this] { ShowFindReplace(); }).Key(tk::K_CTRL | tk::K_F);
	bar.Add(t_("Split and Merge"), [this] { ShowSplitMerge(); });
	bar.Separator();
	bar.Add(t_("Copy ALL Worksheet"), [this] { CopyAllToClipboard(); });
	bar.Separator();
	if(settings.enable_imagesync == 1)
		SyncItems(*this, bar, col == 0);
}

void vellumark::CellMenu(tk::Bar& bar)
{
	int row = worksheetgrid.GetCursorRow(), col = worksheetgrid.GetCursorColumn();
	if(row < 0 || col < 0)
		return;
	if(col < static_cast<int>(celleditors.size()) && celleditors[static_cast<size_t>(col)])
		celleditors[static_cast<size_t>(col)]->StdBar(bar);
	bar.Separator();
	bar.Add(t_("Get value from cell above"), [this] { GetValueFromAbove(); });
	bar.Add(t_("Increment from cell above"), [this] { IncrementFromAbove(); });
	bar.Separator();
	// The editor holds what is typed; the cell gets it when the edit ends.
	std::string text = tk::TrimBoth(worksheetgrid.IsEditing() && col < static_cast<int>(celleditors.size()) &&
	                                        celleditors[static_cast<size_t>(col)]
	                                    ? celleditors[static_cast<size_t>(col)]->GetText()
	                                    : worksheetgrid.GetText(row, col));
	bool link = ColumnOption(col, 12) == 1 || (settings.autohyperlink && vm::LooksLikeLink(text));
	if(link) {
		// The length test keeps size() - 4 from wrapping round on short text. The match is
		// case-sensitive: "a.txt" gets the item and "A.TXT" does not.
		if(text.size() >= 4 && text.compare(text.size() - 4, 4, ".txt") == 0)
			bar.Add(t_("Edit This Note"), [this] { EditNote(); });
		// These items need no text, so a blank cell in a hyperlink column can still be given a
		// note or media link.
		bar.Add(t_("Start New Note"), [this] { StartNewNote(); });
		bar.Add(t_("Link To Note"), [this] { LinkToNote(); });
		bar.Separator();
		bar.Add(t_("Link To Media"), [this] { LinkToMedia(); });
		if(!text.empty())
			bar.Add(t_("View This Link"), [this] { OpenCellLinks(); });
	}
	else
		bar.Add(t_("Set Column as Hyperlink"), [this, col] { SetColumnHyperlink(col); });
	bar.Separator();
	bar.Add(t_("Find and Replace"), [this] { ShowFindReplace(); }).Key(tk::K_CTRL | tk::K_F);
	bar.Add(t_("Split and Merge"), [this] { ShowSplitMerge(); });
	bar.Separator();
	if(settings.sorting == 1) {
		bar.Sub(t_("Special Sort"), [this](tk::Bar& b) { SpecialSortMenu(b); });
		bar.Separator();
	}
	if(settings.enable_imagesync == 1) {
		bar.Separator();
		SyncItems(*this, bar, col == 0);
	}
}
