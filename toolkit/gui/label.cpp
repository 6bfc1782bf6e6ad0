/*
 * Places captions in a box and draws them. LayCaption splits the text into lines and has
 * CaptionTops give each its top; DrawCaptionLines draws that result, so with several lines both
 * vectors must be equally long. Label::Paint fits its text anew at each paint, through FitText for
 * a label kept on one line and through FitCaption otherwise.
 */
#include "toolkit/gui/label.h"

#include "toolkit/draw/text_wrap.h"
#include "toolkit/gui/fit_text.h"

#include <algorithm>

namespace tk {

void DrawAlignedText(Draw& w, const Rect& r, const std::string& text, const Font& f, Color ink, Align align)
{
	if(text.empty())
		return;
	Size ts = f.GetTextSize(text);
	int x = align == ALIGN_LEFT ? r.left : align == ALIGN_RIGHT ? r.right - ts.cx : r.left + (r.Width() - ts.cx) / 2;
	w.DrawText(x, r.top + (r.Height() - ts.cy) / 2, text, f, ink);
}

std::vector<int> CaptionTops(int n, const Font& f, const Rect& r)
{
	int lh = f.GetLineHeight();
	bool tall = r.Height() >= 2 * lh;
	int step = lh;
	// Too many lines for a tall box start at its top, not above it: three lines of 20 in a height
	// of 50 would otherwise start at -5.
	int y = r.top + std::max(0, (r.Height() - lh * n) / 2);
	// A one-line box brings its lines closer, down to the font's own height, and centres them:
	// only the blank top and foot of the line height may stand out of it.
	if(!tall && n > 1) {
		// With height 24, line height 16, font height 12 and two lines, the step is max(8, 12) =
		// 12 and the first top lies 2 above the box. The test for n > 1 also prevents a division
		// by zero.
		step = std::min(lh, std::max((r.Height() - lh) / (n - 1), f.GetHeight()));
		y = r.top + (r.Height() - lh - (n - 1) * step) / 2;
	}
	std::vector<int> tops;
	for(int i = 0; i < n; i++)
		tops.push_back(y + i * step);
	return tops;
}

CaptionLines LayCaption(const std::string& text, const Font& f, const Rect& r)
{
	CaptionLines laid;
	if(text.empty())
		return laid;
	int lh = f.GetLineHeight();
	bool tall = r.Height() >= 2 * lh;
	if(tall || (r.Width() > 0 && f.GetTextSize(text).cx > r.Width()))
		laid.lines = WrapTextLines(text, f, r.Width());
	// Without wrapping, or with a single wrapped line, the text stays as given, centred by its
	// measured height.
	if(laid.lines.size() <= 1) {
		laid.lines = {text};
		laid.tops = {r.top + (r.Height() - f.GetTextSize(text).cy) / 2};
		return laid;
	}
	laid.tops = CaptionTops(static_cast<int>(laid.lines.size()), f, r);
	return laid;
}

void DrawCaptionLines(Draw& w, const Rect& r, const CaptionLines& laid, const Font& f, Color ink, Align align)
{
	if(laid.lines.size() == 1) {
		DrawAlignedText(w, r, laid.lines[0], f, ink, align);
		return;
	}
	for(size_t i = 0; i < laid.lines.size(); i++) {
		const std::string& line = laid.lines[i];
		int tw = f.GetTextWidth(line);
		int x = align == ALIGN_LEFT ? r.left : align == ALIGN_RIGHT ? r.right - tw : r.left + (r.Width() - tw) / 2;
		w.DrawText(x, laid.tops[i], line, f, ink);
	}
}

Label& Label::SetCut(const TextCut& c)
{
	one_line = true;
	cut = c;
	Refresh();
	return *this;
}

void Label::Paint(Draw& w)
{
	Rect r(GetView().GetSize());
	Font f = GetFont();
	Color c = IsEnabled() || has_ink ? ink : SColorDisabled();
	if(one_line) {
		DrawAlignedText(w, r, FitText(*this, r, text, f, cut), f, c, align);
		return;
	}
	DrawCaptionLines(w, r, FitCaption(*this, r, text, f), f, c, align);
}

} // namespace tk
