/*
 * Implements the base of the widget tree: parent and child links, frames, placement, painting,
 * focus and mouse capture. DoLayout lets the frames take their share of a control's rectangle,
 * stores what is left as view, then places the children in it, and a child whose size changes does
 * the same in turn. Ordinary children use coordinates of the parent's view, while children marked
 * inframe use the parent's whole rectangle and are placed through SetFrameRect. Focus, capture and
 * the window driver belong to the TopWindow at the root, so those calls have no effect in a tree
 * without one.
 */
#include "toolkit/gui/ctrl.h"

#include <algorithm>
#include <new>
#include <unordered_set>

#include "toolkit/gui/memory_guard.h"
#include "toolkit/gui/tool_tip.h"
#include "toolkit/gui/top_window.h"

namespace tk {

void Logc::Compute(int len, int& start, int& size) const
{
	// In a length of 200, a = 10 and b = 50 give start 10 for LEFT, 140 for RIGHT and 85 for
	// CENTER, each with size 50; SIZE takes b as the far margin and gives start 10 with size 140.
	switch(align) {
	case LEFT:
		start = a;
		size = b;
		break;
	case RIGHT:
		start = len - a - b;
		size = b;
		break;
	case SIZE:
		start = a;
		size = len - a - b;
		break;
	case CENTER:
		start = (len - b) / 2 + a;
		size = b;
		break;
	}
	if(size < 0)
		size = 0;
}

Ctrl::Ctrl() = default;

// The controls whose last paint ran short of memory (PaintWithinMemory): they have told it.
static std::unordered_set<const Ctrl*> paint_failed;

Ctrl::~Ctrl()
{
	// A later control at the same address must not inherit this note.
	paint_failed.erase(this);
	TrackToolTipForget(this);
	Detach();
	if(Ctrl* host = frame_host) {
		// Only unlinked: the frame's own part is gone already, so FrameRemove cannot be called.
		// The host's geometry follows, but not its Layout: the host may itself be in the middle
		// of being destroyed (frames are often its members).
		frame_host = nullptr;
		std::erase(host->frames, self_frame);
		host->DoLayout(false);
		host->Refresh();
	}
	// Children are not deleted here and only lose their link, so their own destructors will not
	// touch this object.
	for(Ctrl* c : children)
		c->parent = nullptr;
	children.clear();
	// The list is emptied first, so a FrameRemove that comes back to this control finds no frames.
	std::vector<CtrlFrame*> list = std::move(frames);
	frames.clear();
	for(CtrlFrame* f : list) {
		LinkFrame(*f, false);
		f->FrameRemove();
	}
}

void Ctrl::LinkFrame(CtrlFrame& frame, bool attach)
{
	// Shared frames (borders) are no controls; a control frame belongs to one host at a time.
	Ctrl* c = dynamic_cast<Ctrl*>(&frame);
	if(!c)
		return;
	if(attach) {
		c->self_frame = &frame;
		c->frame_host = this;
	}
	else if(c->frame_host == this)
		c->frame_host = nullptr;
}

void Ctrl::Detach()
{
	// Must come before the parent link is cut, as the window is found through it.
	if(TopWindow* top = GetTopWindow())
		top->Forget(this);
	if(parent) {
		auto& v = parent->children;
		v.erase(std::remove(v.begin(), v.end(), this), v.end());
		parent->Refresh(rect);
		parent = nullptr;
	}
	inframe = false;
}

void Ctrl::Add(Ctrl& child)
{
	// A control put inside itself or its own descendant would close a loop, and the walks up the
	// parents would never end.
	if(&child == this || IsDescendantOf(child))
		return;
	// Adding a present child again moves it to the end, where it paints over its siblings.
	child.Detach();
	child.parent = this;
	children.push_back(&child);
	child.UpdateRect(true);
	child.Refresh();
}

void Ctrl::AddFrameCtrl(Ctrl& c)
{
	Add(c);
	// Set after Add, since the Detach inside it clears the flag.
	c.inframe = true;
}

void Ctrl::SetFrameRect(const Rect& r)
{
	if(r == rect)
		return;
	bool resized = r.GetSize() != rect.GetSize();
	Refresh();
	rect = r;
	if(resized)
		DoLayout();
	Refresh();
}

void Ctrl::RemoveChild(Ctrl& child)
{
	if(child.parent == this)
		child.Detach();
}

void Ctrl::Remove()
{
	Detach();
}

bool Ctrl::HasChild(const Ctrl& c) const
{
	return c.parent == this;
}

bool Ctrl::IsDescendantOf(const Ctrl& ancestor) const
{
	for(const Ctrl* p = parent; p; p = p->parent)
		if(p == &ancestor)
			return true;
	return false;
}

Ctrl* Ctrl::GetTopCtrl()
{
	Ctrl* c = this;
	while(c->parent)
		c = c->parent;
	return c;
}

TopWindow* Ctrl::GetTopWindow()
{
	return GetTopCtrl()->AsTopWindow();
}

Ctrl& Ctrl::HPos(Logc h)
{
	hpos = h;
	UpdateRect(false);
	return *this;
}

Ctrl& Ctrl::VPos(Logc v)
{
	vpos = v;
	UpdateRect(false);
	return *this;
}

Ctrl& Ctrl::SetPos(Logc h, Logc v)
{
	hpos = h;
	vpos = v;
	UpdateRect(false);
	return *this;
}

Ctrl& Ctrl::SetRect(const Rect& r)
{
	// LEFT on both axes does not depend on the parent's size, so this also works for a control
	// with no parent.
	return SetPos({Logc::LEFT, r.left, r.Width()}, {Logc::LEFT, r.top, r.Height()});
}

void Ctrl::UpdateRect(bool force_layout)
{
	if(inframe)
		return; // placed by its frame
	Size area = parent ? parent->view.GetSize() : Size();
	int x = 0, cx = 0, y = 0, cy = 0;
	hpos.Compute(area.cx, x, cx);
	vpos.Compute(area.cy, y, cy);
	Rect r = RectC(x, y, cx, cy);
	if(r == rect && !force_layout)
		return;
	bool resized = r.GetSize() != rect.GetSize();
	Refresh();
	rect = r;
	if(resized || force_layout)
		DoLayout();
	Refresh();
}

void Ctrl::DoLayout(bool call_layout)
{
	Rect r(rect.GetSize());
	frame_rects.clear();
	for(CtrlFrame* f : frames) {
		// The space before this frame takes its share, kept for FramePaint in PaintTree.
		frame_rects.push_back(r);
		f->FrameLayout(r);
	}
	// Frames may take more than a small control has, so the view is cut to empty instead of being
	// left inverted.
	if(r.right < r.left) r.right = r.left;
	if(r.bottom < r.top) r.bottom = r.top;
	view = r;
	std::vector<Ctrl*> list = children; // a Layout may add or remove children
	for(Ctrl* c : list)
		if(c->parent == this && !c->inframe)
			c->UpdateRect(false);
	if(call_layout)
		Layout();
}

void Ctrl::RefreshLayout()
{
	DoLayout();
	Refresh();
}

Rect Ctrl::GetScreenRect() const
{
	// Taking off the own view origin leaves the corner of the whole control, frames included.
	Point off = GetViewOffsetInWindow() - view.TopLeft();
	const Ctrl* top = this;
	while(top->parent)
		top = top->parent;
	if(top == this)
		return rect;
	return Rect(top->rect.TopLeft() + off, rect.GetSize());
}

Rect Ctrl::GetScreenView() const
{
	Rect r = GetScreenRect();
	return view.Offseted(r.TopLeft());
}

Point Ctrl::GetViewOffsetInWindow() const
{
	Point p = view.TopLeft();
	const Ctrl* c = this;
	while(c->parent) {
		p += c->rect.TopLeft();
		// A frame child is already relative to the parent's whole rectangle, so the parent's view
		// origin is not added.
		if(!c->inframe)
			p += c->parent->view.TopLeft();
		c = c->parent;
	}
	return p;
}

Ctrl& Ctrl::SetFrame(CtrlFrame& frame)
{
	std::vector<CtrlFrame*> list = std::move(frames);
	frames.clear();
	for(CtrlFrame* f : list) {
		LinkFrame(*f, false);
		f->FrameRemove();
	}
	return AddFrame(frame);
}

Ctrl& Ctrl::AddFrame(CtrlFrame& frame)
{
	if(!HasFrame(frame)) {
		if(Ctrl* c = dynamic_cast<Ctrl*>(&frame); c && c->frame_host && c->frame_host != this)
			c->frame_host->RemoveFrame(frame); // a control frame moves, as a child does
		frames.push_back(&frame);
		LinkFrame(frame, true);
		frame.FrameAdd(*this);
	}
	RefreshLayout();
	return *this;
}

void Ctrl::RemoveFrame(CtrlFrame& frame)
{
	auto it = std::find(frames.begin(), frames.end(), &frame);
	if(it == frames.end())
		return;
	frames.erase(it);
	LinkFrame(frame, false);
	frame.FrameRemove();
	RefreshLayout();
}

void Ctrl::ClearFrames()
{
	std::vector<CtrlFrame*> list = std::move(frames);
	frames.clear();
	for(CtrlFrame* f : list) {
		LinkFrame(*f, false);
		f->FrameRemove();
	}
	RefreshLayout();
}

bool Ctrl::HasFrame(const CtrlFrame& frame) const
{
	return std::find(frames.begin(), frames.end(), &frame) != frames.end();
}

Ctrl& Ctrl::Show(bool show)
{
	if(show == shown)
		return *this;
	if(!show) {
		// Must run while shown is still true, because Refresh ignores a hidden control.
		Refresh();
		if(TopWindow* top = GetTopWindow(); top && top != this)
			top->Forget(this);
	}
	shown = show;
	Refresh();
	return *this;
}

bool Ctrl::IsVisible() const
{
	const Ctrl* c = this;
	for(; c; c = c->parent) {
		if(!c->shown)
			return false;
		if(!c->parent)
			break;
	}
	// The loop stops at the root with c set; a tree without an open window counts as not visible.
	const TopWindow* top = const_cast<Ctrl*>(c)->AsTopWindow();
	return top && top->IsOpen();
}

Ctrl& Ctrl::Enable(bool enable)
{
	if(enable == enabled)
		return *this;
	enabled = enable;
	if(!enable)
		if(TopWindow* top = GetTopWindow(); top && top != this)
			top->Forget(this);
	Refresh();
	return *this;
}

bool Ctrl::IsEnabled() const
{
	// A disabled ancestor disables the whole branch without changing the flags below it.
	for(const Ctrl* c = this; c; c = c->parent)
		if(!c->enabled)
			return false;
	return true;
}

bool Ctrl::SetFocus()
{
	TopWindow* top = GetTopWindow();
	if(!top || !IsEnabled())
		return false;
	// Every ancestor must be shown, but the window need not be open yet.
	for(const Ctrl* c = this; c; c = c->parent)
		if(!c->shown)
			return false;
	top->SetFocusCtrl(this);
	return true;
}

bool Ctrl::HasFocus() const
{
	const TopWindow* top = const_cast<Ctrl*>(this)->GetTopWindow();
	return top && top->focus == this;
}

bool Ctrl::HasFocusDeep() const
{
	const TopWindow* top = const_cast<Ctrl*>(this)->GetTopWindow();
	return top && top->focus && (top->focus == this || top->focus->IsDescendantOf(*this));
}

Ctrl* Ctrl::GetFocusCtrl()
{
	TopWindow* w = TopWindow::GetActiveWindow();
	return w ? w->focus : nullptr;
}

void Ctrl::Refresh()
{
	// View coordinates start inside the frames, so a view at (2, 2) makes the area begin at (-2,
	// -2) and the borders are included.
	Refresh(Rect(rect.GetSize()).Offseted(-view.TopLeft()));
}

void Ctrl::Refresh(const Rect& r)
{
	TopWindow* top = GetTopWindow();
	if(!top || !top->driver || !shown)
		return;
	Rect wr = r.Offseted(GetViewOffsetInWindow());
	if(!wr.IsEmpty())
		top->driver->Invalidate(wr);
}

void Ctrl::RefreshNow()
{
	Refresh();
	if(TopWindow* top = GetTopWindow(); top && top->driver)
		top->driver->PaintNow();
}

void Ctrl::SetCapture()
{
	if(TopWindow* top = GetTopWindow()) {
		top->capture = this;
		if(top->driver)
			top->driver->Capture(true);
	}
}

void Ctrl::ReleaseCapture()
{
	// A control that no longer holds the capture must not release another's.
	if(TopWindow* top = GetTopWindow(); top && top->capture == this) {
		top->capture = nullptr;
		if(top->driver)
			top->driver->Capture(false);
	}
}

bool Ctrl::HasCapture() const
{
	const TopWindow* top = const_cast<Ctrl*>(this)->GetTopWindow();
	return top && top->capture == this;
}

void Ctrl::Paint(Draw&)
{
}

bool Ctrl::Key(dword, int)
{
	return false;
}

bool Ctrl::HotKey(dword)
{
	return false;
}

void Ctrl::MouseWheel(Point p, int zdelta, dword flags)
{
	// Wheel moves that no override handles climb to the parent and end at the root.
	if(parent)
		parent->MouseWheel(p + rect.TopLeft() + view.TopLeft(), zdelta, flags);
}

std::string Ctrl::GetSelectionData(const std::string&) const
{
	return std::string();
}

Ctrl* Ctrl::ChildFromPoint(Point p, Point& local)
{
	// p is in view coordinates; frame children live in own coordinates.
	Point own = p + view.TopLeft();
	// Later children paint over earlier ones, so the search runs from the end. The local point is
	// written only when a control is returned.
	for(auto it = children.rbegin(); it != children.rend(); ++it) {
		Ctrl* c = *it;
		if(!c->shown || c->ignore_mouse)
			continue;
		Point q = c->inframe ? own : p;
		if(!c->rect.Contains(q))
			continue;
		Point inner = q - c->rect.TopLeft() - c->view.TopLeft();
		if(Ctrl* deeper = c->ChildFromPoint(inner, local))
			return deeper;
		local = inner;
		return c;
	}
	return nullptr;
}

void Ctrl::PaintTree(Draw& w)
{
	Rect full(rect.GetSize());
	if(!w.IsPainting(full))
		return;
	for(size_t i = 0; i < frames.size() && i < frame_rects.size(); i++)
		frames[i]->FramePaint(w, frame_rects[i]);
	// Inside this clip the order is own content, children, then PaintOver, which can therefore
	// draw on top of the children.
	w.ClipOff(view);
	// A control whose paint runs short of memory tells it once, however often it fails again,
	// until it has painted its whole view (a small part may need far less than the whole).
	const bool told = paint_failed.contains(this);
	const Rect inview(view.GetSize());
	const bool whole = w.GetClip().Intersected(inview) == inview;
	// Each paint notes again which of its texts it had to cut.
	cut_tips.clear();
	bool short_of_memory = !view.IsEmpty() && !PaintWithinMemory(w, [this](Draw& d) { Paint(d); }, told);
	for(Ctrl* c : children)
		if(c->shown && !c->inframe && w.IsPainting(c->rect)) {
			w.ClipOff(c->rect);
			c->PaintTree(w);
			w.End();
		}
	if(!view.IsEmpty() && !PaintWithinMemory(w, [this](Draw& d) { PaintOver(d); }, told || short_of_memory))
		short_of_memory = true;
	if(short_of_memory) {
		// Noting the failure needs memory itself; if that fails too, painting still goes on.
		try {
			paint_failed.insert(this);
		}
		catch(const std::bad_alloc&) {
		}
	}
	else if(told && whole)
		paint_failed.erase(this);
	w.End();
	// Comes after the End above, as frame children lie in the whole control's coordinates and
	// outside the view's clip.
	for(Ctrl* c : children)
		if(c->shown && c->inframe && w.IsPainting(c->rect)) {
			w.ClipOff(c->rect);
			c->PaintTree(w);
			w.End();
		}
}

bool Ctrl::DoDragAndDrop(const std::vector<std::string>& formats, const Image& sample)
{
	return RunInternalDrag(*this, formats, sample);
}

// Pointer override and tips.

void Ctrl::AddCutTip(const Rect& r, std::string whole)
{
	// One tip for each rectangle: a second text for the same place replaces the first.
	for(auto& [at, text] : cut_tips)
		if(at == r) {
			text = std::move(whole);
			return;
		}
	cut_tips.emplace_back(r, std::move(whole));
}

std::string Ctrl::GetTipAt(Point p) const
{
	std::string shown;
	for(const auto& [at, text] : cut_tips)
		if(at.Contains(p)) {
			shown = text;
			break;
		}
	// A set tip equal to the cut text is shown once; different ones are joined, cut text first.
	if(tip.empty() || tip == shown)
		return shown;
	return shown.empty() ? tip : shown + "\n" + tip;
}

static Pointer pointer_override = Pointer::Default;
static int tooltip_delay = 500;
dword g_key_flags = 0;

Pointer OverridePointer(Pointer p)
{
	Pointer old = pointer_override;
	pointer_override = p;
	ApplyPointerToWindows();
	return old;
}

void ResetPointer()
{
	OverridePointer(Pointer::Default);
}

Pointer GetPointerOverride()
{
	return pointer_override;
}

void SetToolTipDelay(int ms)
{
	tooltip_delay = ms < 0 ? 0 : ms;
}

int GetToolTipDelay()
{
	return tooltip_delay;
}

// These report g_key_flags as last stored rather than asking the keyboard.
bool GetShift() { return g_key_flags & K_SHIFT; }
bool GetCtrl() { return g_key_flags & K_CTRL; }
bool GetAlt() { return g_key_flags & K_ALT; }
dword GetKeyFlags() { return g_key_flags; }

} // namespace tk
