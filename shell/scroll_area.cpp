/*
 * Shows a fixed 600 x 600 pane through two scroll bars; bar and wheel movements both end in
 * Scroll, which shifts the pane by the negated positions.
 */
#include "shell/scroll_area.h"

namespace vm {

ScrollArea::ScrollArea()
{
	AddFrame(tk::ThinInsetFrame());
	hsb.Horz();
	vsb.Vert();
	AddFrame(vsb);
	AddFrame(hsb);
	hsb.Set(0, 100, 600);
	vsb.Set(0, 100, 600);
	hsb.WhenScroll = [this] { Scroll(); };
	vsb.WhenScroll = [this] { Scroll(); };
	Add(pane.LeftPos(0, 600).TopPos(0, 600));
}

void ScrollArea::Scroll()
{
	pane.LeftPos(-hsb.GetPos(), 600).TopPos(-vsb.GetPos(), 600);
}

void ScrollArea::MouseWheel(tk::Point, int zdelta, tk::dword)
{
	// A `zdelta` of 120 lowers the position by 30.
	vsb.SetPos(vsb.GetPos() - zdelta / 4);
	Scroll();
}

} // namespace vm
