#pragma once
// A plain area filled with one colour (the dialog face unless set); a background for pages.
#include "toolkit/gui/ctrl.h"

namespace tk {

class StaticRect : public Ctrl {
public:
	StaticRect& Color(tk::Color c) { paper = c; Refresh(); return *this; }
	tk::Color GetColor() const { return paper; }

	void Paint(Draw& w) override { w.DrawRect(Rect(GetView().GetSize()), paper); }

private:
	tk::Color paper = SColorFace();
};

} // namespace tk
