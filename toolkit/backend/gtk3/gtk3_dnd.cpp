/*
 * Carries drags into and out of our windows through GTK signals. For a drag over us, the motion
 * and drop handlers wrap the source's formats in a PasteClip, pass it to the TopWindow and report
 * the verdict back to GDK; data is fetched only when asked for, by a nested main loop in Fetch.
 * For a drag of ours, RunGtkDrag spins the main loop until OnDragEnd, and drops on our own windows
 * read the request directly. The two sides keep their state in file-wide variables, so there is
 * one of each at a time.
 */
#include "toolkit/backend/gtk3/gtk3_dnd.h"

#include <algorithm>
#include <gtk/gtk.h>
#include <map>

#include "toolkit/backend/gtk3/gtk3_pixbuf.h"

namespace tk {

namespace {

constexpr guint kTextInfo = 0;
constexpr guint kOwnInfo = 1;

// Our own drag, while it runs.
struct OwnDrag {
	const DragRequest* request = nullptr;
	bool ended = false;
	bool failed = false;
	bool local_drop = false; // dropped on one of our windows, with this result
	bool local_result = false;
	bool accepted = false;
};
// Non-null only while RunGtkDrag is at work; it points to a local of that call and bars a second
// drag.
OwnDrag* own_drag = nullptr;

// The drag over our windows, wherever it comes from.
struct Incoming {
	GdkDragContext* context = nullptr;
	// Answers of the current drag by format, so a control that asks on each move costs the source
	// one transfer.
	std::map<std::string, std::string> fetched;
	// Set while Fetch spins the main loop; motion, leave and drop signals that arrive meanwhile
	// are not passed on to the window.
	bool fetching = false;
	bool received = false;
	bool want_text = false;
	std::string data;
	GdkDragAction last_action = GdkDragAction(0);
	TopWindow* leave_pending = nullptr; // a leave held back: GTK sends one just before each drop
};
Incoming incoming;

// GTK knows a source widget only for drags begun in this program; the own_drag test ensures there
// is a request to read.
bool IsOwn(GdkDragContext* ctx)
{
	return own_drag && gtk_drag_get_source_widget(ctx);
}

// Compares pointers without following them, so w may be a window that is already gone.
bool IsOpenWindow(TopWindow* w)
{
	auto open = TopWindow::GetOpenWindows();
	return std::find(open.begin(), open.end(), w) != open.end();
}

void FlushLeave()
{
	// Cleared before the call, so a main loop run by the handler cannot deliver the same leave
	// twice.
	TopWindow* w = incoming.leave_pending;
	incoming.leave_pending = nullptr;
	if(w && IsOpenWindow(w))
		w->EventDragLeave();
}

gboolean LeaveLater(gpointer)
{
	FlushLeave();
	return G_SOURCE_REMOVE;
}

void NewContext(GdkDragContext* ctx)
{
	if(incoming.context == ctx)
		return;
	incoming.context = ctx;
	incoming.fetched.clear();
}

// All text targets fold into one "text" entry, put first: image/png, UTF8_STRING and text/plain
// come out as text, image/png.
std::vector<std::string> FormatsOf(GdkDragContext* ctx)
{
	if(IsOwn(ctx))
		return own_drag->request->formats;
	std::vector<GdkAtom> atoms;
	for(GList* l = gdk_drag_context_list_targets(ctx); l; l = l->next)
		atoms.push_back(GDK_POINTER_TO_ATOM(l->data));
	std::vector<std::string> formats;
	if(gtk_targets_include_text(atoms.data(), static_cast<gint>(atoms.size())))
		formats.push_back("text");
	for(GdkAtom a : atoms) {
		gchar* name = gdk_atom_name(a);
		std::string n = name ? name : "";
		g_free(name);
		if(!n.empty() && !gtk_targets_include_text(&a, 1))
			formats.push_back(n);
	}
	return formats;
}

gboolean WakeFetch(gpointer)
{
	return G_SOURCE_REMOVE;
}

std::string Fetch(GtkWidget* area, GdkDragContext* ctx, const std::string& format, guint time)
{
	if(IsOwn(ctx))
		return own_drag->request->fetch(format);
	if(auto it = incoming.fetched.find(format); it != incoming.fetched.end())
		return it->second;
	GdkAtom target = GDK_NONE;
	if(format == "text") {
		GtkTargetList* list = gtk_target_list_new(nullptr, 0);
		gtk_target_list_add_text_targets(list, kTextInfo);
		target = gtk_drag_dest_find_target(area, ctx, list);
		gtk_target_list_unref(list);
	}
	else
		target = gdk_atom_intern(format.c_str(), FALSE);
	// GDK_NONE here means the source has no text to give. A request made during a running fetch
	// gets an empty string, as incoming has room for one transfer.
	if(target == GDK_NONE || incoming.fetching)
		return std::string();
	// GTK hands the data over in a signal; the control asked now, so we wait for it here.
	incoming.fetching = true;
	incoming.received = false;
	incoming.want_text = format == "text";
	incoming.data.clear();
	gtk_drag_get_data(area, ctx, target, time);
	// Monotonic time is in microseconds: 2000 ms * 1000 gives a wait of 2 seconds.
	gint64 deadline = g_get_monotonic_time() + kGtkDropDataMs * 1000;
	while(!incoming.received && g_get_monotonic_time() < deadline) {
		// The iteration blocks until something happens; this timer wakes it after about 50 ms, so
		// the deadline is checked even when the source stays silent.
		guint wake = g_timeout_add(50, WakeFetch, nullptr);
		g_main_context_iteration(nullptr, TRUE);
		// Looked up first, because the timer is already gone if it was what woke us.
		if(GSource* src = g_main_context_find_source_by_id(nullptr, wake))
			g_source_destroy(src);
	}
	incoming.fetching = false;
	if(!incoming.received)
		return std::string(); // not kept: a slow source may answer the next time
	return incoming.fetched[format] = incoming.data;
}

bool Offer(GtkWidget* area, TopWindow& top, GdkDragContext* ctx, int x, int y, guint time, bool drop)
{
	NewContext(ctx);
	// The fetch function keeps ctx and time, so the clip is meant for use during this call only.
	PasteClip clip(FormatsOf(ctx), [area, ctx, time](const std::string& f) { return Fetch(area, ctx, f, time); }, drop);
	top.EventDrag(Point(x, y), clip);
	return clip.IsAccepted();
}

gboolean OnDragMotion(GtkWidget* area, GdkDragContext* ctx, gint x, gint y, guint time, gpointer data)
{
	auto* top = static_cast<TopWindow*>(data);
	if(incoming.fetching) {
		// Moves while we wait for data keep the last answer.
		gdk_drag_status(ctx, incoming.last_action, time);
		return TRUE;
	}
	// Back over the same window, the held leave is void; over another, the old window gets its
	// leave before the new one gets the drag.
	if(incoming.leave_pending == top)
		incoming.leave_pending = nullptr;
	else
		FlushLeave();
	incoming.last_action = Offer(area, *top, ctx, x, y, time, false) ? GDK_ACTION_COPY : GdkDragAction(0);
	gdk_drag_status(ctx, incoming.last_action, time);
	return TRUE;
}

void OnDragLeave(GtkWidget*, GdkDragContext*, guint, gpointer data)
{
	if(incoming.fetching)
		return;
	// There is room for one held leave, so an older one goes out first. The idle call delivers the
	// new one unless a motion or drop on the same window withdraws it.
	FlushLeave();
	incoming.leave_pending = static_cast<TopWindow*>(data);
	g_idle_add(LeaveLater, nullptr);
}

gboolean OnDragDrop(GtkWidget* area, GdkDragContext* ctx, gint x, gint y, guint time, gpointer data)
{
	auto* top = static_cast<TopWindow*>(data);
	if(incoming.fetching) {
		// The window cannot be asked now, so the drop is finished as refused and the source is not
		// left waiting.
		gtk_drag_finish(ctx, FALSE, FALSE, time);
		return TRUE;
	}
	if(incoming.leave_pending == top)
		incoming.leave_pending = nullptr;
	bool own = IsOwn(ctx);
	bool taken = Offer(area, *top, ctx, x, y, time, true);
	if(own && own_drag) {
		// OnDragEnd takes this answer of the control instead of the action GDK selected.
		own_drag->local_drop = true;
		own_drag->local_result = taken;
	}
	// A later drag may get a context at the same address, which NewContext would take for this one
	// and answer from old data.
	incoming.context = nullptr;
	incoming.fetched.clear();
	gtk_drag_finish(ctx, taken, FALSE, time);
	return TRUE;
}

void OnDataReceived(GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData* sel, guint, guint, gpointer)
{
	if(!incoming.fetching)
		return;
	// Set even when the data is missing or not convertible, so Fetch stops waiting and keeps the
	// empty answer.
	incoming.received = true;
	if(incoming.want_text) {
		guchar* t = gtk_selection_data_get_text(sel);
		incoming.data = t ? reinterpret_cast<const char*>(t) : "";
		g_free(t);
		return;
	}
	gint len = 0;
	const guchar* p = gtk_selection_data_get_data_with_length(sel, &len);
	// The length is negative when the transfer failed. Assigning by length keeps zero bytes inside
	// the data.
	incoming.data.assign(p && len > 0 ? reinterpret_cast<const char*>(p) : "", p && len > 0 ? static_cast<size_t>(len) : 0);
}

// Our drag as a source.

void OnDragBegin(GtkWidget*, GdkDragContext* ctx, gpointer data)
{
	const Image& img = static_cast<OwnDrag*>(data)->request->sample;
	if(img.IsEmpty()) {
		gtk_drag_set_icon_default(ctx);
		return;
	}
	GdkPixbuf* pb = ToPixbuf(img);
	// Beside the pointer, not under it.
	gtk_drag_set_icon_pixbuf(ctx, pb, -16, -16);
	g_object_unref(pb);
}

void OnDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* sel, guint info, guint, gpointer data)
{
	const DragRequest& r = *static_cast<OwnDrag*>(data)->request;
	// Any of the text targets may have been asked for; GTK converts our UTF-8 to the one
	// requested.
	if(info == kTextInfo) {
		std::string t = r.fetch("text");
		gtk_selection_data_set_text(sel, t.data(), static_cast<gint>(t.size()));
		return;
	}
	gchar* name = gdk_atom_name(gtk_selection_data_get_target(sel));
	std::string format = name ? name : "";
	g_free(name);
	// A format we did not offer leaves the selection unset, which the asker sees as a refusal.
	if(std::find(r.formats.begin(), r.formats.end(), format) == r.formats.end())
		return;
	std::string bytes = r.fetch(format);
	gtk_selection_data_set(sel, gtk_selection_data_get_target(sel), 8, reinterpret_cast<const guchar*>(bytes.data()),
	                       static_cast<gint>(bytes.size()));
}

gboolean OnDragFailed(GtkWidget*, GdkDragContext*, GtkDragResult, gpointer data)
{
	// GTK emits drag-failed before drag-end, so OnDragEnd finds the flag set.
	static_cast<OwnDrag*>(data)->failed = true;
	return TRUE; // no animation of the image flying back: the drag is over
}

void OnDragEnd(GtkWidget*, GdkDragContext* ctx, gpointer data)
{
	auto* d = static_cast<OwnDrag*>(data);
	d->ended = true;
	// A target that refused the drop still lets the drag end without failure; its answer is in
	// the action it chose.
	d->accepted = d->local_drop ? d->local_result : !d->failed && gdk_drag_context_get_selected_action(ctx) != 0;
}

} // namespace

void AttachGtkDropTarget(GtkWidget* area, TopWindow& top)
{
	// No defaults: every motion and drop comes to our handlers, which ask the control below.
	gtk_drag_dest_set(area, GtkDestDefaults(0), nullptr, 0, GDK_ACTION_COPY);
	GtkTargetList* list = gtk_target_list_new(nullptr, 0);
	gtk_target_list_add_text_targets(list, kTextInfo);
	gtk_target_list_add(list, gdk_atom_intern("MyAppData", FALSE), 0, kOwnInfo);
	gtk_drag_dest_set_target_list(area, list);
	gtk_target_list_unref(list);
	g_signal_connect(area, "drag-motion", G_CALLBACK(OnDragMotion), &top);
	g_signal_connect(area, "drag-leave", G_CALLBACK(OnDragLeave), &top);
	g_signal_connect(area, "drag-drop", G_CALLBACK(OnDragDrop), &top);
	g_signal_connect(area, "drag-data-received", G_CALLBACK(OnDataReceived), &top);
}

void DetachGtkDropTarget(GtkWidget* area, TopWindow& top)
{
	// Matches on the handler data, so `top` must be the window given when attaching. An idle call
	// still waiting then finds no leave to deliver.
	g_signal_handlers_disconnect_matched(area, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, &top);
	if(incoming.leave_pending == &top)
		incoming.leave_pending = nullptr;
}

std::optional<bool> RunGtkDrag(GtkWidget* area, const DragRequest& request)
{
	if(own_drag)
		return std::nullopt;
	OwnDrag d;
	d.request = &request;
	GtkTargetList* list = gtk_target_list_new(nullptr, 0);
	for(const std::string& f : request.formats)
		if(f == "text")
			gtk_target_list_add_text_targets(list, kTextInfo);
		else
			gtk_target_list_add(list, gdk_atom_intern(f.c_str(), FALSE), 0, kOwnInfo);
	// Connected before the drag begins, as drag-begin is emitted inside the begin call. Each
	// handler holds a pointer to the local d, so all are disconnected before returning.
	gulong handlers[] = {
	    g_signal_connect(area, "drag-begin", G_CALLBACK(OnDragBegin), &d),
	    g_signal_connect(area, "drag-data-get", G_CALLBACK(OnDataGet), &d),
	    g_signal_connect(area, "drag-failed", G_CALLBACK(OnDragFailed), &d),
	    g_signal_connect(area, "drag-end", G_CALLBACK(OnDragEnd), &d),
	};
	own_drag = &d;
	GdkEvent* event = gtk_get_current_event();
	GdkDragContext* ctx = gtk_drag_begin_with_coordinates(area, list, GDK_ACTION_COPY, 1, event, -1, -1);
	if(event)
		gdk_event_free(event);
	gtk_target_list_unref(list);
	if(ctx) {
		while(!d.ended) {
			// The iteration below blocks, so cancelled is asked again only after some event has
			// been handled.
			if(request.cancelled && request.cancelled()) {
				gtk_drag_cancel(ctx);
				break;
			}
			gtk_main_iteration_do(TRUE);
		}
	}
	own_drag = nullptr;
	for(gulong h : handlers)
		g_signal_handler_disconnect(area, h);
	// No value means the drag never started; a cancelled drag that has not ended gives false.
	if(!ctx)
		return std::nullopt;
	return d.ended && d.accepted;
}

} // namespace tk
