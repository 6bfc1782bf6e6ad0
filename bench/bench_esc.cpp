// How fast condition scripts run: a loop of arithmetic and text concatenation that spends the
// whole 50,000-operation budget of a column function (goal: well under 10 ms), scanning, scripts
// that hand long texts to the program's own functions on a 100,000-row worksheet until the limit
// stops them (goal: each under 100 ms), and one columnfill or columninc over a 1,000,000-row
// worksheet (goal: each under 100 ms; "vs_floor" compares it with the same cells set by a plain
// loop over the grid), and loading big generated column functions of about 5 MB (goal: each under
// 0.5 s, its heap at most 10 times the script's size).
#include "bench/goals.h"
#include "bench/heap_peak.h"
#include "shell/vellumark.h"
#include "toolkit/backend/headless/headless.h"
#include "toolkit/core/files.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/esc/esc.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

const char* const kLoop = R"(
busy()
{
	s = "";
	total = 0;
	for(i = 0; ; i++) {
		total = total + i * 3 % 7 - 1;
		s += "ab";
		if(count(s) > 200)
			s = "";
	}
}
)";

void BM_OperationLimit(benchmark::State& state)
{
	tk::EscGlobals g;
	tk::StdLib(g);
	tk::Scan(g, kLoop);
	for(auto _ : state) {
		try {
			tk::Execute(g, "busy", 50000);
		}
		catch(const tk::CParser::Error&) {
		}
	}
	state.counters["ops_per_second"] = benchmark::Counter(50000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OperationLimit)->Unit(benchmark::kMillisecond);

void BM_Scan(benchmark::State& state)
{
	std::string script;
	for(int i = 0; i < 200; i++)
		script += "_Column" + std::to_string(i) + "()\r\n{\r\n  v = getvalue(\"?\");\r\n  if(count(v) > 3)\r\n"
		          "    write(ToUpper(v[0, 1]) + ToLower(v[1:]));\r\n}\r\n";
	for(auto _ : state) {
		tk::EscGlobals g;
		tk::Scan(g, script);
		benchmark::DoNotOptimize(g.GetCount());
	}
	state.SetBytesProcessed(static_cast<int64_t>(script.size()) * state.iterations());
}
BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond);

// Column functions that never end by themselves: each hands a 131,072-character text (or a
// whole column) to a function of the program in a loop.
const char* const kHostLoops = R"(
_Upper() { s = "x"; for(i = 0; i < 17; i++) s = s + s; while(1) toupper(s); }
_Number() { s = "7"; for(i = 0; i < 17; i++) s = s + s; while(1) to_number(s); }
_Write() { s = "y"; for(i = 0; i < 17; i++) s = s + s; while(1) { write(s); getvalue("?"); } }
_Fill() { while(1) columnfill("1"); }
)";

// One call each, the whole column written.
const char* const kColumnCalls = R"(
_Name() { columnfill("1"); }
_Age() { columninc("1|1|1"); }
)";

std::string ProgramFolder()
{
	static std::string folder = [] {
		char pattern[] = "/tmp/vm_bench_esc_XXXXXX";
		std::string f = mkdtemp(pattern);
		tk::RealizeDirectory(f + "/include");
		tk::SaveFile(f + "/include/vellumark.ini", "");
		tk::SaveFile(f + "/include/host_loops.vmc", kHostLoops);
		tk::SaveFile(f + "/include/column_calls.vmc", kColumnCalls);
		tk::SetProgramFolderForTest(f);
		std::atexit([] { tk::DeleteFolderDeep(ProgramFolder()); });
		return f;
	}();
	return folder;
}

// A worksheet of Name, Age and Place with `rows` rows, the first two filled, and `script` loaded.
void BuildSheet(vellumark& w, int rows, const std::string& script)
{
	tk::GridCtrl& g = w.worksheetgrid;
	g.ClearColumns();
	for(const char* title : {"Name", "Age", "Place"})
		g.AddColumn(title, 100);
	g.SetRowCount(rows);
	for(int r = 0; r < rows; r++) {
		g.Set(r, 0, "Name" + std::to_string(r));
		g.Set(r, 1, std::to_string(r % 90));
	}
	g.SetCursor(rows / 2, 0);
	w.scriptready = true;
	w.LoadConditions(script);
}

void BM_HostCallsOnABigSheet(benchmark::State& state, const char* function)
{
	std::string folder = ProgramFolder();
	tk::Headless::Get().Reset();
	vellumark w;
	BuildSheet(w, 100000, folder + "/include/host_loops.vmc");
	for(auto _ : state) {
		try {
			tk::Execute(w.scriptglobals, function, 50000);
		}
		catch(const tk::CParser::Error&) {
		}
	}
}
BENCHMARK_CAPTURE(BM_HostCallsOnABigSheet, toupper, "_Upper")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostCallsOnABigSheet, to_number, "_Number")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostCallsOnABigSheet, write_getvalue, "_Write")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostCallsOnABigSheet, columnfill, "_Fill")->Unit(benchmark::kMillisecond);

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point since)
{
	return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// One whole-column call on the column `col` of a 1,000,000-row worksheet.
void BM_ColumnCallOnAMillionRows(benchmark::State& state, const char* function, int col)
{
	const int rows = 1000000;
	std::string folder = ProgramFolder();
	tk::Headless::Get().Reset();
	vellumark w;
	BuildSheet(w, rows, folder + "/include/column_calls.vmc");
	tk::GridCtrl& g = w.worksheetgrid;
	g.SetCursor(rows / 2, col);
	double floor = 1e9;
	for(int k = 0; k < 3; k++) {
		Clock::time_point t0 = Clock::now();
		const tk::CellValue value(g.GetText(0, col));
		for(int r = 1; r < rows; r++)
			g.Set(r, col, value);
		floor = std::min(floor, Milliseconds(t0));
	}
	double ours = 0;
	for(auto _ : state) {
		Clock::time_point t0 = Clock::now();
		tk::Execute(w.scriptglobals, function, 50000);
		ours += Milliseconds(t0);
	}
	if(g.GetText(rows - 1, col) != (col == 0 ? g.GetText(0, 0) : std::to_string(rows))) {
		std::fprintf(stderr, "%s did not reach the last row\n", function);
		std::exit(1);
	}
	state.counters["vs_floor"] = ours / static_cast<double>(state.iterations()) / floor;
}
BENCHMARK_CAPTURE(BM_ColumnCallOnAMillionRows, columnfill, "_Name", 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColumnCallOnAMillionRows, columninc, "_Age", 1)->Unit(benchmark::kMillisecond);

// Generated column functions of about 5 MB each, as a template's conditions file brings them.
std::string ElseIfChain()
{
	std::string s = "_Col()\n{\n v = getvalue(\"?\");\n if(v == \"k0\") write(\"value 0\");\n";
	for(int i = 1; i < 100000; i++)
		s += " else if(v == \"k" + std::to_string(i) + "\") write(\"value number " + std::to_string(i) + "\");\n";
	return s + "}\n";
}

std::string MapLiteral()
{
	std::string s = "_Col()\n{\n m = {";
	for(int i = 0; i < 300000; i++)
		s += (i ? ",\n\"k" : "\"k") + std::to_string(i) + "\": " + std::to_string(i);
	return s + " };\n write(m[getvalue(\"?\")]);\n}\n";
}

std::string SwitchLookup()
{
	std::string s = "_Col()\n{\n v = getvalue(\"?\");\n switch(v) {\n";
	for(int i = 0; i < 100000; i++)
		s += " case \"key" + std::to_string(i) + "\": r = \"entry number " + std::to_string(i) + "\"; break;\n";
	return s + " }\n write(r);\n}\n";
}

// Loads the script from its file into a fresh main window, as New From Template does. The window is
// built and destroyed outside the timing; "memory_x" is the most the load held on the heap beyond
// what the window held before, over the script's size.
void BM_LoadBigScript(benchmark::State& state, std::string (*generate)())
{
	const std::string script = generate();
	const std::string path = ProgramFolder() + "/include/big.vmc";
	tk::SaveFile(path, script);
	tk::Headless::Get().Reset();
	double memory = 0;
	std::optional<vellumark> w;
	for(auto _ : state) {
		state.PauseTiming();
		w.reset();
		w.emplace();
		w->scriptready = true;
		const size_t before = bench::HeapBytes();
		bench::ResetHeapPeak();
		state.ResumeTiming();
		w->LoadConditions(path);
		state.PauseTiming();
		memory = std::max(memory, static_cast<double>(bench::HeapPeak() - before) / static_cast<double>(script.size()));
		if(!w->scriptglobals.Find("_Col")) {
			std::fprintf(stderr, "the big script did not load\n");
			std::exit(1);
		}
		state.ResumeTiming();
	}
	state.counters["memory_x"] = memory;
	state.counters["MB"] = static_cast<double>(script.size()) / 1e6;
}
BENCHMARK_CAPTURE(BM_LoadBigScript, else_if_100000, ElseIfChain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadBigScript, map_literal_300000, MapLiteral)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadBigScript, switch_lookup_100000, SwitchLookup)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
	return bench::RunWithGoals(argc, argv, "Condition scripts",
	                           {{"BM_OperationLimit", "", 10, "the whole operation budget of a column function"},
	                            {"BM_Scan", "", 0, "figure only: 200 column functions"},
	                            {"BM_HostCallsOnABigSheet/toupper", "", 100, "a frozen script, stopped"},
	                            {"BM_HostCallsOnABigSheet/to_number", "", 100, "a frozen script, stopped"},
	                            {"BM_HostCallsOnABigSheet/write_getvalue", "", 100, "a frozen script, stopped"},
	                            {"BM_HostCallsOnABigSheet/columnfill", "", 100, "a frozen script, stopped"},
	                            {"BM_ColumnCallOnAMillionRows/columnfill", "", 100, "one call, 1,000,000 rows"},
	                            {"BM_ColumnCallOnAMillionRows/columninc", "", 100, "one call, 1,000,000 rows"},
	                            {"BM_LoadBigScript/else_if_100000", "", 500, "a 5 MB conditions file loaded"},
	                            {"BM_LoadBigScript/else_if_100000", "", 10, "heap over script size", "memory_x", "x"},
	                            {"BM_LoadBigScript/map_literal_300000", "", 500, "a 5 MB conditions file loaded"},
	                            {"BM_LoadBigScript/map_literal_300000", "", 10, "heap over script size", "memory_x", "x"},
	                            {"BM_LoadBigScript/switch_lookup_100000", "", 500, "a 5 MB conditions file loaded"},
	                            {"BM_LoadBigScript/switch_lookup_100000", "", 10, "heap over script size", "memory_x", "x"}});
}
