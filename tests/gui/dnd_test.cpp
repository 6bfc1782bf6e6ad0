// Drag and drop between a real back end and other X programs, under Xvfb. The other programs
// are child processes speaking XDND with plain Xlib on their own connections: a source that
// drops onto our window, and a target that takes a drag from it; the pointer of that drag is
// moved by a third child through XTest. Built once per back end from this one source.
// The toolkit headers come first: Xlib's macros (KeyPress, None, ...) would bend their names.
#include "toolkit/gui/gui.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

int failures = 0;

void Check(bool ok, const std::string& what)
{
	if(!ok) {
		std::fprintf(stderr, "FAILED: %s\n", what.c_str());
		failures++;
	}
}

const char* const kTitle = "DnD test";
const std::string kText = "dragged \xe2\x9c\x93";
const std::string kDroppedText = "dropped \xc3\xa9t\xc3\xa9";

// Takes text and our own format; remembers what it was offered and given.
class DropZone : public tk::Ctrl {
public:
	std::vector<std::string> offered;
	std::string dropped_format, dropped;
	int leaves = 0;

	void DragAndDrop(tk::Point, tk::PasteClip& clip) override
	{
		offered = clip.GetFormats();
		std::string text;
		if(clip.IsAvailable("MyAppData")) {
			clip.Accept();
			if(clip.IsPaste() && tk::ReadInternalDragData(clip.Get("MyAppData"), text)) {
				dropped_format = "MyAppData";
				dropped = text;
			}
		}
		else if(clip.IsAvailableText()) {
			clip.Accept();
			if(clip.IsPaste()) {
				dropped_format = "text";
				dropped = clip.GetText();
			}
		}
	}
	void DragLeave() override { leaves++; }
	void Paint(tk::Draw& w) override { w.DrawRect(tk::Rect(GetView().GetSize()), tk::Color(200, 230, 200)); }
};

// Offers its text in both formats when dragged.
class DragSource : public tk::Ctrl {
public:
	int drags = 0;
	bool result = false;

	void LeftDrag(tk::Point, tk::dword) override
	{
		drags++;
		tk::ImageBuffer b(40, 40, tk::RGBA{40, 90, 200, 255});
		result = DoDragAndDrop({"MyAppData", tk::kTextFormat}, tk::Image(std::move(b)));
	}
	std::string GetSelectionData(const std::string& f) const override
	{
		return f == "MyAppData" ? tk::MakeInternalDragData(kText) : f == tk::kTextFormat ? kText : std::string();
	}
	void Paint(tk::Draw& w) override { w.DrawRect(tk::Rect(GetView().GetSize()), tk::Color(230, 200, 200)); }
};

class TestWindow : public tk::TopWindow {
public:
	TestWindow()
	{
		Title(kTitle);
		SetRect(tk::RectC(0, 0, 400, 200));
		Add(zone.LeftPos(0, 200).VSizePos());
		Add(source.LeftPos(200, 200).VSizePos());
	}
	DropZone zone;
	DragSource source;
};

// --- The other programs (children, each on its own connection). ---

// Every wait of these programs for the other side has this deadline: a busy machine is slow.
const int kDeadlineMs = 120000;

Window FindByName(Display* dpy, const char* name)
{
	auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
	while(std::chrono::steady_clock::now() < end) {
		Window root_ret, parent, *children = nullptr;
		unsigned n = 0;
		Window found = 0;
		if(XQueryTree(dpy, DefaultRootWindow(dpy), &root_ret, &parent, &children, &n)) {
			for(unsigned i = 0; i < n && !found; i++) {
				char* wm = nullptr;
				if(XFetchName(dpy, children[i], &wm) && wm && std::string(wm) == name)
					found = children[i];
				if(wm)
					XFree(wm);
			}
			if(children)
				XFree(children);
		}
		if(found)
			return found;
		usleep(20000);
	}
	return 0;
}

Atom A(Display* dpy, const char* name)
{
	return XInternAtom(dpy, name, 0);
}

void SendMessage(Display* dpy, Window to, Atom type, long l0, long l1, long l2, long l3, long l4)
{
	XEvent e{};
	e.xclient.type = ClientMessage;
	e.xclient.window = to;
	e.xclient.message_type = type;
	e.xclient.format = 32;
	long l[5] = {l0, l1, l2, l3, l4};
	for(int i = 0; i < 5; i++)
		e.xclient.data.l[i] = l[i];
	XSendEvent(dpy, to, 0, 0, &e);
	XFlush(dpy);
}

// Waits up to `ms` for an event that `match` takes; serves selection requests with `serve` meanwhile.
template <class Match, class Serve>
bool WaitEvent(Display* dpy, int ms, XEvent& e, Match match, Serve serve)
{
	auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
	while(std::chrono::steady_clock::now() < end) {
		while(XPending(dpy)) {
			XNextEvent(dpy, &e);
			if(e.type == SelectionRequest)
				serve(e.xselectionrequest);
			else if(match(e))
				return true;
		}
		usleep(5000);
	}
	return false;
}

// A source dropping `data` as `types` (served as `data` for every type) at `at` in our window.
// Exit codes: 0 the drop was taken (or, with expect_refusal, refused), 2 no status, 3 not taken,
// 4 no finish, 5 refused when it should be taken.
[[noreturn]] void RunSource(std::vector<std::string> types, std::string data, tk::Point at, bool expect_refusal)
{
	Display* dpy = XOpenDisplay(nullptr);
	if(!dpy)
		_exit(100);
	Window target = FindByName(dpy, kTitle);
	if(!target)
		_exit(101);
	Window self = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
	std::vector<Atom> atoms;
	for(const std::string& t : types)
		atoms.push_back(A(dpy, t.c_str()));
	XChangeProperty(dpy, self, A(dpy, "XdndTypeList"), XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(atoms.data()),
	                static_cast<int>(atoms.size()));
	XSetSelectionOwner(dpy, A(dpy, "XdndSelection"), self, CurrentTime);
	int rx = 0, ry = 0;
	Window child;
	XTranslateCoordinates(dpy, target, DefaultRootWindow(dpy), at.x, at.y, &rx, &ry, &child);
	auto serve = [&](XSelectionRequestEvent& r) {
		XChangeProperty(dpy, r.requestor, r.property, r.target, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
		                static_cast<int>(data.size()));
		XEvent reply{};
		reply.xselection.type = SelectionNotify;
		reply.xselection.requestor = r.requestor;
		reply.xselection.selection = r.selection;
		reply.xselection.target = r.target;
		reply.xselection.property = r.property;
		reply.xselection.time = r.time;
		XSendEvent(dpy, r.requestor, 0, 0, &reply);
		XFlush(dpy);
	};
	long more = atoms.size() > 3 ? 1 : 0;
	auto type_at = [&](size_t i) { return i < atoms.size() ? static_cast<long>(atoms[i]) : 0L; };
	SendMessage(dpy, target, A(dpy, "XdndEnter"), static_cast<long>(self), (5L << 24) | more, type_at(0), type_at(1), type_at(2));
	SendMessage(dpy, target, A(dpy, "XdndPosition"), static_cast<long>(self), 0, (static_cast<long>(rx) << 16) | ry, CurrentTime,
	            static_cast<long>(A(dpy, "XdndActionCopy")));
	Atom status = A(dpy, "XdndStatus"), finished = A(dpy, "XdndFinished");
	XEvent e;
	if(!WaitEvent(dpy, kDeadlineMs, e, [&](XEvent& x) { return x.type == ClientMessage && x.xclient.message_type == status; }, serve))
		_exit(2);
	bool accepted = e.xclient.data.l[1] & 1;
	if(expect_refusal || !accepted) {
		SendMessage(dpy, target, A(dpy, "XdndLeave"), static_cast<long>(self), 0, 0, 0, 0);
		XCloseDisplay(dpy);
		_exit(expect_refusal ? (accepted ? 5 : 0) : 3);
	}
	SendMessage(dpy, target, A(dpy, "XdndDrop"), static_cast<long>(self), 0, CurrentTime, 0, 0);
	if(!WaitEvent(dpy, kDeadlineMs, e, [&](XEvent& x) { return x.type == ClientMessage && x.xclient.message_type == finished; }, serve))
		_exit(4);
	bool taken = e.xclient.data.l[1] & 1;
	XCloseDisplay(dpy);
	_exit(taken ? 0 : 3);
}

// A drop target at (500, 20) asking for `want`; a byte on `answered` for each position it answers.
// Exit codes: 0 got `expect` and saw the drag image, 1 wrong data, 2 no drag image, 8 no drop,
// 9 no data.
[[noreturn]] void RunTarget(std::string want, std::string expect, int ready, int answered)
{
	Display* dpy = XOpenDisplay(nullptr);
	if(!dpy)
		_exit(100);
	XSetWindowAttributes wa{};
	wa.override_redirect = 1;
	wa.background_pixel = 0x808080;
	Window self = XCreateWindow(dpy, DefaultRootWindow(dpy), 500, 20, 200, 150, 0, CopyFromParent, InputOutput, CopyFromParent,
	                            CWOverrideRedirect | CWBackPixel, &wa);
	long version = 5;
	XChangeProperty(dpy, self, A(dpy, "XdndAware"), XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&version), 1);
	XMapRaised(dpy, self);
	XSync(dpy, 0);
	char c = 1;
	if(write(ready, &c, 1) != 1)
		_exit(101);
	Atom position = A(dpy, "XdndPosition"), drop = A(dpy, "XdndDrop");
	Window source = 0;
	bool saw_image = false;
	XEvent e;
	auto none = [](XSelectionRequestEvent&) {};
	for(;;) {
		if(!WaitEvent(dpy, kDeadlineMs, e, [&](XEvent& x) { return x.type == ClientMessage; }, none))
			_exit(8);
		if(e.xclient.message_type == position) {
			source = static_cast<Window>(e.xclient.data.l[0]);
			SendMessage(dpy, source, A(dpy, "XdndStatus"), static_cast<long>(self), 1 | 2, 0, 0,
			            static_cast<long>(A(dpy, "XdndActionCopy")));
			if(write(answered, &c, 1) != 1)
				_exit(101);
			// The drag image: a mapped window of the sample's size beside the pointer.
			Window r, p, *kids = nullptr;
			unsigned n = 0;
			if(XQueryTree(dpy, DefaultRootWindow(dpy), &r, &p, &kids, &n)) {
				for(unsigned i = 0; i < n; i++) {
					XWindowAttributes at;
					if(kids[i] != self && XGetWindowAttributes(dpy, kids[i], &at) && at.map_state == IsViewable &&
					   at.width == 40 && at.height == 40)
						saw_image = true;
				}
				if(kids)
					XFree(kids);
			}
		}
		else if(e.xclient.message_type == drop)
			break;
	}
	source = static_cast<Window>(e.xclient.data.l[0]);
	Time time = static_cast<Time>(e.xclient.data.l[2]);
	Atom prop = A(dpy, "DROPPED");
	XConvertSelection(dpy, A(dpy, "XdndSelection"), A(dpy, want.c_str()), prop, self, time);
	if(!WaitEvent(dpy, kDeadlineMs, e, [](XEvent& x) { return x.type == SelectionNotify; }, none) || e.xselection.property == 0)
		_exit(9);
	Atom type;
	int format;
	unsigned long count, after;
	unsigned char* data = nullptr;
	std::string got;
	if(XGetWindowProperty(dpy, self, prop, 0, 1 << 20, 1, AnyPropertyType, &type, &format, &count, &after, &data) == Success && data)
		got.assign(reinterpret_cast<char*>(data), count);
	if(data)
		XFree(data);
	SendMessage(dpy, source, A(dpy, "XdndFinished"), static_cast<long>(self), got == expect ? 1 : 0, 0,
	            got == expect ? static_cast<long>(A(dpy, "XdndActionCopy")) : 0, 0);
	XCloseDisplay(dpy);
	_exit(got != expect ? 1 : saw_image ? 0 : 2);
}

// Waits for the target's next answer on `answered` (after those already read); false at the deadline.
bool NextAnswer(int answered)
{
	auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
	char c;
	while(std::chrono::steady_clock::now() < end) {
		if(read(answered, &c, 1) == 1)
			return true;
		usleep(5000);
	}
	return false;
}

// Reads the answers that came so far.
void DrainAnswers(int answered)
{
	char c;
	while(read(answered, &c, 1) == 1) {
	}
}

// Presses the left button at `from` and drags to `to` in small steps, at a hand's pace; the last
// moves and the release wait for the target's answers (`answered`, non-blocking).
[[noreturn]] void RunPointer(tk::Point from, tk::Point to, int answered)
{
	Display* dpy = XOpenDisplay(nullptr);
	if(!dpy)
		_exit(100);
	XTestFakeMotionEvent(dpy, -1, from.x, from.y, 0);
	XSync(dpy, 0);
	usleep(100000);
	XTestFakeButtonEvent(dpy, 1, 1, 0);
	XSync(dpy, 0);
	usleep(100000);
	for(int i = 1; i <= 30; i++) {
		XTestFakeMotionEvent(dpy, -1, from.x + (to.x - from.x) * i / 30, from.y + (to.y - from.y) * i / 30, 0);
		XSync(dpy, 0);
		usleep(30000);
	}
	if(!NextAnswer(answered))
		_exit(2);
	DrainAnswers(answered);
	XTestFakeMotionEvent(dpy, -1, to.x + 1, to.y, 0); // one more, after the target has answered
	XSync(dpy, 0);
	if(!NextAnswer(answered))
		_exit(3);
	XTestFakeButtonEvent(dpy, 1, 0, 0);
	XSync(dpy, 0);
	XCloseDisplay(dpy);
	_exit(0);
}

template <class F>
pid_t Spawn(F run)
{
	pid_t pid = fork();
	if(pid == 0)
		run();
	return pid;
}

// Runs our event loop until the child ends; its exit code, or -1 on a timeout.
int Wait(pid_t pid, int ms = 2 * kDeadlineMs)
{
	auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
	while(std::chrono::steady_clock::now() < end) {
		int status = 0;
		if(waitpid(pid, &status, WNOHANG) == pid)
			return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
		tk::GetDriver().ProcessEvents();
		usleep(5000);
	}
	kill(pid, SIGKILL);
	waitpid(pid, nullptr, 0);
	return -1;
}

void Settle(TestWindow& w)
{
	auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
	while(std::chrono::steady_clock::now() < end && w.zone.GetSize() != tk::Size(200, 200)) {
		tk::GetDriver().ProcessEvents();
		usleep(10000);
	}
	for(int i = 0; i < 20; i++) {
		tk::GetDriver().ProcessEvents();
		usleep(10000);
	}
}

void CheckDropsFromOutside(TestWindow& w)
{
	struct Case {
		std::vector<std::string> types;
		std::string data;
		std::string format, text; // what the zone must get; empty format: refused
	} cases[] = {
	    // Text under the names programs use; the full list in XdndTypeList (more than three).
	    {{"text/plain;charset=utf-8", "text/plain"}, kDroppedText, "text", kDroppedText},
	    {{"image/png", "text/uri-list", "STRING", "UTF8_STRING"}, kDroppedText, "text", kDroppedText},
	    // Another copy of the program drags its own format.
	    {{"MyAppData", "UTF8_STRING"}, tk::MakeInternalDragData("p007.tif"), "MyAppData", "p007.tif"},
	    {{"image/png"}, "\x89PNG", "", ""},
	};
	for(const Case& c : cases) {
		w.zone.dropped.clear();
		w.zone.dropped_format.clear();
		w.zone.leaves = 0;
		bool refuse = c.format.empty();
		pid_t src = Spawn([&] { RunSource(c.types, c.data, tk::Point(100, 100), refuse); });
		int code = Wait(src);
		std::string what = "drop of " + c.types[0];
		Check(code == 0, what + ": the source's account (code " + std::to_string(code) + ")");
		// A refused drop's leave is held back and comes a moment later: waited for. A taken drop must
		// bring none, which only a fixed time can show.
		auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(refuse ? kDeadlineMs : 100);
		while(std::chrono::steady_clock::now() < end && !(refuse && w.zone.leaves > 0)) {
			tk::GetDriver().ProcessEvents();
			usleep(5000);
		}
		Check(w.zone.dropped_format == c.format && w.zone.dropped == c.text,
		      what + ": the zone got [" + w.zone.dropped_format + "] " + w.zone.dropped);
		if(refuse)
			Check(w.zone.leaves == 1, what + ": refused, the zone is told the drag left");
		else
			Check(w.zone.leaves == 0, what + ": taken, no leave (" + std::to_string(w.zone.leaves) + ")");
	}
}

void CheckDragsToOutside(TestWindow& w)
{
	struct Case {
		std::string want, expect;
	} cases[] = {
	    {"MyAppData", tk::MakeInternalDragData(kText)},
	    {"text/plain;charset=utf-8", kText},
	    {"UTF8_STRING", kText},
	};
	for(const Case& c : cases) {
		w.source.drags = 0;
		w.source.result = false;
		int fd[2], answers[2];
		if(pipe(fd) != 0 || pipe2(answers, O_NONBLOCK) != 0)
			return;
		pid_t target = Spawn([&] { RunTarget(c.want, c.expect, fd[1], answers[1]); });
		close(fd[1]);
		close(answers[1]);
		char ch;
		Check(read(fd[0], &ch, 1) == 1, "the target started");
		close(fd[0]);
		pid_t pointer = Spawn([&] { RunPointer(tk::Point(300, 100), tk::Point(600, 90), answers[0]); });
		int code = Wait(target);
		int moved = Wait(pointer);
		close(answers[0]); // kept open until the target ends: its answers never meet a closed pipe
		Check(moved == 0, "drag as " + c.want + ": the pointer saw the target answer (code " + std::to_string(moved) + ")");
		Check(code == 0, "drag as " + c.want + ": the target's account (code " + std::to_string(code) + ")");
		Check(w.source.drags == 1 && w.source.result, "drag as " + c.want + ": the source sees its drop taken");
	}
}

} // namespace

int main(int argc, char** argv)
{
	tk::AppInit(argc, argv);
	tk::StartBackend(argc, argv);
	int code = tk::GuardedExecute([] {
		TestWindow w;
		w.Open();
		Settle(w);
		CheckDropsFromOutside(w);
		CheckDragsToOutside(w);
	});
	tk::StopBackend();
	if(code != 0)
		failures++;
	std::printf(failures ? "%d failures\n" : "ok\n", failures);
	return failures ? 1 : 0;
}
