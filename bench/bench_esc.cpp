// How fast condition scripts run: a loop of arithmetic and text concatenation that spends the
// whole 50,000-operation budget of a column function (goal: well under 10 ms), scanning, and
// scripts that hand long texts to the program's own functions on a 100,000-row worksheet until
// the limit stops them (goal: each under 100 ms).
#include "shell/vellumark.h"
#include "toolkit/backend/headless/headless.h"
#include "toolkit/core/files.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/esc/esc.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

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
	state.SetLabel("goal: well under 10 ms");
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

std::string ProgramFolder()
{
	static std::string folder = [] {
		char pattern[] = "/tmp/vm_bench_esc_XXXXXX";
		std::string f = mkdtemp(pattern);
		tk::RealizeDirectory(f + "/include");
		tk::SaveFile(f + "/include/vellumark.ini", "");
		tk::SaveFile(f + "/include/host_loops.vmc", kHostLoops);
		tk::SetProgramFolderForTest(f);
		std::atexit([] { tk::DeleteFolderDeep(ProgramFolder()); });
		return f;
	}();
	return folder;
}

void BM_HostCallsOnABigSheet(benchmark::State& state, const char* function)
{
	std::string folder = ProgramFolder();
	tk::Headless::Get().Reset();
	vellumark w;
	tk::GridCtrl& g = w.worksheetgrid;
	g.ClearColumns();
	for(const char* title : {"Name", "Age", "Place"})
		g.AddColumn(title, 100);
	g.SetRowCount(100000);
	for(int r = 0; r < 100000; r++) {
		g.Set(r, 0, "Name" + std::to_string(r));
		g.Set(r, 1, std::to_string(r % 90));
	}
	g.SetCursor(50000, 0);
	w.scriptready = true;
	w.LoadConditions(folder + "/include/host_loops.vmc");
	for(auto _ : state) {
		try {
			tk::Execute(w.scriptglobals, function, 50000);
		}
		catch(const tk::CParser::Error&) {
		}
	}
	state.SetLabel("goal: under 100 ms");
}
BENCHMARK_CAPTURE(BM_HostCallsOnABigSheet, toupper, "_Upper")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostCallsOnABigSheet, to_number, "_Number")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostCallsOnABigSheet, write_getvalue, "_Write")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostCallsOnABigSheet, columnfill, "_Fill")->Unit(benchmark::kMillisecond);

} // namespace
