#pragma once
// The list that drops down under a drop list: up to `lines` entries visible, scrolled with the
// wheel or the keys; Enter or a click chooses, Escape or a click outside cancels.
#include <string>
#include <vector>

#include "toolkit/gui/scroll_bar.h"
#include "toolkit/gui/top_window.h"

namespace tk {

class PopupList : public TopWindow {
public:
	PopupList(std::vector<std::string> entries, int cursor, int lines);

	// Shows the list with its top-left at `screen` (moved to stay on the screen), at least `width`
	// wide and never narrower than its widest entry unless the screen is; the chosen index, or -1.
	int Execute(Point screen, int width);
	// The width the list needs to show every entry whole (scroll bar included when it has one).
	int GetNeededWidth() const;
	bool HasScrollBar() const { return Count() > lines; }
	int GetCursor() const { return cursor; }
	int GetFirstShown() const { return first; }
	int GetLinesShown() const;

	void Paint(Draw& w) override;
	bool Key(dword key, int count) override;
	void MouseMove(Point p, dword flags) override;
	void LeftDown(Point p, dword flags) override;
	void LeftUp(Point p, dword flags) override;
	void MouseWheel(Point p, int zdelta, dword flags) override;

	static int GetLineHeight() { return StdFont().GetLineHeight() + 4; }

private:
	std::vector<std::string> entries;
	int cursor;
	int lines;
	int first = 0;
	ScrollBar sb;
	bool on_bar = false; // a press began on the scroll bar: the drag goes to it

	int Count() const { return static_cast<int>(entries.size()); }
	void SetCursor(int i);
	int IndexAt(Point p) const;
	void Scrolled();
	bool OnBar(Point p) const;
	Point ToBar(Point p) const;
};

} // namespace tk
