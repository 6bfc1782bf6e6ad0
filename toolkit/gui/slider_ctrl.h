#pragma once
// A horizontal slider over an integer range with a step. Dragging moves the knob at once but
// WhenAction runs only when the mouse is released (and the value changed); the arrow keys, Home
// and End act at once.
#include "toolkit/gui/ctrl.h"

namespace tk {

class SliderCtrl : public Ctrl {
public:
	SliderCtrl();

	SliderCtrl& Range(int min, int max);
	SliderCtrl& Step(int s) { step = s > 0 ? s : 1; return *this; }
	int GetMin() const { return lo; }
	int GetMax() const { return hi; }
	void SetData(int v);
	int GetData() const { return value; }

	void Paint(Draw& w) override;
	void LeftDown(Point p, dword flags) override;
	void MouseMove(Point p, dword flags) override;
	void LeftUp(Point p, dword flags) override;
	bool Key(dword key, int count) override;
	void GotFocus() override { Refresh(); }
	void LostFocus() override { Refresh(); }

private:
	int lo = 0, hi = 100, step = 1, value = 0;
	int press_value = 0;
	bool dragging = false;

	int Clamp(int v) const;
	int ValueAt(int x) const;
	int XOf(int v) const;
	void UserSet(int v);
};

} // namespace tk
