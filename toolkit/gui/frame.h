#pragma once
// Frames: what a control draws around its view area (borders, separators) and controls attached
// at its edges (tool bars, scroll bars). A control's frames are laid out in the order added,
// each taking its part from the outside in.
#include "toolkit/draw/draw.h"

namespace tk {

class Ctrl;

class CtrlFrame {
public:
	virtual ~CtrlFrame() = default;
	// Shrinks r (the control's rectangle, in its own coordinates) by what the frame takes, placing
	// any frame controls in the part taken.
	virtual void FrameLayout(Rect& r) = 0;
	// Adds to sz what the frame takes.
	virtual void FrameAddSize(Size& sz) = 0;
	// Draws the frame into r, the rectangle it was given in FrameLayout before shrinking it.
	virtual void FramePaint(Draw&, const Rect&) {}
	// Called when the frame is attached to / detached from a control.
	virtual void FrameAdd(Ctrl&) {}
	virtual void FrameRemove() {}
};

// A border of `width` pixels in up to two colours (top-left, bottom-right).
class BorderFrame : public CtrlFrame {
public:
	BorderFrame(int width, Color top_left, Color bottom_right) : width(width), tl(top_left), br(bottom_right) {}
	void FrameLayout(Rect& r) override;
	void FrameAddSize(Size& sz) override;
	void FramePaint(Draw& w, const Rect& r) override;

private:
	int width;
	Color tl, br;
};

// A one-pixel line along the bottom edge.
class BottomSeparatorFrame : public CtrlFrame {
public:
	void FrameLayout(Rect& r) override;
	void FrameAddSize(Size& sz) override;
	void FramePaint(Draw& w, const Rect& r) override;
};

// Shared frames: none at all, a plain border, a thin inset, the field frame of editors and a bottom
// separator line.
CtrlFrame& NullFrame();
CtrlFrame& BlackFrame();
CtrlFrame& ThinInsetFrame();
CtrlFrame& InsetFrame();
CtrlFrame& FieldFrame();
CtrlFrame& BottomSeparator();

} // namespace tk
