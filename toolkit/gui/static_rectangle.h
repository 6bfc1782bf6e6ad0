#pragma once
// An outline of a given width and colour (1 and black unless set), lying inside the control's
// rectangle, with an optional fill. The mouse passes through it, so it can mark things above others.
#include "toolkit/gui/ctrl.h"

namespace tk {

class StaticRectangle : public Ctrl {
public:
	StaticRectangle() { IgnoreMouse(); }

	StaticRectangle& SetWidth(int w) { width = w < 0 ? 0 : w; Refresh(); return *this; }
	int GetWidth() const { return width; }
	StaticRectangle& SetColor(Color c) { ink = c; Refresh(); return *this; }
	Color GetColor() const { return ink; }
	StaticRectangle& Fill(Color c) { fill = c; Refresh(); return *this; }
	Color GetFill() const { return fill; }

	void Paint(Draw& w) override;

private:
	int width = 1;
	Color ink = Black();
	Color fill = NullColor;
};

} // namespace tk
