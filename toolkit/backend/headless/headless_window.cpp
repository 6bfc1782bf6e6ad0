/*
 * Invalidated areas grow into one bounding rectangle; PaintNow clips it to the window and has the
 * window draw it into a picture kept until the size changes.
 */
#include "toolkit/backend/headless/headless_window.h"

#include "toolkit/backend/headless/headless.h"

namespace tk {

void HeadlessWindow::SetRect(const Rect& r)
{
	if(surface && surface->GetPageSize() != r.GetSize())
		surface.reset();
	window.EventResize(r);
}

void HeadlessWindow::Invalidate(const Rect& r)
{
	if(invalid.IsEmpty())
		invalid = r;
	else
		invalid = Rect(std::min(invalid.left, r.left), std::min(invalid.top, r.top), std::max(invalid.right, r.right),
		               std::max(invalid.bottom, r.bottom));
}

void HeadlessWindow::PaintNow()
{
	Size sz = window.GetSize();
	Rect area = invalid.Intersected(Rect(sz));
	// Cleared before painting, so an area invalidated by the paint handler itself waits for the
	// next call.
	invalid = Rect();
	if(area.IsEmpty())
		return;
	if(!surface)
		surface = std::make_unique<ImageDraw>(sz);
	window.EventPaint(*surface, area);
	screen.paint_count++;
}

} // namespace tk
