#include "toolkit/gui/button.h"

namespace tk {

Button::Button()
{
	WantFocus();
}

void Button::PseudoPush()
{
	if(IsEnabled())
		Action();
}

void Button::Paint(Draw& w)
{
	Rect r(GetSize());
	w.DrawRect(r, pushed ? SColorShadow() : SColorFace());
	w.DrawFrame(r, HasFocus() ? SColorHighlight() : SColorShadow());
	Color ink = IsEnabled() ? SColorLabel() : SColorDisabled();
	Font f = StdFont();
	Size ts = label.empty() ? Size() : f.GetTextSize(label);
	Size is = image.GetSize();
	int gap = !label.empty() && !image.IsEmpty() ? 4 : 0;
	int x = (r.Width() - ts.cx - is.cx - gap) / 2;
	if(!image.IsEmpty())
		w.DrawImage(x, (r.Height() - is.cy) / 2, image);
	if(!label.empty())
		w.DrawText(x + is.cx + gap, (r.Height() - ts.cy) / 2, label, f, ink);
}

void Button::LeftDown(Point, dword)
{
	pushed = true;
	SetCapture();
	Refresh();
}

void Button::LeftUp(Point p, dword)
{
	bool was = pushed;
	pushed = false;
	ReleaseCapture();
	Refresh();
	if(was && Rect(GetSize()).Contains(p + GetView().TopLeft()))
		Action();
}

void Button::MouseLeave()
{
	if(pushed && !HasCapture()) {
		pushed = false;
		Refresh();
	}
}

bool Button::Key(dword key, int)
{
	if(key == K_SPACE || key == K_ENTER) {
		PseudoPush();
		return true;
	}
	return false;
}

Size Button::GetMinSize() const
{
	Size ts = StdFont().GetTextSize(label);
	return Size(std::max(ts.cx + 16, image.GetWidth() + 8), std::max(ts.cy + 8, image.GetHeight() + 6));
}

} // namespace tk
