#pragma once
// The palette that a colour pusher drops down: a grid of colours and, where allowed, a "none" row.
#include <string>
#include <vector>

#include "toolkit/gui/top_window.h"

namespace tk {

class ColorPopup : public TopWindow {
public:
	ColorPopup(const std::vector<Color>& palette, int columns, bool with_null, std::string null_text, Color current);

	// IDOK with the chosen colour (possibly null) in `chosen`, or IDCANCEL.
	int Execute(Point screen, Color& chosen);
	// Cell i of the palette; -1 is the "none" row.
	Rect GetCellRect(int i) const;

	void Paint(Draw& w) override;
	bool Key(dword key, int count) override;
	void LeftDown(Point p, dword flags) override;
	void LeftUp(Point p, dword flags) override;

	static constexpr int kCell = 18;

private:
	std::vector<Color> palette;
	int columns;
	bool with_null;
	std::string null_text;
	int cursor = 0;

	int CellAt(Point p) const; // -2 for none
	int NullHeight() const { return with_null ? kCell + 4 : 0; }
	void Choose(int i);
	Color* out = nullptr;
};

} // namespace tk
