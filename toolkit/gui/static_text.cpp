/*
 * Fills the view with the background, then Label draws over it.
 */
#include "toolkit/gui/static_text.h"

namespace tk {

void StaticText::Paint(Draw& w)
{
	w.DrawRect(Rect(GetView().GetSize()), paper);
	Label::Paint(w);
}

} // namespace tk
