// The MISSED goals of a bench program, gathered as its lines are printed (its own and those of the
// child processes it runs), for the one summary line it ends with: a regression seen at a glance.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline std::vector<std::string>& MissedGoals()
{
	static std::vector<std::string> missed;
	return missed;
}

// A goal checked twice (a table row and a child's line naming it) is still one miss.
inline void NoteMissed(std::string what)
{
	std::vector<std::string>& missed = MissedGoals();
	if(std::find(missed.begin(), missed.end(), what) == missed.end())
		missed.push_back(std::move(what));
}

// Notes `what` when `figure` is above its `goal`; true when the goal was met.
inline bool CheckGoal(const std::string& what, double figure, double goal)
{
	if(figure > goal)
		NoteMissed(what);
	return figure <= goal;
}

// Notes every line of `output` (printed by a child process) that says MISSED, behind `context`.
inline void NoteMissedIn(std::string_view output, const std::string& context)
{
	size_t start = 0;
	while(start < output.size()) {
		size_t end = output.find('\n', start);
		if(end == std::string_view::npos)
			end = output.size();
		std::string_view line = output.substr(start, end - start);
		if(line.find("MISSED") != std::string_view::npos) {
			const size_t text = line.find_first_not_of(' ');
			NoteMissed(context + ": " + std::string(line.substr(text == std::string_view::npos ? 0 : text)));
		}
		start = end + 1;
	}
}

// The last line: every goal met, or each MISSED one, on one line. The program's exit status: 1 when
// a goal was missed, so that `make bench` fails on a regression as on a crash.
inline int PrintMissedSummary(const std::string& program)
{
	const std::vector<std::string>& missed = MissedGoals();
	std::string line = program + ": ";
	if(missed.empty())
		line += "every goal met";
	else {
		line += std::to_string(missed.size()) + (missed.size() == 1 ? " goal MISSED: " : " goals MISSED: ");
		for(size_t i = 0; i < missed.size(); i++)
			line += (i ? " | " : "") + missed[i];
	}
	std::printf("%s\n", line.c_str());
	std::fflush(stdout);
	return missed.empty() ? 0 : 1;
}

} // namespace bench
