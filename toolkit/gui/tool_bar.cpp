#include "toolkit/gui/tool_bar.h"

#include <algorithm>

#include "toolkit/gui/app.h"
#include "toolkit/gui/timer.h"

namespace tk {

namespace {

constexpr int kSeparator = 7;

} // namespace

ToolBar::ToolBar()
{
	NoWantFocus();
}

ToolBar::~ToolBar()
{
	KillTimeCallback(repeat_timer);
	DropEmbedded({});
}

void ToolBar::DropEmbedded(const std::vector<Ctrl*>& keep)
{
	// Compared by address only: a control the program destroyed has already left the children.
	std::vector<Ctrl*> list = GetChildren();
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
	if(builder)
		builder(*this);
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
	return side == HIDDEN ? 0 : button + 4;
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
	for(Ctrl* c : embedded)
		if(c->GetParent() != this)
			Ctrl::Add(*c);
	hot = pressed = -1;
	Layout();
	Refresh();
}

void ToolBar::Layout()
{
	rects.clear();
	int at = 2;
	bool vert = IsVertical();
	for(const BarItem& m : GetItems()) {
		int len = ItemLength(m);
		Rect r = vert ? RectC(2, at, button, len) : RectC(at, 2, len, button);
		rects.push_back(r);
		if(m.kind == BarItem::CTRL && m.ctrl) {
			int h = std::min(button, m.ctrl->GetMinSize().cy > 0 ? std::max(m.ctrl->GetMinSize().cy, button - 2) : button);
			m.ctrl->SetRect(vert ? r : RectC(r.left, r.top + (button - h) / 2, r.Width(), h));
		}
		at += len;
	}
}

Size ToolBar::GetMinSize() const
{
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
	if(m.kind == BarItem::ITEM && m.enabled && m.action) {
		auto action = m.action; // the action may rebuild the bar
		action();
	}
}

void ToolBar::LeftDown(Point p, dword)
{
	int i = ItemAt(p);
	if(i < 0 || !GetItems()[static_cast<size_t>(i)].enabled)
		return;
	pressed = i;
	held = true;
	SetCapture();
	Refresh();
	if(!GetItems()[static_cast<size_t>(i)].repeat)
		return;
	// Repeat buttons act at once and then again while the button is held over them.
	PushItem(i);
	repeat_timer = SetTimeCallback(kRepeatDelay, [this, i] { Repeat(i); });
}

void ToolBar::Repeat(int i)
{
	repeat_timer = 0;
	if(!held || pressed != i || i >= GetItemCount() || !GetItems()[static_cast<size_t>(i)].repeat)
		return;
	if(hot == i)
		PushItem(i); // may rebuild the bar: the checks above run again next time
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
	if(held)
		EndPress();
}

void ToolBar::LeftUp(Point p, dword)
{
	int i = pressed;
	EndPress();
	if(i >= 0 && i < GetItemCount() && ItemAt(p) == i && !GetItems()[static_cast<size_t>(i)].repeat)
		PushItem(i);
}

void ToolBar::MouseMove(Point p, dword)
{
	int i = ItemAt(p);
	if(i != hot) {
		hot = i;
		Tip(i >= 0 ? GetItems()[static_cast<size_t>(i)].tip : std::string());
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
	if(side == HIDDEN || !IsShown())
		return false;
	return RunShortcut(key);
}

void ToolBar::FrameLayout(Rect& r)
{
	int t = GetThickness();
	Show(side != HIDDEN);
	switch(side) {
	case TOP: SetFrameRect(Rect(r.left, r.top, r.right, r.top + t)); r.top += t; break;
	case BOTTOM: SetFrameRect(Rect(r.left, r.bottom - t, r.right, r.bottom)); r.bottom -= t; break;
	case LEFT: SetFrameRect(Rect(r.left, r.top, r.left + t, r.bottom)); r.left += t; break;
	case RIGHT: SetFrameRect(Rect(r.right - t, r.top, r.right, r.bottom)); r.right -= t; break;
	case HIDDEN: break;
	}
}

void ToolBar::FrameAddSize(Size& sz)
{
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
		if(m.kind == BarItem::SEPARATOR) {
			if(IsVertical())
				w.DrawRect(r.left + 2, r.top + r.Height() / 2, r.Width() - 4, 1, SColorShadow());
			else
				w.DrawRect(r.left + r.Width() / 2, r.top + 2, 1, r.Height() - 4, SColorShadow());
			continue;
		}
		if(m.kind != BarItem::ITEM)
			continue;
		bool down = (i == pressed && i == hot) || (m.check && m.checked);
		if(down)
			w.DrawRect(r, m.check && m.checked && i != pressed ? Color(205, 220, 245) : SColorShadow());
		if(m.enabled && (i == hot || down))
			w.DrawFrame(r, SColorHighlight());
		int x = r.left;
		if(!m.image.IsEmpty()) {
			Size is = m.image.GetSize();
			int bx = x + (button - is.cx) / 2, by = r.top + (r.Height() - is.cy) / 2;
			if(m.enabled)
				w.DrawImage(bx, by, m.image);
			else
				w.DrawImage(bx, by, m.image, SColorDisabled());
			x += button;
		}
		else
			x += 4;
		if(!m.text.empty() && !IsVertical())
			w.DrawText(x, r.top + (r.Height() - f.GetLineHeight()) / 2, m.text, f, m.enabled ? SColorText() : SColorDisabled());
	}
}

} // namespace tk
