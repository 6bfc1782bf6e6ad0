// Holds a program (SIGSTOP) the moment a top-level window of a given size is mapped, so that a
// test can give input while that window is certainly up however short its time would be.
// Prints "listening" once it watches the screen, then the window's id once it held the program.
// Usage: hold_on_map <pid> <width> <height> <seconds>; exit 1 when no such window came in time.
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
	if(argc != 5) {
		std::fprintf(stderr, "usage: hold_on_map <pid> <width> <height> <seconds>\n");
		return 2;
	}
	const pid_t pid = static_cast<pid_t>(std::atol(argv[1]));
	const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
	Display* display = XOpenDisplay(nullptr);
	if(!display) {
		std::fprintf(stderr, "no display\n");
		return 1;
	}
	// A window that goes before it is looked at is no error of ours.
	XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
	const Window root = DefaultRootWindow(display);
	XSelectInput(display, root, SubstructureNotifyMask);
	XSync(display, False);
	std::printf("listening\n");
	std::fflush(stdout);
	using Clock = std::chrono::steady_clock;
	const Clock::time_point end = Clock::now() + std::chrono::seconds(std::atoi(argv[4]));
	while(Clock::now() < end) {
		while(XPending(display)) {
			XEvent e;
			XNextEvent(display, &e);
			if(e.type != MapNotify)
				continue;
			XWindowAttributes a;
			if(XGetWindowAttributes(display, e.xmap.window, &a) && a.width == width && a.height == height) {
				kill(pid, SIGSTOP);
				std::printf("%lu\n", e.xmap.window);
				XCloseDisplay(display);
				return 0;
			}
		}
		pollfd p{ConnectionNumber(display), POLLIN, 0};
		poll(&p, 1, 100);
	}
	XCloseDisplay(display);
	return 1;
}
