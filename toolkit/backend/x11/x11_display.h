#pragma once
// The one X connection the back end works with, its atoms and the last server time seen; shared by
// the screen, the windows and the selections.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <map>
#include <string>

typedef struct _cairo_device cairo_device_t;

namespace tk {

struct X11Atoms {
	Atom wm_protocols, wm_delete_window, wm_state, utf8_string, targets, text, clipboard, primary,
	    net_wm_name, net_wm_icon_name, net_wm_icon, net_wm_state, net_wm_state_maximized_vert,
	    net_wm_state_maximized_horz, net_wm_state_hidden, net_wm_window_type, net_wm_window_type_normal,
	    net_wm_window_type_utility, net_wm_window_type_popup_menu, net_wm_pid, net_active_window, net_workarea,
	    incr, selection_property;
};

struct X11Display {
	Display* dpy = nullptr;
	int screen = 0;
	Window root = 0;
	XIM im = nullptr;
	X11Atoms atom{};
	Time last_time = CurrentTime; // server time of the latest event that carried one
	// A window of our own, never mapped: owns the selections and receives their conversions.
	Window helper = 0;
	std::map<unsigned, Cursor> cursors; // by font cursor shape, made on first use
	XFontSet fontset = nullptr; // for input methods that draw at the caret, made on first use
	// cairo's state for this connection (screens, GCs, glyph sets, upload pool), held so it can be
	// finished while the connection is still open.
	cairo_device_t* cairo_device = nullptr;
};

// Opens the display named by $DISPLAY; false when there is none.
bool OpenX11Display();
// Keeps a reference to cairo's device of an xlib surface on our connection, once.
void KeepX11CairoDevice(cairo_device_t* device);
void CloseX11Display();
X11Display& X11();

Atom X11Atom(const char* name);
std::string X11AtomName(Atom a);
// Keeps the server time of events that carry one.
void NoteX11Time(const XEvent& e);
// The server's current time (a round trip), for taking and asking for selections.
Time X11ServerTime();
// The font set an over-the-spot input method draws its text with; may be null.
XFontSet X11FontSet();

} // namespace tk
