#include "toolkit/backend/x11/x11_display.h"

#include <X11/XKBlib.h>
#include <cairo.h>

#include "toolkit/draw/font_cache.h"
#include <clocale>
#include <cstdio>
#include <cstring>
#include <langinfo.h>

namespace tk {

static X11Display the_display;

X11Display& X11()
{
	return the_display;
}

Atom X11Atom(const char* name)
{
	return XInternAtom(the_display.dpy, name, False);
}

std::string X11AtomName(Atom a)
{
	if(a == None)
		return std::string();
	char* n = XGetAtomName(the_display.dpy, a);
	std::string s = n ? n : "";
	if(n)
		XFree(n);
	return s;
}

// A window that vanished while we talked to it (a selection requestor, a closed owner) is no reason
// to end the program, which is what the default handler does.
static int OnXError(Display* dpy, XErrorEvent* e)
{
	char text[256] = "";
	XGetErrorText(dpy, e->error_code, text, sizeof text);
	std::fprintf(stderr, "X11: %s (request %d)\n", text, e->request_code);
	return 0;
}

// Typed text arrives as UTF-8 only when the character type locale is a UTF-8 one.
static void SetTextLocale()
{
	std::setlocale(LC_CTYPE, "");
	if(std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0 || !XSupportsLocale())
		std::setlocale(LC_CTYPE, "C.UTF-8");
	XSetLocaleModifiers("");
}

static void InternAtoms(X11Atoms& a)
{
	struct Entry {
		Atom* atom;
		const char* name;
	} table[] = {
	    {&a.wm_protocols, "WM_PROTOCOLS"},
	    {&a.wm_delete_window, "WM_DELETE_WINDOW"},
	    {&a.wm_state, "WM_STATE"},
	    {&a.utf8_string, "UTF8_STRING"},
	    {&a.targets, "TARGETS"},
	    {&a.text, "TEXT"},
	    {&a.clipboard, "CLIPBOARD"},
	    {&a.primary, "PRIMARY"},
	    {&a.net_wm_name, "_NET_WM_NAME"},
	    {&a.net_wm_icon_name, "_NET_WM_ICON_NAME"},
	    {&a.net_wm_icon, "_NET_WM_ICON"},
	    {&a.net_wm_state, "_NET_WM_STATE"},
	    {&a.net_wm_state_maximized_vert, "_NET_WM_STATE_MAXIMIZED_VERT"},
	    {&a.net_wm_state_maximized_horz, "_NET_WM_STATE_MAXIMIZED_HORZ"},
	    {&a.net_wm_state_hidden, "_NET_WM_STATE_HIDDEN"},
	    {&a.net_wm_window_type, "_NET_WM_WINDOW_TYPE"},
	    {&a.net_wm_window_type_normal, "_NET_WM_WINDOW_TYPE_NORMAL"},
	    {&a.net_wm_window_type_utility, "_NET_WM_WINDOW_TYPE_UTILITY"},
	    {&a.net_wm_window_type_popup_menu, "_NET_WM_WINDOW_TYPE_POPUP_MENU"},
	    {&a.net_wm_pid, "_NET_WM_PID"},
	    {&a.net_active_window, "_NET_ACTIVE_WINDOW"},
	    {&a.net_workarea, "_NET_WORKAREA"},
	    {&a.incr, "INCR"},
	    {&a.selection_property, "VM_SELECTION"},
	};
	for(const Entry& e : table)
		*e.atom = X11Atom(e.name);
}

bool OpenX11Display()
{
	if(the_display.dpy)
		return true;
	SetTextLocale();
	Display* dpy = XOpenDisplay(nullptr);
	if(!dpy)
		return false;
	XSetErrorHandler(OnXError);
	the_display.dpy = dpy;
	the_display.screen = DefaultScreen(dpy);
	the_display.root = RootWindow(dpy, the_display.screen);
	InternAtoms(the_display.atom);
	// A held key repeats as presses only, with one release at the end.
	XkbSetDetectableAutoRepeat(dpy, True, nullptr);
	the_display.im = XOpenIM(dpy, nullptr, nullptr, nullptr);
	XSetWindowAttributes wa{};
	wa.event_mask = PropertyChangeMask;
	the_display.helper = XCreateWindow(dpy, the_display.root, -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
	                                   CWEventMask, &wa);
	return true;
}

void KeepX11CairoDevice(cairo_device_t* device)
{
	if(!the_display.cairo_device && device)
		the_display.cairo_device = cairo_device_reference(device);
}

void CloseX11Display()
{
	if(!the_display.dpy)
		return;
	// cairo frees what it keeps per connection only when its device is finished while the
	// connection still works; left to the connection's closing it loses its screen records.
	if(the_display.cairo_device) {
		ReleaseFonts(); // a font's glyphs on the server hold the device until the font goes
		cairo_device_finish(the_display.cairo_device);
		cairo_device_destroy(the_display.cairo_device);
	}
	if(the_display.im)
		XCloseIM(the_display.im);
	if(the_display.fontset)
		XFreeFontSet(the_display.dpy, the_display.fontset);
	XDestroyWindow(the_display.dpy, the_display.helper);
	XCloseDisplay(the_display.dpy);
	the_display = X11Display();
}

XFontSet X11FontSet()
{
	X11Display& x = the_display;
	if(!x.fontset) {
		char** missing = nullptr;
		int missing_count = 0;
		char* def = nullptr;
		x.fontset = XCreateFontSet(x.dpy, "-*-*-medium-r-normal--14-*-*-*-*-*-*-*,*", &missing, &missing_count, &def);
		if(missing)
			XFreeStringList(missing);
	}
	return x.fontset;
}

void NoteX11Time(const XEvent& e)
{
	Time t = CurrentTime;
	switch(e.type) {
	case KeyPress: case KeyRelease: t = e.xkey.time; break;
	case ButtonPress: case ButtonRelease: t = e.xbutton.time; break;
	case MotionNotify: t = e.xmotion.time; break;
	case EnterNotify: case LeaveNotify: t = e.xcrossing.time; break;
	case PropertyNotify: t = e.xproperty.time; break;
	default: break;
	}
	if(t != CurrentTime)
		the_display.last_time = t;
}

static Bool IsTimestamp(Display*, XEvent* e, XPointer arg)
{
	return e->type == PropertyNotify && e->xproperty.window == the_display.helper &&
	       e->xproperty.atom == *reinterpret_cast<Atom*>(arg);
}

Time X11ServerTime()
{
	// Always a fresh one: taking a selection with the time of an older event fails once another
	// program has taken it since. Appending nothing to a property still reports the time of the change.
	X11Display& x = the_display;
	Atom stamp = X11Atom("VM_TIMESTAMP");
	unsigned char none = 0;
	XChangeProperty(x.dpy, x.helper, stamp, x.atom.utf8_string, 8, PropModeAppend, &none, 0);
	XEvent e;
	XIfEvent(x.dpy, &e, IsTimestamp, reinterpret_cast<XPointer>(&stamp));
	NoteX11Time(e);
	return x.last_time;
}

} // namespace tk
