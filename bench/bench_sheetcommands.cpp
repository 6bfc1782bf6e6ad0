// Whole-sheet commands of the main window (headless back end) on generated 20-column census
// sheets opened through the window's own open.
// First, on a sheet of 30 rows: the editor of a 16 MiB cell, a letter typed in it and the editor
// left by a click on another cell, against the cell's text converted once, and Ctrl+S with that
// editor open against Ctrl+S with it closed.
// At 100,000 rows: Copy ALL against the CSV save of the same sheet, the sorts, find and replace,
// split and merge and the search filter as a user runs them (each within 300 ms, the longest a
// command may take before the window feels frozen), and Page Down, Page Up and Ctrl+End to the
// painted grid (each within one 60 fps frame, 16 ms).
// At both sizes Copy ALL's peak memory above the sheet alone against its text, the first copy and
// again in a row, and what it holds afterwards.
// At 1,000,000 rows: Copy ALL against the save, the sorts against
// the open of the same sheet, the search filter and its close against the open, the save's own
// time, leaving an edited cell of a picklist column, entering a picklist column, and cursor moves
// beside a 16 MB cell to the painted grid.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench/goals.h"
#include "bench/headless_program.h"
#include "bench/heap_peak.h"
#include "shell/vellumark.h"
#include "templates/template_row.h"
#include "toolkit/backend/headless/headless.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/process.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/core/utf8.h"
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

double CpuMs()
{
	timespec t{};
	clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
	return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

constexpr int kSurname = 6, kForenames = 7, kAge = 11, kSchedule = 3, kNotes = 18;

class SheetBench {
public:
	SheetBench(const std::string& folder, tk::Headless& screen) : folder(folder), screen(screen)
	{
		w.Open();
	}
	~SheetBench() { w.Close(); }

	// Generates a census sheet of `rows` rows; false (with the reason printed) when it could not.
	bool Generate(int rows, std::string& file)
	{
		file = folder + "/census" + std::to_string(rows) + ".csv";
		tk::RunOptions g;
		g.capture_error = true;
		tk::RunResult made =
			tk::RunProcess({"python3", std::string(VM_SOURCE_DIR) + "/bench/census_csv.py", std::to_string(rows), file}, g);
		if(tk::FileExists(file))
			return true;
		std::printf("could not generate %s: %s\n", file.c_str(), made.error.c_str());
		return false;
	}

	// The window's own open of `file`, the fastest of `runs`; the sheet it leaves is unmodified.
	double Open(const std::string& file, int runs)
	{
		return Fastest(runs, [&] {
			grid().ClearModified();
			w.pendingworksheet = file;
			w.OpenWorksheet();
		}, [] {});
	}

	// The save, the fastest of `runs`; `work` gets the least processor time one took (its threads
	// added up).
	double Save(int runs, double& work)
	{
		w.worksheetpath = w.confirmedpath = folder + "/saved.csv";
		work = 1e18;
		return Fastest(runs, [&] {
			const double cpu = CpuMs();
			grid().SetModified();
			w.SaveCsv();
			work = std::min(work, CpuMs() - cpu);
		}, [] {});
	}

	// Copy ALL `runs` times in a row from an empty clipboard, the fastest. Its memory is measured
	// above the sheet alone: `first` gets the first copy's peak against its text, `again` the worst
	// peak of the copies after it, which hold the text before them until theirs is whole (a Stop
	// leaves the clipboard as it was), and `held` what is kept once the last one is done.
	double CopyAll(int runs, double& first, double& again, double& held)
	{
		screen.Clipboard().clear();
		const size_t sheet = bench::HeapBytes();
		first = again = 0;
		int run = 0;
		const double best = Fastest(runs, [&] {
			bench::ResetHeapPeak();
			w.CopyAllToClipboard();
			const double text = screen.Clipboard().empty() ? 1 : static_cast<double>(screen.Clipboard()[0].data.size());
			const double peak = static_cast<double>(bench::HeapPeak() - sheet) / text;
			double& worst = run++ == 0 ? first : again;
			worst = std::max(worst, peak);
			held = static_cast<double>(bench::HeapBytes() - sheet) / text;
		}, [] {});
		return best;
	}

	double HeaderSort(int runs, int column = kAge)
	{
		grid().SetCursor(0, column);
		return Fastest(runs, [&] { grid().Sort(column); }, [&] { grid().UnSort(); });
	}

	template <class Sort>
	double SpecialSort(int runs, int column, Sort sort)
	{
		grid().SetCursor(0, column);
		return Fastest(runs, [&] { (w.*sort)(); }, [&] { w.UnSortAll(); });
	}

	// A command of a dialog: `fill` sets its fields, `run` is timed, and the question that follows
	// is answered No so that the sheet is restored.
	template <class Fill, class Run, class Show>
	double DialogCommand(const char* title, Fill fill, Run run, const char* question, Show show)
	{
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
	}

	double FindReplace()
	{
		grid().SetCursor(0, kSurname);
		return DialogCommand(
			"Find and Replace in Column",
			[&] {
				w.findreplacedialog.searchtext.SetText("smith");
				w.findreplacedialog.replacetext.SetText("Smyth");
			},
			[&] { w.OnFindReplace(); }, "Replaced ", [&] { w.ShowFindReplace(); });
	}

	// Splits the forenames on the blank into the column beside them.
	double SplitMerge()
	{
		grid().SetCursor(0, kForenames);
		return DialogCommand(
			"Split and Merge Column Data",
			[&] {
				w.splitdialog.criteria.SetText(" ");
				w.splitdialog.mergecolumn.SetIndex(kForenames + 1);
				w.splitdialog.mergemethod.SetKey("append");
			},
			[&] { w.OnSplitMerge(); }, "Accept Changes", [&] { w.ShowSplitMerge(); });
	}

	// The search filter for a surname, typed anew each run as closing the filter clears it; `shown`
	// gets the rows it left in view, so the figure is seen to be of a real search.
	// The search filter for "smith" and its close, each the fastest of `runs`; `shown` gets the
	// rows the filter left in view, counted outside the time.
	double SearchFilter(int& shown, int runs = 3, double* close = nullptr)
	{
		double best = 1e18, best_close = 1e18;
		for(int i = 0; i < runs; i++) {
			auto start = Clock::now();
			w.searchcriteria.SetText("smith");
			w.RunSearchFilter();
			best = std::min(best, Ms(start));
			shown = 0;
			for(int r = 0; r < grid().GetRowCount(); r++)
				shown += grid().GetVisibleRowHeight(r) > 0;
			start = Clock::now();
			w.CloseSearchFilter();
			best_close = std::min(best_close, Ms(start));
		}
		if(close)
			*close = best_close;
		return best;
	}

	// The worst of `times` presses of `k` to the grid, each followed by the grid's paint.
	double Keys(tk::dword k, int times)
	{
		tk::ImageDraw draw(grid().GetSize());
		grid().SetFocus();
		double worst = 0;
		for(int i = 0; i < times; i++) {
			auto start = Clock::now();
			screen.Key(k);
			screen.Key(k | tk::K_KEYUP);
			grid().Paint(draw);
			worst = std::max(worst, Ms(start));
		}
		return worst;
	}

	// Leaving an edited cell of a picklist column for the one below, where editing goes on: the
	// worst of `times` after the first entry, which fills the column's picklist. `first` gets that.
	double PickListLeave(int times, double& first)
	{
		w.columncontrol.Set(kSchedule, vm::kPickListCell, 1);
		grid().SetCursor(10, kSchedule);
		grid().SetFocus();
		auto start = Clock::now();
		screen.Type("N");
		first = Ms(start);
		double worst = 0;
		for(int i = 0; i < times; i++) {
			screen.Type(std::to_string(i));
			start = Clock::now();
			screen.Key(tk::K_DOWN);
			screen.Key(tk::K_DOWN | tk::K_KEYUP);
			worst = std::max(worst, Ms(start));
			screen.Type("N");
		}
		screen.Key(tk::K_ESCAPE);
		w.columncontrol.Set(kSchedule, vm::kPickListCell, 0);
		return worst;
	}

	// Entering a picklist column with Shift+Tab while typing in the column after it, then leaving
	// it with Tab: the worst entry of `times` after the first, which fills the column's picklist.
	double PickListEnter(int times)
	{
		w.columncontrol.Set(kSchedule, vm::kPickListCell, 1);
		grid().SetCursor(20, kSchedule + 1);
		grid().SetFocus();
		auto press = [&](tk::dword k) {
			screen.Key(k);
			screen.Key(k | tk::K_KEYUP);
		};
		screen.Type("1");
		press(tk::K_SHIFT | tk::K_TAB);
		double worst = 0;
		for(int i = 0; i < times; i++) {
			press(tk::K_TAB);
			screen.Type("1");
			auto start = Clock::now();
			press(tk::K_SHIFT | tk::K_TAB);
			worst = std::max(worst, Ms(start));
		}
		screen.Key(tk::K_ESCAPE);
		w.columncontrol.Set(kSchedule, vm::kPickListCell, 0);
		return worst;
	}

	// Cursor moves up and down beside a 16 MB cell in view, each to the painted grid.
	double BesideBigCell(int times)
	{
		std::string big;
		const std::string words = "Baptised at the parish church, the entry torn; see the bishop's transcript. ";
		while(big.size() < (16u << 20))
			big += words;
		grid().Set(5, kNotes, big);
		grid().SetCursor(4, kNotes);
		double worst = 0;
		for(int i = 0; i < times / 2; i++)
			worst = std::max({worst, Keys(tk::K_DOWN, 1), Keys(tk::K_UP, 1)});
		grid().Set(5, kNotes, std::string());
		return worst;
	}

	// The editor of a 16 MiB Transcript cell on a sheet of a few rows, as a user meets it: the
	// cell opened with Enter, a letter typed at its end (`type`), then a click on another cell
	// (`leave`), each to the painted grid and the fastest of three, and Ctrl+S with the editor left
	// open against Ctrl+S with it closed. `copy` gets the floor: the cell's text converted once to
	// the editor's characters and back. False when the cell or the saved file does not hold the
	// text with every letter typed.
	bool BigCellEditor(double& type, double& leave, double& open, double& closed, double& copy)
	{
		const std::string file = folder + "/transcript.csv", saved = folder + "/transcript_saved.csv";
		const std::string words = "Baptised at the parish church of St Mary, the entry torn; M\xC3\xBCller, see the bishop's transcript. ";
		std::string big;
		while(big.size() < (16u << 20))
			big += words;
		std::string csv = "\"Name\",\"Transcript\"\r\n";
		for(int r = 0; r < 30; r++)
			csv += "\"Name " + std::to_string(r) + "\",\"" + (r == 3 ? big : "short") + "\"\r\n";
		tk::SaveFile(file, csv);
		grid().ClearModified();
		w.pendingworksheet = file;
		w.OpenWorksheet();
		w.worksheetpath = w.confirmedpath = saved;
		auto start = Clock::now();
		copy = 1e18;
		for(int i = 0; i < 3; i++) {
			start = Clock::now();
			const std::string back = tk::ToUtf8(tk::ToUtf32(big));
			copy = std::min(copy, Ms(start));
			if(back.size() != big.size())
				return false;
		}
		std::string typed;
		tk::ImageDraw draw(grid().GetSize());
		type = 1e18;
		// Opens the big cell's editor and types a letter at the end of its text.
		auto edit = [&](const char* letter) {
			grid().SetCursor(3, 1);
			grid().SetFocus();
			screen.Key(tk::K_ENTER);
			screen.Key(tk::K_END);
			grid().PaintTree(draw);
			start = Clock::now();
			screen.Type(letter);
			grid().PaintTree(draw);
			type = std::min(type, Ms(start));
			typed += letter;
		};
		leave = 1e18;
		for(const char* letter : {"a", "b", "c"}) {
			edit(letter);
			start = Clock::now();
			screen.Click(grid(), grid().GetCellRect(5, 0).CenterPoint());
			grid().PaintTree(draw);
			leave = std::min(leave, Ms(start));
		}
		open = closed = 1e18;
		for(const char* letter : {"d", "e", "f"}) {
			edit(letter);
			start = Clock::now();
			screen.Key(tk::K_CTRL | tk::K_S);
			open = std::min(open, Ms(start));
			grid().SetCursor(5, 0);
			grid().SetModified();
			start = Clock::now();
			screen.Key(tk::K_CTRL | tk::K_S);
			closed = std::min(closed, Ms(start));
		}
		const bool kept = grid().GetText(3, 1) == big + typed &&
		                  tk::LoadFile(saved).find(big + typed + "\"") != std::string::npos;
		grid().ClearModified();
		return kept;
	}

	tk::GridCtrl& grid() { return w.worksheetgrid; }
	vellumark w;

private:
	std::string folder;
	tk::Headless& screen;
};

std::string Yardstick(const char* what, double ms)
{
	char text[64];
	std::snprintf(text, sizeof text, "%s %.1f ms", what, ms);
	return text;
}

// Copy ALL's memory above the sheet, against its text: the first copy's peak within `goal`; a copy
// again in a row holds the text before it besides, one text more; afterwards one text is held.
void CopyMemory(bench::GoalTable& table, double first, double again, double held, double goal)
{
	table.Add("Copy ALL's peak above the sheet / its text", first, "x", goal);
	table.Add("  again in a row, the text before still held", again, "x", goal + 1);
	table.Add("  held above the sheet after the last / its text", held, "x", 1.1);
}

std::string Title(int rows)
{
	char title[96];
	std::snprintf(title, sizeof title, "Whole-sheet commands on %d rows x 20 columns", rows);
	return title;
}

} // namespace

int main()
{
	char pattern[] = "/tmp/vm_bench_sheetcommands_XXXXXX";
	const std::string folder = mkdtemp(pattern);
	tk::RealizeDirectory(folder + "/include");
	tk::SaveFile(folder + "/include/vellumark.ini", "");
	tk::Headless& screen = bench::HeadlessProgram(folder);
	std::string small, large;
	int failed = 0;
	{
		SheetBench b(folder, screen);
		double celltype = 0, cellleave = 0, saveopen = 0, saveclosed = 0, convert = 0;
		failed += !b.BigCellEditor(celltype, cellleave, saveopen, saveclosed, convert);
		bench::GoalTable cell("The editor of a 16 MiB Transcript cell, a letter typed at its end (30 rows)");
		const std::string floor = Yardstick("the text converted to the editor's characters and back", convert);
		cell.Add("a letter typed, painted / the text converted", celltype / convert, "x", 0.5, floor);
		cell.Add("a click on another cell, painted / the text converted", cellleave / convert, "x", 1, floor);
		cell.Add("Ctrl+S with the editor open less closed / the text converted", (saveopen - saveclosed) / convert, "x", 1,
		         Yardstick("open", saveopen) + ", " + Yardstick("closed", saveclosed));
		cell.Figure("a letter typed, painted", celltype, "ms");
		cell.Figure("a click on another cell, painted", cellleave, "ms");
		cell.Print();

		if(!b.Generate(100000, small) || !b.Generate(1000000, large))
			return 1;

		b.Open(small, 1);
		const int rows = b.grid().GetRowCount();
		double savework = 0;
		const double save = b.Save(3, savework);
		double firstcopy = 0, againcopy = 0, heldcopy = 0;
		const double copyall = b.CopyAll(3, firstcopy, againcopy, heldcopy);
		const double sort = b.HeaderSort(3);
		const double dates = b.SpecialSort(3, kAge, &vellumark::SortAsDates);
		const double lastword = b.SpecialSort(3, kForenames, &vellumark::SortOnLastWord);
		const double backwords = b.SpecialSort(3, kForenames, &vellumark::SortBackwardsWords);
		const double backchars = b.SpecialSort(3, kForenames, &vellumark::SortBackwardsChars);
		const double findreplace = b.FindReplace();
		const double splitmerge = b.SplitMerge();
		int shown = 0;
		const double filter = b.SearchFilter(shown);
		b.grid().SetCursor(0, 0);
		const double pagedown = b.Keys(tk::K_PAGEDOWN, 20);
		const double pageup = b.Keys(tk::K_PAGEUP, 20);
		const double ctrlend = std::max(b.Keys(tk::K_CTRL | tk::K_END, 1), (b.grid().SetCursor(0, 0), b.Keys(tk::K_CTRL | tk::K_END, 1)));

		bench::GoalTable table(Title(rows));
		table.Add("Copy ALL / CSV save of the same sheet", copyall / save, "x", 2, Yardstick("the CSV save", save));
		// The rows are made in parts side by side, a few megabytes whatever the sheet: against the
		// 17 MB text of this sheet they weigh more than against the 170 MB one below.
		CopyMemory(table, firstcopy, againcopy, heldcopy, 2);
		table.Add("sort on a column (header)", sort, "ms", 300);
		table.Add("Sort as dates", dates, "ms", 300);
		table.Add("Sort on last word", lastword, "ms", 300);
		table.Add("Sort backwards (words)", backwords, "ms", 300);
		table.Add("Sort backwards (chars)", backchars, "ms", 300);
		table.Add("find and replace in a column", findreplace, "ms", 300);
		table.Add("split and merge a column", splitmerge, "ms", 300);
		char found[64];
		std::snprintf(found, sizeof found, "\"smith\": %d of %d rows shown", shown, rows);
		table.Add("search filter", filter, "ms", 300, found);
		table.Add("Page Down to the painted grid (worst of 20)", pagedown, "ms", 16);
		table.Add("Page Up to the painted grid (worst of 20)", pageup, "ms", 16);
		table.Add("Ctrl+End to the painted grid (worst of 2)", ctrlend, "ms", 16);
		table.Print();
		// A search that found nothing or everything timed no filter.
		failed += shown <= 0 || shown >= rows;

		const double open = b.Open(large, 2);
		const int bigrows = b.grid().GetRowCount();
		// The fastest of five: both make 170 MB of text on several threads, which another program's
		// load on the machine slows by up to three times, now one, now the other.
		double bigsavework = 0;
		const double bigsave = b.Save(5, bigsavework);
		double bigfirst = 0, bigagain = 0, bigheld = 0;
		const double bigcopy = b.CopyAll(5, bigfirst, bigagain, bigheld);
		const double bigsort = b.HeaderSort(2);
		const double bigmany = b.HeaderSort(2, kSchedule);
		const double bigmanydates = b.SpecialSort(2, kSchedule, &vellumark::SortAsDates);
		const double bigdates = b.SpecialSort(2, kAge, &vellumark::SortAsDates);
		double firstentry = 0;
		const double leave = b.PickListLeave(10, firstentry);
		const double enter = b.PickListEnter(10);
		int bigshown = 0;
		double bigclose = 0;
		const double bigfilter = b.SearchFilter(bigshown, 2, &bigclose);
		failed += bigshown <= 0 || bigshown >= bigrows;
		const double bigcell = b.BesideBigCell(10);

		bench::GoalTable big(Title(bigrows));
		big.Add("Copy ALL / CSV save of the same sheet", bigcopy / bigsave, "x", 1.5, Yardstick("the CSV save", bigsave));
		CopyMemory(big, bigfirst, bigagain, bigheld, 1.2);
		// What the user waits for, the disk's pace included; the processor time of its threads beside.
		big.Add("CSV save, the whole save", bigsave, "ms", 600, Yardstick("processor time", bigsavework));
		big.Add("sort on a column (header) / CSV open", bigsort / open, "x", 2, Yardstick("the CSV open", open));
		big.Add("Sort as dates / CSV open", bigdates / open, "x", 2, Yardstick("the CSV open", open));
		big.Add("search filter / CSV open", bigfilter / open, "x", 1, Yardstick("the CSV open", open));
		big.Add("close of the search filter / CSV open", bigclose / open, "x", 1, Yardstick("the CSV open", open));
		big.Add("header sort, a column of 200,000 values / CSV open", bigmany / open, "x", 2);
		big.Add("Sort as dates, a column of 200,000 values / CSV open", bigmanydates / open, "x", 2);
		big.Add("leave an edited picklist cell (worst of 10)", leave, "ms", 50,
		        Yardstick("200,000 items; the first entry", firstentry));
		big.Add("enter a picklist column (worst of 10)", enter, "ms", 50);
		big.Add("Up/Down beside a 16 MB cell, painted (worst of 10)", bigcell, "ms", 16);
		big.Print();
	}
	const int missed = bench::PrintMissedSummary("bench_sheetcommands");
	tk::SetProgramFolderForTest("");
	tk::DeleteFolderDeep(folder);
	return failed || missed ? 1 : 0;
}
