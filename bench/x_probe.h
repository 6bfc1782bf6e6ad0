#pragma once
// What the probes of the real programs share: finding their windows on a virtual X server, reading
// a window's pixels, waiting for the server's news (a window mapped, drawing into a window, through
// the DAMAGE extension) without taking time from the program measured, and closing the program as
// a window manager does.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace xprobe {

using Clock = std::chrono::steady_clock;


inline double MsSince(Clock::time_point t0)
{
	return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

inline std::string WindowName(Display* d, Window w)
{
	std::string name;
	XTextProperty p{};
	if(XGetWMName(d, w, &p) && p.value) {
		name.assign(reinterpret_cast<const char*>(p.value), p.nitems);
		XFree(p.value);
	}
	return name;
}

inline bool IsMapped(Display* d, Window w)
{
	XWindowAttributes a{};
	return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

// A window's pixels through shared memory kept from one look to the next, so that a look costs
// the server one copy and the probe no fresh pages and no pixels through the socket; a plain
// XGetImage where the server has no MIT-SHM.
class PixelReader {
public:
	explicit PixelReader(Display* d) : d(d), shm(XShmQueryExtension(d)) {}
	~PixelReader() { Release(); }
	PixelReader(const PixelReader&) = delete;
	PixelReader& operator=(const PixelReader&) = delete;

	// The pixels of `w`, or null; valid until the next call.
	XImage* Read(Window w, const XWindowAttributes& a)
	{
		if(!shm) {
			Release();
			img = XGetImage(d, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
			return img;
		}
		if(!img || img->width != a.width || img->height != a.height || img->depth != a.depth)
			Create(a);
		return img && XShmGetImage(d, w, img, 0, 0, AllPlanes) ? img : nullptr;
	}

private:
	void Create(const XWindowAttributes& a)
	{
		Release();
		img = XShmCreateImage(d, a.visual, static_cast<unsigned>(a.depth), ZPixmap, nullptr, &info,
		                      static_cast<unsigned>(a.width), static_cast<unsigned>(a.height));
		if(!img)
			return;
		info.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(img->bytes_per_line) * img->height, IPC_CREAT | 0600);
		info.shmaddr = img->data = info.shmid < 0 ? nullptr : static_cast<char*>(shmat(info.shmid, nullptr, 0));
		info.readOnly = False;
		if(!img->data || img->data == reinterpret_cast<char*>(-1) || !XShmAttach(d, &info)) {
			if(info.shmid >= 0)
				shmctl(info.shmid, IPC_RMID, nullptr);
			img->data = nullptr;
			XDestroyImage(img);
			img = nullptr;
			shm = false; // the plain way from now on
			return;
		}
		XSync(d, False);
		shmctl(info.shmid, IPC_RMID, nullptr); // gone once both sides let go
		attached = true;
	}
	void Release()
	{
		if(img && attached) {
			XShmDetach(d, &info);
			XSync(d, False);
			shmdt(info.shmaddr);
			img->data = nullptr;
		}
		if(img)
			XDestroyImage(img);
		img = nullptr;
		attached = false;
	}
	Display* d;
	bool shm;
	bool attached = false;
	XShmSegmentInfo info{};
	XImage* img = nullptr;
};

// Painted means more than a plain background: the menus, tool bars and grid give many colours.
inline bool IsPainted(Display* d, PixelReader& pixels, Window w)
{
	XWindowAttributes a{};
	if(!XGetWindowAttributes(d, w, &a) || a.width < 8 || a.height < 8)
		return false;
	XImage* img = pixels.Read(w, a);
	if(!img)
		return false;
	std::set<unsigned long> colours;
	for(int y = 0; y < a.height && colours.size() < 16; y += 3)
		for(int x = 0; x < a.width && colours.size() < 16; x += 3)
			colours.insert(XGetPixel(img, x, y));
	return colours.size() >= 16;
}

// The CPU time all threads of `pid` have used, in ms; 0 when it is gone.
inline double CpuMs(pid_t pid)
{
	std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
	std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	// The fields after the name, which ends at the last ')': user time is the 12th, system the 13th.
	size_t at = stat.rfind(')');
	if(at == std::string::npos)
		return 0;
	std::istringstream fields(stat.substr(at + 2));
	std::string f;
	double ticks = 0;
	for(int i = 1; i <= 13 && fields >> f; i++)
		if(i >= 12)
			ticks += std::atof(f.c_str());
	return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Whether a program sits waiting for its user: it has used (next to) no CPU for a second. Only
// such a window is answered with a key: a program at work shows its progress window, and Return
// there presses its Stop.
class WaitingWatch {
public:
	explicit WaitingWatch(pid_t pid) : pid(pid) {}
	bool Waiting()
	{
		const double cpu = CpuMs(pid);
		// A few ms a second are the timers of a program that waits.
		if(cpu > cpu_then + 15) {
			cpu_then = cpu;
			since = Clock::now();
			return false;
		}
		return MsSince(since) >= 1000;
	}

private:
	pid_t pid;
	double cpu_then = CpuMs(pid);
	Clock::time_point since = Clock::now();
};

inline long PeakKb(pid_t pid)
{
	std::ifstream in("/proc/" + std::to_string(pid) + "/status");
	std::string line;
	while(std::getline(in, line))
		if(line.rfind("VmHWM:", 0) == 0)
			return std::atol(line.c_str() + 6);
	return 0;
}

// Top-level windows of the program are children of the root (there is no window manager).
inline std::vector<Window> MappedTopLevels(Display* d)
{
	std::vector<Window> out;
	Window root_ret, parent;
	Window* children = nullptr;
	unsigned n = 0;
	if(XQueryTree(d, DefaultRootWindow(d), &root_ret, &parent, &children, &n)) {
		for(unsigned i = 0; i < n; i++)
			if(IsMapped(d, children[i]))
				out.push_back(children[i]);
		XFree(children);
	}
	return out;
}

inline Window FindTitled(Display* d, const std::string& title)
{
	for(Window w : MappedTopLevels(d))
		if(WindowName(d, w).find(title) != std::string::npos)
			return w;
	return 0;
}

// Presses Return in the newest mapped top-level other than `except` (a prompt).
inline void AnswerPrompt(Display* d, Window except)
{
	std::vector<Window> wins = MappedTopLevels(d);
	std::erase(wins, except);
	if(wins.empty())
		return;
	Window w = wins.back(); // stacking order: the newest on top
	XSetInputFocus(d, w, RevertToParent, CurrentTime);
	KeyCode k = XKeysymToKeycode(d, XK_Return);
	XTestFakeKeyEvent(d, k, True, CurrentTime);
	XTestFakeKeyEvent(d, k, False, CurrentTime);
	XFlush(d);
}

inline void AskClose(Display* d, Window w)
{
	XEvent e{};
	e.xclient.type = ClientMessage;
	e.xclient.window = w;
	e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
	e.xclient.format = 32;
	e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
	e.xclient.data.l[1] = CurrentTime;
	XSendEvent(d, w, False, NoEventMask, &e);
	XFlush(d);
}

// Windows come and go while they are looked at; a vanished one is simply skipped.
inline int IgnoreErrors(Display*, XErrorEvent*)
{
	return 0;
}

inline bool Ended(pid_t pid, int& status)
{
	return waitpid(pid, &status, WNOHANG) == pid;
}

// The X server's events of one start: top-level windows mapped, and drawing into the main window
// once it is known.
class Watch {
public:
	Watch(Display* d, int damage_event) : d(d), damage_event(damage_event)
	{
		XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
		XSync(d, False);
		Drain();
	}
	~Watch()
	{
		if(damage)
			XDamageDestroy(d, damage);
		XSelectInput(d, DefaultRootWindow(d), NoEventMask);
		XSync(d, False);
		Drain();
	}
	// From now on drawing into `w` is reported.
	void Follow(Window w)
	{
		damage = XDamageCreate(d, w, XDamageReportNonEmpty);
		XFlush(d);
	}
	// Waits up to `ms` for a window mapped or the main window drawn to. The reported damage is taken
	// back, so the next drawing is reported again.
	void Wait(int ms)
	{
		if(!XPending(d)) {
			pollfd p{ConnectionNumber(d), POLLIN, 0};
			poll(&p, 1, ms);
		}
		bool news = false;
		while(XPending(d)) {
			XEvent e;
			XNextEvent(d, &e);
			news |= e.type == MapNotify || e.type == damage_event + XDamageNotify;
		}
		if(news && damage) {
			XDamageSubtract(d, damage, None, None);
			XFlush(d);
		}
	}

private:
	void Drain()
	{
		while(XPending(d)) {
			XEvent e;
			XNextEvent(d, &e);
		}
	}
	Display* d;
	int damage_event;
	Damage damage = 0;
};

// The display, with window errors ignored (windows come and go while they are looked at) and the
// first DAMAGE event number in `damage_event`; null with a message when there is none or it lacks
// the extension.
inline Display* OpenDisplay(int& damage_event)
{
	Display* d = XOpenDisplay(nullptr);
	if(!d) {
		std::fprintf(stderr, "no display\n");
		return nullptr;
	}
	XSetErrorHandler(IgnoreErrors);
	int damage_error = 0;
	if(!XDamageQueryExtension(d, &damage_event, &damage_error)) {
		std::fprintf(stderr, "the X server has no DAMAGE extension\n");
		XCloseDisplay(d);
		return nullptr;
	}
	return d;
}

// Closes the program as a window manager does and answers its quit question with Return once it
// waits for it; false with a message when it does not end within `limit_ms` or ends with an error.
inline bool CloseProgram(Display* d, pid_t pid, Window main, const std::string& program, double limit_ms)
{
	int status = 0;
	AskClose(d, main);
	Clock::time_point t1 = Clock::now();
	WaitingWatch waiting(pid);
	while(!Ended(pid, status)) {
		if(MsSince(t1) > limit_ms) {
			std::fprintf(stderr, "%s did not end within %.0f s of the request to close\n", program.c_str(), limit_ms / 1000);
			kill(pid, SIGKILL);
			waitpid(pid, &status, 0);
			return false;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(100));
		if(Ended(pid, status))
			break; // reaped: it must not be waited for again
		if(waiting.Waiting()) {
			AnswerPrompt(d, main);
			waiting = WaitingWatch(pid);
		}
	}
	if(!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
		std::fprintf(stderr, "%s ended with status %d\n", program.c_str(), status);
		return false;
	}
	return true;
}

} // namespace xprobe
