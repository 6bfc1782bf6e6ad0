/*
 * Builds a frame inside a rectangle from four DrawRect bars.
 */
#include "toolkit/draw/draw.h"

namespace tk {

void Draw::DrawFrame(const Rect& r, int width, Color c)
{
	if(c.IsNull() || width <= 0 || r.IsEmpty())
		return;
	// In a 10 by 4 rectangle `w` stops at 3.
	int w = std::min(width, std::min(r.Width(), r.Height()) / 2 + 1);
	DrawRect(Rect(r.left, r.top, r.right, r.top + w), c);
	DrawRect(Rect(r.left, r.bottom - w, r.right, r.bottom), c);
	DrawRect(Rect(r.left, r.top + w, r.left + w, r.bottom - w), c);
	DrawRect(Rect(r.right - w, r.top + w, r.right, r.bottom - w), c);
}

} // namespace tk
