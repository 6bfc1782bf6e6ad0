#pragma once
// The list that drops down under a drop list: up to `lines` entries visible, scrolled with the
// wheel or the keys; Enter or a click chooses, Escape or a click outside cancels.
#include <string>
#include <vector>

#include "toolkit/gui/top_window.h"

namespace tk {

class PopupList : public TopWindow {
public:
	PopupList(std::vector<std::string> entries, int cursor, int lines);

	// Shows the list with its top-left at `screen`, `width` wide; the chosen index, or -1.
	int Execute(Point screen, int width);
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

	int Count() const { return static_cast<int>(entries.size()); }
	void SetCursor(int i);
	int IndexAt(Point p) const;
};

} // namespace tk
