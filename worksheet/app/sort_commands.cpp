// The four special sorts: keys made from the cursor column, on which the grid orders its rows.
#include "shell/vellumark.h"

#include <unordered_map>

#include "toolkit/core/translate.h"
#include "worksheet/job_progress.h"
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
		vm::JobProgress shown(progress, tk::t_("Sorting..."), static_cast<long long>(rows) * vm::JobProgress::kSortVisitsPerRow, rows,
		                      vm::JobProgress::CanStop);
		worksheetgrid.SuspendUpdates();
		// The keys sort as a passing column of them would; rows repeat their texts, so a text's
		// key is made once. An empty key stays an empty cell, which sorts first.
		std::vector<tk::CellValue> keys(static_cast<size_t>(rows));
		std::unordered_map<std::string_view, int> made; // a text, the first row that had it
		std::string text;
		bool stopped = false;
		for(int r = 0; r < rows; r++) {
			if(!shown.Step(r)) {
				stopped = true;
				break;
			}
			const tk::CellValue& cell = worksheetgrid.GetStored(r, source);
			const std::string_view view = cell.IsText() ? cell.GetText() : std::string_view(text = cell.ToString());
			if(cell.IsText()) {
				auto [at, fresh] = made.try_emplace(view, r);
				if(!fresh) {
					keys[static_cast<size_t>(r)] = keys[static_cast<size_t>(at->second)];
					continue;
				}
			}
			if(std::string k = key(std::string(view)); !k.empty())
				keys[static_cast<size_t>(r)] = tk::CellValue(std::move(k));
		}
		// A stop in the ordering itself is told by the sort's own step handler.
		const bool sorted = !stopped && worksheetgrid.SortByKeys(keys);
		worksheetgrid.ResumeUpdates();
		worksheetgrid.Refresh();
		if(stopped)
			NoteJobEnd(tk::t_("Sort stopped: the rows keep their order"));
		if(!sorted)
			return;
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
