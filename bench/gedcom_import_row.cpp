#include "bench/gedcom_import_row.h"

#include <fcntl.h>
#include <stdio.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

#include "bench/headless_program.h"
#include "shell/vellumark.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/process.h"

namespace {

// Every rename onto a path: a safe save ends with exactly one, so this counts the safe saves of
// each file the program writes.
std::map<std::string, int>& Renames()
{
	static std::map<std::string, int> renames;
	return renames;
}

} // namespace

extern "C" int rename(const char* from, const char* to)
{
	// Saves may run on threads of their own.
	static std::mutex counting;
	{
		const std::lock_guard<std::mutex> hold(counting);
		Renames()[to]++;
	}
	return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace bench {

namespace {

constexpr size_t kBytes = 10 * 1024 * 1024;
constexpr int kWarm = 2, kRuns = 7;
// The import against the open of a CSV of its size, the median of the pairs' processor times: 2.0
// to 2.7 times, at rest and beside a load on every processor alike, where their wall times go from
// 1.9 to 3.9 as the CSV open shares its rows among threads and the import's parse runs on one. An
// import that parsed twice would take some 4.3.
constexpr double kImportGoal = 3.5;

double Ms(clockid_t clock)
{
	timespec t{};
	clock_gettime(clock, &t);
	return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Times {
	double wall = 0, cpu = 0;
	double behind = 0; // the wall time the linked files took to be saved after the open
};

// What the tree holds: its level-0 records by tag, and the lines that cite a record.
struct TreeCounts {
	int persons = 0, families = 0, sources = 0, notes = 0, objects = 0, citations = 0;
};

TreeCounts Count(std::string_view text)
{
	TreeCounts n;
	for(size_t at = 0; at < text.size();) {
		size_t end = text.find('\n', at);
		if(end == std::string_view::npos)
			end = text.size();
		const std::string_view line = text.substr(at, end - at);
		at = end + 1;
		if(line.starts_with("0 @")) {
			const std::string_view tag = line.substr(line.find("@ ", 3) + 2);
			n.persons += tag == "INDI";
			n.families += tag == "FAM";
			n.sources += tag == "SOUR";
			n.notes += tag.starts_with("NOTE");
			n.objects += tag == "OBJE";
		}
		else if(const std::string_view rest = line.substr(std::min<size_t>(1, line.size()));
		        rest.starts_with(" SOUR @") || rest.starts_with(" NOTE @") || rest.starts_with(" OBJE @"))
			n.citations++;
	}
	return n;
}

// The file a generator script writes, its arguments before the file's path.
std::string Generate(const std::string& script, const std::string& argument, const std::string& file)
{
	const tk::RunResult made = tk::RunProcess({"python3", script, argument, file});
	return made.exit_code == 0 ? tk::LoadFile(file) : std::string();
}

// A census CSV as the program saves it, cut at the line end nearest below `bytes`.
bool GenerateCsv(const std::string& script, const std::string& file, size_t bytes)
{
	std::string csv = Generate(script, std::to_string(bytes / 60), file);
	if(csv.size() < bytes)
		return false;
	csv.resize(csv.rfind('\n', bytes) + 1);
	return tk::SaveFile(file, csv);
}

// Opens `file` in a new main window, as the command line does: the wall time (the goal's
// figure, as the user waits through the file syncs too) and the CPU time beside it.
Times Open(const std::string& file, int& rows)
{
	vellumark w;
	w.settings.gedlog = 0;
	Times t{Ms(CLOCK_MONOTONIC), Ms(CLOCK_PROCESS_CPUTIME_ID)};
	w.pendingworksheet = file;
	w.OpenWorksheet();
	t = {Ms(CLOCK_MONOTONIC) - t.wall, Ms(CLOCK_PROCESS_CPUTIME_ID) - t.cpu};
	rows = w.worksheetloaded ? w.worksheetgrid.GetRowCount() : -1;
	// What a click on a linked cell or the program's close waits for at most.
	const double saving = Ms(CLOCK_MONOTONIC);
	w.FinishGedcomFiles();
	t.behind = Ms(CLOCK_MONOTONIC) - saving;
	return t;
}

// The run of median wall time.
Times Median(std::vector<Times> v)
{
	std::sort(v.begin(), v.end(), [](const Times& a, const Times& b) { return a.wall < b.wall; });
	return v[v.size() / 2];
}

} // namespace

int MeasureGedcomImport(const std::string& folder, const std::string& census_script, const std::string& tree_script)
{
	bench::HeadlessProgram(folder);
	const std::string ged = tk::AppendFileName(folder, "tree.ged"), csv = tk::AppendFileName(folder, "census.csv");
	const std::string linked = tk::AppendFileName(folder, "tree_ged_files");
	const std::string text = Generate(tree_script, std::to_string(kBytes), ged);
	if(text.empty() || !GenerateCsv(census_script, csv, text.size())) {
		std::printf("could not generate the GEDCOM and CSV files in %s\n", folder.c_str());
		return 1;
	}
	std::vector<Times> imports, opens;
	std::vector<double> ratios; // of each import's processor time to the open's right after it
	int persons = 0, csvrows = 0;
	std::map<std::string, int> saves; // of the last import
	// In turn, so that both see the machine alike; the first two of each, which take their memory
	// from the system, are left out of the figures.
	for(int i = 0; i < kWarm + kRuns; i++) {
		tk::DeleteFolderDeep(linked);
		Renames().clear();
		const Times in = Open(ged, persons);
		saves = Renames();
		const Times out = Open(csv, csvrows);
		if(i < kWarm)
			continue;
		imports.push_back(in);
		opens.push_back(out);
		ratios.push_back(out.cpu > 0 ? in.cpu / out.cpu : 0);
	}
	int files = 0, most = 0;
	for(const auto& [path, count] : saves)
		if(path.starts_with(folder)) {
			files++;
			most = std::max(most, count);
		}
	const Times import = Median(imports), open = Median(opens);
	std::sort(ratios.begin(), ratios.end());
	const double ratio = ratios[ratios.size() / 2];
	const TreeCounts tree = Count(text);
	const bool fast = ratio <= kImportGoal, saved = files > 0 && most <= 1, whole = persons == tree.persons;
	std::printf("GEDCOM import through the main window (%.1f MB GEDCOM 5.5.1: %d persons, %d families, %d sources,"
	            " %d notes, %d multimedia records, %d citations of them)\n",
	            static_cast<double>(text.size()) / (1024.0 * 1024.0), tree.persons, tree.families, tree.sources,
	            tree.notes, tree.objects, tree.citations);
	std::printf("    import + open %8.1f ms wall (%.1f ms CPU); open of a %d-row CSV of the same size %.1f ms wall"
	            " (%.1f ms CPU, floor); medians of %d in turn after %d of each\n",
	            import.wall, import.cpu, csvrows, open.wall, open.cpu, kRuns, kWarm);
	std::printf("    the %d linked note and source files saved behind the sheet in %.1f ms more (a figure)\n", files,
	            import.behind);
	std::printf("    import to the open after it, processor time, median of the %d pairs  %.2f x  goal <= %.1f x  %s\n", kRuns,
	            ratio, kImportGoal,
	            fast ? "met" : "MISSED");
	std::printf("    safe saves per written file: at most %d (%d files)  goal <= 1  %s\n", most, files,
	            saved ? "met" : "MISSED");
	if(!whole)
		std::printf("    the import gave %d rows, not %d: MISSED\n", persons, tree.persons);
	return fast && saved && whole ? 0 : 1;
}

} // namespace bench
