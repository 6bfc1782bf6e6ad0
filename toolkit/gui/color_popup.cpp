/*
 * Runs a modal palette window and hands back the colour picked with mouse or keyboard. Execute
 * sizes and opens the window, then stays in Run until Choose or a cancel calls Break. Painting and
 * hit testing share GetCellRect, so what is drawn is what can be clicked. Index -1 stands for the
 * null row throughout, and -2 means no cell.
 */
#include "toolkit/gui/color_popup.h"

#include <algorithm>

namespace tk {

ColorPopup::ColorPopup(const std::vector<Color>& p, int cols, bool wn, std::string nt, Color current)
	: palette(p), columns(std::max(1, cols)), with_null(wn), null_text(std::move(nt))
{
	Popup();
	auto it = std::find(palette.begin(), palette.end(), current);
	// A current colour missing from the palette puts the cursor on the first cell.
	cursor = current.IsNull() && with_null ? -1 : it != palette.end() ? static_cast<int>(it - palette.begin()) : 0;
}

Rect ColorPopup::GetCellRect(int i) const
{
	if(i < 0)
		return RectC(2, 2, columns * kCell, kCell);
	// With 8 columns and a null row, cell 10 is column 2 of row 1: x is 2 + 36 = 38 and y is 2 +
	// 22 + 18 = 42.
	return RectC(2 + i % columns * kCell, 2 + NullHeight() + i / columns * kCell, kCell, kCell);
}

int ColorPopup::CellAt(Point p) const
{
	if(with_null && GetCellRect(-1).Contains(p))
		return -1;
	for(int i = 0; i < static_cast<int>(palette.size()); i++)
		if(GetCellRect(i).Contains(p))
			return i;
	return -2;
}

int ColorPopup::Execute(Point screen, Color& chosen)
{
	out = &chosen;
	// Rounds up, so 44 colours in 8 columns take 6 rows.
	int rows = (static_cast<int>(palette.size()) + columns - 1) / columns;
	SetRect(Rect(screen, Size(columns * kCell + 4, NullHeight() + rows * kCell + 4)));
	Open(GetActiveWindow());
	// With the capture, presses outside the window also reach LeftDown, which cancels on them.
	SetCapture();
	int r = Run(true);
	ReleaseCapture();
	Close();
	return r;
}

void ColorPopup::Choose(int i)
{
	if(i == -1 && with_null)
		*out = NullColor;
	else if(i >= 0 && i < static_cast<int>(palette.size()))
		*out = palette[static_cast<size_t>(i)];
	else
		return;
	Break(IDOK);
}

bool ColorPopup::Key(dword key, int)
{
	int n = static_cast<int>(palette.size());
	int first = with_null ? -1 : 0;
	switch(key) {
	case K_LEFT: cursor = std::max(first, cursor - 1); break;
	case K_RIGHT: cursor = std::min(n - 1, cursor + 1); break;
	// From the top row this goes to the null row, or to cell 0 without one.
	case K_UP: cursor = cursor < columns ? first : cursor - columns; break;
	case K_DOWN: cursor = cursor < 0 ? 0 : std::min(n - 1, cursor + columns); break;
	case K_ENTER: case K_SPACE: Choose(cursor); return true;
	case K_ESCAPE: Break(IDCANCEL); return true;
	default: return true;
	}
	Refresh();
	return true;
}

void ColorPopup::LeftDown(Point p, dword)
{
	if(!Rect(GetView().GetSize()).Contains(p))
		Break(IDCANCEL);
}

void ColorPopup::LeftUp(Point p, dword)
{
	int i = CellAt(p);
	if(i >= -1)
		Choose(i);
}

void ColorPopup::Paint(Draw& w)
{
	Rect r(GetView().GetSize());
	w.DrawRect(r, SColorPaper());
	w.DrawFrame(r, SColorShadow());
	if(with_null) {
		Rect n = GetCellRect(-1);
		if(cursor == -1)
			w.DrawRect(n, SColorHighlight());
		Font f = StdFont();
		w.DrawText(n.left + 4, n.top + (n.Height() - f.GetLineHeight()) / 2, null_text, f,
		           cursor == -1 ? SColorHighlightText() : SColorText());
	}
	for(int i = 0; i < static_cast<int>(palette.size()); i++) {
		Rect c = GetCellRect(i);
		w.DrawRect(c.Deflated(2), palette[static_cast<size_t>(i)]);
		if(i == cursor)
			w.DrawFrame(c, 2, SColorHighlight());
	}
}

} // namespace tk
