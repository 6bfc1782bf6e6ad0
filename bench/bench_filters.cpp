// The key-value filter on a 5,000-person SSN list whose lines carry per-person text before the
// colon (record notes, burial lines), beside the same list with those lines under shared keys:
// the floor is the filter's own work on a list of the same size and shape. Goal: within twice
// that, so that a paste of such a list costs what any list of its length does; the result's size
// is shown as a multiple of the list's.
#include "bench/goals.h"
#include "filters/frame/conversions.h"
#include "tests/support/person_lists.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kPersons = 5000;

const std::string& VaryingKeys()
{
	static const std::string list = testing_support::SsnPersonList(kPersons);
	return list;
}

const std::string& SharedKeys()
{
	static const std::string list = testing_support::SsnPersonList(kPersons, true);
	return list;
}

void Run(benchmark::State& state, const std::string& list)
{
	size_t size = 0;
	for(auto _ : state) {
		std::string csv = filters::SsnListToCsv(list);
		size = csv.size();
		benchmark::DoNotOptimize(csv.data());
	}
	state.counters["result_to_list"] = static_cast<double>(size) / static_cast<double>(list.size());
}

void BM_SsnListSharedKeys(benchmark::State& state) { Run(state, SharedKeys()); }
void BM_SsnListPerPersonKeys(benchmark::State& state) { Run(state, VaryingKeys()); }

} // namespace

BENCHMARK(BM_SsnListSharedKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SsnListPerPersonKeys)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	return bench::RunWithGoals(
		argc, argv, "ssnlist2csv on 5,000 persons: per-person text before the colon against shared keys",
		{{"BM_SsnListSharedKeys", "", 0, "figure only"},
		 {"BM_SsnListPerPersonKeys", "BM_SsnListSharedKeys", 2, "the same list with shared keys"},
		 {"BM_SsnListPerPersonKeys", "", 3, "result size / list size", "result_to_list", "x"}});
}
