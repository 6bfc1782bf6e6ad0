/*
 * Draws borders and a separator line around controls and hands out shared frame objects. What
 * FrameLayout takes from the rectangle, FrameAddSize adds to the size, so a change of thickness
 * has to be made in both and in the painting.
 */
#include "toolkit/gui/frame.h"

namespace tk {

namespace {

class EmptyFrame : public CtrlFrame {
public:
	void FrameLayout(Rect&) override {}
	void FrameAddSize(Size&) override {}
};

} // namespace

void BorderFrame::FrameLayout(Rect& r)
{
	r = r.Deflated(width);
}

void BorderFrame::FrameAddSize(Size& sz)
{
	sz = sz + Size(2 * width, 2 * width);
}

void BorderFrame::FramePaint(Draw& w, const Rect& r)
{
	// Each pass draws a ring one pixel further in. The br lines come last and so own the top-right
	// and bottom-left corners.
	for(int i = 0; i < width; i++) {
		Rect q = r.Deflated(i);
		w.DrawRect(q.left, q.top, q.Width(), 1, tl);
		w.DrawRect(q.left, q.top, 1, q.Height(), tl);
		w.DrawRect(q.left, q.bottom - 1, q.Width(), 1, br);
		w.DrawRect(q.right - 1, q.top, 1, q.Height(), br);
	}
}

void BottomSeparatorFrame::FrameLayout(Rect& r)
{
	r.bottom--;
}

void BottomSeparatorFrame::FrameAddSize(Size& sz)
{
	sz.cy++;
}

void BottomSeparatorFrame::FramePaint(Draw& w, const Rect& r)
{
	w.DrawRect(r.left, r.bottom - 1, r.Width(), 1, SColorShadow());
}

CtrlFrame& NullFrame()
{
	// Built on the first call and shared by every caller.
	static EmptyFrame f;
	return f;
}

CtrlFrame& BlackFrame()
{
	static BorderFrame f(1, Black(), Black());
	return f;
}

CtrlFrame& ThinInsetFrame()
{
	static BorderFrame f(1, SColorShadow(), SColorLight());
	return f;
}

CtrlFrame& InsetFrame()
{
	static BorderFrame f(2, SColorShadow(), SColorLight());
	return f;
}

CtrlFrame& FieldFrame()
{
	static BorderFrame f(1, SColorShadow(), SColorShadow());
	return f;
}

CtrlFrame& BottomSeparator()
{
	static BottomSeparatorFrame f;
	return f;
}

} // namespace tk
