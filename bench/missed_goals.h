#pragma once
// The goals a benchmark program missed, named again in one line at its end, so that a regression
// is seen at a glance among its tables.
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

class MissedGoals {
public:
	// Notes `what` when the figure is above its goal; true when the goal was met.
	bool Check(const std::string& what, double figure, double goal)
	{
		if(figure <= goal)
			return true;
		names.push_back(what);
		return false;
	}
	bool AllMet() const { return names.empty(); }
	void PrintSummary(const char* program) const
	{
		std::string list;
		for(const std::string& n : names)
			list += (list.empty() ? "" : "; ") + n;
		std::printf("%s summary: %s%s\n", program, names.empty() ? "every goal met" : "MISSED: ", list.c_str());
		std::fflush(stdout);
	}

private:
	std::vector<std::string> names;
};

} // namespace bench
