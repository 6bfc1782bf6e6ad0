#include "toolkit/gui/static_rectangle.h"

namespace tk {

void StaticRectangle::Paint(Draw& w)
{
	Rect r(GetView().GetSize());
	// The line is centred on a path inset by half its width, so all of it stays inside.
	w.DrawRect(r.Deflated(width), fill);
	if(width > 0)
		w.DrawFrame(r, width, ink);
}

} // namespace tk
