/*
 * Lays out, paints and runs the items that a builder puts into the Bar base. After each build the
 * embedded controls are brought in line with the items, and the layout then works out a rectangle,
 * a hidden flag and a no-caption flag for each item, kept in vectors with the same indexes as the
 * items. Painting, hit tests and the overflow menu read those vectors, so they hold only until the
 * items change. Docked as a frame, the bar gets its row count from the host's layout; as a plain
 * child, from its own size.
 */
#include "toolkit/gui/tool_bar.h"

#include <algorithm>

#include "toolkit/gui/app.h"
#include "toolkit/gui/popup_menu.h"
#include "toolkit/gui/timer.h"

namespace tk {

namespace {

constexpr int kSeparator = 7;
constexpr int kLineGap = 2; // between wrapped rows
constexpr int kArrow = 14;  // the overflow button's length along the bar

} // namespace

ToolBar::ToolBar()
{
	NoWantFocus();
}

ToolBar::~ToolBar()
{
	// The callback captures this, so it must not outlive the bar.
	KillTimeCallback(repeat_timer);
	DropEmbedded({});
}

void ToolBar::DropEmbedded(const std::vector<Ctrl*>& keep)
{
	// Compared by address only: a control the program destroyed has already left the children.
	std::vector<Ctrl*> list = GetChildren();
	// Walks a copy of the children, since Remove changes the real list.
	for(Ctrl* c : list)
		if(std::find(embedded.begin(), embedded.end(), c) != embedded.end() &&
		   std::find(keep.begin(), keep.end(), c) == keep.end())
			c->Remove();
}

void ToolBar::Clear()
{
	ClearItems();
	Realize();
}

void ToolBar::Set(const BarBuilder& builder)
{
	ClearItems();
	if(builder) {
		if(inplace)
			builder(*this);
		else
			GatedBar(builder, *this)(*this);
	}
	Realize();
}

ToolBar& ToolBar::ButtonSize(int px)
{
	button = std::max(8, px);
	Realize();
	if(InFrame() && GetParent())
		GetParent()->RefreshLayout();
	return *this;
}

ToolBar& ToolBar::SetSide(Side s)
{
	side = s;
	if(InFrame() && GetParent())
		GetParent()->RefreshLayout();
	Realize();
	return *this;
}

int ToolBar::GetThickness() const
{
	// Gaps lie only between rows, and 2 pixels of margin on each side: two rows of 22 give 2 * 24
	// - 2 + 4 = 50.
	return side == HIDDEN ? 0 : lines * (button + kLineGap) - kLineGap + 4;
}

int ToolBar::ItemLength(const BarItem& m) const
{
	switch(m.kind) {
	case BarItem::SEPARATOR: return kSeparator;
	case BarItem::GAP: return m.size;
	case BarItem::CTRL: return IsVertical() ? button : m.size;
	default: break;
	}
	int len = button;
	// With an image the caption follows a full button square: 22 + 30 + 6 = 58 for a 30 pixel
	// text, or 8 + 30 + 6 = 44 without one. Vertical bars show no captions.
	if(!m.text.empty() && !IsVertical())
		len = (m.image.IsEmpty() ? 8 : button) + StdFont().GetTextWidth(m.text) + 6;
	return len;
}

void ToolBar::Realize()
{
	// Controls of the previous build that the new one no longer holds leave the bar.
	std::vector<Ctrl*> now;
	for(const BarItem& m : GetItems())
		if(m.kind == BarItem::CTRL && m.ctrl)
			now.push_back(m.ctrl);
	DropEmbedded(now);
	embedded = now;
	// A control kept from the previous build is already a child and is not added again.
	for(Ctrl* c : embedded)
		if(c->GetParent() != this)
			Ctrl::Add(*c);
	// Both index the old items. Clearing pressed also stops a running repeat and keeps the coming
	// button release from pushing whatever item now has that index.
	hot = pressed = -1;
	// New items may need another row or one fewer: the host lays its frames out again.
	if(InFrame() && GetParent() && side != HIDDEN) {
		Size sz = GetSize();
		Size host = GetParent()->GetSize();
		// Uses the same half-of-the-host limit as FrameLayout; with another limit the two could
		// disagree on the row count and ask for a new layout at each build.
		if(Flow(IsVertical() ? sz.cy : sz.cx, MaxLines(IsVertical() ? host.cx / 2 : host.cy / 2)).lines != lines)
			GetParent()->RefreshLayout();
	}
	Layout();
	Refresh();
}

ToolBar::Placement ToolBar::FlowOnce(int extent, int max_lines, bool reserve_arrow) const
{
	Placement p;
	bool vert = IsVertical();
	// `extent` runs along the bar, with 2 pixels kept free at each end. With an extent of 100 and
	// 22 pixel buttons the limit is 98: four buttons end at 90, and a fifth would end at 112, so
	// it starts the next row. An extent of 0 wraps nothing.
	int limit = extent - 2;
	int at = 2, line = 0;
	bool empty_line = true, full = false;
	const std::vector<BarItem>& items = GetItems();
	for(size_t i = 0; i < items.size(); i++) {
		const BarItem& m = items[i];
		int len = ItemLength(m);
		// Only a button with both image and caption can shrink, as it still has the image to show.
		bool shrink = extent > 0 && len > limit - 2 && m.kind == BarItem::ITEM && !m.image.IsEmpty() && !m.text.empty();
		if(shrink)
			len = button;
		p.bare.push_back(shrink);
		bool spacer = m.kind == BarItem::SEPARATOR || m.kind == BarItem::GAP;
		int row_limit = reserve_arrow && line == max_lines - 1 ? limit - kArrow : limit;
		// An item too long for a whole row is still placed when the row is empty; moving it on
		// would gain nothing. Once the last row is full, this item and the ones after it are
		// hidden, even a short one that would fit, so the order is kept.
		if(!full && !empty_line && at + len > row_limit && extent > 0) {
			if(line + 1 >= max_lines)
				full = true;
			else {
				line++;
				at = 2;
				empty_line = true;
			}
		}
		p.hidden.push_back(full);
		if(full) {
			p.rects.push_back(Rect());
			continue;
		}
		if(spacer && empty_line && line > 0)
			len = 0; // a wrapped row does not start with a gap
		int across = 2 + line * (button + kLineGap);
		p.rects.push_back(vert ? RectC(across, at, button, len) : RectC(at, across, len, button));
		at += len;
		// Gaps and separators do not count as content, so a row holding nothing else never wraps.
		if(!spacer)
			empty_line = false;
	}
	if(full) {
		// The arrow ends the last row; what it would cover on that row moves behind it too.
		int across = 2 + line * (button + kLineGap);
		// The arrow follows the last placed item, but is pulled back to fit inside the limit when
		// an overlong item ran past it.
		int from = std::max(2, std::min(at, limit - kArrow));
		for(size_t i = 0; i < items.size(); i++) {
			Rect& r = p.rects[i];
			if(p.hidden[i] || (vert ? r.left : r.top) != across || (vert ? r.bottom : r.right) <= from)
				continue;
			// A gap or separator that starts before the arrow is shortened to meet it; a button or
			// control cannot be cut and is hidden whole.
			if((vert ? r.top : r.left) < from && items[i].kind != BarItem::ITEM && items[i].kind != BarItem::CTRL) {
				r = vert ? Rect(r.left, r.top, r.right, from) : Rect(r.left, r.top, from, r.bottom);
				continue;
			}
			p.hidden[i] = true;
			r = Rect();
		}
		p.overflow = vert ? RectC(across, from, button, kArrow) : RectC(from, across, kArrow, button);
	}
	p.lines = line + 1;
	return p;
}

ToolBar::Placement ToolBar::Flow(int extent, int max_lines) const
{
	// Tried first without the arrow, so that items which just fit do not lose 14 pixels to it.
	// With an extent of 100, one row and five 22 pixel buttons, the second pass stops at 84: three
	// buttons show, and the arrow lies from 68 to 82.
	Placement p = FlowOnce(extent, max_lines, false);
	for(bool h : p.hidden)
		if(h)
			return FlowOnce(extent, max_lines, true); // again, leaving room for the arrow
	return p;
}

int ToolBar::MaxLines(int across) const
{
	// The reverse of GetThickness: 50 pixels hold (50 - 4 + 2) / 24 = 2 rows of 22, and 49 hold
	// one. There is at least one row, however small the room.
	return std::max(1, (across - 4 + kLineGap) / (button + kLineGap));
}

void ToolBar::Layout()
{
	bool vert = IsVertical();
	Size sz = GetSize();
	Placement p = Flow(vert ? sz.cy : sz.cx, MaxLines(vert ? sz.cx : sz.cy));
	rects = std::move(p.rects);
	bare = std::move(p.bare);
	hidden = std::move(p.hidden);
	overflow = p.overflow;
	// In a frame the count belongs to FrameLayout, which measures against the host; the bar's own
	// size already results from it.
	if(!InFrame())
		lines = p.lines;
	const std::vector<BarItem>& items = GetItems();
	for(size_t i = 0; i < items.size(); i++) {
		const BarItem& m = items[i];
		if(m.kind != BarItem::CTRL || !m.ctrl)
			continue;
		m.ctrl->Show(!hidden[i]);
		Rect r = rects[i];
		// On a horizontal bar the control is between button - 2 and button high, and centred: with
		// 22 pixel buttons a minimum of 16 gives 20, one of 24 gives 22. Without a minimum height
		// it fills the row.
		int h = std::min(button, m.ctrl->GetMinSize().cy > 0 ? std::max(m.ctrl->GetMinSize().cy, button - 2) : button);
		m.ctrl->SetRect(vert ? r : RectC(r.left, r.top + (button - h) / 2, r.Width(), h));
	}
}

void ToolBar::OverflowMenu(Bar& bar) const
{
	const std::vector<BarItem>& items = GetItems();
	for(size_t i = 0; i < items.size(); i++) {
		const BarItem& m = items[i];
		if(!IsItemHidden(static_cast<int>(i)))
			continue;
		// A separator is added only after some entry, so the menu does not start with one. Gaps
		// and embedded controls get no entry.
		if(m.kind == BarItem::SEPARATOR && !bar.IsEmpty())
			bar.Separator();
		if(m.kind != BarItem::ITEM)
			continue;
		// An image-only button has no caption, so its tip names it in the menu.
		BarItem& c = bar.Add(m.enabled, m.text.empty() ? m.tip : m.text, m.image, m.action);
		if(m.check)
			c.Check(m.checked);
	}
}

Size ToolBar::GetMinSize() const
{
	// The size for all items in a single row with full captions, before any wrapping.
	int len = 4;
	for(const BarItem& m : GetItems())
		len += ItemLength(m);
	return IsVertical() ? Size(button + 4, len) : Size(len, button + 4);
}

Rect ToolBar::GetItemRect(int i) const
{
	return i >= 0 && i < static_cast<int>(rects.size()) ? rects[static_cast<size_t>(i)] : Rect();
}

int ToolBar::ItemAt(Point p) const
{
	for(size_t i = 0; i < rects.size(); i++)
		if(rects[i].Contains(p) && GetItems()[i].kind == BarItem::ITEM)
			return static_cast<int>(i);
	return -1;
}

void ToolBar::PushItem(int i)
{
	if(i < 0 || i >= GetItemCount())
		return;
	const BarItem& m = GetItems()[static_cast<size_t>(i)];
	// Separators, disabled items and items without an action are ignored, so a caller need not
	// check first.
	if(m.kind == BarItem::ITEM && m.enabled && m.action) {
		auto action = m.action; // the action may rebuild the bar
		action();
	}
}

void ToolBar::LeftDown(Point p, dword)
{
	// The arrow is not an item, so it is tested first. The menu opens at once, below the arrow or
	// to the right of a vertical bar, with no capture and no pressed state.
	if(!overflow.IsEmpty() && overflow.Contains(p)) {
		Rect r = GetScreenView();
		Point at = IsVertical() ? Point(r.left + overflow.right, r.top + overflow.top)
		                        : Point(r.left + overflow.left, r.top + overflow.bottom);
		ExecuteMenu([this](Bar& b) { OverflowMenu(b); }, at);
		return;
	}
	int i = ItemAt(p);
	if(i < 0 || !GetItems()[static_cast<size_t>(i)].enabled)
		return;
	pressed = i;
	held = true;
	// With the mouse captured, the release arrives here even when the pointer has left the bar.
	SetCapture();
	Refresh();
	// An ordinary button waits for LeftUp to act.
	if(!GetItems()[static_cast<size_t>(i)].repeat)
		return;
	// Repeat buttons act at once and then again while the button is held over them.
	PushItem(i);
	// Set even when the action rebuilt the bar or ended the press; Repeat checks for both and then
	// stops.
	repeat_timer = SetTimeCallback(kRepeatDelay, [this, i] { Repeat(i); });
}

void ToolBar::Repeat(int i)
{
	// This callback has just run, so its id no longer stands for anything to cancel.
	repeat_timer = 0;
	if(!held || pressed != i || i >= GetItemCount() || !GetItems()[static_cast<size_t>(i)].repeat)
		return;
	// Off the button the action pauses while the timer goes on, so moving back over it resumes.
	// Held still, a button acts at about 0, 400, 500 and 600 ms.
	if(hot == i)
		PushItem(i); // may rebuild the bar: the checks above run again next time
	// Tested again, because the action may have ended the press or rebuilt the bar.
	if(held && pressed == i)
		repeat_timer = SetTimeCallback(kRepeatInterval, [this, i] { Repeat(i); });
}

void ToolBar::EndPress()
{
	KillTimeCallback(repeat_timer);
	held = false;
	pressed = -1;
	ReleaseCapture();
	Refresh();
}

void ToolBar::CancelMode()
{
	// Ends the press without running the action.
	if(held)
		EndPress();
}

void ToolBar::LeftUp(Point p, dword)
{
	// Saved first, as EndPress clears it. The press ends before the action runs, so the action
	// starts with the mouse released and may rebuild the bar.
	int i = pressed;
	EndPress();
	// Letting go anywhere else cancels the click. A repeat button has already acted on the way
	// down.
	if(i >= 0 && i < GetItemCount() && ItemAt(p) == i && !GetItems()[static_cast<size_t>(i)].repeat)
		PushItem(i);
}

void ToolBar::MouseMove(Point p, dword)
{
	int i = ItemAt(p);
	if(i != hot) {
		hot = i;
		std::string tip;
		if(i >= 0) {
			const BarItem& m = GetItems()[static_cast<size_t>(i)];
			// A button that lost its caption for want of room gives it as the tip, unless it has a
			// tip of its own.
			tip = m.tip.empty() && IsBare(i) ? m.text : m.tip;
		}
		Tip(tip);
		Refresh();
	}
}

void ToolBar::MouseLeave()
{
	hot = -1;
	Refresh();
}

bool ToolBar::HotKey(dword key)
{
	// A hidden bar answers no shortcuts.
	if(side == HIDDEN || !IsShown())
		return false;
	return RunShortcut(key);
}

void ToolBar::FrameLayout(Rect& r)
{
	// Rows as needed, but never more than half the host: the rest goes behind the arrow.
	lines = side == HIDDEN ? 1 : Flow(IsVertical() ? r.Height() : r.Width(),
	                                  MaxLines(IsVertical() ? r.Width() / 2 : r.Height() / 2)).lines;
	// Read after `lines` is set, because the thickness depends on it.
	int t = GetThickness();
	Show(side != HIDDEN);
	switch(side) {
	// Each side takes its strip and shrinks r by the same amount, leaving the rest to the host:
	// one row of 22 at the top is 26 thick, so r.top moves down by 26.
	case TOP: SetFrameRect(Rect(r.left, r.top, r.right, r.top + t)); r.top += t; break;
	case BOTTOM: SetFrameRect(Rect(r.left, r.bottom - t, r.right, r.bottom)); r.bottom -= t; break;
	case LEFT: SetFrameRect(Rect(r.left, r.top, r.left + t, r.bottom)); r.left += t; break;
	case RIGHT: SetFrameRect(Rect(r.right - t, r.top, r.right, r.bottom)); r.right -= t; break;
	case HIDDEN: break;
	}
}

void ToolBar::FrameAddSize(Size& sz)
{
	// Uses the row count of the last layout, which is 1 before there has been one.
	if(IsVertical())
		sz.cx += GetThickness();
	else
		sz.cy += GetThickness();
}

void ToolBar::Paint(Draw& w)
{
	Rect all(GetView().GetSize());
	w.DrawRect(all, SColorFace());
	Font f = StdFont();
	for(int i = 0; i < GetItemCount(); i++) {
		const BarItem& m = GetItems()[static_cast<size_t>(i)];
		Rect r = GetItemRect(i);
		if(IsItemHidden(i))
			continue;
		if(m.kind == BarItem::SEPARATOR) {
			if(IsVertical())
				w.DrawRect(r.left + 2, r.top + r.Height() / 2, r.Width() - 4, 1, SColorShadow());
			else
				w.DrawRect(r.left + r.Width() / 2, r.top + 2, 1, r.Height() - 4, SColorShadow());
			continue;
		}
		if(m.kind != BarItem::ITEM || IsItemHidden(i))
			continue;
		// A pressed button looks down only while the pointer is over it, showing that a release
		// elsewhere does nothing; a checked one stays down.
		bool down = (i == pressed && i == hot) || (m.check && m.checked);
		if(down)
			w.DrawRect(r, m.check && m.checked && i != pressed ? Color(205, 220, 245) : SColorShadow());
		if(m.enabled && (i == hot || down))
			w.DrawFrame(r, SColorHighlight());
		int x = r.left;
		if(!m.image.IsEmpty()) {
			Size is = m.image.GetSize();
			// Centred in a square of the button size at the left, also when a caption makes the
			// item longer.
			int bx = x + (button - is.cx) / 2, by = r.top + (r.Height() - is.cy) / 2;
			if(m.enabled)
				w.DrawImage(bx, by, m.image);
			else
				w.DrawImage(bx, by, m.image, SColorDisabled());
			x += button;
		}
		else
			x += 4;
		if(!m.text.empty() && !IsVertical() && !IsBare(i))
			w.DrawText(x, r.top + (r.Height() - f.GetLineHeight()) / 2, m.text, f, m.enabled ? SColorText() : SColorDisabled());
	}
	if(!overflow.IsEmpty()) {
		// Two small triangles pointing along the bar: more tools than room.
		Point c = overflow.CenterPoint();
		for(int d : {-3, 2}) {
			Point tri[3];
			if(IsVertical())
				tri[0] = {c.x - 4, c.y + d}, tri[1] = {c.x + 4, c.y + d}, tri[2] = {c.x, c.y + d + 3};
			else
				tri[0] = {c.x + d, c.y - 4}, tri[1] = {c.x + d, c.y + 4}, tri[2] = {c.x + d + 3, c.y};
			w.DrawPolygon(tri, 3, SColorText());
		}
	}
}

} // namespace tk
