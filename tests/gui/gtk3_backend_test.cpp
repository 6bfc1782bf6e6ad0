// Checks of the GTK 3 back end against a real X server (run under Xvfb): our own clipboard
// formats end when another client takes the clipboard; deadlines and tips (deadline_checks.h).
#include "toolkit/gui/gui.h"

#include <X11/Xlib.h>
#include <cstdio>
#include <string>

#include "deadline_checks.h"
#include "toolkit/backend/gtk3/gtk3.h"

namespace {

int failures = 0;

void Check(bool ok, const std::string& what)
{
	if(!ok) {
		std::fprintf(stderr, "FAILED: %s\n", what.c_str());
		failures++;
	}
}

// Another X client takes CLIPBOARD and goes away, leaving no owner.
void TakeClipboardElsewhere()
{
	Display* dpy = XOpenDisplay(nullptr);
	if(!dpy) {
		Check(false, "second X connection");
		return;
	}
	Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
	XSetSelectionOwner(dpy, XInternAtom(dpy, "CLIPBOARD", False), w, CurrentTime);
	XSync(dpy, False);
	XCloseDisplay(dpy);
}

void CheckClipboard()
{
	const std::string internal = std::string("\xFF\xFF\xFF\xFF", 4) + "Smith";
	tk::ClearClipboard();
	tk::AppendClipboard("text", "Smith");
	tk::AppendClipboard("MyAppData", internal);
	tk::ProcessEvents();
	Check(tk::GetDriver().ClipboardHas("MyAppData"), "own format offered");
	Check(tk::GetDriver().ClipboardRead("MyAppData") == internal, "own format read back");
	Check(tk::GetDriver().ClipboardRead("text") == "Smith", "text read back");
	{
		// A copy over our own keeps the new content alone.
		auto& screen = static_cast<tk::Gtk3Screen&>(tk::GetDriver());
		Check(tk::WriteClipboardText("Jones"), "a copy over our own takes the clipboard");
		Check(screen.GetOwnFormats().size() == 1 && tk::GetDriver().ClipboardRead("text") == "Jones",
		      "only the new text is kept");
		Check(!tk::GetDriver().ClipboardHas("MyAppData"), "a format of the old content is not offered with the new");
		Check(tk::WriteClipboard({{"text", "Smith"}, {"MyAppData", internal}}), "both formats in one copy");
		Check(screen.GetOwnFormats().size() == 2 && tk::GetDriver().ClipboardRead("MyAppData") == internal,
		      "both formats kept");
	}
	TakeClipboardElsewhere();
	bool gone = false;
	for(int64_t end = tk::Msecs() + 120000; !gone && tk::Msecs() < end;) {
		tk::ProcessEvents();
		gone = !tk::GetDriver().ClipboardHas("MyAppData");
		if(!gone)
			tk::Sleep(20);
	}
	Check(gone, "own format gone once another client took the clipboard");
	Check(tk::GetDriver().ClipboardRead("MyAppData").empty(), "no stale own data");
	Check(tk::GetDriver().ClipboardRead("text").empty(), "no stale text");
}

} // namespace

int main(int argc, char** argv)
{
	tk::StartBackend(argc, argv);
	CheckClipboard();
	for(const std::string& f : CheckDeadlinesAndTips())
		Check(false, f);
	tk::StopBackend();
	if(failures)
		return 1;
	std::printf("gtk3 back end checks passed\n");
	return 0;
}
