#include "toolkit/gui/label.h"

#include "toolkit/draw/text_wrap.h"

namespace tk {

void DrawAlignedText(Draw& w, const Rect& r, const std::string& text, const Font& f, Color ink, Align align)
{
	if(text.empty())
		return;
	Size ts = f.GetTextSize(text);
	int x = align == ALIGN_LEFT ? r.left : align == ALIGN_RIGHT ? r.right - ts.cx : r.left + (r.Width() - ts.cx) / 2;
	w.DrawText(x, r.top + (r.Height() - ts.cy) / 2, text, f, ink);
}

void DrawWrappedText(Draw& w, const Rect& r, const std::string& text, const Font& f, Color ink, Align align)
{
	int lh = f.GetLineHeight();
	if(text.empty() || r.Height() < 2 * lh) {
		DrawAlignedText(w, r, text, f, ink, align);
		return;
	}
	std::vector<std::string> lines = WrapTextLines(text, f, r.Width());
	int height = static_cast<int>(lines.size()) * lh;
	int y = r.top + std::max(0, (r.Height() - height) / 2);
	for(const std::string& line : lines) {
		int tw = f.GetTextWidth(line);
		int x = align == ALIGN_LEFT ? r.left : align == ALIGN_RIGHT ? r.right - tw : r.left + (r.Width() - tw) / 2;
		w.DrawText(x, y, line, f, ink);
		y += lh;
	}
}

void Label::Paint(Draw& w)
{
	DrawWrappedText(w, Rect(GetView().GetSize()), text, GetFont(), IsEnabled() || has_ink ? ink : SColorDisabled(), align);
}

} // namespace tk
