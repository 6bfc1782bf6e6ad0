#pragma once
// The up and down arrows at the right of a spin field, attached as a frame.
#include <functional>

#include "toolkit/gui/ctrl.h"

namespace tk {

class SpinButtons : public Ctrl, public CtrlFrame {
public:
	SpinButtons() { NoWantFocus(); }

	std::function<void()> WhenUp;
	std::function<void()> WhenDown;

	void Paint(Draw& w) override;
	void LeftDown(Point p, dword flags) override;

	void FrameLayout(Rect& r) override;
	void FrameAddSize(Size& sz) override { sz.cx += kWidth; }
	void FrameAdd(Ctrl& parent) override { parent.AddFrameCtrl(*this); }
	void FrameRemove() override { Ctrl::Remove(); }

	static constexpr int kWidth = 14;
};

} // namespace tk
