// The toolkit headers come first: Xlib's macros (KeyPress, None, ...) would bend their names.
#include "toolkit/core/utf8.h"
#include "toolkit/draw/cairo_draw.h"
#include "toolkit/gui/top_window.h"

#include "toolkit/backend/x11/x11_window.h"

#include <X11/Xatom.h>
#include <X11/cursorfont.h>
#include <algorithm>
#include <cairo-xlib.h>
#include <map>
#include <unistd.h>

#include "toolkit/backend/x11/x11.h"
#include "toolkit/backend/x11/x11_display.h"
#include "toolkit/backend/x11/x11_dnd.h"
#include "toolkit/backend/x11/x11_keys.h"

namespace tk {

namespace {

// Every live X11Window by its X id, entered by the constructor and removed by the destructor. The
// map does not own the objects.
std::map<Window, X11Window*>& Windows()
{
	static std::map<Window, X11Window*> windows;
	return windows;
}

// Beyond this many separate areas one rectangle around them all is cheaper to paint.
constexpr int kMaxPaintRects = 8;

// The length is passed explicitly, so the stored text carries no terminating NUL.
void SetUtf8Property(Window w, Atom property, const std::string& s)
{
	X11Display& x = X11();
	XChangeProperty(x.dpy, w, property, x.atom.utf8_string, 8, PropModeReplace,
	                reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
}

} // namespace

// Returns None for Default, which makes SetPointer remove the window's own cursor so that the
// parent's shows. The other cursors are shared by all windows through the cache, so a caller must
// not free them.
Cursor PointerCursor(Pointer p)
{
	if(p == Pointer::Default)
		return None;
	unsigned shape = XC_left_ptr;
	switch(p) {
	case Pointer::Wait: shape = XC_watch; break;
	case Pointer::Hand: shape = XC_hand1; break;
	case Pointer::Finger: shape = XC_hand2; break;
	case Pointer::IBeam: shape = XC_xterm; break;
	case Pointer::SizeHorz: shape = XC_sb_h_double_arrow; break;
	case Pointer::SizeVert: shape = XC_sb_v_double_arrow; break;
	case Pointer::SizeAll: shape = XC_fleur; break;
	default: break;
	}
	// A reference into the cache, so the cursor created below is stored and each shape is made
	// only once.
	Cursor& c = X11().cursors[shape];
	if(!c)
		c = XCreateFontCursor(X11().dpy, shape);
	return c;
}

// Null when the id is not ours or its object has been destroyed, which lets callers test whether a
// window survived a handler.
X11Window* X11Window::Find(Window w)
{
	auto it = Windows().find(w);
	return it == Windows().end() ? nullptr : it->second;
}

// The list is a copy, so windows may open or close while a caller walks it, but a pointer in it
// dangles once its window is destroyed.
std::vector<X11Window*> X11Window::All()
{
	std::vector<X11Window*> list;
	for(const auto& [id, w] : Windows())
		list.push_back(w);
	return list;
}

// Creates the X window unmapped and 1 by 1, as X refuses a size of zero; SetRect gives it its real
// place and Show maps it. The input context, the drop support and the cairo surface all need
// `win`, so they come after its creation.
X11Window::X11Window(TopWindow& t, TopWindow* owner) : top(t), style(t.GetStyle())
{
	X11Display& x = X11();
	Display* dpy = x.dpy;
	invalid = cairo_region_create();
	XSetWindowAttributes wa{};
	// HandleEvent depends on these: StructureNotifyMask brings the map, unmap and configure
	// notices, PropertyChangeMask the state changes that ReadState picks up.
	wa.event_mask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
	                PointerMotionMask | LeaveWindowMask | FocusChangeMask | PropertyChangeMask;
	// The window manager leaves an override-redirect window alone: no frame, no placing and no
	// focus from it.
	wa.override_redirect = style.popup;
	wa.background_pixmap = None; // our back buffer paints every pixel; no flash of background
	// On a resize the server keeps the old pixels at the top left instead of discarding them, so
	// less flickers before the next paint.
	wa.bit_gravity = NorthWestGravity;
	rect = RectC(0, 0, 1, 1);
	win = XCreateWindow(dpy, x.root, 0, 0, 1, 1, 0, CopyFromParent, InputOutput, CopyFromParent,
	                    CWEventMask | CWOverrideRedirect | CWBackPixmap | CWBitGravity, &wa);
	Windows()[win] = this;

	// Announcing a protocol is a promise to handle its messages; OnClientMessage does so for both.
	Atom protocols[] = {x.atom.wm_delete_window, X11Atom("_NET_WM_PING")};
	XSetWMProtocols(dpy, win, protocols, 2);
	XWMHints hints{};
	hints.flags = InputHint | StateHint;
	hints.input = True;
	hints.initial_state = NormalState;
	XSetWMHints(dpy, win, &hints);
	XClassHint cls{const_cast<char*>("vellumark"), const_cast<char*>("Vellumark")};
	XSetClassHint(dpy, win, &cls);
	// Xlib takes format-32 data as an array of longs, even where a long has 64 bits, so the pid
	// must be widened first.
	long pid = static_cast<long>(getpid());
	XChangeProperty(dpy, win, x.atom.net_wm_pid, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&pid), 1);
	// The cast gives null for an owner with no driver or one of another kind; the window then
	// stays without a transient hint.
	if(owner)
		if(auto* o = dynamic_cast<X11Window*>(owner->GetWindowDriver()))
			XSetTransientForHint(dpy, win, o->win);
	ApplyWindowType();

	CreateInputContext(wa.event_mask);
	MakeXdndAware(win);
	window_surface = cairo_xlib_surface_create(dpy, win, DefaultVisual(dpy, x.screen), 1, 1);
	KeepX11CairoDevice(cairo_surface_get_device(window_surface));
}

// Tries the style that follows the caret, then the plain one. With no input method, or when both
// attempts fail, `ic` stays null and OnKey reads keys without it.
void X11Window::CreateInputContext(unsigned long event_mask)
{
	X11Display& x = X11();
	if(!x.im)
		return;
	// Over-the-spot where the input method offers it: it opens its candidate list at the caret
	// we tell it. Otherwise the input method places its window itself.
	XIMStyles* styles = nullptr;
	bool over_spot = false;
	// XGetIMValues returns null on success and otherwise the name of the argument that failed.
	if(!XGetIMValues(x.im, XNQueryInputStyle, &styles, nullptr) && styles) {
		for(int i = 0; i < styles->count_styles; i++)
			over_spot |= styles->supported_styles[i] == (XIMPreeditPosition | XIMStatusNothing);
		XFree(styles);
	}
	if(over_spot) {
		XFontSet fontset = X11FontSet();
		XPoint pt{0, 0};
		// A null name ends the argument list, so without a font set the list holds just the spot
		// location and `fontset` is not read.
		XVaNestedList attrs = XVaCreateNestedList(0, XNSpotLocation, &pt, fontset ? XNFontSet : nullptr, fontset, nullptr);
		ic = XCreateIC(x.im, XNInputStyle, XIMPreeditPosition | XIMStatusNothing, XNClientWindow, win, XNFocusWindow, win,
		               XNPreeditAttributes, attrs, nullptr);
		XFree(attrs);
		// Remembered for SetCaretRect, which may only move the spot of a context created with this
		// style.
		spot_style = ic != nullptr;
	}
	if(!ic)
		ic = XCreateIC(x.im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, win, XNFocusWindow, win,
		               nullptr);
	long filter = 0;
	// The input method can need events beyond ours. XSelectInput replaces this program's whole
	// mask for the window, so our own bits must go in again with the filter's.
	if(ic && !XGetICValues(ic, XNFilterEvents, &filter, nullptr) && filter)
		XSelectInput(x.dpy, win, static_cast<long>(event_mask) | filter);
}

// Called with the caret in window coordinates. An empty rectangle leaves the spot where it was.
void X11Window::SetCaretRect(const Rect& r)
{
	if(r.IsEmpty() || !ic || !spot_style)
		return;
	// The spot is on the baseline at the caret; the bottom of the caret is close enough.
	XPoint pt{static_cast<short>(r.left), static_cast<short>(r.bottom)};
	XVaNestedList attrs = XVaCreateNestedList(0, XNSpotLocation, &pt, nullptr);
	XSetICValues(ic, XNPreeditAttributes, attrs, nullptr);
	XFree(attrs);
}

// The window leaves the registry first, so Find no longer returns it. Each cairo surface goes
// before the pixmap or window it draws on.
X11Window::~X11Window()
{
	Display* dpy = X11().dpy;
	Windows().erase(win);
	if(ic)
		XDestroyIC(ic);
	cairo_surface_destroy(window_surface);
	if(back_surface)
		cairo_surface_destroy(back_surface);
	if(back)
		XFreePixmap(dpy, back);
	cairo_region_destroy(invalid);
	XDestroyWindow(dpy, win);
	XFlush(dpy);
}

// Focus cannot be set yet when showing, as X allows it only on a viewable window; want_focus
// leaves it to the MapNotify case of HandleEvent. A managed window is withdrawn rather than just
// unmapped, so the window manager also hears of it when the window is minimized.
void X11Window::Show(bool show)
{
	Display* dpy = X11().dpy;
	if(show == shown)
		return;
	shown = show;
	if(show) {
		want_focus = !style.no_focus;
		XMapRaised(dpy, win);
	}
	else if(style.popup)
		XUnmapWindow(dpy, win);
	else
		XWithdrawWindow(dpy, win, X11().screen);
	XFlush(dpy);
}

// Sizes below 1 are raised to 1, since X rejects them: 0 by 20 becomes 1 by 20. The hints go out
// before the request, so that a fixed-size window is not held to its former size. `top` hears of
// the result through OnConfigure.
void X11Window::SetRect(const Rect& r)
{
	rect = RectC(r.left, r.top, std::max(1, r.Width()), std::max(1, r.Height()));
	ApplySizeHints();
	XMoveResizeWindow(X11().dpy, win, rect.left, rect.top, static_cast<unsigned>(rect.Width()),
	                  static_cast<unsigned>(rect.Height()));
}

void X11Window::ApplySizeHints()
{
	XSizeHints h{};
	// Static gravity: the position we give is that of the client area, not of the frame.
	h.flags = PPosition | USPosition | PSize | USSize | PWinGravity;
	h.x = rect.left;
	h.y = rect.top;
	h.width = rect.Width();
	h.height = rect.Height();
	h.win_gravity = StaticGravity;
	// Equal minimum and maximum sizes tell the window manager that the user may not resize the
	// window. They come from `rect`, so SetRect has to renew them on each change.
	if(!style.sizeable) {
		h.flags |= PMinSize | PMaxSize;
		h.min_width = h.max_width = rect.Width();
		h.min_height = h.max_height = rect.Height();
	}
	else if(!style.min_size.IsEmpty()) {
		h.flags |= PMinSize;
		h.min_width = style.min_size.cx;
		h.min_height = style.min_size.cy;
	}
	XSetWMNormalHints(X11().dpy, win, &h);
}

void X11Window::ApplyWindowType()
{
	X11Atoms& a = X11().atom;
	// Popup wins when a style is both popup and tool window.
	Atom type = style.popup ? a.net_wm_window_type_popup_menu
	            : style.tool_window ? a.net_wm_window_type_utility
	                                : a.net_wm_window_type_normal;
	XChangeProperty(X11().dpy, win, a.net_wm_window_type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&type), 1);
}

void X11Window::SetStyle(const WindowStyle& s)
{
	// Compared before `style` is overwritten, so the attribute is sent to the server only on a
	// real change.
	bool popup_changed = s.popup != style.popup;
	style = s;
	if(popup_changed) {
		XSetWindowAttributes wa{};
		wa.override_redirect = style.popup;
		XChangeWindowAttributes(X11().dpy, win, CWOverrideRedirect, &wa);
	}
	ApplyWindowType();
	ApplySizeHints();
}

void X11Window::SetTitle(const std::string& title)
{
	X11Display& x = X11();
	SetUtf8Property(win, x.atom.net_wm_name, title);
	SetUtf8Property(win, x.atom.net_wm_icon_name, title);
	// The old name property for window managers and tools that read no other.
	XTextProperty tp{};
	char* list[] = {const_cast<char*>(title.c_str())};
	// A negative result is a failure and leaves nothing to free. A positive one counts characters
	// that could not be converted, and the property is still usable.
	if(Xutf8TextListToTextProperty(x.dpy, list, 1, XStdICCTextStyle, &tp) >= Success) {
		XSetWMName(x.dpy, win, &tp);
		XSetWMIconName(x.dpy, win, &tp);
		XFree(tp.value);
	}
}

// Both images go one after the other into a single property: 16 by 16 and 32 by 32 pixels make 2 +
// 256 + 2 + 1024 = 1284 longs. An empty image is skipped, and two empty ones remove the property.
void X11Window::SetIcons(const Image& small, const Image& large)
{
	X11Display& x = X11();
	// Width, height, then ARGB pixels, each in a long as Xlib hands 32-bit properties.
	std::vector<unsigned long> data;
	for(const Image* img : {&small, &large}) {
		if(img->IsEmpty())
			continue;
		data.push_back(static_cast<unsigned long>(img->GetWidth()));
		data.push_back(static_cast<unsigned long>(img->GetHeight()));
		for(int yy = 0; yy < img->GetHeight(); yy++)
			for(int xx = 0; xx < img->GetWidth(); xx++) {
				RGBA c = img->GetPixel(xx, yy);
				// Alpha is the top byte: opaque red, with a and r at 255, packs to 0xffff0000.
				data.push_back((static_cast<unsigned long>(c.a) << 24) | (static_cast<unsigned long>(c.r) << 16) |
				               (static_cast<unsigned long>(c.g) << 8) | c.b);
			}
	}
	if(data.empty())
		XDeleteProperty(x.dpy, win, x.atom.net_wm_icon);
	else
		XChangeProperty(x.dpy, win, x.atom.net_wm_icon, XA_CARDINAL, 32, PropModeReplace,
		                reinterpret_cast<unsigned char*>(data.data()), static_cast<int>(data.size()));
}

// Asks the window manager to add or remove two states in one message, so that both directions of a
// maximize change together. This is only a request; the outcome comes back as a property change
// and is read by ReadState.
void X11Window::SendState(bool add, Atom a1, Atom a2)
{
	X11Display& x = X11();
	XEvent e{};
	e.xclient.type = ClientMessage;
	e.xclient.window = win;
	e.xclient.message_type = x.atom.net_wm_state;
	e.xclient.format = 32;
	e.xclient.data.l[0] = add ? 1 : 0;
	e.xclient.data.l[1] = static_cast<long>(a1);
	e.xclient.data.l[2] = static_cast<long>(a2);
	e.xclient.data.l[3] = 1; // from a normal program
	// The window manager listens on the root window with these masks, so that is where the message
	// must go, though it names `win`.
	XSendEvent(x.dpy, x.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

void X11Window::SetMaximized(bool b)
{
	X11Atoms& a = X11().atom;
	// `mapped` follows the server's notices, unlike `shown`, which changes as soon as Show is
	// called.
	if(mapped)
		SendState(b, a.net_wm_state_maximized_vert, a.net_wm_state_maximized_horz);
	else if(b) {
		// Before mapping the window manager reads the state from the property.
		Atom list[] = {a.net_wm_state_maximized_vert, a.net_wm_state_maximized_horz};
		XChangeProperty(X11().dpy, win, a.net_wm_state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(list), 2);
	}
	else
		XDeleteProperty(X11().dpy, win, a.net_wm_state);
}

// Restoring does nothing for a window that is not shown, so it cannot bring up one the toolkit has
// hidden.
void X11Window::SetMinimized(bool b)
{
	Display* dpy = X11().dpy;
	if(b)
		XIconifyWindow(dpy, win, X11().screen);
	else if(shown)
		XMapWindow(dpy, win);
}

// Takes the state from the window manager's property, so changes made by the user are seen as well
// as our own. A window stretched in one direction only does not count as maximized, and a missing
// property reads as neither maximized nor hidden.
void X11Window::ReadState()
{
	X11Display& x = X11();
	Atom type = None;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = nullptr;
	bool max_v = false, max_h = false, hidden = false;
	// The property is left in place, as the window manager still uses it; the limit of 64 counts
	// 32-bit items, here atoms.
	if(XGetWindowProperty(x.dpy, win, x.atom.net_wm_state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) ==
	       Success &&
	   data && format == 32) {
		const Atom* list = reinterpret_cast<const Atom*>(data);
		for(unsigned long i = 0; i < count; i++) {
			max_v |= list[i] == x.atom.net_wm_state_maximized_vert;
			max_h |= list[i] == x.atom.net_wm_state_maximized_horz;
			hidden |= list[i] == x.atom.net_wm_state_hidden;
		}
	}
	if(data)
		XFree(data);
	top.EventState(max_v && max_h, hidden);
}

// Only collects the area; PaintInvalid does the painting later. Parts outside the window are
// allowed, as they are cut off there.
void X11Window::Invalidate(const Rect& r)
{
	cairo_rectangle_int_t c{r.left, r.top, r.Width(), r.Height()};
	if(c.width > 0 && c.height > 0)
		cairo_region_union_rectangle(invalid, &c);
}

// Makes the back buffer match `rect`, doing nothing while the size is the same. The old surface is
// destroyed before the pixmap under it.
void X11Window::EnsureBackBuffer()
{
	X11Display& x = X11();
	Size sz(rect.Width(), rect.Height());
	if(back && back_size == sz)
		return;
	if(back_surface)
		cairo_surface_destroy(back_surface);
	if(back)
		XFreePixmap(x.dpy, back);
	back = XCreatePixmap(x.dpy, win, static_cast<unsigned>(sz.cx), static_cast<unsigned>(sz.cy),
	                     static_cast<unsigned>(DefaultDepth(x.dpy, x.screen)));
	back_surface = cairo_xlib_surface_create(x.dpy, back, DefaultVisual(x.dpy, x.screen), sz.cx, sz.cy);
	back_size = sz;
	// Cairo does not follow the size of an X window, so without this call drawing would stay
	// clipped to the old size, 1 by 1 at first.
	cairo_xlib_surface_set_size(window_surface, sz.cx, sz.cy);
	// A new buffer holds nothing yet.
	cairo_region_destroy(invalid);
	cairo_rectangle_int_t all{0, 0, sz.cx, sz.cy};
	invalid = cairo_region_create_rectangle(&all);
}

// Paints the collected areas into the back buffer, then copies just those to the window, so
// half-finished drawing does not reach the screen.
void X11Window::PaintInvalid()
{
	if(!shown || cairo_region_is_empty(invalid))
		return;
	// This must come before `invalid` is taken below, since a new buffer replaces it with the full
	// window area.
	EnsureBackBuffer();
	cairo_region_t* area = invalid;
	invalid = cairo_region_create(); // painting may invalidate again; that waits for the next round
	cairo_rectangle_int_t all{0, 0, back_size.cx, back_size.cy};
	// After the window shrinks, older areas may reach past the buffer.
	cairo_region_intersect_rectangle(area, &all);
	std::vector<Rect> rects;
	int n = cairo_region_num_rectangles(area);
	// Nine scattered rectangles, for example, become the one that encloses them, which may repaint
	// pixels that were still valid.
	if(n > kMaxPaintRects) {
		cairo_rectangle_int_t e;
		cairo_region_get_extents(area, &e);
		rects.push_back(RectC(e.x, e.y, e.width, e.height));
	}
	else
		for(int i = 0; i < n; i++) {
			cairo_rectangle_int_t e;
			cairo_region_get_rectangle(area, i, &e);
			rects.push_back(RectC(e.x, e.y, e.width, e.height));
		}
	cairo_region_destroy(area);
	{
		// The block ends the drawing object before the surface is flushed and used as a source.
		CairoDraw d(back_surface, back_size);
		for(const Rect& r : rects)
			top.EventPaint(d, r);
	}
	cairo_surface_flush(back_surface);
	cairo_t* cr = cairo_create(window_surface);
	// All rectangles join one path, so a single clip and a single paint copy them together.
	for(const Rect& r : rects)
		cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
	cairo_clip(cr);
	// Copies the pixels as they are instead of blending them over the old ones.
	cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
	cairo_set_source_surface(cr, back_surface, 0, 0);
	cairo_paint(cr);
	cairo_destroy(cr);
	cairo_surface_flush(window_surface);
}

// The flush sends the drawing to the server now; otherwise it could sit in Xlib's output buffer
// until the next read or flush.
void X11Window::PaintNow()
{
	PaintInvalid();
	XFlush(X11().dpy);
}

void X11Window::SetPointer(Pointer p)
{
	Cursor c = PointerCursor(p);
	if(c == None)
		XUndefineCursor(X11().dpy, win);
	else
		XDefineCursor(X11().dpy, win, c);
}

void X11Window::Capture(bool on)
{
	Display* dpy = X11().dpy;
	// With owner_events False, pointer events are reported to this window and in its coordinates,
	// even while the pointer is over another of our windows.
	if(on)
		XGrabPointer(dpy, win, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync, GrabModeAsync, None,
		             None, CurrentTime);
	else
		XUngrabPointer(dpy, CurrentTime);
}

// The window must be viewable, or X answers with an error; Activate and the MapNotify case see to
// that. A managed window also asks the window manager to activate it, while a popup has no manager
// to ask.
void X11Window::Focus()
{
	X11Display& x = X11();
	want_focus = false;
	XSetInputFocus(x.dpy, win, RevertToParent, CurrentTime);
	if(!style.popup) {
		XEvent e{};
		e.xclient.type = ClientMessage;
		e.xclient.window = win;
		e.xclient.message_type = x.atom.net_active_window;
		e.xclient.format = 32;
		e.xclient.data.l[0] = 1; // from a normal program
		e.xclient.data.l[1] = static_cast<long>(x.last_time);
		XSendEvent(x.dpy, x.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
	}
}

void X11Window::Activate()
{
	XRaiseWindow(X11().dpy, win);
	// Focus goes only to a viewable window; an unmapped one takes it once it is mapped.
	if(mapped)
		Focus();
	else
		want_focus = true;
}

void X11Window::OnConfigure(const XConfigureEvent& e)
{
	X11Display& x = X11();
	// Behind a window manager's frame the event's position is relative to the frame.
	int sx = e.x, sy = e.y;
	Window child;
	// A frame at 100, 200 with a 4-pixel border and a 24-pixel title gives an event position of 4,
	// 24; the client area is really at 104, 224.
	XTranslateCoordinates(x.dpy, win, x.root, 0, 0, &sx, &sy, &child);
	rect = RectC(sx, sy, e.width, e.height);
	top.EventResize(rect); // a new size gets a new back buffer, all invalid, at the next paint
}

// A key press ends either as characters or as one key code, never as both. Releases and keys with
// Ctrl or Alt skip the input method's lookup, which is defined for presses only, and yield no
// text.
void X11Window::OnKey(XKeyEvent& e)
{
	bool command = e.state & (ControlMask | Mod1Mask);
	KeySym sym = NoSymbol;
	std::string text;
	if(e.type == KeyPress && ic && !command) {
		std::vector<char> buf(64);
		Status status = 0;
		int n = Xutf8LookupString(ic, &e, buf.data(), static_cast<int>(buf.size()), &sym, &status);
		// On overflow `n` is the size needed and no text was stored, so the same event is looked
		// up again with enough room.
		if(status == XBufferOverflow) {
			buf.resize(static_cast<size_t>(n) + 1);
			n = Xutf8LookupString(ic, &e, buf.data(), static_cast<int>(buf.size()), &sym, &status);
		}
		if(status == XLookupChars || status == XLookupBoth)
			text.assign(buf.data(), static_cast<size_t>(std::max(0, n)));
		// For other statuses the lookup does not set a keysym that may be used.
		if(status != XLookupKeySym && status != XLookupBoth)
			sym = NoSymbol;
	}
	else {
		char buf[32];
		XLookupString(&e, buf, sizeof buf, &sym, nullptr);
		if(e.type == KeyPress && !command)
			if(dword c = KeySymToChar(sym))
				AppendUtf8(text, static_cast<char32_t>(c));
	}
	std::u32string chars = ToUtf32(text);
	// Enter gives 13, Backspace 8 and Delete 127, so these fail the test and go on to X11KeyCode;
	// one such character sends the whole text that way.
	bool typed = !chars.empty() && std::all_of(chars.begin(), chars.end(), [](char32_t c) { return c >= 32 && c != 127; });
	if(typed) {
		// Text goes as characters, like an input method's commit; keys such as Enter go as codes.
		Window id = win;
		// `id` is a copy because `win` cannot be read once a handler has destroyed this object;
		// the check against `this` reads no member.
		for(char32_t c : chars) {
			if(Find(id) != this)
				return; // a handler closed the window
			top.EventKey(static_cast<dword>(c));
		}
		return;
	}
	if(dword k = X11KeyCode(e, sym))
		top.EventKey(k);
}

void X11Window::OnButton(const XButtonEvent& e)
{
	bool down = e.type == ButtonPress;
	Point p(e.x, e.y);
	dword flags = X11Modifiers(e.state);
	// X reports a wheel step as a press and a release of button 4 or 5. Only the press counts, or
	// each step would scroll twice.
	if(e.button == Button4 || e.button == Button5) {
		if(down)
			top.EventMouse(TopWindow::WHEEL, p, flags, e.button == Button4 ? 120 : -120);
		return;
	}
	TopWindow::MouseKind kind;
	dword button;
	if(e.button == Button1) {
		kind = down ? TopWindow::LEFT_DOWN : TopWindow::LEFT_UP;
		button = K_MOUSELEFT;
	}
	else if(e.button == Button3) {
		kind = down ? TopWindow::RIGHT_DOWN : TopWindow::RIGHT_UP;
		button = K_MOUSERIGHT;
	}
	else if(e.button == Button2) {
		kind = down ? TopWindow::MIDDLE_DOWN : TopWindow::MIDDLE_UP;
		button = K_MOUSEMIDDLE;
	}
	else
		return;
	// The state is that before the event: a press adds its button, a release removes it.
	flags = down ? flags | button : flags & ~button;
	// With Ctrl held, a left press arrives with Ctrl alone in its state and goes out with
	// K_MOUSELEFT added; its release arrives with both and goes out with Ctrl alone.
	top.EventMouse(kind, p, flags);
}

// Drag and drop messages are tried first, and nothing of this object is touched after one is
// handled, since the window may be gone.
void X11Window::OnClientMessage(XClientMessageEvent& e)
{
	X11Display& x = X11();
	if(X11Screen* s = GetX11Screen())
		if(HandleXdndMessage(top, win, e, s->Dnd()))
			return;
	if(e.message_type != x.atom.wm_protocols || e.format != 32)
		return;
	Atom what = static_cast<Atom>(e.data.l[0]);
	if(what == x.atom.wm_delete_window)
		top.EventCloseRequest(); // the window goes only when the toolkit closes it
	else if(what == X11Atom("_NET_WM_PING")) {
		// The reply is the same message sent back to the root window, which shows the window
		// manager that the program still responds.
		e.window = x.root;
		XSendEvent(x.dpy, x.root, False, SubstructureRedirectMask | SubstructureNotifyMask, reinterpret_cast<XEvent*>(&e));
	}
}

// Calls into `top` come last in each case, because a handler may close the window and destroy this
// object; OnKey, which can make several, checks in between.
void X11Window::HandleEvent(XEvent& e)
{
	switch(e.type) {
	case Expose:
		Invalidate(RectC(e.xexpose.x, e.xexpose.y, e.xexpose.width, e.xexpose.height));
		break;
	case ConfigureNotify: {
		// While the user drags the frame, only the latest size matters.
		XEvent next;
		// Takes size notices from anywhere in the queue, past other events, as the last one
		// replaces all before it.
		while(XCheckTypedWindowEvent(X11().dpy, win, ConfigureNotify, &next))
			e = next;
		OnConfigure(e.xconfigure);
		break;
	}
	case MapNotify:
		mapped = true;
		// The window may have been hidden again before this notice came.
		if(want_focus && shown)
			Focus();
		break;
	case UnmapNotify:
		mapped = false;
		break;
	case FocusIn:
		// A keyboard grab, or the pointer merely resting in the window, causes these notices
		// without making the window the active one.
		if(e.xfocus.mode == NotifyGrab || e.xfocus.detail == NotifyPointer)
			break;
		if(ic)
			XSetICFocus(ic);
		top.EventActivate(true);
		break;
	case FocusOut:
		// Losing the focus reaches only the input context here; `top` is not told.
		if(ic && e.xfocus.mode != NotifyGrab)
			XUnsetICFocus(ic);
		break;
	case KeyPress:
	case KeyRelease:
		OnKey(e.xkey);
		break;
	case ButtonPress:
	case ButtonRelease:
		OnButton(e.xbutton);
		break;
	case MotionNotify: {
		// Only the latest position of a burst of moves matters; only moves queued right behind
		// this one are merged, never one from behind a press or release (a menu item taken on the
		// release would otherwise be the one the pointer went on to).
		Display* dpy = X11().dpy;
		XEvent next;
		// QueuedAlready counts without reading from the connection, and a count above 0 means
		// XPeekEvent cannot block. The comma fills `next` before its type is tested.
		while(XEventsQueued(dpy, QueuedAlready) > 0 && (XPeekEvent(dpy, &next), next.type == MotionNotify) &&
		      next.xmotion.window == win)
			XNextEvent(dpy, &e);
		top.EventMouse(TopWindow::MOUSE_MOVE, Point(e.xmotion.x, e.xmotion.y), X11Modifiers(e.xmotion.state));
		break;
	}
	case LeaveNotify:
		// Crossings caused by a grab starting or ending are left out, as the pointer itself has
		// not moved away.
		if(e.xcrossing.mode == NotifyNormal)
			top.EventMouse(TopWindow::LEAVE, Point(e.xcrossing.x, e.xcrossing.y), X11Modifiers(e.xcrossing.state));
		break;
	case ClientMessage:
		OnClientMessage(e.xclient);
		break;
	case PropertyNotify:
		if(e.xproperty.atom == X11().atom.net_wm_state)
			ReadState();
		break;
	default:
		break;
	}
}

} // namespace tk
