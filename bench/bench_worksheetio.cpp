// Opening and saving census worksheets of 10,000, 100,000 and 1,000,000 rows through the main
// window's own commands, each size in a fresh process: the time the user waits for the open and
// for the save (the progress pauses are virtual under the headless back end and printed apart;
// the CPU time of all threads beside it), the peak
// memory the open adds, the file read as the open reads it as the floor (the open against the read
// and the peak held at guards just above what rows kept as cells allow, their goals printed beside
// them on a line of their own); and, where soffice is installed,
// whole processes side by side: this program opening the file named on its command line and saving
// it, against LibreOffice's CSV to CSV conversion of the same file, in turn. The real programs
// started with the file on their command line under a virtual X server, to the painted sheet,
// against that open in the main window. Then the import of a 10 MB GEDCOM family tree against the
// open of a CSV file of its size.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/gedcom_import_row.h"
#include "bench/headless_program.h"
#include "bench/missed_goals.h"
#include "shell/vellumark.h"
#include "toolkit/backend/headless/headless.h"
#include "toolkit/core/files.h"
#include "toolkit/core/memory_pages.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/process.h"
#include "toolkit/core/program_folder.h"

namespace {

double CpuMs()
{
	timespec t{};
	clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
	return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double WallMs()
{
	timespec t{};
	clock_gettime(CLOCK_MONOTONIC, &t);
	return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double PeakMb()
{
	rusage u{};
	getrusage(RUSAGE_SELF, &u);
	return u.ru_maxrss / 1024.0;
}

double CurrentMb()
{
	std::string status = tk::LoadFile("/proc/self/status");
	size_t at = status.find("VmRSS:");
	return at == std::string::npos ? 0 : std::atof(status.c_str() + at + 6) / 1024.0;
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

double Median(std::vector<double> v)
{
	std::sort(v.begin(), v.end());
	return v[v.size() / 2];
}

// Reads and opens measured in turn, of which the medians are held against the goals: nine, so that
// the machine's other load moves the median of their ratios little.
constexpr int kPairs = 9;

// The open against the read and the open's peak have goals that need the rows kept as packed bytes,
// beyond the present storage: they are printed beside those goals on a line of their own, and the
// pass line holds them at guards just above what the present storage gives, so that a regression
// still fails.
constexpr double kReadGoal = 2.5, kPeakGoal = 1.6, kPeakGuard = 2.6;

// One size in this process: prints its lines and returns 0 when every goal and guard was met.
int MeasureOne(const std::string& file, const std::string& folder, double openGoal, double saveGoal, double readGuard)
{
	tk::Headless& screen = bench::HeadlessProgram(folder);
	const double mb = static_cast<double>(tk::GetFileLength(file)) / (1024.0 * 1024.0);
	// The floor: the file read as the open reads it, into memory of the kind it takes, then given
	// back to the system, so that the open after it starts as a session's does, holding nothing.
	auto readFile = [&file] {
		const double t0 = WallMs();
		const tk::PageBuffer read = tk::LoadBigFile(file);
		const double ms = WallMs() - t0;
		return static_cast<int64_t>(read.size()) == tk::GetFileLength(file) ? ms : -1;
	};
	double readms = readFile();
	if(readms < 0)
		return 1;
	auto w = std::make_unique<vellumark>();
	const double before = CurrentMb();
	const int64_t slept0 = screen.GetSleptMs();
	double c = CpuMs();
	double t = WallMs();
	w->pendingworksheet = file;
	w->OpenWorksheet();
	double openms = WallMs() - t;
	const double opencpu = CpuMs() - c;
	const int64_t openpause = screen.GetSleptMs() - slept0;
	const double grown = PeakMb() - before;
	const int rows = w->worksheetgrid.GetRowCount();

	const std::string out = tk::AppendFileName(folder, "saved.csv");
	w->worksheetpath = w->confirmedpath = out;
	w->worksheetgrid.SetModified();
	const int64_t slept1 = screen.GetSleptMs();
	c = CpuMs();
	t = WallMs();
	w->SaveCsv();
	const double savems = WallMs() - t, savecpu = CpuMs() - c;
	const int64_t savepause = screen.GetSleptMs() - slept1;
	const bool same = tk::LoadFile(out) == tk::LoadFile(file);
	w->worksheetgrid.ClearModified();
	w.reset();

	// Both the read and the open vary with what else the machine does: the figures held against the
	// goals are the medians of pairs in turn, a read and then an open into a fresh window. The peak
	// above is the first open's, as the others start from memory the first one gave back.
	std::vector<double> opens{openms}, reads{readms}, ratios{openms / readms};
	for(int pair = 1; pair < kPairs; pair++) {
		const double r = readFile();
		if(r < 0)
			return 1;
		vellumark again;
		const double t0 = WallMs();
		again.pendingworksheet = file;
		again.OpenWorksheet();
		const double o = WallMs() - t0;
		if(again.worksheetgrid.GetRowCount() != rows)
			return 1;
		opens.push_back(o);
		reads.push_back(r);
		ratios.push_back(o / r);
	}
	openms = Median(opens);
	readms = Median(reads);
	const double readratio = Median(ratios);
	// The real programs wait the pauses out: they are part of what their open is held against.
	tk::SaveFile(tk::AppendFileName(folder, "open.ms"), std::to_string(openms + static_cast<double>(openpause)));

	// The goals are set for the 100k and 1M files; the small file shows its figures only (a goal 0).
	const bool goals = openGoal > 0;
	const bool openok = !goals || openms <= openGoal, saveok = !goals || savems <= saveGoal;
	// The cells alone, 16 bytes for fields of about 7, are about 2.15 x a census file's size.
	const bool memok = !goals || grown <= kPeakGuard * mb;
	const bool readok = !goals || readratio <= readGuard;
	auto goal = [goals](double g, bool ok) {
		char text[64];
		std::snprintf(text, sizeof text, "goal <= %6.0f ms  %s", g, Verdict(ok));
		return goals ? std::string(text) : std::string("(no goal at this size)");
	};
	auto guard = [goals](double g, bool ok) {
		char text[64];
		std::snprintf(text, sizeof text, "guard <= %.1f x  %s", g, Verdict(ok));
		return goals ? std::string(text) : std::string("(no guard at this size)");
	};
	std::printf("%8d rows, %6.1f MB  read %7.1f ms (floor; medians of %d reads and opens in turn)\n", rows, mb, readms, kPairs);
	std::printf("    open  %8.1f ms        %s   (CPU %.1f ms; pauses %lld ms apart)\n", openms, goal(openGoal, openok).c_str(),
	            opencpu, static_cast<long long>(openpause));
	std::printf("          %8.2f x the read (median of the pairs)  %s\n", readratio, guard(readGuard, readok).c_str());
	std::printf("    save  %8.1f ms        %s   (CPU %.1f ms; pauses %lld ms apart)\n", savems, goal(saveGoal, saveok).c_str(),
	            savecpu, static_cast<long long>(savepause));
	std::printf("    peak memory added by the open %7.1f MB = %.2f x file  %s\n", grown, grown / mb,
	            guard(kPeakGuard, memok).c_str());
	if(goals)
		std::printf("    beyond the present storage (rows kept as packed bytes, not asked now): the open %.2f x the read "
		            "against %.1f x, %s; its peak %.2f x the file against %.1f x, %s\n",
		            readratio, kReadGoal, readratio <= kReadGoal ? "reached" : "not reached", grown / mb, kPeakGoal,
		            grown <= kPeakGoal * mb ? "reached" : "not reached");
	std::printf("    saved file byte-identical: %s\n", same ? "yes" : "NO  MISSED");
	std::fflush(stdout);
	tk::DeleteFile(out);
	return openok && readok && saveok && memok && same ? 0 : 1;
}

// The whole process of this program: start, open the file, save it under another name, end.
int ConvertOne(const std::string& file, const std::string& folder)
{
	tk::SetProgramFolderForTest(folder);
	tk::Headless::Get().Reset();
	vellumark w;
	w.pendingworksheet = file;
	w.OpenWorksheet();
	w.worksheetpath = w.confirmedpath = tk::AppendFileName(folder, "converted.csv");
	w.worksheetgrid.SetModified();
	w.SaveCsv();
	return tk::GetFileLength(w.worksheetpath) > 0 ? 0 : 1;
}

// Processor time (user and system, of the command and every process it waited for) in
// milliseconds of the children waited for so far.
double ChildrenCpuMs()
{
	rusage u{};
	getrusage(RUSAGE_CHILDREN, &u);
	auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
	return ms(u.ru_utime) + ms(u.ru_stime);
}

struct ProcessTime {
	double wall = -1, cpu = -1; // ms; -1 when it failed
};

ProcessTime RunTimed(const std::vector<std::string>& argv)
{
	tk::RunOptions o;
	o.timeout_ms = 600000;
	const double t = WallMs(), c = ChildrenCpuMs();
	tk::RunResult r = tk::RunProcess(argv, o);
	if(!r.started || r.exit_code != 0)
		return {};
	return {WallMs() - t, ChildrenCpuMs() - c};
}

// Our whole process against LibreOffice's, pairs in turn: the median of the pairs' ratios of
// processor time, held against `goal` (0: a figure only). Their wall times are printed too, but
// our open shares its rows among threads where LibreOffice works on one, so that another
// program's load on the machine slows ours the more: the work done is what a regression changes.
void CompareWithLibreOffice(const std::string& self, const std::string& file, const std::string& folder, double goal)
{
	const std::string outdir = tk::AppendFileName(folder, "lo");
	tk::RealizeDirectory(outdir);
	// A profile of its own, so that no running office of the user takes the job.
	const std::vector<std::string> office = {"soffice", "-env:UserInstallation=file://" + tk::AppendFileName(folder, "profile"),
	                                         "--headless", "--convert-to", "csv", "--outdir", outdir, file};
	const std::vector<std::string> ours = {self, "--convert", file, folder};
	RunTimed(office); // the first start builds the profile
	std::vector<double> ratios, mine, theirs, minecpu, theirscpu;
	for(int i = 0; i < 5; i++) {
		const ProcessTime o = RunTimed(ours), l = RunTimed(office);
		if(o.wall < 0 || l.wall < 0) {
			std::printf("    whole processes: %s failed\n", o.wall < 0 ? "our open and save" : "LibreOffice CSV->CSV");
			bench::NoteMissed(tk::GetFileName(folder) + " rows: the whole processes did not run");
			return;
		}
		ratios.push_back(l.cpu > 0 ? o.cpu / l.cpu : 0);
		mine.push_back(o.wall);
		theirs.push_back(l.wall);
		minecpu.push_back(o.cpu);
		theirscpu.push_back(l.cpu);
	}
	const double ratio = Median(ratios);
	std::printf("    whole processes: ours (open + save) %8.1f ms (CPU %.1f ms), LibreOffice CSV->CSV %8.1f ms (CPU %.1f ms) "
	            "(medians); median of the pairs' processor times %.3f x  ",
	            Median(mine), Median(minecpu), Median(theirs), Median(theirscpu), ratio);
	if(goal > 0) {
		std::printf("goal <= %.2f x  %s\n", goal, Verdict(ratio <= goal));
		if(ratio > goal)
			bench::NoteMissed(tk::GetFileName(folder) + " rows: whole processes against LibreOffice");
	}
	else
		std::printf("(no goal at this size)\n");
}

// The real window's open against the main window's: the real back end paints the sheet on the
// screen besides, and each side is a difference of two medians of probes that another program's
// load moves by some 20 ms: at 100,000 rows 1.0 to 1.7 times the open above. Twice it is an open
// that does its work again.
constexpr double kRealWindowGoal = 2.0;

// The median of seven startup_probe runs of `program` to the painted window titled `title`, or -1
// with the probe's own words on why.
double ProbeMs(const std::string& program, const std::string& title, const std::vector<std::string>& args)
{
	const std::string tools = tk::AppendFileName(tk::GetFileFolder(tk::GetExeFolder()), "bench-tools");
	std::vector<std::string> argv = {std::string(VM_SOURCE_DIR) + "/tests/gui/xvfb_run.sh", "-s", "-screen 0 1280x1024x24",
	                                 tk::AppendFileName(tools, "startup_probe"), program, title, "7"};
	if(!args.empty()) {
		argv.push_back("--");
		argv.insert(argv.end(), args.begin(), args.end());
	}
	tk::RunOptions o;
	o.capture_output = true;
	o.capture_error = true;
	o.timeout_ms = 900000;
	tk::RunResult r = tk::RunProcess(argv, o);
	const size_t at = r.output.find("median ");
	if(r.exit_code == 0 && at != std::string::npos)
		return std::atof(r.output.c_str() + at + 7);
	std::string why = r.error.empty() ? "no message" : r.error;
	if(why.back() == '\n')
		why.pop_back();
	std::printf("    startup_probe (exit %d%s): %s\n", r.exit_code, r.timed_out ? ", timed out" : "", why.c_str());
	return -1;
}

// Both real programs, each from a fresh copy of the program folder, as a user starts them with the
// file on the command line: the time to the painted sheet less the time to the painted empty
// window is their open, held against the open in the main window measured above (`mainopen`, its
// work and pauses).
void RealWindowOpen(const std::string& file, const std::string& run, double mainopen, bool goals)
{
	const std::string bin = tk::AppendFileName(tk::GetFileFolder(tk::GetExeFolder()), "bin");
	const std::string prog = tk::AppendFileName(run, "prog");
	if(!tk::FileExists(tk::AppendFileName(tk::GetFileFolder(tk::GetExeFolder()), "bench-tools/startup_probe")) ||
	   tk::RunProcess({"sh", "-c", "command -v Xvfb"}).exit_code != 0) {
		std::printf("    real window: no virtual X server or probe, not measured\n");
		return;
	}
	const std::string rows = tk::GetFileName(run) + " rows: real window ";
	for(const char* program : {"vellumark-x11", "vellumark"}) {
		tk::DeleteFolderDeep(prog);
		if(tk::RunProcess({"cp", "-r", bin, prog}).exit_code != 0) {
			bench::NoteMissed(rows + "program folder not copied");
			return;
		}
		const std::string exe = tk::AppendFileName(prog, program);
		const double empty = ProbeMs(exe, "Vellumark 2.7.2", {});
		const double sheet = ProbeMs(exe, tk::GetFileName(file) + " - ", {file});
		if(empty < 0 || sheet < 0) {
			std::printf("    real window %-13s: did not show its window  MISSED\n", program);
			bench::NoteMissed(rows + program + " did not show its window");
			continue;
		}
		const double open = sheet - empty, ratio = open / mainopen;
		const bool ok = !goals || ratio <= kRealWindowGoal;
		char verdict[64] = "(no goal at this size)";
		if(goals)
			std::snprintf(verdict, sizeof verdict, "goal <= %.1f x  %s", kRealWindowGoal, Verdict(ok));
		std::printf("    real window %-13s: painted sheet %7.1f ms - empty window %6.1f ms = open %7.1f ms = %.2f x "
		            "the open above  %s\n",
		            program, sheet, empty, open, ratio, verdict);
		if(!ok)
			bench::NoteMissed(rows + program + " against the open in the main window");
	}
	tk::DeleteFolderDeep(prog);
}

} // namespace

int main(int argc, char** argv)
{
	if(argc == 7 && std::string(argv[1]) == "--one")
		return MeasureOne(argv[2], argv[3], std::atof(argv[4]), std::atof(argv[5]), std::atof(argv[6]));
	if(argc == 4 && std::string(argv[1]) == "--convert")
		return ConvertOne(argv[2], argv[3]);
	if(argc == 5 && std::string(argv[1]) == "--gedcom")
		return bench::MeasureGedcomImport(argv[2], argv[3], argv[4]);

	char pattern[] = "/tmp/vm_bench_worksheetio_XXXXXX";
	const std::string folder = mkdtemp(pattern);
	const std::string self = tk::LoadFile("/proc/self/exe").empty() ? argv[0] : std::string("/proc/self/exe");
	const std::string script = std::string(VM_SOURCE_DIR) + "/bench/census_csv.py";
	struct Size {
		int rows;
		double open, save, office; // goals; 0 a figure only
		// The guard of the open against the read: the present rows kept as cells open in 5 to 8
		// times the read (the README's figure); the read of the 100k file takes some 10 ms, which
		// what else the machine does moves by more.
		double read;
	};
	// Against LibreOffice, whole processes' processor time: ours 0.08 to 0.11 x its own at 100k rows
	// (the start of our process weighs most there), 0.12 to 0.125 x at 1M, at rest and beside a load
	// on every processor alike; an open and save that did their work twice would take some 0.15 and 0.24.
	const Size sizes[] = {{10000, 0, 0, 0, 0}, {100000, 150, 60, 0.14, 9}, {1000000, 1500, 600, 0.16, 8}};
	const bool office = tk::RunProcess({"soffice", "--version"}).exit_code == 0;
	std::printf("Worksheet open and save through the main window (20-column census files)\n");
	for(const Size& s : sizes) {
		const std::string run = tk::AppendFileName(folder, std::to_string(s.rows));
		tk::RealizeDirectory(run);
		tk::RealizeDirectory(run + "/include");
		tk::SaveFile(run + "/include/vellumark.ini", "");
		const std::string file = run + "/census.csv";
		tk::RunOptions g;
		g.capture_error = true;
		tk::RunResult made = tk::RunProcess({"python3", script, std::to_string(s.rows), file}, g);
		if(!tk::FileExists(file)) {
			std::printf("could not generate %s: %s\n", file.c_str(), made.error.c_str());
			return 1;
		}
		std::fflush(stdout);
		tk::RunOptions o;
		o.capture_output = true;
		tk::RunResult r = tk::RunProcess({self, "--one", file, run, std::to_string(s.open), std::to_string(s.save),
		                                 std::to_string(s.read)}, o);
		std::fputs(r.output.c_str(), stdout);
		const size_t missed = bench::MissedGoals().size();
		bench::NoteMissedIn(r.output, std::to_string(s.rows) + " rows");
		if(r.exit_code != 0 && bench::MissedGoals().size() == missed)
			bench::NoteMissed(std::to_string(s.rows) + " rows: the open and save did not finish");
		const double mainopen = std::atof(tk::LoadFile(tk::AppendFileName(run, "open.ms")).c_str());
		if(mainopen > 0)
			RealWindowOpen(file, run, mainopen, s.open > 0);
		if(office)
			CompareWithLibreOffice(self, file, run, s.office);
		else
			std::printf("    LibreOffice not installed: no comparison\n");
		tk::DeleteFolderDeep(run);
	}
	{
		const std::string run = tk::AppendFileName(folder, "gedcom");
		tk::RealizePath(run + "/include");
		tk::SaveFile(run + "/include/vellumark.ini", "");
		std::fflush(stdout);
		tk::RunOptions o;
		o.capture_output = true;
		const std::string tree = std::string(VM_SOURCE_DIR) + "/bench/gedcom_tree.py";
		tk::RunResult r = tk::RunProcess({self, "--gedcom", run, script, tree}, o);
		std::fputs(r.output.c_str(), stdout);
		bench::NoteMissedIn(r.output, "GEDCOM");
		if(r.exit_code != 0 && r.output.find("MISSED") == std::string::npos)
			bench::NoteMissed("GEDCOM: the import did not finish");
		tk::DeleteFolderDeep(run);
	}
	tk::DeleteFolderDeep(folder);
	return bench::PrintMissedSummary("bench_worksheetio");
}
