// Checks of the X11 back end against a real X server (run under Xvfb): key translation, and the
// CLIPBOARD selection both ways, with other X clients played by child processes on their own
// connections.
#include "toolkit/core/utf8.h"
#include "toolkit/gui/gui.h"
#include "toolkit/gui/progress.h"

#include "toolkit/backend/x11/x11.h"
#include "deadline_checks.h"
#include "toolkit/backend/x11/x11_display.h"
#include "toolkit/backend/x11/x11_keys.h"
#include "toolkit/backend/x11/x11_window.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Counts failures in the parent only. After a fork a child has its own copy of this counter, so
// children report through their exit codes and the parent turns those into checks.
int failures = 0;

// Reports and carries on, so a failed check does not hide the results of later ones; main turns
// the count into the exit code.
void Check(bool ok, const std::string& what)
{
	if(!ok) {
		std::fprintf(stderr, "FAILED: %s\n", what.c_str());
		failures++;
	}
}

// Feeds hand-made key events to the translation functions, so no key needs to be pressed. It needs
// the back end started, because the keycodes come from its display.
void CheckKeys()
{
	Display* dpy = tk::X11().dpy;
	// `typed` is what the active layout makes of the key (0: the key's own symbol).
	struct Case {
		KeySym key;
		// Passed in separately from the keycode, so that a layout the server does not have loaded
		// can be played: the key of S typing a Cyrillic letter, for example.
		KeySym typed;
		unsigned state;
		int type;
		// Zero means that the event gives no key code, as for a plain letter of a Cyrillic layout
		// or a dead accent.
		tk::dword expect;
	} cases[] = {
	    {XK_s, 0, ControlMask, KeyPress, tk::K_CTRL | tk::K_S},
	    {XK_s, 0, ControlMask | ShiftMask, KeyPress, tk::K_CTRL | tk::K_SHIFT | tk::K_S},
	    {XK_s, 0, ControlMask, KeyRelease, tk::K_CTRL | tk::K_S | tk::K_KEYUP},
	    // A Cyrillic layout types a letter of its own on that key; the shortcut is still Ctrl+S.
	    {XK_s, XK_Cyrillic_yeru, ControlMask, KeyPress, tk::K_CTRL | tk::K_S},
	    {XK_s, XK_Cyrillic_yeru, 0, KeyPress, 0},
	    {XK_1, 0, ControlMask, KeyPress, tk::K_CTRL | tk::K_1},
	    {XK_Return, 0, 0, KeyPress, tk::K_ENTER},
	    {XK_F5, 0, Mod1Mask, KeyPress, tk::K_ALT | tk::K_F5},
	    {XK_Tab, XK_ISO_Left_Tab, 0, KeyPress, tk::K_SHIFT | tk::K_TAB},
	    {XK_Left, 0, ShiftMask, KeyPress, tk::K_SHIFT | tk::K_LEFT},
	    {XK_Shift_L, 0, 0, KeyRelease, tk::K_SHIFT_KEY | tk::K_KEYUP},
	    {XK_dead_acute, 0, 0, KeyPress, 0},
	};
	for(const Case& c : cases) {
		XKeyEvent e{};
		e.type = c.type;
		e.display = dpy;
		e.state = c.state;
		// The keycode belongs to the server's keyboard map, so it is looked up at run time; the
		// lookup gives 0 for a symbol on no key.
		e.keycode = XKeysymToKeycode(dpy, c.key);
		if(!e.keycode)
			continue; // not on this server's keyboard map
		Check(tk::X11KeyCode(e, c.typed ? c.typed : c.key) == c.expect, "key code of keysym " + std::to_string(c.key));
	}
	struct Char {
		// A keysym above 0x1000000 carries its Unicode code point in the low bits: 0x10003b1 less
		// 0x1000000 is 0x3b1. Keys such as Return and Left must give no character.
		KeySym sym;
		tk::dword expect;
	} chars[] = {{XK_a, 'a'}, {XK_eacute, 0xe9}, {0x10003b1, 0x3b1}, {XK_Return, 0}, {XK_Left, 0}};
	for(const Char& c : chars)
		Check(tk::KeySymToChar(c.sym) == c.expect, "character of keysym " + std::to_string(c.sym));
}

// What another X client does with the clipboard, in a child process on its own connection.
enum class Role { Reader, TextOwner, ImageOwner, SilentOwner, LargeOwner, Manager };

const std::string kForeignText = "from another program: \xce\xb1\xce\xb2";
// The literal is split after \x9f because a hex escape takes in every hex digit that follows, and
// the "e" would be read as one. The last character has no place in Latin-1, which the STRING check
// in ReadOurs relies on.
const std::string kOurText = "Gr\xc3\xbc\xc3\x9f" "e \xe2\x9c\x93";
// Sixteen pieces of 65536 bytes in the incremental transfer of Serve.
const size_t kLargeSize = 1 << 20;

// Built alike in the child that sends and the parent that compares. As 65536 leaves 16 when
// divided by 26, the second piece starts at 'q', so neighbouring pieces in the wrong order would
// not match.
std::string LargeText()
{
	std::string s;
	for(size_t i = 0; i < kLargeSize; i++)
		s += static_cast<char>('a' + i % 26);
	return s;
}

// Reads a property and deletes it, which is how a requestor tells the owner that it has taken the
// data. Gives an empty string when there is nothing to read.
std::string Get(Display* dpy, Window w, Atom prop, Atom* type_out = nullptr)
{
	Atom type;
	int format;
	unsigned long n, after;
	unsigned char* data = nullptr;
	std::string s;
	// The length counts units of 32 bits, so up to 64 MiB are asked for. Xlib hands out items of
	// format 32 as longs, whatever the size of a long, hence the byte count by sizeof(long).
	if(XGetWindowProperty(dpy, w, prop, 0, 1 << 24, True, AnyPropertyType, &type, &format, &n, &after, &data) == Success && data)
		s.assign(reinterpret_cast<char*>(data), format == 32 ? n * sizeof(long) : n);
	if(data)
		XFree(data);
	if(type_out)
		*type_out = type;
	return s;
}

// Asks the owner (the parent, which keeps dispatching) for one target.
std::string Request(Display* dpy, Window w, Atom target, Atom* type = nullptr)
{
	Atom clip = XInternAtom(dpy, "CLIPBOARD", False), prop = XInternAtom(dpy, "REPLY", False);
	// The answer arrives as an event once the owner has stored the data. The loop below has no
	// time limit of its own; the parent's wait for the child bounds it.
	XConvertSelection(dpy, clip, target, prop, w, CurrentTime);
	XEvent e;
	do
		XNextEvent(dpy, &e);
	while(e.type != SelectionNotify);
	// A property of None is the owner's refusal. The marker keeps that apart from data that is
	// merely empty.
	return e.xselection.property == None ? std::string("<refused>") : Get(dpy, w, prop, type);
}

// Checks what the parent offers and returns a sum of bits, one for each failed question, which
// becomes the child's exit code: 6, for example, means that both the UTF-8 text (2) and the
// Latin-1 text (4) were wrong.
int ReadOurs(Display* dpy, Window w)
{
	Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
	std::string targets = Request(dpy, w, XInternAtom(dpy, "TARGETS", False));
	// The list came as format 32, so each entry takes a long, the size of an Atom in Xlib.
	const Atom* list = reinterpret_cast<const Atom*>(targets.data());
	bool has_utf8 = false, has_own = false;
	for(size_t i = 0; i < targets.size() / sizeof(long); i++) {
		has_utf8 |= list[i] == utf8;
		has_own |= list[i] == XInternAtom(dpy, "MyAppData", False);
	}
	Atom type = None;
	int bad = 0;
	bad |= has_utf8 && has_own ? 0 : 1;
	bad |= Request(dpy, w, utf8, &type) == kOurText && type == utf8 ? 0 : 2;
	// In Latin-1 the two accented letters become single bytes and the check mark, which has none,
	// a question mark.
	bad |= Request(dpy, w, XA_STRING) == "Gr\xfc\xdf" "e ?" ? 0 : 4;
	bad |= Request(dpy, w, XInternAtom(dpy, "MyAppData", False)) == "\xff\xff\xff\xff" "abc" ? 0 : 8;
	// A target that we do not offer must be refused, not answered with other data.
	bad |= Request(dpy, w, XInternAtom(dpy, "image/png", False)) == "<refused>" ? 0 : 16;
	return bad;
}

// Handles one event as the owner of the clipboard. Other events, such as the notice that the
// selection was lost, are dropped, and a silent owner drops requests too, so its requestor gets no
// answer.
void Serve(Display* dpy, Role role)
{
	XEvent e;
	XNextEvent(dpy, &e);
	if(e.type != SelectionRequest || role == Role::SilentOwner)
		return;
	XSelectionRequestEvent& r = e.xselectionrequest;
	Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False), targets = XInternAtom(dpy, "TARGETS", False);
	Atom png = XInternAtom(dpy, "image/png", False), incr = XInternAtom(dpy, "INCR", False);
	XEvent reply{};
	reply.xselection.type = SelectionNotify;
	reply.xselection.requestor = r.requestor;
	reply.xselection.selection = r.selection;
	reply.xselection.target = r.target;
	reply.xselection.time = r.time;
	// The reply is filled in as a success; the last branch turns it into a refusal by setting the
	// property to None.
	reply.xselection.property = r.property;
	if(r.target == targets) {
		Atom list[] = {targets, role == Role::ImageOwner ? png : utf8};
		XChangeProperty(dpy, r.requestor, r.property, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(list), 2);
	}
	else if(r.target == utf8 && role == Role::TextOwner)
		XChangeProperty(dpy, r.requestor, r.property, utf8, 8, PropModeReplace,
		                reinterpret_cast<const unsigned char*>(kForeignText.data()), static_cast<int>(kForeignText.size()));
	else if(r.target == utf8 && role == Role::LargeOwner) {
		// The incremental protocol: announce, then one piece per deletion, then an empty piece.
		XSelectInput(dpy, r.requestor, PropertyChangeMask);
		// Items of format 32 are passed to Xlib as longs, so the announced size must be one too.
		long size = static_cast<long>(kLargeSize);
		XChangeProperty(dpy, r.requestor, r.property, incr, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&size), 1);
		// Sent here because this branch returns without reaching the common reply. The deletions
		// were selected before the announcement was stored, so the first of them cannot be missed.
		XSendEvent(dpy, r.requestor, False, NoEventMask, &reply);
		std::string text = LargeText();
		for(size_t at = 0;;) {
			// A separate event, since `r` refers into `e` and is still needed for each piece.
			XEvent p;
			do
				XNextEvent(dpy, &p);
			while(p.type != PropertyNotify || p.xproperty.state != PropertyDelete || p.xproperty.atom != r.property);
			// The first deletion is that of the announcement and brings piece one. After 16 pieces
			// `at` is 1048576, so the 17th deletion gives n = 0, and the empty piece ends the
			// transfer.
			size_t n = std::min<size_t>(65536, text.size() - at);
			XChangeProperty(dpy, r.requestor, r.property, utf8, 8, PropModeReplace,
			                reinterpret_cast<const unsigned char*>(text.data() + at), static_cast<int>(n));
			XFlush(dpy);
			at += n;
			if(n == 0)
				return;
		}
	}
	else
		reply.xselection.property = None;
	// Comes after the data is stored, because the requestor reads the property as soon as it is
	// notified.
	XSendEvent(dpy, r.requestor, False, NoEventMask, &reply);
	XFlush(dpy);
}

// A clipboard manager: on SAVE_TARGETS it copies the text and answers; exits 0 when the text was ours.
[[noreturn]] void RunManager(Display* dpy, Window w, int ready)
{
	XSetSelectionOwner(dpy, XInternAtom(dpy, "CLIPBOARD_MANAGER", False), w, CurrentTime);
	XSync(dpy, False);
	char c = 1;
	// Tells the parent that the manager owns its selection; without this the back end could be
	// stopped before there was a manager to find.
	if(write(ready, &c, 1) != 1)
		_exit(101);
	XEvent e;
	do
		XNextEvent(dpy, &e);
	while(e.type != SelectionRequest || e.xselectionrequest.target != XInternAtom(dpy, "SAVE_TARGETS", False));
	XSelectionRequestEvent r = e.xselectionrequest;
	// The text is fetched before the reply goes out, since the reply tells the program that it
	// need not keep its selection any longer.
	bool saved = Request(dpy, w, XInternAtom(dpy, "UTF8_STRING", False)) == kOurText;
	XEvent reply{};
	reply.xselection.type = SelectionNotify;
	reply.xselection.requestor = r.requestor;
	reply.xselection.selection = r.selection;
	reply.xselection.target = r.target;
	reply.xselection.time = r.time;
	reply.xselection.property = r.property;
	XSendEvent(dpy, r.requestor, False, NoEventMask, &reply);
	// Closing the connection also sends the buffered reply, which _exit alone would lose.
	XCloseDisplay(dpy);
	_exit(saved ? 0 : 1);
}

// The whole life of a child process. It leaves through _exit, so neither the parent's exit
// handlers nor its copied stdio buffers run a second time here.
[[noreturn]] void RunChild(Role role, int ready)
{
	// A connection of its own: the one inherited through the fork is shared with the parent, and
	// using it would mix up both streams of requests.
	Display* dpy = XOpenDisplay(nullptr);
	if(!dpy)
		_exit(100);
	Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
	if(role == Role::Reader) {
		int bad = ReadOurs(dpy, w);
		XCloseDisplay(dpy);
		_exit(bad);
	}
	if(role == Role::Manager)
		RunManager(dpy, w, ready);
	XSetSelectionOwner(dpy, XInternAtom(dpy, "CLIPBOARD", False), w, CurrentTime);
	// Waits until the server has handled the change of owner, so that the byte written next is a
	// true sign that the clipboard is taken.
	XSync(dpy, False);
	char c = 1;
	if(write(ready, &c, 1) != 1)
		_exit(101);
	for(;;)
		Serve(dpy, role);
}

// Runs another X client for the length of a scope. The constructor returns once an owner or
// manager is in place, and the destructor ends what still runs.
struct Child {
	pid_t pid = -1;

	explicit Child(Role role)
	{
		int fd[2];
		if(pipe(fd) != 0)
			return;
		pid = fork();
		if(pid == 0)
			RunChild(role, fd[1]);
		// The parent's writing end must go before the read: if the child then dies early, the read
		// meets the end of the pipe instead of blocking.
		close(fd[1]);
		char c;
		// A reader gives no sign of readiness, as it only asks and has nothing to set up for us.
		if(role != Role::Reader && read(fd[0], &c, 1) != 1)
			Check(false, "the child owner did not start");
		close(fd[0]);
	}
	// Keeps our side dispatching (so our selection is served) until the child ends.
	int Wait()
	{
		// Returns the child's exit code, -1 if a signal ended it, or -2 if it was still running
		// after 120 seconds.
		int status = 0;
		for(auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120); std::chrono::steady_clock::now() < end;) {
			if(waitpid(pid, &status, WNOHANG) == pid)
				return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
			tk::GetDriver().ProcessEvents();
			usleep(10000);
		}
		return -2;
	}
	~Child()
	{
		// The owners serve in an endless loop and have to be killed; their connection then closes
		// and the selection loses its owner. After Wait has collected the child, waitpid gives -1
		// and nothing is killed.
		if(pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
			kill(pid, SIGKILL);
			waitpid(pid, nullptr, 0);
		}
	}
};

// Goes through the owners one after another, each in a block of its own, so that one child is gone
// before the next takes the clipboard.
void CheckClipboard()
{
	tk::ScreenDriver& s = tk::GetDriver();
	s.ClipboardClear();
	// The leading \xff bytes make the data invalid as UTF-8, so it comes through unchanged only if
	// it is treated as plain bytes.
	Check(s.ClipboardAppend("text", kOurText) && s.ClipboardAppend("MyAppData", "\xff\xff\xff\xff" "abc"),
	      "we take the clipboard");
	Check(s.ClipboardHas("text") && s.ClipboardRead("text") == kOurText, "our own text reads back");
	{
		Child reader(Role::Reader);
		int bad = reader.Wait();
		Check(bad == 0, "another client reads what we offer (code " + std::to_string(bad) + ")");
	}
	{
		// A copy over our own: the new content alone is offered, the old is gone with it.
		tk::ClipData next{{"text", "Jones"}};
		Check(s.ClipboardSet(std::move(next)), "a copy over our own takes the clipboard");
		Check(s.ClipboardRead("text") == "Jones", "the new text reads back");
		Check(!s.ClipboardHas("MyAppData"), "a format of the old content is not offered with the new");
		tk::ClipData again{{"text", kOurText}, {"MyAppData", "\xff\xff\xff\xff" "abc"}};
		Check(s.ClipboardSet(std::move(again)), "both formats in one copy");
		// The reader expects both formats, so the full content had to be put back before it
		// starts.
		Child reader(Role::Reader);
		int bad = reader.Wait();
		Check(bad == 0, "another client reads the content put in one copy (code " + std::to_string(bad) + ")");
	}
	{
		Child owner(Role::TextOwner);
		s.ProcessEvents(); // the selection-clear event
		Check(s.ClipboardHas("text"), "foreign text is seen");
		Check(s.ClipboardRead("text") == kForeignText, "foreign text reads");
		Check(!s.ClipboardHas("MyAppData"), "our own format went with the selection");
		Check(s.ClipboardRead("MyAppData").empty(), "our own format is not read from another program");
		// The other program took it after us: a copy now takes it back, which is no failure.
		s.ClipboardClear();
		Check(s.ClipboardAppend("text", kOurText) && s.ClipboardAppend("MyAppData", "\xff\xff\xff\xff" "abc"),
		      "we take the clipboard back from a newer owner");
		Child reader(Role::Reader);
		int bad = reader.Wait();
		Check(bad == 0, "another client reads what we took back (code " + std::to_string(bad) + ")");
	}
	{
		Child owner(Role::ImageOwner);
		Check(!s.ClipboardHas("text"), "an image is no text");
		Check(s.ClipboardRead("text").empty(), "an image reads as no text");
	}
	{
		Child owner(Role::LargeOwner);
		// The read has to delete each piece and gather the next until the empty one, or the text
		// comes out short.
		Check(s.ClipboardRead("text") == LargeText(), "large text arrives in pieces");
	}
	{
		Child owner(Role::SilentOwner);
		auto start = std::chrono::steady_clock::now();
		Check(s.ClipboardRead("text").empty(), "a silent owner gives no text");
		Check(!s.ClipboardHas("text"), "a silent owner holds no text");
		// Two questions at one wait each take about 2 * kWaitMs, which leaves one wait to spare;
		// trying two targets for each question would take 4 and fail.
		auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
		// One wait for each question, not one for every way of asking.
		Check(ms < 3 * tk::X11Selection::kWaitMs, "a silent owner is waited for a bounded time");
	}
}

// Fills its whole view with one colour, so any pixel on the screen tells which painting it came
// from.
class PaintedWindow : public tk::TopWindow {
public:
	void Paint(tk::Draw& w) override { w.DrawRect(tk::Rect(GetView().GetSize()), colour); }
	tk::Color colour = tk::Color(200, 40, 60);
};

// A property of `w` read over a second connection, as a window manager would.
std::string WindowProperty(Display* other, Window w, const char* name, Atom* type = nullptr)
{
	Atom t = None;
	int format;
	unsigned long n, after;
	unsigned char* data = nullptr;
	std::string s;
	if(XGetWindowProperty(other, w, XInternAtom(other, name, False), 0, 1 << 20, False, AnyPropertyType, &t, &format, &n, &after,
	                      &data) == Success && data)
		s.assign(reinterpret_cast<char*>(data), format == 32 ? n * sizeof(long) : n);
	if(data)
		XFree(data);
	if(type)
		*type = t;
	return s;
}

// Gives the server and our event loop at least 200 ms in 20 rounds. Several are needed because
// handling one event can lead to requests whose answers arrive later.
void Settle()
{
	for(int i = 0; i < 20; i++) {
		XSync(tk::X11().dpy, False);
		tk::GetDriver().ProcessEvents();
		usleep(10000);
	}
}

void CheckWorkArea()
{
	Display* dpy = tk::X11().dpy;
	int w = DisplayWidth(dpy, DefaultScreen(dpy)), h = DisplayHeight(dpy, DefaultScreen(dpy));
	Atom workarea = XInternAtom(dpy, "_NET_WORKAREA", False);
	XDeleteProperty(dpy, DefaultRootWindow(dpy), workarea);
	Check(tk::GetDriver().GetWorkArea() == tk::RectC(0, 0, w, h), "without a desktop the whole screen");
	// A desktop with a panel along the top, reaching past the screen as it does over several monitors.
	long panel[] = {0, 30, w + 500, h - 30};
	XChangeProperty(dpy, DefaultRootWindow(dpy), workarea, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(panel), 4);
	Check(tk::GetDriver().GetWorkArea() == tk::RectC(0, 30, w, h - 30), "the desktop's work area trims the screen");
	// Leaves the root window as it was, so the later checks do not run with this made-up panel.
	XDeleteProperty(dpy, DefaultRootWindow(dpy), workarea);
}

// Looks at one window from outside, over a second connection, so that what is checked has really
// reached the server and is not just our own record of it.
void CheckWindow()
{
	Display* other = XOpenDisplay(nullptr);
	PaintedWindow owner, w;
	owner.Title("Owner");
	owner.SetRect(tk::RectC(10, 10, 200, 100));
	// Opened before its dependant, whose transient-for hint needs the X window of the owner.
	owner.Open();
	tk::ImageBuffer icon(16, 16, tk::RGBA{255, 0, 0, 255});
	w.Title("Fen\xc3\xaatre").Sizeable().SetMinSize(tk::Size(120, 80)).Icon(tk::Image(std::move(icon)));
	w.SetRect(tk::RectC(50, 60, 160, 120));
	int closes = 0;
	// Only counts and does not close, which lets the checks below tell the request to close from
	// the closing itself.
	w.WhenClose = [&] { closes++; };
	w.Open(&owner);
	Settle();
	Window id = static_cast<tk::X11Window*>(w.GetWindowDriver())->GetXWindow();
	Window owner_id = static_cast<tk::X11Window*>(owner.GetWindowDriver())->GetXWindow();

	Atom type = None;
	Check(WindowProperty(other, id, "_NET_WM_NAME", &type) == "Fen\xc3\xaatre" && type == XInternAtom(other, "UTF8_STRING", False),
	      "the title in UTF-8");
	std::string icon_data = WindowProperty(other, id, "_NET_WM_ICON");
	const long* v = reinterpret_cast<const long*>(icon_data.data());
	// Width and height come first, then 16 * 16 = 256 pixels, 258 longs in all. Opaque red is
	// 0xffff0000; the mask drops the upper half of a 64-bit long, which may be sign-extended.
	Check(icon_data.size() == (2 + 256) * sizeof(long) && v[0] == 16 && v[1] == 16 && (static_cast<unsigned long>(v[2]) & 0xfffffffful) == 0xffff0000ul,
	      "the icon as ARGB");
	Window transient = 0;
	Check(XGetTransientForHint(other, id, &transient) && transient == owner_id, "the owner as transient-for");
	XSizeHints hints{};
	long supplied = 0;
	Check(XGetWMNormalHints(other, id, &hints, &supplied) && (hints.flags & PMinSize) && hints.min_width == 120 &&
	          hints.min_height == 80,
	      "the minimum size");

	// What is on the screen is what the window painted; then only the invalidated part changes.
	auto pixel = [&](int x, int y) {
		XImage* img = XGetImage(other, id, x, y, 1, 1, AllPlanes, ZPixmap);
		// A failed capture reads as 0, which matches neither colour tested below.
		unsigned long p = img ? XGetPixel(img, 0, 0) & 0xffffff : 0;
		if(img)
			XDestroyImage(img);
		return p;
	};
	// Red 200, green 40 and blue 60 are c8, 28 and 3c in hex.
	Check(pixel(80, 60) == 0xc8283c, "the window shows its painting");
	w.colour = tk::Color(10, 200, 30);
	// Paint fills the whole view in the new colour, yet only the square of 20 pixels is invalid:
	// (5, 5) must change, while (80, 60) keeps the old colour because the drawing is clipped.
	w.Refresh(tk::RectC(0, 0, 20, 20));
	Settle();
	Check(pixel(5, 5) == 0x0ac81e && pixel(80, 60) == 0xc8283c, "only the invalidated area is repainted");

	// The close box of a window manager.
	XEvent e{};
	e.xclient.type = ClientMessage;
	e.xclient.window = id;
	e.xclient.message_type = XInternAtom(other, "WM_PROTOCOLS", False);
	e.xclient.format = 32;
	e.xclient.data.l[0] = static_cast<long>(XInternAtom(other, "WM_DELETE_WINDOW", False));
	e.xclient.data.l[1] = CurrentTime;
	XSendEvent(other, id, False, NoEventMask, &e);
	// Nothing else sends what is buffered on this connection before Settle, which works on ours.
	XFlush(other);
	Settle();
	Check(closes == 1, "WM_DELETE_WINDOW asks to close");
	Check(w.IsOpen(), "the window stays until the program closes it");
	w.Close();
	owner.Close();
	XCloseDisplay(other);
}

// A progress window stepped many times repaints only its bar; the screen then shows what a whole
// repaint of the window shows.
void CheckProgress()
{
	Display* other = XOpenDisplay(nullptr);
	tk::Progress p("Loading preferences", 0);
	p.Create();
	Settle();
	// Runs past the total of 100 on purpose, then goes back to 40, so the bar must also cope with
	// too high a value and clear what it had filled.
	for(int i = 1; i <= 119; i++)
		p.Set(i, 100);
	p.Set(40, 100);
	Settle();
	Window id = static_cast<tk::X11Window*>(p.GetWindowDriver())->GetXWindow();
	tk::Size sz = p.GetSize();
	// Gives the window's pixels row by row, or an empty list when the capture fails; hence the
	// test for empty below, without which two failed captures would count as equal.
	auto shot = [&] {
		std::vector<unsigned long> pixels;
		XImage* img = XGetImage(other, id, 0, 0, static_cast<unsigned>(sz.cx), static_cast<unsigned>(sz.cy), AllPlanes, ZPixmap);
		for(int y = 0; img && y < sz.cy; y++)
			for(int x = 0; x < sz.cx; x++)
				pixels.push_back(XGetPixel(img, x, y) & 0xffffff);
		if(img)
			XDestroyImage(img);
		return pixels;
	};
	std::vector<unsigned long> stepped = shot();
	p.Refresh();
	p.GetWindowDriver()->PaintNow();
	Settle();
	Check(!stepped.empty() && stepped == shot(), "a progress window whose bar alone was repainted shows whole");
	p.Close();
	XCloseDisplay(other);
}

} // namespace

int main(int argc, char** argv)
{
	tk::StartBackend(argc, argv);
	CheckKeys();
	CheckWorkArea();
	CheckWindow();
	CheckProgress();
	CheckClipboard();
	for(const std::string& f : CheckDeadlinesAndTips())
		Check(false, f);
	{
		// The clipboard outlives the program when a manager runs.
		Child manager(Role::Manager);
		tk::GetDriver().ClipboardAppend("text", kOurText);
		tk::StopBackend();
		// Does not read as a normal exit, so a manager that has not ended in time fails the check.
		// Child::Wait is of no use here, because it dispatches through the driver that was just
		// stopped.
		int status = -1;
		for(auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
		    std::chrono::steady_clock::now() < end && waitpid(manager.pid, &status, WNOHANG) != manager.pid;)
			usleep(10000);
		Check(WIFEXITED(status) && WEXITSTATUS(status) == 0, "a clipboard manager keeps our text");
	}
	if(failures == 0)
		std::printf("ok\n");
	// Not the count itself: an exit status keeps only 8 bits, so 256 failures would look like
	// success.
	return failures == 0 ? 0 : 1;
}
