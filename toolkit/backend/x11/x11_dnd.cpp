// The toolkit headers come first: Xlib's macros (KeyPress, None, ...) would bend their names.
#include "toolkit/draw/cairo_draw.h"
#include "toolkit/gui/top_window.h"

#include "toolkit/backend/x11/x11_dnd.h"

#include <X11/Xatom.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <algorithm>
#include <cairo-xlib.h>
#include <chrono>
#include <map>
#include <poll.h>

#include "toolkit/backend/x11/x11_display.h"
#include "toolkit/backend/x11/x11_selection.h"
#include "toolkit/backend/x11/x11_targets.h"
#include "toolkit/backend/x11/x11_window.h"

namespace tk {

namespace {

int64_t NowMs()
{
	using namespace std::chrono;
	return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Send(const XClientMessageEvent& m)
{
	XEvent e{};
	e.xclient = m;
	XSendEvent(X11().dpy, m.window, False, NoEventMask, &e);
	XFlush(X11().dpy);
}

// Reads 32-bit items of a window property (as the longs Xlib hands them).
std::vector<long> LongProperty(Window w, Atom property, Atom type, long max_items)
{
	X11Display& x = X11();
	Atom actual = None;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = nullptr;
	std::vector<long> out;
	if(XGetWindowProperty(x.dpy, w, property, 0, max_items, False, type, &actual, &format, &count, &after, &data) == Success &&
	   data && format == 32) {
		const long* v = reinterpret_cast<const long*>(data);
		out.assign(v, v + count);
	}
	if(data)
		XFree(data);
	return out;
}

// The protocol version of a window that takes drops, or 0.
int XdndVersionOf(Window w)
{
	std::vector<long> v = LongProperty(w, GetXdndAtoms().aware, XA_ATOM, 1);
	return v.empty() ? 0 : static_cast<int>(v[0]);
}

Point ToWindow(Window w, Point root)
{
	X11Display& x = X11();
	int wx = 0, wy = 0;
	Window child;
	XTranslateCoordinates(x.dpy, x.root, w, root.x, root.y, &wx, &wy, &child);
	return Point(wx, wy);
}

// A drag from another program over one of our windows.
struct Incoming {
	Window source = 0;
	Window window = 0; // ours, under the pointer
	std::vector<std::string> offered; // target names
	std::vector<std::string> formats; // as the toolkit names them
	std::map<std::string, std::string> fetched;
	Time time = CurrentTime;
	bool accepted = false;
};
Incoming incoming;

std::string FetchIncoming(X11Selection& selection, const std::string& format)
{
	if(auto it = incoming.fetched.find(format); it != incoming.fetched.end())
		return it->second;
	std::string target = PickTarget(format, incoming.offered);
	std::string bytes;
	if(target.empty() || selection.ReadTarget(X11Atom(target.c_str()), bytes, incoming.time) != X11Selection::Answer::Data)
		bytes.clear();
	else
		bytes = DecodeTarget(target, std::move(bytes));
	return incoming.fetched[format] = bytes;
}

void OnEnter(const XdndEnterInfo& info)
{
	incoming = Incoming();
	incoming.source = info.source;
	std::vector<Atom> types = info.types;
	if(info.type_list) {
		types.clear();
		for(long t : LongProperty(info.source, GetXdndAtoms().type_list, XA_ATOM, 256))
			types.push_back(static_cast<Atom>(t));
	}
	for(Atom t : types) {
		std::string name = X11AtomName(t);
		if(name.empty())
			continue;
		incoming.offered.push_back(name);
		std::string f = FormatOfTarget(name);
		if(std::find(incoming.formats.begin(), incoming.formats.end(), f) == incoming.formats.end())
			incoming.formats.push_back(f);
	}
}

// Asks our window for its say on the drag at `root`; true when the control there takes it.
bool OfferIncoming(TopWindow& top, Window win, Point root, bool drop, X11Selection& selection)
{
	incoming.window = win;
	PasteClip clip(incoming.formats, [&selection](const std::string& f) { return FetchIncoming(selection, f); }, drop);
	top.EventDrag(ToWindow(win, root), clip);
	return clip.IsAccepted();
}

Point last_root;

} // namespace

const XdndAtoms& GetXdndAtoms()
{
	static Display* interned_for = nullptr;
	static XdndAtoms a{};
	if(interned_for != X11().dpy) {
		interned_for = X11().dpy;
		a = XdndAtoms{X11Atom("XdndAware"),    X11Atom("XdndEnter"),         X11Atom("XdndPosition"),
		              X11Atom("XdndStatus"),   X11Atom("XdndLeave"),         X11Atom("XdndDrop"),
		              X11Atom("XdndFinished"), X11Atom("XdndSelection"),     X11Atom("XdndTypeList"),
		              X11Atom("XdndActionCopy")};
	}
	return a;
}

void MakeXdndAware(Window w)
{
	long version = kXdndVersion;
	XChangeProperty(X11().dpy, w, GetXdndAtoms().aware, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&version), 1);
}

bool HandleXdndMessage(TopWindow& top, Window win, const XClientMessageEvent& e, X11Selection& selection)
{
	const XdndAtoms& a = GetXdndAtoms();
	XdndEnterInfo enter;
	XdndPositionInfo pos;
	Window source = 0;
	Time time = CurrentTime;
	if(ReadXdndEnter(a, e, enter)) {
		if(enter.version >= kXdndMinVersion)
			OnEnter(enter);
		return true;
	}
	if(ReadXdndPosition(a, e, pos)) {
		if(pos.source != incoming.source || !incoming.source)
			return true;
		if(incoming.window && incoming.window != win)
			if(X11Window* old = X11Window::Find(incoming.window))
				old->GetTop().EventDragLeave();
		incoming.time = pos.time;
		last_root = pos.root;
		incoming.accepted = OfferIncoming(top, win, pos.root, false, selection);
		Send(XdndStatus(a, pos.source, win, incoming.accepted, a.action_copy));
		return true;
	}
	if(ReadXdndSource(a.leave, e, source)) {
		if(source == incoming.source) {
			incoming = Incoming();
			top.EventDragLeave();
		}
		return true;
	}
	if(ReadXdndSource(a.drop, e, source, &time)) {
		if(source != incoming.source || !incoming.source)
			return true;
		if(time != CurrentTime)
			incoming.time = time;
		bool taken = OfferIncoming(top, win, last_root, true, selection);
		Send(XdndFinished(a, source, win, taken, a.action_copy));
		incoming = Incoming();
		return true;
	}
	return e.message_type == a.status || e.message_type == a.finished;
}

namespace {

// A drag from our window: where the pointer is and what the window under it says.
class OutgoingDrag {
public:
	OutgoingDrag(const DragRequest& request, X11Selection& selection, const std::function<void(XEvent&)>& dispatch)
		: request(request), selection(selection), dispatch(dispatch)
	{
	}
	~OutgoingDrag();

	bool Start(Window grab);
	// Runs until the drop or a cancel; the result of the drop.
	bool Run();

private:
	const DragRequest& request;
	X11Selection& selection;
	const std::function<void(XEvent&)>& dispatch;
	std::vector<Atom> types;
	bool grabbed = false;
	Window image = 0;
	Pixmap image_pixmap = 0;

	Window ours = 0;   // our window under the pointer
	Window target = 0; // another program's window under the pointer
	int version = 0;
	bool waiting = false;  // for the status of the last position sent
	bool pending = false;  // a newer position to send once it arrives
	bool accept = false;   // the last status
	Point root;

	bool finished = false;
	bool finished_accept = false;

	void Ungrab();
	bool NextEvent(XEvent& e, int ms);
	void Handle(XEvent& e);
	void Move(Point p);
	bool OfferOurs(bool drop);
	void LeaveTarget();
	void LeaveOurs();
	void SendPosition();
	void OnStatus(const XdndReply& reply);
	bool Drop();
	bool WaitFor(const std::function<bool()>& done, int ms);
	void MakeImage();
	void ShowCursor();
};

void OutgoingDrag::Ungrab()
{
	if(!grabbed)
		return;
	X11Display& x = X11();
	XUngrabPointer(x.dpy, CurrentTime);
	XUngrabKeyboard(x.dpy, CurrentTime);
	XFlush(x.dpy);
	grabbed = false;
}

OutgoingDrag::~OutgoingDrag()
{
	X11Display& x = X11();
	Ungrab();
	if(image)
		XDestroyWindow(x.dpy, image);
	if(image_pixmap)
		XFreePixmap(x.dpy, image_pixmap);
	XDeleteProperty(x.dpy, x.helper, GetXdndAtoms().type_list);
	selection.Clear();
	XFlush(x.dpy);
}

bool OutgoingDrag::Start(Window grab)
{
	X11Display& x = X11();
	unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
	if(XGrabPointer(x.dpy, grab, False, mask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) != GrabSuccess)
		return false;
	grabbed = true;
	XGrabKeyboard(x.dpy, grab, False, GrabModeAsync, GrabModeAsync, CurrentTime);
	// The data waits in the drag selection; other programs ask for it when they take the drop.
	selection.Clear();
	for(const std::string& f : request.formats)
		selection.Put(f, request.fetch(f));
	for(const std::string& t : TargetsForFormats(request.formats))
		types.push_back(X11Atom(t.c_str()));
	XChangeProperty(x.dpy, x.helper, GetXdndAtoms().type_list, XA_ATOM, 32, PropModeReplace,
	                reinterpret_cast<const unsigned char*>(types.data()), static_cast<int>(types.size()));
	MakeImage();
	ShowCursor();
	return true;
}

void OutgoingDrag::MakeImage()
{
	const Image& img = request.sample;
	if(img.IsEmpty())
		return;
	X11Display& x = X11();
	int w = img.GetWidth(), h = img.GetHeight();
	image_pixmap = XCreatePixmap(x.dpy, x.root, static_cast<unsigned>(w), static_cast<unsigned>(h),
	                             static_cast<unsigned>(DefaultDepth(x.dpy, x.screen)));
	cairo_surface_t* s = cairo_xlib_surface_create(x.dpy, image_pixmap, DefaultVisual(x.dpy, x.screen), w, h);
	{
		CairoDraw d(s, Size(w, h));
		d.DrawRect(Rect(0, 0, w, h), SColorFace());
		d.DrawImage(0, 0, img);
	}
	cairo_surface_flush(s);
	cairo_surface_destroy(s);
	XSetWindowAttributes wa{};
	wa.override_redirect = True;
	wa.background_pixmap = image_pixmap;
	wa.save_under = True;
	image = XCreateWindow(x.dpy, x.root, -w, -h, static_cast<unsigned>(w), static_cast<unsigned>(h), 0, CopyFromParent,
	                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixmap | CWSaveUnder, &wa);
}

void OutgoingDrag::ShowCursor()
{
	X11Display& x = X11();
	bool taken = ours ? accept : target && accept;
	unsigned shape = taken ? XC_plus : XC_X_cursor;
	Cursor& c = x.cursors[shape];
	if(!c)
		c = XCreateFontCursor(x.dpy, shape);
	XChangeActivePointerGrab(x.dpy, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, c, CurrentTime);
}

bool OutgoingDrag::NextEvent(XEvent& e, int ms)
{
	Display* dpy = X11().dpy;
	if(!XPending(dpy)) {
		for(X11Window* w : X11Window::All())
			w->PaintInvalid();
		XFlush(dpy);
		pollfd p{ConnectionNumber(dpy), POLLIN, 0};
		poll(&p, 1, ms);
		if(!XPending(dpy))
			return false;
	}
	XNextEvent(dpy, &e);
	NoteX11Time(e);
	return true;
}

void OutgoingDrag::Handle(XEvent& e)
{
	const XdndAtoms& a = GetXdndAtoms();
	if(e.type == ClientMessage && e.xclient.window == X11().helper) {
		XdndReply reply;
		if(ReadXdndStatus(a, e.xclient, reply) && reply.target == target)
			OnStatus(reply);
		else if(ReadXdndFinished(a, e.xclient, version, reply) && reply.target == target) {
			finished = true;
			finished_accept = reply.accept;
		}
		return;
	}
	// Input belongs to the drag: none of it reaches the windows meanwhile.
	if(e.type == MotionNotify || e.type == ButtonPress || e.type == ButtonRelease || e.type == KeyPress ||
	   e.type == KeyRelease || e.type == EnterNotify || e.type == LeaveNotify)
		return;
	dispatch(e);
}

bool OutgoingDrag::WaitFor(const std::function<bool()>& done, int ms)
{
	int64_t deadline = NowMs() + ms;
	while(!done()) {
		int64_t left = deadline - NowMs();
		if(left <= 0)
			return false;
		XEvent e;
		if(NextEvent(e, static_cast<int>(left)))
			Handle(e);
	}
	return true;
}

void OutgoingDrag::OnStatus(const XdndReply& reply)
{
	waiting = false;
	accept = reply.accept;
	ShowCursor();
	if(pending) {
		pending = false;
		SendPosition();
	}
}

void OutgoingDrag::SendPosition()
{
	if(waiting) {
		// One position at a time: the target answers each before it gets the next.
		pending = true;
		return;
	}
	Send(XdndPosition(GetXdndAtoms(), target, X11().helper, root, X11().last_time, GetXdndAtoms().action_copy));
	waiting = true;
}

void OutgoingDrag::LeaveTarget()
{
	if(!target)
		return;
	Send(XdndLeave(GetXdndAtoms(), target, X11().helper));
	target = 0;
	waiting = pending = accept = false;
}

void OutgoingDrag::LeaveOurs()
{
	if(X11Window* w = ours ? X11Window::Find(ours) : nullptr)
		w->GetTop().EventDragLeave();
	ours = 0;
	accept = false;
}

// The window under `p` that takes part: ours, or the first of another program's windows from
// the top level down that says it takes drops.
static Window WindowAt(Point p, int& version)
{
	X11Display& x = X11();
	Window w = x.root;
	for(int depth = 0; depth < 16; depth++) {
		int wx = 0, wy = 0;
		Window child = None;
		if(!XTranslateCoordinates(x.dpy, x.root, w, p.x, p.y, &wx, &wy, &child) || child == None)
			return None;
		w = child;
		if(X11Window::Find(w))
			return w;
		if((version = XdndVersionOf(w)) > 0)
			return w;
	}
	return None;
}

bool OutgoingDrag::OfferOurs(bool drop)
{
	X11Window* w = X11Window::Find(ours);
	if(!w)
		return false;
	PasteClip clip(request.formats, request.fetch, drop);
	w->GetTop().EventDrag(ToWindow(ours, root), clip);
	return clip.IsAccepted();
}

void OutgoingDrag::Move(Point p)
{
	root = p;
	if(image) {
		// Beside the pointer, never under it: the window below is the one that gets the drop.
		XMoveWindow(X11().dpy, image, p.x + 16, p.y + 16);
		XMapRaised(X11().dpy, image);
	}
	int v = 0;
	Window w = WindowAt(p, v);
	if(w && X11Window::Find(w)) {
		LeaveTarget();
		if(w != ours)
			LeaveOurs();
		ours = w;
		accept = OfferOurs(false);
		ShowCursor();
		return;
	}
	LeaveOurs();
	if(!w || v < kXdndMinVersion) {
		LeaveTarget();
		ShowCursor();
		return;
	}
	if(w != target) {
		LeaveTarget();
		target = w;
		version = std::min(v, kXdndVersion);
		Send(XdndEnter(GetXdndAtoms(), target, X11().helper, version, types));
		ShowCursor();
	}
	SendPosition();
}

bool OutgoingDrag::Drop()
{
	if(ours) {
		// The pointer is free again before our window takes the drop: a box its handler opens
		// must get the clicks.
		Ungrab();
		bool taken = OfferOurs(true);
		ours = 0;
		return taken;
	}
	if(!target)
		return false;
	// The answer to the last position decides.
	WaitFor([this] { return !waiting; }, kXdndStatusMs);
	if(waiting || pending) {
		// A pending position never sent: the target judged an older one; ask about this one.
		pending = false;
		if(!waiting)
			SendPosition();
		WaitFor([this] { return !waiting; }, kXdndStatusMs);
	}
	if(waiting || !accept) {
		LeaveTarget();
		return false;
	}
	Send(XdndDrop(GetXdndAtoms(), target, X11().helper, X11().last_time));
	// The target asks for the data meanwhile; `dispatch` serves it.
	bool done = WaitFor([this] { return finished; }, kXdndFinishMs);
	target = 0;
	return done && finished_accept;
}

bool OutgoingDrag::Run()
{
	for(;;) {
		if(request.cancelled && request.cancelled()) {
			LeaveOurs();
			LeaveTarget();
			return false;
		}
		XEvent e;
		if(!NextEvent(e, 100))
			continue;
		switch(e.type) {
		case MotionNotify: {
			XEvent next;
			while(XCheckTypedEvent(X11().dpy, MotionNotify, &next))
				e = next;
			Move(Point(e.xmotion.x_root, e.xmotion.y_root));
			break;
		}
		case ButtonRelease:
			if(e.xbutton.button != Button1)
				break;
			Move(Point(e.xbutton.x_root, e.xbutton.y_root));
			return Drop();
		case KeyPress:
			if(XLookupKeysym(&e.xkey, 0) == XK_Escape) {
				LeaveOurs();
				LeaveTarget();
				return false;
			}
			break;
		default:
			Handle(e);
			break;
		}
	}
}

} // namespace

std::optional<bool> RunX11Drag(TopWindow& source, const DragRequest& request, X11Selection& selection,
                               const std::function<void(XEvent&)>& dispatch)
{
	auto* w = dynamic_cast<X11Window*>(source.GetWindowDriver());
	if(!w)
		return std::nullopt;
	OutgoingDrag drag(request, selection, dispatch);
	if(!drag.Start(w->GetXWindow()))
		return std::nullopt;
	return drag.Run();
}

} // namespace tk
