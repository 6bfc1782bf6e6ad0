// Asks a top-level window to close as a window manager does: a WM_DELETE_WINDOW client message
// to the window whose id is given (decimal, as xdotool prints it).
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
	if(argc != 2) {
		std::fprintf(stderr, "usage: shell_smoke_close <window id>\n");
		return 2;
	}
	Display* display = XOpenDisplay(nullptr);
	if(!display) {
		std::fprintf(stderr, "no display\n");
		return 1;
	}
	Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 10));
	XEvent e{};
	e.xclient.type = ClientMessage;
	e.xclient.window = window;
	e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
	e.xclient.format = 32;
	e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
	e.xclient.data.l[1] = CurrentTime;
	XSendEvent(display, window, False, NoEventMask, &e);
	XFlush(display);
	XCloseDisplay(display);
	return 0;
}
