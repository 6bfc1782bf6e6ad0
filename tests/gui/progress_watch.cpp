// Watches a program's progress window as a user sees it: the first top-level window of 360 x 96
// pixels with a Stop button to show on the screen is looked at every few milliseconds, and a line
// "<ms> <filled> <text>" is printed each time its bar's filled width or the pixels of its text
// change (ms since the window showed, the bar's pixels in the highlight colour, a hash of the text
// area's pixels). Ends once the window has gone ("gone"), or after the seconds given ("none" when
// no window showed).
// With "stop <moment>" it clicks the window's Stop button, as a user does, at the first look that
// finds the moment: "shown" (at once), "reading:<per mille>" (the bar filled so far, the text as
// it first showed), "loading" (the text changed) or "loading:<per mille>" (and the bar so far);
// it prints "clicked <ms>" then. With "shot <file>" it saves the window's picture (PPM) at the
// first look that finds its text changed, so that the text can be read however briefly it stood.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr int kWidth = 360, kHeight = 96;

// Whether `window` shows a Stop button: the middle row of the button's place holds more than the
// window's face colour (the button's frame and label).
bool ShowsStop(Display* display, Window window)
{
	XImage* row = XGetImage(display, window, kWidth - 12 - 80, kHeight - 10 - 12, 80, 1, AllPlanes, ZPixmap);
	if(!row)
		return false;
	bool other = false;
	const unsigned long face = XGetPixel(row, 0, 0);
	for(int x = 1; x < row->width && !other; x++)
		other = XGetPixel(row, x, 0) != face;
	XDestroyImage(row);
	return other;
}

// A viewable child of the root of the progress window's size that shows its Stop, or 0: the
// progress windows of jobs that cannot stop (the settings read at the start) are passed over.
Window FindProgress(Display* display)
{
	Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
	unsigned count = 0;
	Window found = 0;
	if(!XQueryTree(display, root, &root, &parent, &children, &count))
		return 0;
	for(unsigned i = 0; i < count && !found; i++) {
		XWindowAttributes a{};
		if(XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable && a.width == kWidth &&
		   a.height == kHeight && ShowsStop(display, children[i]))
			found = children[i];
	}
	if(children)
		XFree(children);
	return found;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The window's picture as a binary PPM.
void SavePicture(Display* display, Window window, const std::string& path)
{
	XImage* image = XGetImage(display, window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
	if(!image)
		return;
	if(FILE* out = std::fopen(path.c_str(), "wb")) {
		std::fprintf(out, "P6\n%d %d\n255\n", kWidth, kHeight);
		for(int y = 0; y < kHeight; y++)
			for(int x = 0; x < kWidth; x++) {
				const unsigned long p = XGetPixel(image, x, y);
				const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
				                              static_cast<unsigned char>(p)};
				std::fwrite(rgb, 1, 3, out);
			}
		std::fclose(out);
	}
	XDestroyImage(image);
}

} // namespace

int main(int argc, char** argv)
{
	std::string moment, shot;
	for(int i = 2; i + 1 < argc; i += 2) {
		if(std::strcmp(argv[i], "stop") == 0)
			moment = argv[i + 1];
		else if(std::strcmp(argv[i], "shot") == 0)
			shot = argv[i + 1];
	}
	if(argc < 2 || argc % 2 != 0) {
		std::fprintf(stderr, "usage: progress_watch <seconds> [stop <moment>] [shot <file>]\n");
		return 2;
	}
	// The moment of the click: the text as first shown or changed, and the bar filled so far.
	const bool clicks = !moment.empty();
	const bool loading = moment.starts_with("loading");
	const size_t colon = moment.find(':');
	const long permille = colon == std::string::npos ? 0 : std::atol(moment.c_str() + colon + 1);
	Display* display = XOpenDisplay(nullptr);
	if(!display) {
		std::fprintf(stderr, "no display\n");
		return 1;
	}
	// The window may go between two looks.
	XSetErrorHandler(IgnoreErrors);
	using Clock = std::chrono::steady_clock;
	const auto end = Clock::now() + std::chrono::seconds(std::atoi(argv[1]));
	Window window = 0;
	while(!(window = FindProgress(display))) {
		if(Clock::now() > end) {
			std::printf("none\n");
			return 1;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	const auto shown = Clock::now();
	std::printf("shown %lu\n", static_cast<unsigned long>(window));
	std::fflush(stdout);
	long lastfilled = -1;
	uint64_t lasttext = 0, firsttext = 0;
	bool first = true, clicked = false;
	while(Clock::now() < end) {
		XWindowAttributes a{};
		if(!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable)
			break;
		// The bar's middle row inside its frame, and the text above it.
		XImage* bar = XGetImage(display, window, 13, 41, kWidth - 26, 1, AllPlanes, ZPixmap);
		XImage* text = XGetImage(display, window, 12, 8, kWidth - 24, 22, AllPlanes, ZPixmap);
		if(!bar || !text) {
			if(bar)
				XDestroyImage(bar);
			if(text)
				XDestroyImage(text);
			break;
		}
		long filled = 0;
		const long barwidth = bar->width;
		// Drawn: the bar's row holds only its paper and its highlight.
		bool drawn = true;
		for(int x = 0; x < bar->width; x++) {
			const unsigned long pixel = XGetPixel(bar, x, 0) & 0xFFFFFF;
			filled += pixel == 0x3366CC;
			drawn = drawn && (pixel == 0x3366CC || pixel == 0xFFFFFF);
		}
		uint64_t hash = 1469598103934665603ull;
		for(int y = 0; y < text->height; y++)
			for(int x = 0; x < text->width; x++)
				hash = (hash ^ (XGetPixel(text, x, y) & 0xFFFFFF)) * 1099511628211ull;
		XDestroyImage(bar);
		XDestroyImage(text);
		const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - shown).count();
		if(!drawn) {
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
			continue;
		}
		if(first) {
			firsttext = hash;
			first = false;
		}
		if(!shot.empty() && hash != firsttext) {
			SavePicture(display, window, shot);
			shot.clear();
		}
		// Only a Stop that is shown is clicked.
		if(clicks && !clicked && (hash != firsttext) == loading && filled * 1000 >= permille * barwidth &&
		   ShowsStop(display, window)) {
			// The Stop button, 80 x 24 at 12 pixels from the right and 10 from the bottom.
			int x = 0, y = 0;
			Window child = 0;
			XTranslateCoordinates(display, window, DefaultRootWindow(display), kWidth - 12 - 40, kHeight - 10 - 12, &x, &y,
			                      &child);
			XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
			XTestFakeButtonEvent(display, 1, True, CurrentTime);
			XTestFakeButtonEvent(display, 1, False, CurrentTime);
			XFlush(display);
			clicked = true;
			std::printf("clicked %lld\n", static_cast<long long>(ms));
			std::fflush(stdout);
		}
		if(filled != lastfilled || hash != lasttext) {
			std::printf("%lld %ld %016llx\n", static_cast<long long>(ms), filled, static_cast<unsigned long long>(hash));
			std::fflush(stdout);
			lastfilled = filled;
			lasttext = hash;
		}
		// Looked at again soon: the read may take a fraction of a second.
		std::this_thread::sleep_for(std::chrono::microseconds(500));
	}
	std::printf("gone\n");
	XCloseDisplay(display);
	return 0;
}
