/*
 * Draws a square box with an optional caption beside it and flips a stored integer on a left press
 * or Space. Both inputs go through Toggle, which stores the new value, repaints and then reports
 * the change. Paint and GetMinSize both count on the same box size and the same 5-pixel gap before
 * the caption.
 */
#include "toolkit/gui/option.h"

#include "toolkit/gui/fit_text.h"

#include <algorithm>

#include "toolkit/gui/label.h"

namespace tk {

Option::Option()
{
	WantFocus();
}

void Option::Toggle()
{
	// Any checked value, such as 5, becomes 0; both 0 and null become 1. Storing comes before
	// Action, so a handler reading the value there gets the new state.
	value = IsChecked() ? 0 : 1;
	Refresh();
	Action();
}

void Option::LeftDown(Point, dword)
{
	Toggle();
}

bool Option::Key(dword key, int)
{
	if(key == K_SPACE) {
		Toggle();
		return true;
	}
	return false;
}

void Option::Paint(Draw& w)
{
	Rect r(GetView().GetSize());
	bool enabled = IsEnabled();
	int y = (r.Height() - kBox) / 2;
	Rect box = RectC(0, y, kBox, kBox);
	w.DrawRect(box, enabled ? SColorPaper() : SColorFace());
	w.DrawFrame(box, HasFocus() ? SColorHighlight() : SColorShadow());
	Color ink = enabled ? SColorText() : SColorDisabled();
	if(IsChecked()) {
		Point mark[] = {{box.left + 3, box.top + 6}, {box.left + 5, box.top + 9}, {box.left + 10, box.top + 3}};
		w.DrawLine(mark[0], mark[1], 2, ink);
		w.DrawLine(mark[1], mark[2], 2, ink);
	}
	if(!text.empty()) {
		// A caption longer than the box wraps inside it, as a label's does.
		Font f = StdFont();
		int lh = f.GetLineHeight();
		Rect area(kBox + 5, 0, r.right, r.bottom);
		CaptionLines laid = FitCaption(*this, area, text, f);
		// A single line is centred on the control's height: 24 high with a 16-pixel line gives a
		// top of 4.
		if(laid.lines.size() == 1)
			laid.tops = {(r.Height() - lh) / 2};
		for(size_t i = 0; i < laid.lines.size(); i++) {
			w.DrawText(area.left, laid.tops[i], laid.lines[i], f, ink);
			if(HasFocus())
				w.DrawRect(area.left, std::min(laid.tops[i] + lh, r.bottom - 1), f.GetTextWidth(laid.lines[i]), 1,
				           SColorHighlight());
		}
	}
}

Size Option::GetMinSize() const
{
	Size ts = StdFont().GetTextSize(text);
	return Size(kBox + (text.empty() ? 0 : 5 + ts.cx), std::max(kBox, ts.cy));
}

} // namespace tk
