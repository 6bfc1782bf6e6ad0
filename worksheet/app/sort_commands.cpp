// The four special sorts: keys made from the cursor column into a passing column the grid sorts on.
#include "shell/vellumark.h"

#include "toolkit/core/translate.h"
#include "worksheet/sort_keys.h"

void vellumark::SpecialSortMenu(tk::Bar& bar)
{
	using tk::t_;
	bar.Add(t_("Sort as dates"), [this] { SortAsDates(); });
	bar.Add(t_("Sort on last word"), [this] { SortOnLastWord(); });
	bar.Add(t_("Sort backwards (words)"), [this] { SortBackwardsWords(); });
	bar.Add(t_("Sort backwards (chars)"), [this] { SortBackwardsChars(); });
	bar.Separator();
	bar.Add(t_("UnSort All)"), [this] { UnSortAll(); });
	bar.Separator();
}

void vellumark::SpecialSort(const std::function<std::string(const std::string&)>& key)
{
	// Without a cursor the first worksheet column gives the keys.
	int source = std::max(worksheetgrid.GetCursorColumn(), 0);
	int rows = worksheetgrid.GetRowCount();
	worksheetgrid.EndEdit();
	if(source < worksheetgrid.GetColumnCount() && rows > 0) {
		worksheetgrid.SuspendUpdates();
		int keycol = worksheetgrid.AddColumn("lw_sort", 0, "lw_sort");
		// An empty key stays an empty cell, which sorts first.
		for(int r = 0; r < rows; r++)
			if(std::string k = key(worksheetgrid.GetStored(r, source).ToString()); !k.empty())
				worksheetgrid.SetStored(r, keycol, k);
		worksheetgrid.Sort(keycol);
		// Removing the column takes it out of the sort state too; the rows keep their order.
		worksheetgrid.RemoveColumn("lw_sort");
		worksheetgrid.ResumeUpdates();
		worksheetgrid.Refresh();
	}
	worksheetgrid.SetModified();
}

void vellumark::SortAsDates()
{
	bool uk = settings.ukdate == 1;
	SpecialSort([uk](const std::string& t) { return vm::DateSortKey(t, uk); });
}

void vellumark::SortOnLastWord() { SpecialSort(vm::LastWordSortKey); }
void vellumark::SortBackwardsWords() { SpecialSort(vm::BackwardsWordsSortKey); }
void vellumark::SortBackwardsChars() { SpecialSort(vm::BackwardsCharsSortKey); }

void vellumark::UnSortAll()
{
	worksheetgrid.UnSort();
	worksheetgrid.Refresh();
}
