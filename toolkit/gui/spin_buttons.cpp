/*
 * Takes a fixed-width strip off the right of the rectangle it is given and splits it at mid-height
 * into two buttons. The callback runs on the press itself, once per press, if one is set.
 */
#include "toolkit/gui/spin_buttons.h"

namespace tk {

void SpinButtons::FrameLayout(Rect& r)
{
	SetFrameRect(Rect(r.right - kWidth, r.top, r.right, r.bottom));
	r.right -= kWidth;
}

void SpinButtons::LeftDown(Point p, dword)
{
	// At height 21 the border is 10: y 9 is up, y 10 down.
	auto& f = p.y < GetView().Height() / 2 ? WhenUp : WhenDown;
	if(f)
		f();
}

void SpinButtons::Paint(Draw& w)
{
	Size sz = GetView().GetSize();
	w.DrawRect(Rect(sz), SColorFace());
	w.DrawRect(0, 0, 1, sz.cy, SColorShadow());
	w.DrawRect(0, sz.cy / 2, sz.cx, 1, SColorShadow());
	Color ink = IsEnabled() ? SColorText() : SColorDisabled();
	int cx = sz.cx / 2, q = sz.cy / 4;
	Point up[] = {{cx - 3, q + 2}, {cx + 3, q + 2}, {cx, q - 1}};
	Point down[] = {{cx - 3, 3 * q - 1}, {cx + 3, 3 * q - 1}, {cx, 3 * q + 2}};
	w.DrawPolygon(up, 3, ink);
	w.DrawPolygon(down, 3, ink);
}

} // namespace tk
