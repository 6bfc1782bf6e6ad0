/*
 * Maps an integer range to the path of a knob and back. Mouse and keys both set the value through
 * SetData, which clamps, snaps and repaints without running the action. A drag compares with the
 * value held at the press and reports once on release; UserSet reports straight after a key.
 */
#include "toolkit/gui/slider_ctrl.h"

#include <algorithm>

namespace tk {

namespace {

constexpr int kKnob = 10;

} // namespace

SliderCtrl::SliderCtrl()
{
	WantFocus();
}

SliderCtrl& SliderCtrl::Range(int min, int max)
{
	lo = std::min(min, max);
	hi = std::max(min, max);
	value = Clamp(value);
	Refresh();
	return *this;
}

int SliderCtrl::Clamp(int v) const
{
	v = std::clamp(v, lo, hi);
	// Rounds to the nearest step counted from `lo`, cut at `hi`. With range 0 to 10 and step 4, 5
	// becomes 4, while 10 rounds to 12 and is cut back to 10.
	return lo + (v - lo + step / 2) / step * step > hi ? hi : lo + (v - lo + step / 2) / step * step;
}

void SliderCtrl::SetData(int v)
{
	value = Clamp(v);
	Refresh();
}

int SliderCtrl::XOf(int v) const
{
	int len = GetView().Width() - kKnob;
	// The knob's centre stays half a knob from both ends: at width 110, value 30 of 0 to 100 lies
	// at 35. An empty range would divide by zero, so it uses the left end.
	return hi > lo ? kKnob / 2 + static_cast<int>(static_cast<long long>(v - lo) * len / (hi - lo)) : kKnob / 2;
}

int SliderCtrl::ValueAt(int x) const
{
	int len = std::max(1, GetView().Width() - kKnob);
	return Clamp(lo + static_cast<int>((static_cast<long long>(x - kKnob / 2) * (hi - lo) + len / 2) / len));
}

void SliderCtrl::LeftDown(Point p, dword)
{
	press_value = value;
	dragging = true;
	SetCapture();
	SetData(ValueAt(p.x));
}

void SliderCtrl::MouseMove(Point p, dword)
{
	if(dragging)
		SetData(ValueAt(p.x));
}

void SliderCtrl::LeftUp(Point, dword)
{
	if(!dragging)
		return;
	dragging = false;
	ReleaseCapture();
	if(value != press_value)
		Action();
}

void SliderCtrl::UserSet(int v)
{
	// Compared after clamping, so an arrow key at the end of the range runs no action.
	int old = value;
	SetData(v);
	if(value != old)
		Action();
}

bool SliderCtrl::Key(dword key, int)
{
	switch(key) {
	case K_LEFT: case K_DOWN: UserSet(value - step); return true;
	case K_RIGHT: case K_UP: UserSet(value + step); return true;
	case K_HOME: UserSet(lo); return true;
	case K_END: UserSet(hi); return true;
	default: return false;
	}
}

void SliderCtrl::Paint(Draw& w)
{
	Size sz = GetView().GetSize();
	int cy = sz.cy / 2;
	w.DrawRect(kKnob / 2, cy - 2, sz.cx - kKnob, 4, SColorShadow());
	int x = XOf(value);
	w.DrawRect(kKnob / 2, cy - 2, x - kKnob / 2, 4, IsEnabled() ? SColorHighlight() : SColorDisabled());
	Rect knob = RectC(x - kKnob / 2, cy - 8, kKnob, 16);
	w.DrawRect(knob, SColorFace());
	w.DrawFrame(knob, HasFocus() ? SColorHighlight() : SColorShadow());
}

} // namespace tk
