#include "bench/gedcom_import_row.h"

#include <fcntl.h>
#include <stdio.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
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

constexpr int kPersons = 1500, kSources = 5, kCitations = 5000;
constexpr int kWarm = 2, kRuns = 7;

double Ms(clockid_t clock)
{
	timespec t{};
	clock_gettime(clock, &t);
	return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Times {
	double wall = 0, cpu = 0;
};

// Couples of persons 2k and 2k+1 with the following persons as their children; each person
// cites a source for himself, his birth and his death, the first ones also for the burial.
std::string GenerateGedcom(int& citations)
{
	const char* const surnames[] = {"Smith", "Jones", "Taylor", "Brown", "Williams", "Wilson", "Davies", "Ashworth"};
	const char* const given[] = {"John", "William", "Mary", "Elizabeth", "Thomas", "Sarah", "James", "Ann"};
	const char* const places[] = {"Canterbury, Kent", "Manchester, Lancashire", "Leeds, Yorkshire", "Exeter, Devon"};
	std::string g = "0 HEAD\n1 SOUR Generator\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
	citations = 0;
	auto cite = [&](int level, int person) {
		g += std::to_string(level) + " SOUR @S" + std::to_string(1 + (person + citations) % kSources) + "@\n";
		citations++;
	};
	const int couples = kPersons / 4;
	for(int i = 0; i < kPersons; i++) {
		const std::string id = std::to_string(i + 1);
		g += "0 @I" + id + "@ INDI\n1 NAME " + given[i % 8] + " /" + surnames[i / 8 % 8] + "/\n";
		g += "1 SEX " + std::string(i % 2 ? "F" : "M") + "\n";
		g += "1 BIRT\n2 DATE " + std::to_string(1 + i % 28) + " MAR " + std::to_string(1800 + i % 60) + "\n";
		g += "2 PLAC " + std::string(places[i % 4]) + "\n";
		cite(2, i);
		g += "1 DEAT\n2 DATE " + std::to_string(1860 + i % 40) + "\n2 PLAC " + places[(i + 1) % 4] + "\n";
		cite(2, i);
		if(i < kCitations - 3 * kPersons) {
			g += "1 BURI\n2 PLAC " + std::string(places[(i + 2) % 4]) + "\n";
			cite(2, i);
		}
		g += "1 OCCU Agricultural Labourer\n";
		cite(1, i);
		if(i < 2 * couples)
			g += "1 FAMS @F" + std::to_string(i / 2 + 1) + "@\n";
		else
			g += "1 FAMC @F" + std::to_string((i - 2 * couples) % couples + 1) + "@\n";
	}
	for(int f = 0; f < couples; f++) {
		g += "0 @F" + std::to_string(f + 1) + "@ FAM\n1 HUSB @I" + std::to_string(2 * f + 1) + "@\n1 WIFE @I" +
		     std::to_string(2 * f + 2) + "@\n1 MARR\n2 DATE " + std::to_string(1820 + f % 40) + "\n2 PLAC " +
		     places[f % 4] + "\n";
		for(int c = 2 * couples + f; c < kPersons; c += couples)
			g += "1 CHIL @I" + std::to_string(c + 1) + "@\n";
	}
	for(int s = 1; s <= kSources; s++)
		g += "0 @S" + std::to_string(s) + "@ SOUR\n1 TITL Parish register of St Mary, volume " + std::to_string(s) +
		     "\n1 AUTH The incumbent\n1 PUBL Manuscript, County Record Office\n1 NOTE Baptisms, marriages and burials\n"
		     "2 CONT transcribed page by page.\n";
	return g + "0 TRLR\n";
}

// A census CSV as the program saves it, cut at the line end nearest below `bytes`.
bool GenerateCsv(const std::string& script, const std::string& file, size_t bytes)
{
	tk::RunResult made = tk::RunProcess({"python3", script, std::to_string(bytes / 60), file});
	std::string csv = tk::LoadFile(file);
	if(made.exit_code != 0 || csv.size() < bytes)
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
	return t;
}

// The run of median wall time.
Times Median(std::vector<Times> v)
{
	std::sort(v.begin(), v.end(), [](const Times& a, const Times& b) { return a.wall < b.wall; });
	return v[v.size() / 2];
}

} // namespace

int MeasureGedcomImport(const std::string& folder, const std::string& census_script)
{
	bench::HeadlessProgram(folder);
	const std::string ged = tk::AppendFileName(folder, "tree.ged"), csv = tk::AppendFileName(folder, "census.csv");
	const std::string linked = tk::AppendFileName(folder, "tree_ged_files");
	int citations = 0;
	const std::string text = GenerateGedcom(citations);
	if(!tk::SaveFile(ged, text) || !GenerateCsv(census_script, csv, text.size())) {
		std::printf("could not generate the GEDCOM and CSV files in %s\n", folder.c_str());
		return 1;
	}
	std::vector<Times> imports, opens;
	std::vector<double> ratios; // of each import to the open right after it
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
		ratios.push_back(in.wall / out.wall);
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
	const bool fast = ratio <= 2.0, saved = files > 0 && most <= 1, whole = persons == kPersons;
	std::printf("GEDCOM import through the main window (%d persons, %d sources, %d citations, %.1f MB)\n", persons,
	            kSources, citations, static_cast<double>(text.size()) / (1024.0 * 1024.0));
	std::printf("    import + open %8.1f ms wall (%.1f ms CPU); open of a %d-row CSV of the same size %.1f ms wall"
	            " (%.1f ms CPU, floor); medians of %d in turn after %d of each\n",
	            import.wall, import.cpu, csvrows, open.wall, open.cpu, kRuns, kWarm);
	std::printf("    import to the open after it, median of the %d pairs  %.2f x  goal <= 2 x  %s\n", kRuns, ratio,
	            fast ? "met" : "MISSED");
	std::printf("    safe saves per written file: at most %d (%d files)  goal <= 1  %s\n", most, files,
	            saved ? "met" : "MISSED");
	if(!whole)
		std::printf("    the import gave %d rows, not %d: MISSED\n", persons, kPersons);
	return fast && saved && whole ? 0 : 1;
}

} // namespace bench
