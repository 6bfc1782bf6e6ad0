#include "toolkit/backend/gtk3/gtk3.h"

#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <vector>

#include "toolkit/backend/gtk3/gtk3_dnd.h"
#include "toolkit/backend/gtk3/gtk3_keys.h"
#include "toolkit/backend/gtk3/gtk3_pixbuf.h"
#include "toolkit/draw/cairo_draw.h"
#include "toolkit/draw/image_surface.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/timer.h"
#include "toolkit/gui/top_window.h"

namespace tk {

namespace {

// The cursor of a pointer shape, made once: making one reads the cursor theme.
GdkCursor* PointerCursor(Pointer p)
{
	const char* name = "default";
	switch(p) {
	case Pointer::Wait: name = "wait"; break;
	case Pointer::Hand: name = "grab"; break;
	case Pointer::Finger: name = "pointer"; break;
	case Pointer::IBeam: name = "text"; break;
	case Pointer::SizeHorz: name = "ew-resize"; break;
	case Pointer::SizeVert: name = "ns-resize"; break;
	case Pointer::SizeAll: name = "move"; break;
	default: break;
	}
	static std::map<Pointer, GdkCursor*> cursors;
	GdkCursor*& c = cursors[p];
	if(!c)
		c = gdk_cursor_new_from_name(gdk_display_get_default(), name);
	return c;
}

// The server time of the newest key or button event the program took: that of the event that
// chose a command, with which the command's clipboard claim is made.
guint32 input_time = GDK_CURRENT_TIME;

void NoteInputTime(guint32 time)
{
	if(time != GDK_CURRENT_TIME)
		input_time = time;
}

class Gtk3Window : public WindowDriver {
public:
	Gtk3Window(TopWindow& top, TopWindow* owner);
	~Gtk3Window() override;

	void Show(bool show) override { show ? gtk_widget_show_all(window) : gtk_widget_hide(window); }
	void SetRect(const Rect& r) override;
	void SetTitle(const std::string& title) override { gtk_window_set_title(GTK_WINDOW(window), title.c_str()); }
	void SetIcons(const Image& small, const Image& large) override;
	void SetStyle(const WindowStyle& style) override;
	void SetMaximized(bool b) override { b ? gtk_window_maximize(GTK_WINDOW(window)) : gtk_window_unmaximize(GTK_WINDOW(window)); }
	void SetMinimized(bool b) override { b ? gtk_window_iconify(GTK_WINDOW(window)) : gtk_window_deiconify(GTK_WINDOW(window)); }
	void Invalidate(const Rect& r) override { gtk_widget_queue_draw_area(area, r.left, r.top, r.Width(), r.Height()); }
	void PaintNow() override;
	void SetPointer(Pointer p) override;
	void Capture(bool on) override;
	void Activate() override
	{
		if(!no_focus)
			gtk_window_present(GTK_WINDOW(window));
	}
	void SetCaretRect(const Rect& r) override
	{
		// The input method opens its candidate list by this rectangle.
		GdkRectangle g{r.left, r.top, std::max(1, r.Width()), std::max(1, r.Height())};
		if(!r.IsEmpty())
			gtk_im_context_set_cursor_location(im, &g);
	}

	TopWindow& top;
	GtkWidget* window;
	GtkWidget* area;
	GtkIMContext* im;
	bool no_focus = false;
	bool grabbed = false;
	bool want_grab = false; // asked for before the window was mapped
};

gboolean OnDraw(GtkWidget* w, cairo_t* cr, gpointer data)
{
	auto* self = static_cast<Gtk3Window*>(data);
	double x1, y1, x2, y2;
	cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
	CairoDraw d(cr, Size(gtk_widget_get_allocated_width(w), gtk_widget_get_allocated_height(w)));
	self->top.EventPaint(d, Rect(int(x1), int(y1), int(x2 + 0.999), int(y2 + 0.999)));
	return TRUE;
}

gboolean OnConfigure(GtkWidget*, GdkEventConfigure* e, gpointer data)
{
	auto* self = static_cast<Gtk3Window*>(data);
	int x = 0, y = 0;
	gdk_window_get_origin(gtk_widget_get_window(self->area), &x, &y);
	self->top.EventResize(RectC(x, y, e->width, e->height));
	return FALSE;
}

gboolean OnAreaSize(GtkWidget* w, GdkRectangle* alloc, gpointer data)
{
	auto* self = static_cast<Gtk3Window*>(data);
	int x = 0, y = 0;
	if(GdkWindow* gw = gtk_widget_get_window(w))
		gdk_window_get_origin(gw, &x, &y);
	self->top.EventResize(RectC(x, y, alloc->width, alloc->height));
	return FALSE;
}

gboolean OnKey(GtkWidget*, GdkEventKey* e, gpointer data)
{
	auto* self = static_cast<Gtk3Window*>(data);
	NoteInputTime(e->time);
	bool command = e->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK);
	if(!command && gtk_im_context_filter_keypress(self->im, e))
		return TRUE;
	if(dword k = GdkKeyCode(e))
		self->top.EventKey(k);
	return TRUE;
}

void OnCommit(GtkIMContext*, gchar* text, gpointer data)
{
	auto* self = static_cast<Gtk3Window*>(data);
	for(const gchar* p = text; p && *p; p = g_utf8_next_char(p)) {
		gunichar c = g_utf8_get_char(p);
		if(c >= 32)
			self->top.EventKey(static_cast<dword>(c));
	}
}

// The pointer in this window's coordinates. Events under a grab can arrive here in the
// coordinates of the window they began in (the release of the click that opened a popup comes
// in the parent's), so the position comes from the screen one.
Point LocalPoint(Gtk3Window* self, double x_root, double y_root)
{
	int ox = 0, oy = 0;
	if(GdkWindow* gw = gtk_widget_get_window(self->area))
		gdk_window_get_origin(gw, &ox, &oy);
	return Point(int(x_root) - ox, int(y_root) - oy);
}

gboolean OnButton(GtkWidget*, GdkEventButton* e, gpointer data)
{
	auto* self = static_cast<Gtk3Window*>(data);
	if(e->type != GDK_BUTTON_PRESS && e->type != GDK_BUTTON_RELEASE)
		return TRUE; // our own double-click detection uses the plain presses
	NoteInputTime(e->time);
	bool down = e->type == GDK_BUTTON_PRESS;
	dword flags = GdkModifiers(e->state);
	TopWindow::MouseKind kind;
	if(e->button == 1)
		kind = down ? TopWindow::LEFT_DOWN : TopWindow::LEFT_UP;
	else if(e->button == 3)
		kind = down ? TopWindow::RIGHT_DOWN : TopWindow::RIGHT_UP;
	else if(e->button == 2)
		kind = down ? TopWindow::MIDDLE_DOWN : TopWindow::MIDDLE_UP;
	else
		return TRUE;
	if(down)
		flags |= e->button == 1 ? K_MOUSELEFT : e->button == 3 ? K_MOUSERIGHT : K_MOUSEMIDDLE;
	self->top.EventMouse(kind, LocalPoint(self, e->x_root, e->y_root), flags);
	return TRUE;
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* e, gpointer data)
{
	auto* self = static_cast<Gtk3Window*>(data);
	self->top.EventMouse(TopWindow::MOUSE_MOVE, LocalPoint(self, e->x_root, e->y_root), GdkModifiers(e->state));
	return TRUE;
}

gboolean OnLeave(GtkWidget*, GdkEventCrossing* e, gpointer data)
{
	auto* self = static_cast<Gtk3Window*>(data);
	self->top.EventMouse(TopWindow::LEAVE, LocalPoint(self, e->x_root, e->y_root), GdkModifiers(e->state));
	return TRUE;
}

gboolean OnScroll(GtkWidget*, GdkEventScroll* e, gpointer data)
{
	int delta = 0;
	if(e->direction == GDK_SCROLL_UP)
		delta = 120;
	else if(e->direction == GDK_SCROLL_DOWN)
		delta = -120;
	else if(e->direction == GDK_SCROLL_SMOOTH)
		delta = int(-e->delta_y * 120);
	if(delta)
		static_cast<Gtk3Window*>(data)->top.EventMouse(TopWindow::WHEEL, LocalPoint(static_cast<Gtk3Window*>(data), e->x_root, e->y_root),
		                                               GdkModifiers(e->state), delta);
	return TRUE;
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data)
{
	static_cast<Gtk3Window*>(data)->top.EventCloseRequest();
	return TRUE; // the window goes only when the toolkit closes it
}

gboolean OnFocus(GtkWidget*, GdkEventFocus* e, gpointer data)
{
	auto* self = static_cast<Gtk3Window*>(data);
	if(e->in) {
		gtk_im_context_focus_in(self->im);
		self->top.EventActivate(true);
	}
	else
		gtk_im_context_focus_out(self->im);
	return FALSE;
}

gboolean OnMap(GtkWidget*, GdkEvent*, gpointer data)
{
	auto* self = static_cast<Gtk3Window*>(data);
	if(self->want_grab && !self->grabbed)
		self->Capture(true);
	return FALSE;
}

gboolean OnState(GtkWidget*, GdkEventWindowState* e, gpointer data)
{
	static_cast<Gtk3Window*>(data)->top.EventState(e->new_window_state & GDK_WINDOW_STATE_MAXIMIZED,
	                                               e->new_window_state & GDK_WINDOW_STATE_ICONIFIED);
	return FALSE;
}

Gtk3Window::Gtk3Window(TopWindow& t, TopWindow* owner) : top(t)
{
	window = gtk_window_new(t.GetStyle().popup ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
	area = gtk_drawing_area_new();
	gtk_widget_set_can_focus(area, TRUE);
	gtk_widget_add_events(area, GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
	                      GDK_POINTER_MOTION_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK |
	                      GDK_FOCUS_CHANGE_MASK | GDK_STRUCTURE_MASK);
	gtk_container_add(GTK_CONTAINER(window), area);
	if(owner && owner->GetWindowDriver())
		gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(static_cast<Gtk3Window*>(owner->GetWindowDriver())->window));
	im = gtk_im_multicontext_new();
	g_signal_connect(im, "commit", G_CALLBACK(OnCommit), this);
	g_signal_connect(area, "draw", G_CALLBACK(OnDraw), this);
	g_signal_connect(area, "size-allocate", G_CALLBACK(OnAreaSize), this);
	g_signal_connect(window, "configure-event", G_CALLBACK(OnConfigure), this);
	g_signal_connect(area, "key-press-event", G_CALLBACK(OnKey), this);
	g_signal_connect(area, "key-release-event", G_CALLBACK(OnKey), this);
	g_signal_connect(area, "button-press-event", G_CALLBACK(OnButton), this);
	g_signal_connect(area, "button-release-event", G_CALLBACK(OnButton), this);
	g_signal_connect(area, "motion-notify-event", G_CALLBACK(OnMotion), this);
	g_signal_connect(area, "leave-notify-event", G_CALLBACK(OnLeave), this);
	g_signal_connect(area, "scroll-event", G_CALLBACK(OnScroll), this);
	g_signal_connect(area, "focus-in-event", G_CALLBACK(OnFocus), this);
	g_signal_connect(area, "focus-out-event", G_CALLBACK(OnFocus), this);
	g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), this);
	g_signal_connect(window, "window-state-event", G_CALLBACK(OnState), this);
	g_signal_connect(area, "map-event", G_CALLBACK(OnMap), this);
	AttachGtkDropTarget(area, top);
	gtk_widget_realize(area);
	gtk_im_context_set_client_window(im, gtk_widget_get_window(area));
	gtk_widget_grab_focus(area);
}

Gtk3Window::~Gtk3Window()
{
	Capture(false);
	DetachGtkDropTarget(area, top);
	g_signal_handlers_disconnect_matched(area, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
	g_signal_handlers_disconnect_matched(window, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
	g_signal_handlers_disconnect_matched(im, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
	gtk_im_context_set_client_window(im, nullptr);
	g_object_unref(im);
	gtk_widget_destroy(window);
}

void Gtk3Window::SetRect(const Rect& r)
{
	gtk_window_move(GTK_WINDOW(window), r.left, r.top);
	// The default size is what a window gets when it is first mapped (resize alone is not kept
	// for a window not yet shown).
	gtk_window_set_default_size(GTK_WINDOW(window), std::max(1, r.Width()), std::max(1, r.Height()));
	gtk_window_resize(GTK_WINDOW(window), std::max(1, r.Width()), std::max(1, r.Height()));
	gtk_widget_set_size_request(area, 1, 1);
}

void Gtk3Window::SetIcons(const Image& small, const Image& large)
{
	GList* list = nullptr;
	for(const Image* img : {&small, &large})
		if(GdkPixbuf* pb = ToPixbuf(*img))
			list = g_list_append(list, pb);
	gtk_window_set_icon_list(GTK_WINDOW(window), list);
	g_list_free_full(list, g_object_unref);
}

void Gtk3Window::Capture(bool on)
{
	GdkWindow* gw = gtk_widget_get_window(area);
	GdkSeat* seat = gw ? gdk_display_get_default_seat(gdk_window_get_display(gw)) : nullptr;
	want_grab = on;
	if(!seat || on == grabbed)
		return;
	if(on) {
		// All pointer input comes here, in this window's coordinates, also from outside it: a
		// popup sees the click that closes it. A window not yet on screen grabs once mapped.
		grabbed = gdk_window_is_viewable(gw) &&
		          gdk_seat_grab(seat, gw, GDK_SEAT_CAPABILITY_ALL_POINTING, FALSE, nullptr, nullptr, nullptr, nullptr) ==
		              GDK_GRAB_SUCCESS;
	}
	else {
		gdk_seat_ungrab(seat);
		grabbed = false;
	}
}

void Gtk3Window::SetStyle(const WindowStyle& s)
{
	no_focus = s.no_focus;
	gtk_window_set_accept_focus(GTK_WINDOW(window), !s.no_focus);
	gtk_window_set_focus_on_map(GTK_WINDOW(window), !s.no_focus);
	gtk_window_set_resizable(GTK_WINDOW(window), s.sizeable);
	gtk_window_set_type_hint(GTK_WINDOW(window), s.tool_window ? GDK_WINDOW_TYPE_HINT_UTILITY : GDK_WINDOW_TYPE_HINT_NORMAL);
	if(!s.min_size.IsEmpty()) {
		GdkGeometry g{};
		g.min_width = s.min_size.cx;
		g.min_height = s.min_size.cy;
		gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &g, GDK_HINT_MIN_SIZE);
	}
}

void Gtk3Window::PaintNow()
{
	GdkWindow* gw = gtk_widget_get_window(area);
	if(!gw || !gtk_widget_get_visible(window))
		return;
	cairo_rectangle_int_t r{0, 0, gtk_widget_get_allocated_width(area), gtk_widget_get_allocated_height(area)};
	cairo_region_t* region = cairo_region_create_rectangle(&r);
	GdkDrawingContext* ctx = gdk_window_begin_draw_frame(gw, region);
	cairo_t* cr = gdk_drawing_context_get_cairo_context(ctx);
	CairoDraw d(cr, Size(r.width, r.height));
	top.EventPaint(d, Rect(0, 0, r.width, r.height));
	gdk_window_end_draw_frame(gw, ctx);
	cairo_region_destroy(region);
	gdk_display_flush(gdk_window_get_display(gw));
}

void Gtk3Window::SetPointer(Pointer p)
{
	GdkWindow* gw = gtk_widget_get_window(area);
	if(gw)
		gdk_window_set_cursor(gw, PointerCursor(p));
}

} // namespace

std::unique_ptr<WindowDriver> Gtk3Screen::CreateWindow(TopWindow& window, TopWindow* owner)
{
	return std::make_unique<Gtk3Window>(window, owner);
}

std::optional<bool> Gtk3Screen::RunDrag(TopWindow& source, const DragRequest& request)
{
	auto* w = dynamic_cast<Gtk3Window*>(source.GetWindowDriver());
	if(!w)
		return std::nullopt;
	return RunGtkDrag(w->area, request);
}

Rect Gtk3Screen::GetWorkArea()
{
	GdkDisplay* d = gdk_display_get_default();
	GdkMonitor* m = d ? gdk_display_get_primary_monitor(d) : nullptr;
	if(!m && d)
		m = gdk_display_get_monitor(d, 0);
	if(!m)
		return Rect(0, 0, 1024, 768);
	GdkRectangle r;
	gdk_monitor_get_workarea(m, &r);
	return RectC(r.x, r.y, r.width, r.height);
}

gboolean WakeForDeadline(gpointer)
{
	return G_SOURCE_REMOVE; // only ends the wait; the callbacks run after it
}

void Gtk3Screen::ModalStep(TopWindow&)
{
	// The wait ends at the nearest toolkit deadline (tool tip, repeat) if no input comes first.
	guint wake = 0;
	if(NextTimeCallback())
		wake = g_timeout_add(static_cast<guint>(TimeCallbackWaitMs(60000)), WakeForDeadline, nullptr);
	if(!RunDueTimeCallbacks())
		gtk_main_iteration_do(TRUE);
	if(wake)
		if(GSource* src = g_main_context_find_source_by_id(nullptr, wake))
			g_source_destroy(src);
	RunDueTimeCallbacks();
}

void Gtk3Screen::ProcessEvents()
{
	while(gtk_events_pending())
		gtk_main_iteration_do(FALSE);
	RunDueTimeCallbacks();
}

namespace {

bool IsUserInput(const GdkEvent* e)
{
	switch(e->type) {
	case GDK_KEY_PRESS:
	case GDK_KEY_RELEASE:
	case GDK_BUTTON_PRESS:
	case GDK_2BUTTON_PRESS:
	case GDK_3BUTTON_PRESS:
	case GDK_BUTTON_RELEASE:
	case GDK_MOTION_NOTIFY:
	case GDK_SCROLL:
	case GDK_TOUCH_BEGIN:
	case GDK_TOUCH_UPDATE:
	case GDK_TOUCH_END:
	case GDK_TOUCH_CANCEL:
	case GDK_DELETE:
		return true;
	default:
		return false;
	}
}

} // namespace

void Gtk3Screen::DropPendingInput()
{
	GdkDisplay* display = gdk_display_get_default();
	if(!display)
		return;
	// What the server has for us comes in first; the events that are not input go back in order.
	gdk_display_sync(display);
	std::vector<GdkEvent*> kept;
	while(GdkEvent* e = gdk_display_get_event(display)) {
		if(IsUserInput(e))
			gdk_event_free(e);
		else
			kept.push_back(e);
	}
	for(GdkEvent* e : kept) {
		gdk_display_put_event(display, e);
		gdk_event_free(e);
	}
}

int64_t Gtk3Screen::Now()
{
	return g_get_monotonic_time() / 1000;
}

void Gtk3Screen::Sleep(int ms)
{
	g_usleep(static_cast<gulong>(ms) * 1000);
}

namespace {

GtkClipboard* SystemClipboard()
{
	return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
}

constexpr guint kTextInfo = 0;
constexpr guint kOwnInfo = 1;

void ServeClipboard(GtkClipboard*, GtkSelectionData* sel, guint info, gpointer data)
{
	const auto& own = static_cast<Gtk3Screen*>(data)->GetOwnFormats();
	if(info == kTextInfo) {
		auto it = own.find("text");
		if(it != own.end())
			gtk_selection_data_set_text(sel, it->second.data(), static_cast<gint>(it->second.size()));
		return;
	}
	gchar* name = gdk_atom_name(gtk_selection_data_get_target(sel));
	auto it = own.find(name ? name : "");
	g_free(name);
	if(it != own.end())
		gtk_selection_data_set(sel, gtk_selection_data_get_target(sel), 8,
		                       reinterpret_cast<const guchar*>(it->second.data()), static_cast<gint>(it->second.size()));
}

void ClipboardTaken(GtkClipboard*, gpointer data)
{
	static_cast<Gtk3Screen*>(data)->LostClipboard();
}

// Whether server time a comes after b, across the wrap of the 32-bit clock.
bool IsLater(guint32 a, guint32 b)
{
	return static_cast<gint32>(a - b) > 0;
}

GdkAtom ClaimAtom()
{
	return gdk_atom_intern_static_string("VM_CLIPBOARD_CLAIM");
}

struct Claim {
	const std::function<bool()>& run;
	bool ran = false;
	bool ok = false;
};
Claim* pending_claim = nullptr;

gboolean OnClaimEvent(GtkWidget*, GdkEventProperty* e, gpointer)
{
	if(!pending_claim || e->atom != ClaimAtom())
		return FALSE;
	pending_claim->ok = pending_claim->run();
	pending_claim->ran = true;
	return TRUE;
}

// GTK takes and gives up a selection with the time of the event it is dispatching. A command
// chosen from one of our menus runs while that event is still the press that opened the menu:
// when another program took the clipboard while the menu was open, it holds it from a later
// time, and a claim with the older one is refused. So `run` (a GTK clipboard call) runs inside a
// stand-in event that carries the time of the event that chose the command.
bool ClaimWithInputTime(const std::function<bool()>& run)
{
	const guint32 dispatching = gtk_get_current_event_time();
	// With no event being dispatched GTK asks the server for the time, which is always late enough.
	if(dispatching == GDK_CURRENT_TIME || input_time == GDK_CURRENT_TIME || !IsLater(input_time, dispatching))
		return run();
	static GtkWidget* claimer = nullptr;
	if(!claimer) {
		claimer = gtk_invisible_new();
		gtk_widget_realize(claimer);
		g_signal_connect(claimer, "property-notify-event", G_CALLBACK(OnClaimEvent), nullptr);
	}
	GdkEvent* e = gdk_event_new(GDK_PROPERTY_NOTIFY);
	e->property.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(claimer)));
	e->property.send_event = TRUE;
	e->property.atom = ClaimAtom();
	e->property.time = input_time;
	e->property.state = GDK_PROPERTY_NEW_VALUE;
	Claim claim{run};
	pending_claim = &claim;
	gtk_main_do_event(e);
	pending_claim = nullptr;
	gdk_event_free(e);
	return claim.ran ? claim.ok : run();
}

} // namespace

void Gtk3Screen::LostClipboard()
{
	if(!publishing)
		own_formats.clear();
}

bool Gtk3Screen::Publish()
{
	GtkTargetList* list = gtk_target_list_new(nullptr, 0);
	for(const auto& [format, data] : own_formats)
		if(format == "text")
			gtk_target_list_add_text_targets(list, kTextInfo);
		else
			gtk_target_list_add(list, gdk_atom_intern(format.c_str(), FALSE), 0, kOwnInfo);
	gint n = 0;
	GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &n);
	GtkClipboard* cb = SystemClipboard();
	// Replacing our own offer calls the clear callback of the old one: that is no loss.
	publishing = true;
	bool ok = ClaimWithInputTime([&] {
		return gtk_clipboard_set_with_data(cb, targets, static_cast<guint>(n), ServeClipboard, ClipboardTaken, this);
	});
	publishing = false;
	gtk_target_table_free(targets, n);
	gtk_target_list_unref(list);
	if(!ok) {
		own_formats.clear();
		return false;
	}
	if(own_formats.count("text")) {
		// A clipboard manager may keep the text once the program has ended.
		gtk_clipboard_set_can_store(cb, nullptr, 0);
		gtk_clipboard_store(cb);
	}
	return true;
}

void Gtk3Screen::ClipboardClear()
{
	publishing = true;
	ClaimWithInputTime([] {
		gtk_clipboard_clear(SystemClipboard());
		return true;
	});
	publishing = false;
	own_formats.clear();
}

bool Gtk3Screen::ClipboardAppend(const std::string& format, std::string data)
{
	own_formats[format] = std::move(data);
	return Publish();
}

bool Gtk3Screen::ClipboardSet(ClipData data)
{
	if(data.empty()) {
		ClipboardClear();
		return true;
	}
	// The old content stays until the new offer has replaced it, then goes as this returns.
	auto before = std::move(own_formats);
	own_formats.clear();
	for(ClipFormat& f : data)
		own_formats[f.format] = std::move(f.data);
	return Publish();
}

std::string Gtk3Screen::ClipboardRead(const std::string& format)
{
	if(auto it = own_formats.find(format); it != own_formats.end())
		return it->second;
	GtkClipboard* cb = SystemClipboard();
	if(format == "text") {
		// An image or other content gives no text rather than an error.
		gchar* t = gtk_clipboard_wait_for_text(cb);
		std::string s = t ? t : "";
		g_free(t);
		return s;
	}
	// Another program (or another copy of this one) may hold the format.
	std::string s;
	if(GtkSelectionData* sel = gtk_clipboard_wait_for_contents(cb, gdk_atom_intern(format.c_str(), FALSE))) {
		gint len = 0;
		const guchar* p = gtk_selection_data_get_data_with_length(sel, &len);
		if(p && len > 0)
			s.assign(reinterpret_cast<const char*>(p), static_cast<size_t>(len));
		gtk_selection_data_free(sel);
	}
	return s;
}

void Gtk3Screen::PreparePointer(Pointer p)
{
	PointerCursor(p);
}

bool Gtk3Screen::ClipboardHas(const std::string& format)
{
	if(own_formats.count(format))
		return true;
	GtkClipboard* cb = SystemClipboard();
	if(format == "text")
		return gtk_clipboard_wait_is_text_available(cb);
	return gtk_clipboard_wait_is_target_available(cb, gdk_atom_intern(format.c_str(), FALSE));
}

static Gtk3Screen* screen = nullptr;

void StartBackend(int argc, char** argv)
{
	if(screen)
		return;
	gtk_init(&argc, &argv);
	screen = new Gtk3Screen;
	SetDriver(screen);
}

void StopBackend()
{
	CloseTopWindows();
	SetDriver(nullptr);
	delete screen;
	screen = nullptr;
}

} // namespace tk
