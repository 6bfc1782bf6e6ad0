/*
 * Runs a drop-down list over a vector of strings and hands back the chosen index, or -1. Execute
 * places the window, takes the mouse and waits in Run; the key and mouse handlers move cursor and
 * end the wait with Break, whose code decides whether cursor is returned. The top visible entry,
 * first, is separate state: the wheel and the scroll bar move it without touching cursor. Since
 * the list holds the mouse, it has to tell presses on its entries, on its bar and outside itself
 * apart.
 */
#include "toolkit/gui/popup_list.h"

#include <algorithm>

#include "toolkit/draw/text_wrap.h"
#include "toolkit/gui/fit_text.h"

namespace tk {

PopupList::PopupList(std::vector<std::string> e, int c, int l) : entries(std::move(e)), cursor(c), lines(std::max(1, l))
{
	Popup();
	// A bar is added only when the entries outnumber lines: 12 entries with lines at 8 get one, 8
	// entries do not. The cursor passed in stays unchecked until Execute hands it to SetCursor.
	if(HasScrollBar()) {
		AddFrame(sb.Vert());
		sb.Set(0, lines, Count());
		sb.WhenScroll = [this] { Scrolled(); };
	}
}

int PopupList::GetNeededWidth() const
{
	Font f = StdFont();
	int w = 0;
	for(const std::string& e : entries)
		w = std::max(w, f.GetTextWidth(e));
	// The 8 is the 4-pixel text margin Paint leaves on each side, and the 2 is the frame: a
	// 100-pixel entry needs 110 before any scroll bar.
	return w + 8 + 2 + (HasScrollBar() ? ScrollBar::GetStdBox() : 0);
}

void PopupList::Scrolled()
{
	first = std::clamp(sb.GetPos(), 0, std::max(0, Count() - GetLinesShown()));
	Refresh();
}

Point PopupList::ToBar(Point p) const
{
	// Goes from view to window coordinates and then to the bar's own, because the bar is a frame
	// outside the view.
	return p + GetView().TopLeft() - sb.GetRect().TopLeft();
}

bool PopupList::OnBar(Point p) const
{
	return HasScrollBar() && sb.IsShown() && Rect(sb.GetRect().GetSize()).Contains(ToBar(p));
}

int PopupList::GetLinesShown() const
{
	return std::min(lines, std::max(1, Count()));
}

int PopupList::Execute(Point screen, int width)
{
	int h = GetLinesShown() * GetLineHeight() + 2;
	Rect work = HasDriver() ? GetDriver().GetWorkArea() : Rect(0, 0, 10000, 10000);
	Point p = screen;
	// A list that would pass the bottom opens upward, ending one line height plus 4 pixels above
	// the point: y 700, height 162 and line height 20 give a top of 514. If that lies above the
	// work area, it starts at the area's top.
	if(p.y + h > work.bottom)
		p.y = std::max(work.top, p.y - h - GetLineHeight() - 4);
	// As wide as the longest entry, but never wider than the screen: an entry longer than that
	// is cut with "…".
	width = std::min(std::max(width, GetNeededWidth()), std::max(work.Width(), 1));
	if(p.x + width > work.right)
		p.x = std::max(work.left, work.right - width);
	SetRect(Rect(p, Size(width, h)));
	SetCursor(cursor);
	Open(GetActiveWindow());
	SetCapture();
	int result = Run(true);
	ReleaseCapture();
	Close();
	return result == IDOK ? cursor : -1;
}

void PopupList::SetCursor(int i)
{
	if(Count() == 0) {
		cursor = -1;
		return;
	}
	cursor = std::clamp(i, 0, Count() - 1);
	// Scrolls only as far as needed: with 8 lines shown from entry 0, moving to entry 8 makes
	// first 1. Steps past either end have already been clamped, so Page Down near the end lands on
	// the last entry.
	int shown = GetLinesShown();
	if(cursor < first)
		first = cursor;
	else if(cursor >= first + shown)
		first = cursor - shown + 1;
	first = std::clamp(first, 0, std::max(0, Count() - shown));
	sb.SetPos(first);
	Refresh();
}

int PopupList::IndexAt(Point p) const
{
	if(!Rect(GetView().GetSize()).Contains(p))
		return -1;
	int i = first + (p.y - 1) / GetLineHeight();
	return i >= 0 && i < Count() ? i : -1;
}

bool PopupList::Key(dword key, int)
{
	if(key & K_KEYUP)
		return true;
	int shown = GetLinesShown();
	switch(key) {
	case K_UP: SetCursor(cursor - 1); break;
	case K_DOWN: SetCursor(cursor + 1); break;
	case K_PAGEUP: SetCursor(cursor - shown); break;
	case K_PAGEDOWN: SetCursor(cursor + shown); break;
	case K_HOME: SetCursor(0); break;
	case K_END: SetCursor(Count() - 1); break;
	case K_ENTER:
	// An empty list has cursor -1, so Enter or Space cancels instead of reporting a choice.
	case K_SPACE: Break(cursor >= 0 ? IDOK : IDCANCEL); break;
	case K_ESCAPE:
	case K_ALT | K_UP: Break(IDCANCEL); break;
	default: break;
	}
	return true;
}

void PopupList::MouseMove(Point p, dword flags)
{
	// Once a press began on the bar, moves belong to it even when the pointer strays over the
	// entries, so no entry turns hot during a drag.
	if(on_bar) {
		sb.MouseMove(ToBar(p), flags);
		return;
	}
	int i = IndexAt(p);
	if(i >= 0 && i != cursor) {
		cursor = i;
		Refresh();
	}
}

void PopupList::LeftDown(Point p, dword flags)
{
	// The list holds the mouse while open, so a press on its own scroll bar is handed on.
	if(OnBar(p)) {
		on_bar = true;
		sb.LeftDown(ToBar(p), flags);
		SetCapture(); // the bar takes the mouse for a thumb drag; the list keeps it
		return;
	}
	if(IndexAt(p) < 0 && !Rect(GetView().GetSize()).Contains(p))
		Break(IDCANCEL);
}

void PopupList::LeftUp(Point p, dword flags)
{
	if(on_bar) {
		on_bar = false;
		sb.LeftUp(ToBar(p), flags);
		return;
	}
	int i = IndexAt(p);
	// The entry under the release is chosen, whatever was hot before. A release where there is no
	// entry leaves the list open.
	if(i >= 0) {
		cursor = i;
		Break(IDOK);
	}
}

void PopupList::MouseWheel(Point, int zdelta, dword)
{
	// A positive zdelta moves towards the start: 120 goes up three entries. The upper limit keeps
	// the last page full, so 20 entries with 8 shown stop at first 12.
	first = std::clamp(first - zdelta / 40, 0, std::max(0, Count() - GetLinesShown()));
	sb.SetPos(first);
	Refresh();
}

void PopupList::Paint(Draw& w)
{
	Rect r(GetView().GetSize());
	w.DrawRect(r, SColorPaper());
	w.DrawFrame(r, SColorShadow());
	Font f = StdFont();
	int lh = GetLineHeight();
	for(int i = first; i < Count() && i < first + GetLinesShown(); i++) {
		Rect ir = RectC(1, 1 + (i - first) * lh, r.Width() - 2, lh);
		bool hot = i == cursor;
		if(hot)
			w.DrawRect(ir, SColorHighlight());
		// A cut entry shows whole in the tip of its line.
		const std::string shown = FitText(*this, Rect(ir.left + 4, ir.top, ir.right - 4, ir.bottom),
		                                  entries[static_cast<size_t>(i)], f);
		w.DrawText(ir.left + 4, ir.top + 2, shown, f, hot ? SColorHighlightText() : SColorText());
	}
}

} // namespace tk
