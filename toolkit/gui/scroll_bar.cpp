/*
 * Keeps a clamped position over a range and maps it to a thumb between two arrow boxes. Values set
 * by the owner go through Set and stay silent, while clicks, drags and the wheel go through Move,
 * which calls WhenScroll. ThumbRect turns the position into pixels and MouseMove reverses that. As
 * a frame, FrameLayout records whether the bar is shown, and Changed compares against that record
 * to decide on a new layout.
 */
#include "toolkit/gui/scroll_bar.h"

#include <algorithm>

namespace tk {

ScrollBar::ScrollBar()
{
	NoWantFocus();
}

void ScrollBar::Changed()
{
	pos = std::clamp(pos, 0, GetMax());
	// As a frame the bar appears or disappears with the need for it, which resizes the view.
	if(InFrame() && Needed() != framed_shown && GetParent())
		GetParent()->RefreshLayout();
	Refresh();
}

ScrollBar& ScrollBar::Set(int p, int pg, int t)
{
	int old_pos = pos, old_page = page, old_total = total;
	page = std::max(0, pg);
	total = std::max(0, t);
	// Clamped last, since GetMax depends on the new page and total.
	pos = std::clamp(p, 0, GetMax());
	// Owners set their bars while painting; an unchanged bar must not ask for another paint.
	if(pos != old_pos || page != old_page || total != old_total)
		Changed();
	return *this;
}

ScrollBar& ScrollBar::SetTotal(int t) { return Set(pos, page, t); }
ScrollBar& ScrollBar::SetPage(int p) { return Set(pos, p, total); }
ScrollBar& ScrollBar::SetPos(int p) { return Set(p, page, total); }

ScrollBar& ScrollBar::NeverHide(bool b)
{
	never_hide = b;
	// Called directly because Set would see the same three values and skip the layout.
	Changed();
	return *this;
}

void ScrollBar::Move(int p)
{
	int old = pos;
	pos = std::clamp(p, 0, GetMax());
	if(pos != old) {
		Refresh();
		if(WhenScroll)
			WhenScroll();
	}
}

// With pos 10 and page 5, a part at 14 of size 3 ends at 17, so the bar moves to 12. A part larger
// than the page, say size 8, moves to 14 and shows its start.
void ScrollBar::ScrollInto(int p, int size)
{
	if(p < pos)
		Move(p);
	else if(p + size > pos + page)
		Move(std::min(p, p + size - page));
}

int ScrollBar::Length() const
{
	Size sz = GetView().GetSize();
	return std::max(0, (vertical ? sz.cy : sz.cx) - 2 * GetStdBox());
}

Rect ScrollBar::ThumbRect() const
{
	int len = Length();
	int box = GetStdBox();
	Size sz = GetView().GetSize();
	int t, s;
	if(!IsScrollable() || total <= 0) {
		t = 0;
		s = len;
	}
	else {
		// The thumb is at least 12 pixels long, or the whole track if that is shorter. A track of
		// 200 with page 10 of 100 gives a thumb of 20; at position 45 of 90 it starts at 180 * 45
		// / 90 = 90. The products are taken in 64 bits so that large totals do not overflow.
		s = std::max(std::min(len, 12), static_cast<int>(static_cast<long long>(len) * page / total));
		t = GetMax() ? static_cast<int>(static_cast<long long>(len - s) * pos / GetMax()) : 0;
	}
	return vertical ? RectC(0, box + t, sz.cx, s) : RectC(box + t, 0, s, sz.cy);
}

void ScrollBar::Paint(Draw& w)
{
	Size sz = GetView().GetSize();
	w.DrawRect(Rect(sz), Color(230, 230, 230));
	int box = GetStdBox();
	Color arrow = IsScrollable() && IsEnabled() ? SColorText() : SColorDisabled();
	// The two arrow boxes.
	for(int end = 0; end < 2; end++) {
		Rect b = vertical ? (end ? RectC(0, sz.cy - box, sz.cx, box) : RectC(0, 0, sz.cx, box))
		                  : (end ? RectC(sz.cx - box, 0, box, sz.cy) : RectC(0, 0, box, sz.cy));
		w.DrawRect(b, SColorFace());
		w.DrawFrame(b, SColorShadow());
		Point c = b.CenterPoint();
		int d = end ? 1 : -1;
		Point tri[3];
		if(vertical) {
			tri[0] = Point(c.x - 4, c.y - 2 * d);
			tri[1] = Point(c.x + 4, c.y - 2 * d);
			tri[2] = Point(c.x, c.y + 2 * d);
		}
		else {
			tri[0] = Point(c.x - 2 * d, c.y - 4);
			tri[1] = Point(c.x - 2 * d, c.y + 4);
			tri[2] = Point(c.x + 2 * d, c.y);
		}
		w.DrawPolygon(tri, 3, arrow);
	}
	if(IsScrollable()) {
		Rect t = ThumbRect().Deflated(2);
		w.DrawRect(t, drag_offset >= 0 ? SColorShadow() : Color(200, 200, 200));
	}
}

void ScrollBar::LeftDown(Point p, dword)
{
	int a = Along(p);
	int len = Length();
	int box = GetStdBox();
	if(a < box)
		PrevLine();
	else if(a >= box + len)
		NextLine();
	else {
		Rect t = ThumbRect();
		int ts = vertical ? t.top : t.left;
		int te = vertical ? t.bottom : t.right;
		if(a < ts)
			PrevPage();
		else if(a >= te)
			NextPage();
		else {
			// Remembering the grabbed spot within the thumb keeps it from jumping to the pointer;
			// a value of 0 or more also marks the drag as active.
			drag_offset = a - ts;
			SetCapture();
			Refresh();
		}
	}
}

void ScrollBar::MouseMove(Point p, dword)
{
	if(drag_offset < 0)
		return;
	Rect t = ThumbRect();
	int s = vertical ? t.Height() : t.Width();
	int free = Length() - s;
	// A thumb that fills the track has nowhere to go, and `free` is the divisor below.
	if(free <= 0)
		return;
	int at = Along(p) - drag_offset - GetStdBox();
	// The inverse of ThumbRect, rounded: 90 pixels of 180 free with a maximum of 90 give 45. Move
	// clamps a pointer dragged past either end.
	Move(static_cast<int>((static_cast<long long>(at) * GetMax() + free / 2) / free));
}

void ScrollBar::LeftUp(Point, dword)
{
	if(drag_offset >= 0) {
		drag_offset = -1;
		ReleaseCapture();
		Refresh();
	}
}

void ScrollBar::FrameLayout(Rect& r)
{
	framed_shown = Needed();
	Show(framed_shown);
	if(!framed_shown)
		return;
	int box = GetStdBox();
	if(vertical) {
		SetFrameRect(Rect(r.right - box, r.top, r.right, r.bottom));
		r.right -= box;
	}
	else {
		SetFrameRect(Rect(r.left, r.bottom - box, r.right, r.bottom));
		r.bottom -= box;
	}
}

void ScrollBar::FrameAddSize(Size& sz)
{
	// The same condition as in FrameLayout, so the size added matches the strip taken.
	if(Needed()) {
		if(vertical)
			sz.cx += GetStdBox();
		else
			sz.cy += GetStdBox();
	}
}

} // namespace tk
