/*
 * Turns back-end events into calls on controls, and keeps the state all windows share: the open
 * windows, the stack of windows holding the input, the active window and the running drag. Setters
 * store their values and pass them on once Open has made a driver; having a driver is what being
 * open means. Key, mouse, drag and close events ask IsInputBlocked, which judges by the top of the
 * modal stack and the chain of owners. Run pushes its window there, then steps the back end until
 * Break or Close ends the loop. Controls are held as plain pointers, so Forget must clear them
 * when one leaves the tree.
 */
#include "toolkit/gui/top_window.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/gui/memory_guard.h"
#include "toolkit/gui/tool_tip.h"

namespace tk {

// EventMouse replaces these flags whole; EventKey changes only the modifier bits.
extern dword g_key_flags;

namespace {

// In order of opening: WindowAt searches from the back, and the last entry becomes active when a
// closing window has no open owner.
std::vector<TopWindow*> open_windows;
// Innermost holder last. A window stands here once for each InputHold on it, so it can appear more
// than once.
std::vector<TopWindow*> modal_stack;
TopWindow* active_window = nullptr;
Point mouse_pos;

// Lives on the stack of RunInternalDrag. Events end the drag by clearing `active`, which its loop
// tests between steps.
struct DragSession {
	Ctrl* source = nullptr;
	std::vector<std::string> formats;
	bool active = true;
	bool accepted = false;
	Ctrl* target = nullptr;
	bool system = false; // the back end runs it: our mouse and key events play no part
};
DragSession* drag_session = nullptr;

void PutInt(std::string& s, int v)
{
	// Shifting the unsigned value keeps negative numbers well defined: -2 is stored as the bytes
	// FE FF FF FF.
	uint32_t u = static_cast<uint32_t>(v);
	for(int i = 0; i < 4; i++)
		s += static_cast<char>((u >> (8 * i)) & 255);
}

int GetInt(std::string_view s, size_t at)
{
	uint32_t u = 0;
	// Without the step through unsigned char, a byte such as 80 hex could be sign-extended where
	// char is signed and fill the higher bytes with ones.
	for(int i = 0; i < 4; i++)
		u |= static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
	return static_cast<int>(u);
}

bool OwnedBy(const TopWindow* w, const TopWindow* owner)
{
	// Starts at the owner, so a window does not count as owned by itself. The walk ends because
	// Open refuses an owner that would close a ring.
	for(const TopWindow* o = w ? w->GetOwner() : nullptr; o; o = o->GetOwner())
		if(o == owner)
			return true;
	return false;
}

} // namespace

std::string WindowPlacement::Encode() const
{
	std::string s;
	for(const Rect* r : {&normal, &current}) {
		PutInt(s, r->left);
		PutInt(s, r->top);
		PutInt(s, r->right);
		PutInt(s, r->bottom);
	}
	// Bit 0 is minimized and bit 1 maximized, so both together give 3. With eight 4-byte numbers
	// before it, this byte sits at offset 32.
	s += static_cast<char>((minimized ? 1 : 0) | (maximized ? 2 : 0));
	return s;
}

bool WindowPlacement::Decode(std::string_view s)
{
	// The size is tested first because s[32] exists only in a full record. A flag byte above 3 is
	// refused.
	if(s.size() != kEncodedSize || (static_cast<unsigned char>(s[32]) & ~3u))
		return false;
	normal = Rect(GetInt(s, 0), GetInt(s, 4), GetInt(s, 8), GetInt(s, 12));
	current = Rect(GetInt(s, 16), GetInt(s, 20), GetInt(s, 24), GetInt(s, 28));
	minimized = s[32] & 1;
	maximized = s[32] & 2;
	return true;
}

TopWindow::TopWindow()
{
	Ctrl::Show(true);
}

TopWindow::~TopWindow()
{
	focus = capture = mouse_over = pressed = drag_target = nullptr;
	// Unlike Close, which hands owned windows up to the next owner, this leaves them with none.
	for(TopWindow* w : open_windows)
		if(w->owner == this)
			w->owner = nullptr;
	if(driver) {
		driver.reset();
		std::erase(open_windows, this);
	}
	std::erase(modal_stack, this);
	if(active_window == this)
		active_window = open_windows.empty() ? nullptr : open_windows.back();
}

TopWindow& TopWindow::Title(std::string t)
{
	title = std::move(t);
	if(driver)
		driver->SetTitle(title);
	return *this;
}

TopWindow& TopWindow::Icon(const Image& small)
{
	icon = small;
	if(driver)
		driver->SetIcons(icon, large_icon);
	return *this;
}

TopWindow& TopWindow::Icon(const Image& small, const Image& large)
{
	// Set before the call, since Icon(small) sends both icons to the driver together.
	large_icon = large;
	return Icon(small);
}

TopWindow& TopWindow::LargeIcon(const Image& large)
{
	large_icon = large;
	return Icon(icon);
}

void TopWindow::ApplyStyle()
{
	// Without a driver the style just waits in the field; Open sends it.
	if(driver)
		driver->SetStyle(style);
}

TopWindow& TopWindow::Sizeable(bool b) { style.sizeable = b; ApplyStyle(); return *this; }
TopWindow& TopWindow::MinimizeBox(bool b) { style.minimize_box = b; ApplyStyle(); return *this; }
TopWindow& TopWindow::MaximizeBox(bool b) { style.maximize_box = b; ApplyStyle(); return *this; }
TopWindow& TopWindow::ToolWindow(bool b) { style.tool_window = b; ApplyStyle(); return *this; }
TopWindow& TopWindow::Popup(bool b) { style.popup = b; ApplyStyle(); return *this; }
TopWindow& TopWindow::NoActivate(bool b) { style.no_focus = b; ApplyStyle(); return *this; }
TopWindow& TopWindow::SetMinSize(Size sz) { style.min_size = sz; ApplyStyle(); return *this; }

TopWindow& TopWindow::SetRect(const Rect& r)
{
	// The rectangle is read back from the base class afterwards. normal_rect is left alone while
	// maximized or minimized, so that the size to return to is not lost.
	Ctrl::SetRect(r);
	if(!maximized && !minimized)
		normal_rect = GetRect();
	if(driver)
		driver->SetRect(GetRect());
	return *this;
}

void TopWindow::CenterScreen()
{
	// With no back end a 1920 by 1080 screen is assumed: a 400 by 300 window then lands at (760,
	// 390).
	Rect wa = HasDriver() ? GetDriver().GetWorkArea() : Rect(0, 0, 1920, 1080);
	Size sz = GetSize();
	SetRect(RectC(wa.left + (wa.Width() - sz.cx) / 2, wa.top + (wa.Height() - sz.cy) / 2, sz.cx, sz.cy));
}

WindowPlacement TopWindow::GetPlacement() const
{
	WindowPlacement p;
	// In the normal state both rectangles are the present one; otherwise GetRect holds the
	// maximized or minimized one and the normal one comes from the field.
	p.normal = (maximized || minimized) ? normal_rect : GetRect();
	p.current = GetRect();
	p.maximized = maximized;
	p.minimized = minimized;
	return p;
}

void TopWindow::SetPlacement(const WindowPlacement& p)
{
	// The states are cleared first so that SetRect records the rectangle as the normal one. For a
	// maximized or minimized placement that is p.normal, and p.current goes unused.
	maximized = minimized = false;
	SetRect(p.maximized || p.minimized ? p.normal : p.current);
	Maximize(p.maximized);
	Minimize(p.minimized);
}

void TopWindow::Maximize(bool b)
{
	maximized = b;
	if(driver)
		driver->SetMaximized(b);
}

void TopWindow::Minimize(bool b)
{
	minimized = b;
	if(driver)
		driver->SetMinimized(b);
}

void TopWindow::Open()
{
	TopWindow* a = GetActiveWindow();
	// The active window may be this very one, which cannot own itself.
	Open(a == this ? nullptr : a);
}

void TopWindow::Open(TopWindow* own)
{
	// A window already open is only shown again and, unless it takes no focus, activated; its
	// owner stays as it was, whatever was passed.
	if(driver) {
		driver->Show(true);
		if(!style.no_focus) {
			driver->Activate();
			active_window = this;
		}
		return;
	}
	// Keeps the owner chain free of rings: if B is owned by A, then A opened with B as owner gets
	// none.
	owner = (own == this || OwnedBy(own, this)) ? nullptr : own;
	// A window never given a rectangle gets 400 by 300, or its minimum where larger: a minimum
	// width of 500 gives 500 by 300. The size must be set before CenterScreen, which only works
	// out the position.
	if(GetRect().IsEmpty()) {
		Size sz(std::max(400, style.min_size.cx), std::max(300, style.min_size.cy));
		Ctrl::SetRect(Rect(Point(), sz));
		CenterScreen();
	}
	driver = GetDriver().CreateWindow(*this, owner);
	// The new driver has been told no caret yet; a rectangle left from an earlier opening would
	// make SyncCaret skip the first report.
	caret_rect = Rect();
	driver->SetStyle(style);
	driver->SetTitle(title);
	driver->SetIcons(icon, large_icon);
	driver->SetRect(GetRect());
	if(maximized)
		driver->SetMaximized(true);
	open_windows.push_back(this);
	if(!style.no_focus)
		active_window = this;
	driver->Show(true);
	// Close keeps the focus, so a reopened window returns to the control it had; otherwise the
	// first tab stop gets it.
	if(!focus && !style.no_focus)
		MoveFocus(true);
	Refresh();
}

int TopWindow::Run(bool appmodal)
{
	if(!IsOpen())
		Open();
	TakeInputFromOthers();
	// Saves the flags of an outer loop on the same window and restores them however the inner one
	// ends. Without this, leaving the inner loop would end the outer one too.
	struct Guard {
		TopWindow& w;
		bool exit_loop, result_set;
		InputHold hold;
		Guard(TopWindow& w, bool appmodal_now) : w(w), exit_loop(w.exit_loop), result_set(w.result_set), hold(w, appmodal_now)
		{
			w.loop_depth++;
			w.exit_loop = false;
			w.result_set = false;
		}
		~Guard()
		{
			w.loop_depth--;
			w.exit_loop = exit_loop;
			w.result_set = result_set;
		}
	} guard(*this, appmodal);
	loop_result = IDOK;
	while(!exit_loop && IsOpen())
		GetDriver().ModalStep(*this);
	return loop_result;
}

// `capture` below is this window's own: when set, the others forget their captures but do not tell
// their drivers to release. A drag run by the back end is left alone.
void TopWindow::TakeInputFromOthers()
{
	// A press elsewhere that opened this window (a click whose handler asks something) never sees
	// its release, so it ends here. A grab this window took for itself (a menu) stays.
	for(TopWindow* w : open_windows)
		if(w != this)
			w->EndPress(!capture);
	// An internal drag ends too: this window's clicks are not drops.
	if(drag_session && !drag_session->system)
		drag_session->active = false;
	// EndPress reached only the pressed and capturing controls; this tells the windows themselves,
	// this one included.
	for(TopWindow* w : open_windows)
		w->CancelMode();
}

// The member keeps the window's earlier flag, so that nested holds put it back in turn.
TopWindow::InputHold::InputHold(TopWindow& w, bool appmodal_now) : w(w), appmodal(w.appmodal_loop)
{
	modal_stack.push_back(&w);
	w.appmodal_loop = appmodal_now;
}

TopWindow::InputHold::~InputHold()
{
	// Removes the innermost entry of this window, even if another was pushed above it. base() of a
	// reverse iterator points one element further on, hence the std::next.
	auto it = std::find(modal_stack.rbegin(), modal_stack.rend(), &w);
	if(it != modal_stack.rend())
		modal_stack.erase(std::next(it).base());
	w.appmodal_loop = appmodal;
}

void TopWindow::Break(int code)
{
	exit_loop = true;
	result_set = true;
	loop_result = code;
}

void TopWindow::Close()
{
	// After a Break exit_loop is already set, so its code stands: Break(IDYES) followed by Close
	// still makes Run return 1.
	if(loop_depth > 0 && !exit_loop) {
		exit_loop = true;
		if(!result_set)
			loop_result = IDCANCEL;
	}
	if(!driver)
		return;
	if(capture && driver)
		driver->Capture(false);
	// Dropped without a call to the controls. The focus is deliberately not in this list; Open
	// relies on it.
	capture = mouse_over = pressed = drag_target = nullptr;
	driver->Show(false);
	driver.reset();
	// Done before the steps below, so that this window is neither handed an owner nor picked as
	// the next active one.
	std::erase(open_windows, this);
	// What it owned belongs to its owner now: a window that went owns nothing.
	for(TopWindow* w : open_windows)
		if(w->owner == this)
			w->owner = owner;
	if(active_window == this) {
		// An open owner comes first, then the window opened last.
		active_window = owner && owner->IsOpen() ? owner : open_windows.empty() ? nullptr : open_windows.back();
		if(active_window && active_window->driver)
			active_window->driver->Activate();
	}
}

std::vector<TopWindow*> TopWindow::GetOpenWindows()
{
	// A copy, so a caller may open or close windows while going through it.
	return open_windows;
}

TopWindow* TopWindow::GetActiveWindow()
{
	return active_window;
}

TopWindow* TopWindow::GetModalWindow()
{
	// InputHold alone pushes here too, so this may be a window without a loop of its own.
	return modal_stack.empty() ? nullptr : modal_stack.back();
}

bool TopWindow::IsInputBlocked() const
{
	TopWindow* m = GetModalWindow();
	if(!m || m == this)
		return false;
	// A job's window holds the windows it runs over and those opened over it alike (the main window
	// opened while the command line's file was read): none of them may run a command inside the job.
	if(m->IsJobWindow())
		return OwnedBy(m, this) || OwnedBy(this, m);
	// Tested before the appmodal case, so windows opened from the modal one stay usable even then.
	// Say main M owns dialog D, which runs and owns T: T is free and M is blocked, while an
	// unrelated window is blocked only if D runs appmodal.
	if(OwnedBy(this, m))
		return false;
	if(m->appmodal_loop)
		return true;
	return OwnedBy(m, this);
}

void TopWindow::EndPress(bool release_grab)
{
	// The pointers are copied and the fields cleared before any CancelMode, so a handler already
	// finds the window without press or capture.
	Ctrl* was_pressed = pressed;
	Ctrl* was_capture = capture;
	pressed = nullptr;
	drag_started = false;
	if(capture) {
		capture = nullptr;
		if(driver && release_grab)
			driver->Capture(false);
	}
	if(was_pressed)
		was_pressed->CancelMode();
	// A control that was both pressed and capturing hears of it once.
	if(was_capture && was_capture != was_pressed)
		was_capture->CancelMode();
}

void TopWindow::Forget(Ctrl* c)
{
	// Matches c and everything below it, so removing a container also clears pointers to controls
	// deep inside.
	auto inside = [c](Ctrl* x) { return x && (x == c || x->IsDescendantOf(*c)); };
	TrackToolTipForget(c);
	if(inside(focus))
		focus = nullptr;
	if(inside(capture)) {
		capture = nullptr;
		if(driver)
			driver->Capture(false);
	}
	if(inside(mouse_over))
		mouse_over = nullptr;
	if(inside(pressed))
		pressed = nullptr;
	if(inside(drag_target))
		drag_target = nullptr;
	if(drag_session) {
		if(inside(drag_session->target))
			drag_session->target = nullptr;
		// Losing the target only empties it, but losing the source ends the drag, as the data
		// comes from there.
		if(inside(drag_session->source)) {
			drag_session->source = nullptr;
			drag_session->active = false;
		}
	}
}

void TopWindow::SetFocusCtrl(Ctrl* c)
{
	if(c == focus)
		return;
	Ctrl* old = focus;
	// Set before the calls, so LostFocus handlers see the new state. They may move the focus
	// again, hence the second test before GotFocus: the nested call has then told its own control.
	focus = c;
	if(old) {
		old->LostFocus();
		// A parent common to both controls hears ChildLostFocus and then ChildGotFocus.
		for(Ctrl* p = old->parent; p; p = p->parent)
			p->ChildLostFocus();
	}
	if(c && focus == c) {
		c->GotFocus();
		for(Ctrl* p = c->parent; p; p = p->parent)
			p->ChildGotFocus();
	}
	SyncCaret();
}

static void CollectTabStops(Ctrl& c, std::vector<Ctrl*>& out)
{
	// Goes depth first, a control before its children. A hidden or disabled control takes its
	// whole subtree out of the tab order.
	for(Ctrl* ch : c.GetChildren()) {
		if(!ch->IsShown() || !ch->IsEnabled())
			continue;
		if(ch->IsWantFocus() && ch->IsTabFocus())
			out.push_back(ch);
		CollectTabStops(*ch, out);
	}
}

void TopWindow::MoveFocus(bool forward)
{
	std::vector<Ctrl*> stops;
	CollectTabStops(*this, stops);
	if(stops.empty())
		return;
	auto it = std::find(stops.begin(), stops.end(), focus);
	size_t n = stops.size();
	size_t next;
	if(it == stops.end())
		next = forward ? 0 : n - 1;
	else {
		size_t i = static_cast<size_t>(it - stops.begin());
		// Adding n before taking 1 keeps the unsigned index from wrapping below zero: with three
		// stops, back from 0 gives (0 + 3 - 1) % 3 = 2.
		next = forward ? (i + 1) % n : (i + n - 1) % n;
	}
	SetFocusCtrl(stops[next]);
}

bool TopWindow::HotKeyTree(Ctrl& c, dword key)
{
	if(c.HotKey(key))
		return true;
	// Copied, since a hot key handler may add or remove children during the walk.
	std::vector<Ctrl*> list = c.GetChildren();
	for(Ctrl* ch : list)
		if(ch->IsShown() && ch->IsEnabled() && HotKeyTree(*ch, key))
			return true;
	return false;
}

bool TopWindow::DispatchKey(dword key, int count)
{
	if(drag_session && !drag_session->system && key == K_ESCAPE) {
		drag_session->active = false;
		return true;
	}
	if(!focus) {
		if(Key(key, count))
			return true;
	}
	else {
		// The chain is collected first: a handler may move the focus.
		std::vector<Ctrl*> chain;
		for(Ctrl* c = focus; c; c = c->parent)
			chain.push_back(c);
		for(Ctrl* c : chain) {
			// A handler may also have taken a control out of this window; the climb stops there.
			if(c->GetTopWindow() != this)
				break;
			if(c->Key(key, count))
				return true;
		}
	}
	// Hot keys come after the focus chain has declined the key, and for presses only.
	if(!(key & K_KEYUP) && HotKeyTree(*this, key))
		return true;
	// Tab comes last, so a control that wants it for itself can take it in Key.
	if(key == K_TAB || key == (K_SHIFT | K_TAB)) {
		MoveFocus(key == K_TAB);
		return true;
	}
	return false;
}

void TopWindow::EventKey(dword key, int count)
{
	if(!(key & K_KEYUP))
		TrackToolTipPress();
	if(IsInputBlocked()) {
		// Popups take no keyboard focus of their own on the desktop: the keys reach the window
		// below, and belong to the popup whose loop runs.
		TopWindow* m = GetModalWindow();
		// The forwarding goes one deep, as the top of the modal stack is not blocked itself.
		if(m && m != this && m->style.popup && m->IsOpen())
			m->EventKey(key, count);
		return;
	}
	// The bits outside the modifiers, left by the last mouse event, are kept.
	if(!IsCharKey(key))
		g_key_flags = (g_key_flags & ~static_cast<dword>(K_MODIFIERS)) | (key & K_MODIFIERS);
	RunWithinMemory([&] { DispatchKey(key, count); });
}

Ctrl* TopWindow::MouseTarget(Point p, Point& local)
{
	// Gives the window itself where no child lies under the point, so the result is not null.
	Point v = p - GetView().TopLeft();
	if(Ctrl* c = ChildFromPoint(v, local))
		return c;
	local = v;
	return this;
}

void TopWindow::SetMouseOver(Ctrl* c, Point local, dword flags)
{
	if(c == mouse_over)
		return;
	Ctrl* old = mouse_over;
	// Same order as for the focus: MouseLeave may change the control under the pointer, so it is
	// compared again before MouseEnter.
	mouse_over = c;
	if(old)
		old->MouseLeave();
	if(c && mouse_over == c)
		c->MouseEnter(local, flags);
}

// Offers a drag to the control under the pointer, then to each of its parents in turn until one
// takes it, as a control that takes no drops leaves them to its container. Returns the control
// that took it or, when none did, the first one asked: that one hears when the drag leaves.
static Ctrl* OfferDrag(Ctrl* target, Point local, PasteClip& clip)
{
	Ctrl* first = nullptr;
	for(Ctrl* c = target; c; c = c->GetParent()) {
		if(!c->IsEnabled())
			continue;
		// Goes through window coordinates: local (5, 5) in a target at (30, 40) is (25, 35) for a
		// parent at (10, 10).
		Point at = local + target->GetViewOffsetInWindow() - c->GetViewOffsetInWindow();
		// Clears the answer of the control asked before, so an acceptance belongs to this one.
		clip.Reject();
		c->DragAndDrop(at, clip);
		if(clip.IsAccepted())
			return c;
		if(!first)
			first = c;
	}
	return first;
}

static TopWindow* WindowAt(Point screen)
{
	for(auto it = open_windows.rbegin(); it != open_windows.rend(); ++it)
		if((*it)->GetRect().Contains(screen))
			return *it;
	return nullptr;
}

void TopWindow::EventMouse(MouseKind kind, Point p, dword flags, int zdelta)
{
	// What the event runs ends alone when memory runs out (a click on a tool, a drag, a wheel).
	RunWithinMemory([&] {
		g_key_flags = flags;
		if(kind != LEAVE)
			mouse_pos = p + GetRect().TopLeft();
		if(kind != MOUSE_MOVE && kind != LEAVE && kind != WHEEL)
			TrackToolTipPress();
		// Comes before the blocked test and the capture, because a drag may pass over another
		// window than the one that gets the event. The point is therefore taken to screen
		// coordinates and the window looked up anew.
		if(drag_session && !drag_session->system && drag_session->active && (kind == MOUSE_MOVE || kind == LEFT_UP)) {
			DragSession& s = *drag_session;
			Point screen = p + GetRect().TopLeft();
			TopWindow* w = WindowAt(screen);
			Ctrl* target = nullptr;
			Point local;
			if(w && !w->IsInputBlocked())
				target = w->MouseTarget(screen - w->GetRect().TopLeft(), local);
			const Ctrl* src = s.source;
			PasteClip clip(s.formats, [src](const std::string& f) { return src ? src->GetSelectionData(f) : std::string(); },
			               kind == LEFT_UP);
			target = OfferDrag(target, local, clip);
			if(target != s.target && s.target)
				s.target->DragLeave();
			s.target = target;
			if(kind == LEFT_UP) {
				// The drop counts only if a control took it at the release; being accepted during
				// an earlier move is not enough.
				s.accepted = target && clip.IsAccepted();
				s.active = false;
				pressed = nullptr;
			}
			return;
		}
		if(IsInputBlocked())
			return;
		Point local;
		Ctrl* target;
		// The capturing control gets the event wherever the pointer is, so local may lie outside
		// it.
		if(capture) {
			target = capture;
			local = p - capture->GetViewOffsetInWindow();
		}
		else
			target = MouseTarget(p, local);
		if(kind == LEAVE) {
			SetMouseOver(nullptr, local, flags);
			TrackToolTipMove(nullptr, mouse_pos);
			return;
		}
		if(!capture)
			SetMouseOver(target, local, flags);
		if(!target || !target->IsEnabled()) {
			// A disabled control takes no input, but its tip (a cut text's whole) still shows.
			if(kind == MOUSE_MOVE)
				TrackToolTipMove(!pressed && !capture ? target : nullptr, mouse_pos);
			return;
		}
		if(driver)
			driver->SetPointer(GetPointerOverride() != Pointer::Default ? GetPointerOverride() : target->CursorImage(local, flags));
		switch(kind) {
		case MOUSE_MOVE:
			// A move without the button held: its release went elsewhere (a window that opened meanwhile).
			if(pressed && !(flags & K_MOUSELEFT)) {
				pressed = nullptr;
				drag_started = false;
			}
			// More than 4 dots on either axis starts a drag: pressed at (10, 10), a move to (14,
			// 14) does not, (15, 10) does. LeftDrag is given the press point, where the dragged
			// thing lies.
			if(pressed && !drag_started && (std::abs(p.x - press_point.x) > 4 || std::abs(p.y - press_point.y) > 4)) {
				drag_started = true;
				Ctrl* src = pressed;
				src->LeftDrag(press_point - src->GetViewOffsetInWindow(), flags);
				// The move itself counts too (a drag selection follows it), unless LeftDrag ran a drag
				// and drop or took the control away; then the target is looked up again.
				if(pressed != src || !IsOpen())
					return;
				if(capture) {
					target = capture;
					local = p - capture->GetViewOffsetInWindow();
				}
				else
					target = MouseTarget(p, local);
				if(!target || !target->IsEnabled())
					return;
			}
			target->MouseMove(local, flags);
			if(!pressed && !capture)
				TrackToolTipMove(target, mouse_pos);
			break;
		case LEFT_DOWN: {
			int64_t now = HasDriver() ? GetDriver().Now() : 0;
			bool dbl = now - last_click_time < 500 && std::abs(p.x - last_click_point.x) < 4 && std::abs(p.y - last_click_point.y) < 4;
			// Set far back after a double click, so a quick third press counts as a single one
			// again.
			last_click_time = dbl ? -1000000 : now;
			last_click_point = p;
			pressed = target;
			press_point = p;
			drag_started = false;
			// The focus moves before the press is delivered, so the control losing it has finished
			// by then.
			if(target->IsWantFocus())
				target->SetFocus();
			if(dbl)
				target->LeftDouble(local, flags);
			else
				target->LeftDown(local, flags);
			break;
		}
		case LEFT_UP:
			// Cleared first: a handler of LeftUp that runs a modal loop would otherwise have this
			// press cancelled.
			pressed = nullptr;
			target->LeftUp(local, flags);
			break;
		case RIGHT_DOWN:
			if(target->IsWantFocus())
				target->SetFocus();
			target->RightDown(local, flags);
			break;
		case RIGHT_UP:
			target->RightUp(local, flags);
			break;
		case MIDDLE_DOWN:
			target->MiddleDown(local, flags);
			break;
		case MIDDLE_UP:
			break;
		case WHEEL:
			target->MouseWheel(local, zdelta, flags);
			break;
		case LEAVE:
			break;
		}
	});
}

bool RunInternalDrag(Ctrl& source, const std::vector<std::string>& formats, const Image& sample)
{
	TopWindow* top = source.GetTopWindow();
	// One drag at a time, since the session is a single global pointer.
	if(!top || !top->IsOpen() || drag_session)
		return false;
	DragSession s;
	s.source = &source;
	s.formats = formats;
	drag_session = &s;
	// Declared after the session, so it is destroyed first and the global never outlives what it
	// points to.
	struct Reset {
		~Reset() { drag_session = nullptr; }
	} reset;
	DragRequest request;
	request.formats = formats;
	request.fetch = [&s](const std::string& f) { return s.source ? s.source->GetSelectionData(f) : std::string(); };
	request.cancelled = [&s] { return s.source == nullptr; };
	request.sample = sample;
	// Set during the back end's attempt so that our own mouse and Esc handling keeps out. An empty
	// result means it runs no drag, and the loop below takes over.
	s.system = true;
	if(std::optional<bool> done = GetDriver().RunDrag(*top, request)) {
		// The back end took the button's release; the window is no longer pressed.
		if(s.source)
			top->pressed = nullptr;
		return *done;
	}
	s.system = false;
	while(s.active && top->IsOpen())
		GetDriver().ModalStep(*top);
	// A target that took no drop, after a cancel or a refused release, must still hear that the
	// drag is over.
	if(s.target && !s.accepted && s.active == false)
		s.target->DragLeave();
	return s.accepted;
}

void TopWindow::EventDrag(Point p, PasteClip& clip)
{
	if(IsInputBlocked())
		return;
	RunWithinMemory([&] {
		Point local;
		Ctrl* target = OfferDrag(MouseTarget(p, local), local, clip);
		if(target != drag_target && drag_target)
			drag_target->DragLeave();
		drag_target = target;
	});
	// The drop ends the drag, so the target is forgotten without a DragLeave.
	if(clip.IsPaste())
		drag_target = nullptr;
}

void TopWindow::EventDragLeave()
{
	if(drag_target)
		drag_target->DragLeave();
	drag_target = nullptr;
}

void TopWindow::EventPaint(Draw& w, const Rect& clip)
{
	w.Clip(clip);
	w.DrawRect(clip, SColorFace());
	PaintTree(w);
	w.End();
	// A caret moves only with a repaint of its control, so this is where the window learns of it.
	SyncCaret();
}

void TopWindow::SyncCaret()
{
	Rect r;
	if(focus && focus->IsVisible()) {
		r = focus->GetCaretRect();
		if(!r.IsEmpty())
			r = r.Offseted(focus->GetViewOffsetInWindow());
	}
	// Told only on a change, as this runs with each paint. Without a focused, visible control the
	// rectangle is empty.
	if(r == caret_rect || !driver)
		return;
	caret_rect = r;
	driver->SetCaretRect(r);
}

void TopWindow::EventResize(const Rect& r)
{
	// Compared before the base class takes the new rectangle. The base SetRect is used because our
	// own would send it back to the driver.
	bool resized = r.GetSize() != GetRect().GetSize();
	Ctrl::SetRect(r);
	if(!maximized && !minimized)
		normal_rect = r;
	if(resized)
		Refresh();
}

void TopWindow::EventMove(Point pos)
{
	Ctrl::SetRect(Rect(pos, GetSize()));
	if(!maximized && !minimized)
		normal_rect = GetRect();
}

// The command gate, and with it every command: memory that runs out in one ends that command
// alone, with a message, and the window goes on.
void TopWindow::RunCommand(const std::function<void()>& action)
{
	// WhenCommand runs inside the same guard, and also when the action is empty.
	RunWithinMemory([&] {
		if(WhenCommand)
			WhenCommand();
		CountChangesSoFarAsBefore();
		if(action)
			action();
	});
}

void TopWindow::EventCloseRequest()
{
	if(IsInputBlocked())
		return;
	RunWithinMemory([&] {
		if(WhenCommand)
			WhenCommand();
		CountChangesSoFarAsBefore();
		// Break only marks the loop as ended: Run returns IDCLOSE with the window still open.
		if(WhenClose)
			WhenClose();
		else if(loop_depth > 0)
			Break(IDCLOSE);
		else
			Close();
	});
}

void TopWindow::EventActivate(bool active)
{
	// Losing activation changes nothing here, so the last active window is still known while none
	// has the focus.
	if(active)
		active_window = this;
}

void TopWindow::EventState(bool max, bool min)
{
	maximized = max;
	minimized = min;
}

Point GetMousePos()
{
	return mouse_pos;
}

void ApplyPointerToWindows()
{
	Pointer p = GetPointerOverride();
	// With no override the arrow stands in until the next mouse event sets the control's own
	// shape.
	for(TopWindow* w : open_windows)
		if(w->GetWindowDriver())
			w->GetWindowDriver()->SetPointer(p == Pointer::Default ? Pointer::Arrow : p);
}

} // namespace tk
