// How fast condition scripts run: a loop of arithmetic and text concatenation that spends the
// whole 50,000-operation budget of a column function (goal: well under 10 ms), and scanning.
#include "toolkit/esc/esc.h"

#include <benchmark/benchmark.h>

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

} // namespace
