// Measures a real program from the outside, as a user sees it: the time from starting it until its
// main window (found by its title) is on screen and painted, and its peak memory. The program is
// not told it is measured. Each run closes the program as a window manager does and answers the
// quit question with Return. The first run is a warm-up that also answers any first-start prompt;
// it is not counted. A window is answered only while the program waits for it, never the progress
// window of its work (where Return would press Stop). The probe waits for the X server's events (a
// window mapped, a window drawn to, through the DAMAGE extension) and reads pixels only after a
// drawing, so that measuring takes no time from the program or the server it is measured on, even
// on one shared core.
// Usage: startup_probe <program> <title part> <runs> [goal ms] [-- program arguments...]
// With arguments (a file to open), the title part is what the window shows once the file is in.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/x_probe.h"

extern char** environ;

using namespace xprobe;

namespace {

struct Run {
	double ms = 0;
	long peak_kb = 0;
};

// One start of the program; false with a message if it did not show, paint or end properly.
bool StartOnce(Display* d, int damage_event, const std::string& program, const std::vector<std::string>& args,
               const std::string& title, bool warmup, Run& run)
{
	constexpr double limit_ms = 120000;
	std::vector<char*> argv{const_cast<char*>(program.c_str())};
	for(const std::string& a : args)
		argv.push_back(const_cast<char*>(a.c_str()));
	argv.push_back(nullptr);
	pid_t pid = 0;
	Watch watch(d, damage_event);
	PixelReader pixels(d);
	Clock::time_point t0 = Clock::now();
	if(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
		std::fprintf(stderr, "cannot start %s\n", program.c_str());
		return false;
	}
	int status = 0;
	Window main = 0;
	bool shown = false;
	WaitingWatch waiting(pid);
	while(!shown) {
		if(Ended(pid, status)) {
			std::fprintf(stderr, "%s ended before its window was painted\n", program.c_str());
			return false;
		}
		double now = MsSince(t0);
		if(now > limit_ms) {
			std::fprintf(stderr, "%s: no painted window titled \"%s\"\n", program.c_str(), title.c_str());
			kill(pid, SIGKILL);
			waitpid(pid, &status, 0);
			return false;
		}
		if(!main && (main = FindTitled(d, title)) != 0)
			watch.Follow(main); // drawing before this is seen by the look just below
		if(main)
			shown = IsPainted(d, pixels, main);
		if(!main && warmup && waiting.Waiting()) {
			AnswerPrompt(d, 0);
			waiting = WaitingWatch(pid); // the next prompt is judged afresh
		}
		// The wait ends at once on the server's news; the timeout only bounds how late an early end of
		// the program, or a title given after its window was mapped, is noticed.
		if(!shown)
			watch.Wait(50);
	}
	run.ms = MsSince(t0);
	run.peak_kb = PeakKb(pid);
	return CloseProgram(d, pid, main, program, limit_ms);
}

} // namespace

int main(int argc, char** argv)
{
	int own = argc;
	for(int i = 1; i < argc; i++)
		if(std::string(argv[i]) == "--") {
			own = i;
			break;
		}
	if(own != 4 && own != 5) {
		std::fprintf(stderr, "usage: startup_probe <program> <title part> <runs> [goal ms] [-- program arguments...]\n");
		return 2;
	}
	double goal_ms = own == 5 ? std::atof(argv[4]) : 0;
	const std::vector<std::string> args(argv + std::min(own + 1, argc), argv + argc);
	std::string program = argv[1], title = argv[2];
	int runs = std::max(1, std::atoi(argv[3]));
	int damage_event = 0;
	Display* d = OpenDisplay(damage_event);
	if(!d)
		return 1;
	Run warm;
	if(!StartOnce(d, damage_event, program, args, title, true, warm))
		return 1;
	std::vector<double> ms;
	long peak_kb = 0;
	for(int i = 0; i < runs; i++) {
		Run r;
		if(!StartOnce(d, damage_event, program, args, title, false, r))
			return 1;
		ms.push_back(r.ms);
		peak_kb = std::max(peak_kb, r.peak_kb);
	}
	std::sort(ms.begin(), ms.end());
	double median = runs % 2 ? ms[runs / 2] : (ms[runs / 2 - 1] + ms[runs / 2]) / 2;
	std::printf("%-16s first painted frame: median %.1f ms (min %.1f, max %.1f, %d runs)  peak memory %.1f MB",
	            program.substr(program.rfind('/') + 1).c_str(), median, ms.front(), ms.back(), runs, peak_kb / 1024.0);
	if(goal_ms > 0)
		std::printf("  goal <= %.0f ms: %s", goal_ms, median <= goal_ms ? "met" : "MISSED");
	std::printf("\n");
	XCloseDisplay(d);
	return goal_ms > 0 && median > goal_ms ? 1 : 0;
}
