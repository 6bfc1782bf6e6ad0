// Measures the pictures of one session of a real program from the outside, as a user sees them:
// the program starts with its image list filled, the user looks at the window for a moment, then
// clicks one list entry after another. Each picture's time runs from the click to the moment the
// viewer's pixels change; the probe reads them only after the server reports a drawing into the
// window, so that measuring takes no time from the program. The two entries alternate and must
// show different pictures.
// Usage: picture_probe <program> <title part> <pictures> <entry x> <first entry y> <second entry y>
//                      <view x> <view y> <view width> <view height>
// (positions inside the main window). Prints the first picture's time and the later ones' median.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <sstream>
#include <unistd.h>
#include <spawn.h>
#include <string>
#include <thread>
#include <vector>

#include "bench/x_probe.h"

extern char** environ;

using namespace xprobe;

namespace {

constexpr double kLimitMs = 120000;

// A fingerprint of the pixels of `area` (inside window w), or 0 when they cannot be read.
size_t AreaPrint(Display* d, PixelReader& pixels, Window w, int x0, int y0, int cx, int cy)
{
	XWindowAttributes a{};
	if(!XGetWindowAttributes(d, w, &a))
		return 0;
	XImage* img = pixels.Read(w, a);
	if(!img)
		return 0;
	size_t h = 1469598103934665603ULL;
	for(int y = y0; y < std::min(y0 + cy, a.height); y += 2)
		for(int x = x0; x < std::min(x0 + cx, a.width); x += 2)
			h = (h ^ XGetPixel(img, x, y)) * 1099511628211ULL;
	return h;
}

void Click(Display* d, Window w, int x, int y)
{
	int sx = 0, sy = 0;
	Window child = 0;
	XTranslateCoordinates(d, w, DefaultRootWindow(d), x, y, &sx, &sy, &child);
	XTestFakeMotionEvent(d, -1, sx, sy, CurrentTime);
	XTestFakeButtonEvent(d, 1, True, CurrentTime);
	XTestFakeButtonEvent(d, 1, False, CurrentTime);
	XFlush(d);
}

// Waits for the server's news until `done` holds; false at the limit or when the program ended.
bool WaitUntil(Watch& watch, pid_t pid, const std::function<bool()>& done)
{
	Clock::time_point t0 = Clock::now();
	int status = 0;
	while(!done()) {
		if(Ended(pid, status) || MsSince(t0) > kLimitMs)
			return false;
		watch.Wait(50);
	}
	return true;
}

// One session: the program started, its pictures shown one by one, the program closed.
bool Session(Display* d, int damage_event, const std::string& program, const std::string& title, int pictures,
             const int* n)
{
	std::vector<char*> args{const_cast<char*>(program.c_str()), nullptr};
	pid_t pid = 0;
	Watch watch(d, damage_event);
	PixelReader pixels(d);
	if(posix_spawn(&pid, program.c_str(), nullptr, nullptr, args.data(), environ) != 0) {
		std::fprintf(stderr, "cannot start %s\n", program.c_str());
		return false;
	}
	Window main = 0;
	bool shown = WaitUntil(watch, pid, [&] {
		if(!main && (main = FindTitled(d, title)) != 0)
			watch.Follow(main);
		return main && IsPainted(d, pixels, main);
	});
	if(!shown) {
		std::fprintf(stderr, "%s: no painted window titled \"%s\"\n", program.c_str(), title.c_str());
		kill(pid, SIGKILL);
		return false;
	}
	// A user looks at the window before choosing a picture: memory that other programs gave back
	// meanwhile has gone back to the host where a virtual machine hands it back.
	std::this_thread::sleep_for(std::chrono::seconds(3));
	std::vector<double> ms, cpu;
	for(int i = 0; i < pictures; i++) {
		auto print = [&] { return AreaPrint(d, pixels, main, n[3], n[4], n[5], n[6]); };
		const size_t before = print();
		Click(d, main, n[0], i % 2 ? n[2] : n[1]);
		Clock::time_point t0 = Clock::now();
		const double cpu0 = CpuMs(pid);
		if(!WaitUntil(watch, pid, [&] { return print() != before; })) {
			std::fprintf(stderr, "%s: picture %d did not show\n", program.c_str(), i + 1);
			kill(pid, SIGKILL);
			return false;
		}
		ms.push_back(MsSince(t0));
		cpu.push_back(CpuMs(pid) - cpu0);
		// The next click once the program is idle again, as a user's next click comes.
		std::this_thread::sleep_for(std::chrono::milliseconds(500));
	}
	auto later = [](std::vector<double> v) {
		std::sort(v.begin() + 1, v.end());
		return v[1 + (v.size() - 1) / 2];
	};
	std::printf("first %.1f ms later %.1f ms (median of %zu); cpu first %.0f ms later %.0f ms\n", ms[0], later(ms),
	            ms.size() - 1, cpu[0], later(cpu));
	return CloseProgram(d, pid, main, program, kLimitMs);
}

} // namespace

int main(int argc, char** argv)
{
	if(argc != 11) {
		std::fprintf(stderr, "usage: picture_probe <program> <title part> <pictures> <entry x> <first entry y> "
		                     "<second entry y> <view x> <view y> <view width> <view height>\n");
		return 2;
	}
	const std::string program = argv[1], title = argv[2];
	const int pictures = std::max(2, std::atoi(argv[3]));
	int n[7];
	for(int i = 0; i < 7; i++)
		n[i] = std::atoi(argv[4 + i]);
	int damage_event = 0;
	Display* d = OpenDisplay(damage_event);
	if(!d)
		return 1;
	const bool ok = Session(d, damage_event, program, title, pictures, n);
	XCloseDisplay(d);
	return ok ? 0 : 1;
}
