// Whole-sheet commands of the main window (headless back end) on a generated 100,000 x 20 census
// sheet opened through the window's own open: Copy ALL against the CSV save of the same sheet,
// the sorts, find and replace, split and merge and the search filter as a user runs them (each
// within 300 ms, the longest a command may take before the window feels frozen), and Page Down,
// Page Up and Ctrl+End to the painted grid (each within one 60 fps frame, 16 ms).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/goals.h"
#include "bench/headless_program.h"
#include "shell/vellumark.h"
#include "toolkit/backend/headless/headless.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/process.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/draw/image_draw.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since)
{
	return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The fastest of `runs` runs of `command`, with `undo` (untimed) after each: the machine's other
// load only ever adds time.
template <class Command, class Undo>
double Fastest(int runs, Command command, Undo undo)
{
	double best = 1e18;
	for(int i = 0; i < runs; i++) {
		auto start = Clock::now();
		command();
		best = std::min(best, Ms(start));
		undo();
	}
	return best;
}

} // namespace

int main()
{
	char pattern[] = "/tmp/vm_bench_sheetcommands_XXXXXX";
	const std::string folder = mkdtemp(pattern);
	tk::RealizeDirectory(folder + "/include");
	tk::SaveFile(folder + "/include/vellumark.ini", "");
	const std::string file = folder + "/census.csv";
	tk::RunOptions g;
	g.capture_error = true;
	tk::RunResult made = tk::RunProcess({"python3", std::string(VM_SOURCE_DIR) + "/bench/census_csv.py", "100000", file}, g);
	if(!tk::FileExists(file)) {
		std::printf("could not generate %s: %s\n", file.c_str(), made.error.c_str());
		return 1;
	}

	tk::Headless& screen = bench::HeadlessProgram(folder);
	vellumark w;
	w.Open();
	w.pendingworksheet = file;
	w.OpenWorksheet();
	tk::GridCtrl& grid = w.worksheetgrid;
	const int rows = grid.GetRowCount();
	const int surname = 6, forenames = 7, age = 11;
	auto nothing = [] {};

	// The floor of Copy ALL: writing the same sheet as CSV, which renders every cell too.
	w.worksheetpath = w.confirmedpath = folder + "/saved.csv";
	const double save = Fastest(3, [&] { grid.SetModified(); w.SaveCsv(); }, nothing);
	const double copyall = Fastest(3, [&] { w.CopyAllToClipboard(); }, nothing);

	grid.SetCursor(0, age);
	const double sort = Fastest(3, [&] { grid.Sort(age); }, [&] { grid.UnSort(); });
	const double dates = Fastest(3, [&] { w.SortAsDates(); }, [&] { w.UnSortAll(); });
	grid.SetCursor(0, forenames);
	const double lastword = Fastest(3, [&] { w.SortOnLastWord(); }, [&] { w.UnSortAll(); });
	const double backwords = Fastest(3, [&] { w.SortBackwardsWords(); }, [&] { w.UnSortAll(); });
	const double backchars = Fastest(3, [&] { w.SortBackwardsChars(); }, [&] { w.UnSortAll(); });

	// A command of a dialog: `fill` sets its fields, `run` is timed, and the question that follows
	// is answered No so that the sheet is restored.
	auto dialog_command = [&](const char* title, auto fill, auto run, const char* question, auto show) {
		double best = 1e18;
		for(int i = 0; i < 3; i++) {
			screen.OnModal(title, [&](tk::TopWindow& d) {
				fill();
				auto start = Clock::now();
				run();
				best = std::min(best, Ms(start));
				d.Close();
			});
			screen.AnswerPrompt(question, "No");
			show();
		}
		return best;
	};
	// Find and replace in the surname column.
	grid.SetCursor(0, surname);
	const double findreplace = dialog_command(
		"Find and Replace in Column",
		[&] {
			w.findreplacedialog.searchtext.SetText("smith");
			w.findreplacedialog.replacetext.SetText("Smyth");
		},
		[&] { w.OnFindReplace(); }, "Replaced ", [&] { w.ShowFindReplace(); });
	// Split the forenames on the blank into the column beside them.
	grid.SetCursor(0, forenames);
	const double splitmerge = dialog_command(
		"Split and Merge Column Data",
		[&] {
			w.splitdialog.criteria.SetText(" ");
			w.splitdialog.mergecolumn.SetIndex(forenames + 1);
			w.splitdialog.mergemethod.SetKey("append");
		},
		[&] { w.OnSplitMerge(); }, "Accept Changes", [&] { w.ShowSplitMerge(); });

	w.searchcriteria.SetText("smith");
	const double filter = Fastest(3, [&] { w.RunSearchFilter(); }, [&] { w.CloseSearchFilter(); });

	// Keys to the grid, each followed by the grid's paint.
	tk::ImageDraw draw(grid.GetSize());
	grid.SetFocus();
	grid.SetCursor(0, 0);
	auto key = [&](tk::dword k, int times) {
		std::vector<double> all;
		for(int i = 0; i < times; i++) {
			auto start = Clock::now();
			screen.Key(k);
			screen.Key(k | tk::K_KEYUP);
			grid.Paint(draw);
			all.push_back(Ms(start));
		}
		return *std::max_element(all.begin(), all.end());
	};
	const double pagedown = key(tk::K_PAGEDOWN, 20);
	const double pageup = key(tk::K_PAGEUP, 20);
	const double ctrlend = std::max(key(tk::K_CTRL | tk::K_END, 1), (grid.SetCursor(0, 0), key(tk::K_CTRL | tk::K_END, 1)));

	char title[96];
	std::snprintf(title, sizeof title, "Whole-sheet commands on %d rows x 20 columns", rows);
	bench::GoalTable table(title);
	char ratio[48];
	std::snprintf(ratio, sizeof ratio, "the CSV save %.1f ms", save);
	table.Add("Copy ALL / CSV save of the same sheet", copyall / save, "x", 2, ratio);
	table.Add("sort on a column (header)", sort, "ms", 300);
	table.Add("Sort as dates", dates, "ms", 300);
	table.Add("Sort on last word", lastword, "ms", 300);
	table.Add("Sort backwards (words)", backwords, "ms", 300);
	table.Add("Sort backwards (chars)", backchars, "ms", 300);
	table.Add("find and replace in a column", findreplace, "ms", 300);
	table.Add("split and merge a column", splitmerge, "ms", 300);
	table.Add("search filter", filter, "ms", 300);
	table.Add("Page Down to the painted grid (worst of 20)", pagedown, "ms", 16);
	table.Add("Page Up to the painted grid (worst of 20)", pageup, "ms", 16);
	table.Add("Ctrl+End to the painted grid (worst of 2)", ctrlend, "ms", 16);
	table.Print();
	w.Close();
	tk::SetProgramFolderForTest("");
	tk::DeleteFolderDeep(folder);
	return 0;
}
