/*
 * Tries the visible part, then the moved window, then the first size, and takes the first that
 * serves.
 */
#include "toolkit/gui/window_fit.h"

#include <algorithm>

namespace tk {

Rect FitWindowOnScreen(const Rect& stored, const Rect& work, Size min, Size first)
{
	Size least(std::min(min.cx, work.Width()), std::min(min.cy, work.Height()));
	Rect on = stored.Intersected(work);
	// The tests against 0 matter when min is 0. A 400 wide window stored at 1800 moves to 1520 on
	// a 1920 screen.
	if(on.Width() >= least.cx && on.Height() >= least.cy && on.Width() > 0 && on.Height() > 0)
		return on;
	int cx = stored.Width(), cy = stored.Height();
	if(cx >= least.cx && cy >= least.cy && cx <= work.Width() && cy <= work.Height())
		return RectC(std::clamp(stored.left, work.left, work.right - cx), std::clamp(stored.top, work.top, work.bottom - cy),
		             cx, cy);
	return RectC(work.left, work.top, std::min(first.cx, work.Width()), std::min(first.cy, work.Height()));
}

} // namespace tk
