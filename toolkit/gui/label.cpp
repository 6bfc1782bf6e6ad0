#include "toolkit/gui/label.h"

namespace tk {

void DrawAlignedText(Draw& w, const Rect& r, const std::string& text, const Font& f, Color ink, Align align)
{
	if(text.empty())
		return;
	Size ts = f.GetTextSize(text);
	int x = align == ALIGN_LEFT ? r.left : align == ALIGN_RIGHT ? r.right - ts.cx : r.left + (r.Width() - ts.cx) / 2;
	w.DrawText(x, r.top + (r.Height() - ts.cy) / 2, text, f, ink);
}

void Label::Paint(Draw& w)
{
	DrawAlignedText(w, Rect(GetView().GetSize()), text, GetFont(), ink, align);
}

} // namespace tk
