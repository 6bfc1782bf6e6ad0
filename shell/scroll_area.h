#pragma once
// A panel with scroll bars around a fixed 600 x 600 pane; the user places controls in `pane`.
#include "toolkit/gui/scroll_bar.h"
#include "toolkit/gui/static_rect.h"

namespace vm {

class ScrollArea : public tk::StaticRect {
public:
	ScrollArea();
	// Re-places the pane by the scroll positions.
	virtual void Scroll();
	void MouseWheel(tk::Point p, int zdelta, tk::dword flags) override;

	tk::ScrollBar hsb, vsb;
	tk::StaticRect pane;
};

} // namespace vm
