/*
 * Draws a push button and turns mouse and key input into Action. A press sets pushed and takes the
 * capture; the release clears both and acts only if it falls inside the button.
 */
#include "toolkit/gui/button.h"

#include "toolkit/gui/fit_text.h"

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
	Size is = image.GetSize();
	int gap = !label.empty() && !image.IsEmpty() ? 4 : 0;
	// The caption within the frame, beside the image.
	std::string shown = FitText(*this, Rect(2 + is.cx + gap, 0, r.right - 2, r.bottom), label, f);
	Size ts = shown.empty() ? Size() : f.GetTextSize(shown);
	// Image, gap and caption are centred as one block: at width 100 with a 16 wide image, gap 4
	// and text 40, x is 20 and the text starts at 40.
	int x = (r.Width() - ts.cx - is.cx - gap) / 2;
	if(!image.IsEmpty())
		w.DrawImage(x, (r.Height() - is.cy) / 2, image);
	if(!shown.empty())
		w.DrawText(x + is.cx + gap, (r.Height() - ts.cy) / 2, shown, f, ink);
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
	// While the capture is held the button stays pushed, so dragging out and back before the
	// release still clicks.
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
