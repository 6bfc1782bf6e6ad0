// Goals for the benchmark programs: every figure is printed beside its goal with "met" or
// "MISSED", or marked as a figure only. A goal is a ratio to a floor measured in the same run
// (a memcpy, a plain read, the library's own decode) or an absolute time a user waits, so the
// verdict holds on a busy machine as well as on a quiet one.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/missed_goals.h"

namespace bench {

struct GoalRow {
	std::string what;
	double figure = 0;
	std::string unit;
	double goal = 0;     // the most the figure may be; ignored for a figure only
	bool has_goal = true;
	std::string yardstick; // what the figure is measured against, for the reader
};

class GoalTable {
public:
	explicit GoalTable(std::string title) : title_(std::move(title)) {}

	void Add(std::string what, double figure, std::string unit, double goal, std::string yardstick = {})
	{
		rows_.push_back({std::move(what), figure, std::move(unit), goal, true, std::move(yardstick)});
	}
	void Figure(std::string what, double figure, std::string unit, std::string yardstick = {})
	{
		rows_.push_back({std::move(what), figure, std::move(unit), 0, false, std::move(yardstick)});
	}

	// Prints the table; true when every goal was met.
	bool Print() const
	{
		bool all = true;
		std::printf("\n%s\n", title_.c_str());
		std::printf("  %-52s %12s %14s  %s\n", "figure", "measured", "goal", "verdict");
		for(const GoalRow& r : rows_) {
			char goal[32] = "-";
			const char* verdict = "figure only";
			if(r.has_goal) {
				std::snprintf(goal, sizeof goal, "<= %.2f %s", r.goal, r.unit.c_str());
				verdict = r.figure <= r.goal ? "met" : "MISSED";
				all = all && r.figure <= r.goal;
				if(r.figure > r.goal)
					NoteMissed(title_ + ": " + r.what);
			}
			std::printf("  %-52s %9.2f %-2s %14s  %s", r.what.c_str(), r.figure, r.unit.c_str(), goal, verdict);
			if(!r.yardstick.empty())
				std::printf("  (%s)", r.yardstick.c_str());
			std::printf("\n");
		}
		std::printf(all ? "  every goal met\n" : "  some goals MISSED\n");
		std::fflush(stdout);
		return all;
	}

private:
	std::string title_;
	std::vector<GoalRow> rows_;
};

// Google Benchmark programs: a goal on a benchmark's time, either as a ratio to another
// benchmark of the same run (floor non-empty) or in milliseconds.
struct BenchmarkGoal {
	std::string measured;
	std::string floor; // empty: `most` is in milliseconds (or in the counter's unit)
	double most = 0;   // 0: a figure only
	std::string why;
	std::string counter = {}; // set: the figure is this counter of `measured`, in `unit`
	std::string unit = "ms";
};

// Keeps every run's time in milliseconds besides the console output: the CPU time, as these
// benchmarks run on one thread and another program's load on the machine then adds nothing.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
	void ReportRuns(const std::vector<Run>& runs) override
	{
		for(const Run& r : runs)
			if(!r.error_occurred) {
				ms[r.benchmark_name()] = r.GetAdjustedCPUTime() * 1000.0 / benchmark::GetTimeUnitMultiplier(r.time_unit);
				for(const auto& [name, counter] : r.counters)
					counters[r.benchmark_name() + ":" + name] = counter.value;
			}
		ConsoleReporter::ReportRuns(runs);
	}
	std::map<std::string, double> ms;
	std::map<std::string, double> counters;
};

// Runs the registered benchmarks and prints the goal table; a goal whose benchmark did not run
// (filtered out) is left out.
inline int RunWithGoals(int argc, char** argv, const std::string& title, const std::vector<BenchmarkGoal>& goals)
{
	benchmark::Initialize(&argc, argv);
	RecordingReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	benchmark::Shutdown();
	GoalTable table(title);
	for(const BenchmarkGoal& g : goals) {
		if(!g.counter.empty()) {
			auto c = reporter.counters.find(g.measured + ":" + g.counter);
			if(c == reporter.counters.end())
				continue;
			if(g.most > 0)
				table.Add(g.measured + " " + g.counter, c->second, g.unit, g.most, g.why);
			else
				table.Figure(g.measured + " " + g.counter, c->second, g.unit, g.why);
			continue;
		}
		auto m = reporter.ms.find(g.measured);
		if(m == reporter.ms.end())
			continue;
		if(g.floor.empty()) {
			if(g.most > 0)
				table.Add(g.measured, m->second, "ms", g.most, g.why);
			else
				table.Figure(g.measured, m->second, "ms", g.why);
			continue;
		}
		auto f = reporter.ms.find(g.floor);
		if(f == reporter.ms.end() || f->second <= 0)
			continue;
		if(g.most > 0)
			table.Add(g.measured + " / " + g.floor, m->second / f->second, "x", g.most, g.why);
		else
			table.Figure(g.measured + " / " + g.floor, m->second / f->second, "x", g.why);
	}
	table.Print();
	std::string program = argv[0];
	return PrintMissedSummary(program.substr(program.rfind('/') + 1));
}

} // namespace bench
