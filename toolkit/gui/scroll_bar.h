#pragma once
// A scroll bar over a range: `total` units of which `page` are visible from `pos`. The position
// is kept within 0 .. total - page. It works as a child control or as a frame along the right
// (vertical) or bottom (horizontal) edge; as a frame it hides itself when everything fits, unless
// told never to hide. WhenScroll follows every change the user makes.
#include <functional>

#include "toolkit/gui/ctrl.h"

namespace tk {

class ScrollBar : public Ctrl, public CtrlFrame {
public:
	ScrollBar();

	ScrollBar& Vert() { vertical = true; Refresh(); return *this; }
	ScrollBar& Horz() { vertical = false; Refresh(); return *this; }
	bool IsVert() const { return vertical; }

	// Values; each call clamps the position again.
	ScrollBar& Set(int pos, int page, int total);
	ScrollBar& SetTotal(int t);
	ScrollBar& SetPage(int p);
	ScrollBar& SetPos(int p); // silent: no WhenScroll
	ScrollBar& SetLine(int l) { line = l > 0 ? l : 1; return *this; }
	int GetPos() const { return pos; }
	int GetPage() const { return page; }
	int GetTotal() const { return total; }
	int GetLine() const { return line; }
	int GetMax() const { return total > page ? total - page : 0; }
	bool IsScrollable() const { return total > page; }
	// Kept shown (and taking its room) even when everything fits.
	ScrollBar& NeverHide(bool b = true);
	bool IsNeverHide() const { return never_hide; }

	// User-equivalent moves; they fire WhenScroll when the position changes.
	void PrevLine() { Move(pos - line); }
	void NextLine() { Move(pos + line); }
	void PrevPage() { Move(pos - std::max(1, page - line)); }
	void NextPage() { Move(pos + std::max(1, page - line)); }
	void Wheel(int zdelta) { Move(pos - zdelta * 3 * line / 120); }
	// Scrolls the least needed so that the part [p, p + size) is visible.
	void ScrollInto(int p, int size);

	std::function<void()> WhenScroll;

	static int GetStdBox() { return 16; }

	void Paint(Draw& w) override;
	void LeftDown(Point p, dword flags) override;
	void MouseMove(Point p, dword flags) override;
	void LeftUp(Point p, dword flags) override;
	void MouseWheel(Point, int zdelta, dword) override { Wheel(zdelta); }

	// As a frame.
	void FrameLayout(Rect& r) override;
	void FrameAddSize(Size& sz) override;
	void FrameAdd(Ctrl& parent) override { parent.AddFrameCtrl(*this); }
	void FrameRemove() override { Ctrl::Remove(); }

private:
	bool vertical = true;
	bool never_hide = false;
	int pos = 0, page = 0, total = 0, line = 1;
	int drag_offset = -1; // where the thumb was grabbed, or -1
	bool framed_shown = false;

	void Move(int p);
	bool Needed() const { return never_hide || IsScrollable(); }
	void Changed();
	int Length() const; // the track length in pixels
	Rect ThumbRect() const;
	int Along(Point p) const { return vertical ? p.y : p.x; }
};

} // namespace tk
