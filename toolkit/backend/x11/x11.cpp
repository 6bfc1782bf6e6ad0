// The toolkit headers come first: Xlib's macros (KeyPress, None, ...) would bend their names.
#include "toolkit/gui/app.h"
#include "toolkit/gui/timer.h"
#include "toolkit/gui/top_window.h"

#include "toolkit/backend/x11/x11.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xinerama.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <thread>

#include "toolkit/backend/x11/x11_display.h"
#include "toolkit/backend/x11/x11_dnd.h"
#include "toolkit/backend/x11/x11_window.h"

namespace tk {

// The atoms are read here, so the display must be open before a screen is constructed.
X11Screen::X11Screen() : clipboard(X11().atom.clipboard), primary(X11().atom.primary), dnd(X11Atom("XdndSelection")) {}

X11Screen::~X11Screen()
{
	// Closing the connection gives the selections up; a clipboard manager may keep a copy first.
	clipboard.SaveToManager();
}

std::unique_ptr<WindowDriver> X11Screen::CreateWindow(TopWindow& window, TopWindow* owner)
{
	return std::make_unique<X11Window>(window, owner);
}

static Rect DesktopWorkArea()
{
	X11Display& x = X11();
	Atom type = None;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = nullptr;
	Rect r;
	if(XGetWindowProperty(x.dpy, x.root, x.atom.net_workarea, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
	       Success &&
	   data && format == 32 && count >= 4) {
		// Xlib hands 32-bit items over as longs, whatever the size of long. The four read are x,
		// y, width and height of the first desktop.
		const long* v = reinterpret_cast<const long*>(data);
		r = RectC(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]));
	}
	if(data)
		XFree(data);
	return r;
}

Rect X11Screen::GetWorkArea()
{
	X11Display& x = X11();
	Rect monitor = RectC(0, 0, DisplayWidth(x.dpy, x.screen), DisplayHeight(x.dpy, x.screen));
	int n = 0;
	if(XineramaIsActive(x.dpy))
		if(XineramaScreenInfo* s = XineramaQueryScreens(x.dpy, &n)) {
			if(n > 0)
				monitor = RectC(s[0].x_org, s[0].y_org, s[0].width, s[0].height);
			XFree(s);
		}
	// The desktop's work area leaves out panels; it may span several monitors, so it only trims.
	Rect desk = DesktopWorkArea();
	// A 1920x1080 monitor at 0,0 and a desktop area of 3840x1050 at 0,30 give 1920x1050 at 0,30.
	// If the two don't overlap, the whole monitor is used rather than an empty area.
	Rect r = desk.IsEmpty() ? monitor : monitor.Intersected(desk);
	return r.IsEmpty() ? monitor : r;
}

void X11Screen::Dispatch(XEvent& e)
{
	X11Display& x = X11();
	// Noted ahead of the filter, so keys the input method swallows still move the last server time
	// forward.
	NoteX11Time(e);
	if(XFilterEvent(&e, None))
		return; // the input method took it
	// A program reading a large selection of ours asks for each next piece this way.
	if(e.type == PropertyNotify && (clipboard.HandlePropertyDelete(e.xproperty) || primary.HandlePropertyDelete(e.xproperty) ||
	                                dnd.HandlePropertyDelete(e.xproperty)))
		return;
	if(e.xany.window == x.helper) {
		// Each chain stops at the first selection that returns true, so one event is handled by
		// one selection at most.
		if(e.type == SelectionRequest)
			clipboard.HandleRequest(e.xselectionrequest) || primary.HandleRequest(e.xselectionrequest) ||
			    dnd.HandleRequest(e.xselectionrequest);
		else if(e.type == SelectionClear)
			clipboard.HandleClear(e.xselectionclear) || primary.HandleClear(e.xselectionclear) ||
			    dnd.HandleClear(e.xselectionclear);
		return;
	}
	if(X11Window* w = X11Window::Find(e.xany.window))
		w->HandleEvent(e);
}

void X11Screen::DispatchPending()
{
	Display* dpy = X11().dpy;
	// Handling an event may queue more; the loop ends only when nothing is left to read.
	while(XPending(dpy)) {
		XEvent e;
		XNextEvent(dpy, &e);
		Dispatch(e);
	}
}

void X11Screen::PaintAll()
{
	for(X11Window* w : X11Window::All())
		w->PaintInvalid();
	// Drawing requests sit in Xlib's buffer until flushed, and could otherwise stay there while
	// the program waits.
	XFlush(X11().dpy);
}

void X11Screen::ModalStep(TopWindow&)
{
	Display* dpy = X11().dpy;
	PaintAll();
	// Events Xlib has already read into its queue no longer make the socket readable, so polling
	// without this check could sleep while input is waiting.
	if(!XPending(dpy)) {
		pollfd p{ConnectionNumber(dpy), POLLIN, 0};
		poll(&p, 1, TimeCallbackWaitMs(kWaitMs));
	}
	DispatchPending();
	RunDueTimeCallbacks();
	// Painted again so that what the events and timers changed shows before the caller goes on.
	PaintAll();
}

void X11Screen::ProcessEvents()
{
	DispatchPending();
	RunDueTimeCallbacks();
	PaintAll();
}

// The user's input to one of our windows: keys, buttons, pointer moves and the close box.
static Bool IsOurInput(Display*, XEvent* e, XPointer)
{
	// Xlib calls this while it searches its queue, so no Xlib function may be called from here.
	switch(e->type) {
	case KeyPress:
	case KeyRelease:
	case ButtonPress:
	case ButtonRelease:
	case MotionNotify:
		break;
	case ClientMessage:
		// Among client messages only the close box counts as input; others, such as those of drag
		// and drop, stay queued.
		if(e->xclient.format != 32 || static_cast<Atom>(e->xclient.data.l[0]) != X11().atom.wm_delete_window)
			return False;
		break;
	default:
		return False;
	}
	return X11Window::Find(e->xany.window) ? True : False;
}

void X11Screen::DropPendingInput()
{
	Display* dpy = X11().dpy;
	// What the server has for us comes in first; everything else stays queued in its order.
	XSync(dpy, False);
	XEvent e;
	// XCheckIfEvent removes the event it finds and returns at once when none matches, so the empty
	// body is enough and the loop can't block.
	while(XCheckIfEvent(dpy, &e, IsOurInput, nullptr))
		;
}

int64_t X11Screen::Now()
{
	using namespace std::chrono;
	// The steady clock doesn't jump when the system time is set; its values are good for measuring
	// spans, not for telling the date.
	return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void X11Screen::Sleep(int ms)
{
	// Sends what was drawn so far, so that it is visible during the sleep.
	XFlush(X11().dpy);
	std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void X11Screen::ClipboardClear()
{
	clipboard.Clear();
}

bool X11Screen::ClipboardAppend(const std::string& format, std::string data)
{
	return clipboard.Put(format, std::move(data));
}

bool X11Screen::ClipboardSet(ClipData data)
{
	std::vector<std::pair<std::string, std::string>> formats;
	formats.reserve(data.size());
	for(ClipFormat& f : data)
		formats.emplace_back(std::move(f.format), std::move(f.data));
	return clipboard.Set(std::move(formats));
}

std::string X11Screen::ClipboardRead(const std::string& format)
{
	return clipboard.Read(format);
}

bool X11Screen::ClipboardHas(const std::string& format)
{
	return clipboard.Has(format);
}

void X11Screen::PreparePointer(Pointer p)
{
	PointerCursor(p);
}

std::optional<bool> X11Screen::RunDrag(TopWindow& source, const DragRequest& request)
{
	// The drag runs its own event loop and passes what isn't its input back through Dispatch,
	// which lets the drop target's requests for data be answered meanwhile. The result is empty
	// when the drag couldn't start.
	return RunX11Drag(source, request, dnd, [this](XEvent& e) { Dispatch(e); });
}

static X11Screen* screen = nullptr;

X11Screen* GetX11Screen()
{
	return screen;
}

void StartBackend(int, char**)
{
	if(screen)
		return;
	if(!OpenX11Display()) {
		std::fprintf(stderr, "cannot open the X display \"%s\"\n", XDisplayName(nullptr));
		std::exit(1);
	}
	// Comes after the display is opened, since the constructor reads its atoms.
	screen = new X11Screen;
	SetDriver(screen);
}

void StopBackend()
{
	if(!screen)
		return;
	// The order matters: windows close while their driver and connection still exist, then
	// deleting the screen offers the clipboard to a manager, which needs the connection, and only
	// then is that closed.
	CloseTopWindows();
	SetDriver(nullptr);
	delete screen;
	screen = nullptr;
	CloseX11Display();
}

} // namespace tk
