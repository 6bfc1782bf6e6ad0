/*
 * Holds the text as UTF-32, with caret and anchor as character indexes into it, and shows it
 * through a cache of wrapped lines. Keys, mouse and clipboard lead to Moved, UserInsert or
 * UserErase. A change of text or font marks the cache stale, then UpdateScroll rebuilds it by
 * asking for the line count, and only then can ScrollToCaret work with the new lines. Painting,
 * hit testing and vertical movement read the same cache, so they agree on where lines break.
 */
#include "toolkit/gui/doc_edit.h"

#include <algorithm>

#include "toolkit/core/translate.h"
#include "toolkit/core/utf8.h"
#include "toolkit/gui/clip.h"
#include "toolkit/gui/memory_guard.h"
#include "toolkit/gui/popup_menu.h"

namespace tk {

namespace {

constexpr int kMargin = 3;

// A CR takes a directly following LF with it, so "a\r\n\rb" becomes a, LF, LF, b: the pair gives
// one line end and the lone CR another.
std::u32string Normalize(std::string_view s)
{
	std::u32string out;
	std::u32string in = ToUtf32(s);
	for(size_t i = 0; i < in.size(); i++) {
		if(in[i] == '\r') {
			out.push_back('\n');
			if(i + 1 < in.size() && in[i + 1] == '\n')
				i++;
		}
		else
			out.push_back(in[i]);
	}
	return out;
}

} // namespace

DocEdit::DocEdit()
{
	WantFocus();
	SetFrame(FieldFrame());
	AddFrame(sb.Vert());
	sb.WhenScroll = [this] { Refresh(); };
}

void DocEdit::SetText(const std::string& t)
{
	text = Normalize(t);
	wrapped_width = -1;
	caret = anchor = 0;
	sb.SetPos(0);
	UpdateScroll();
	Refresh();
}

std::string DocEdit::GetText() const
{
	return ToUtf8(text);
}

// The cache is keyed by width alone, so whoever changes text or font must set wrapped_width to -1,
// which can't match because width is at least 1. The returned reference shows new lines after the
// next rewrap, so don't keep line data across an edit.
const std::vector<WrappedLine>& DocEdit::Lines() const
{
	int width = std::max(1, GetView().Width() - 2 * kMargin);
	if(wrapped_width != width) {
		wrapped = WrapText(text, font, width);
		wrapped_width = width;
	}
	return wrapped;
}

void DocEdit::Rewrap()
{
	wrapped_width = -1;
	UpdateScroll();
	Refresh();
}

int DocEdit::GetLineCount() const
{
	return static_cast<int>(Lines().size());
}

int DocEdit::GetLine(int pos) const
{
	pos = std::clamp(pos, 0, GetLength());
	const std::vector<WrappedLine>& l = Lines();
	auto it = std::upper_bound(l.begin(), l.end(), pos, [](int p, const WrappedLine& w) { return p < w.start; });
	return std::max(0, static_cast<int>(it - l.begin()) - 1);
}

int DocEdit::LineStart(int line) const
{
	const std::vector<WrappedLine>& l = Lines();
	// A line before the first maps to 0 and one past the last to the text length, so callers get a
	// valid index for any number.
	return line < 0 ? 0 : line >= static_cast<int>(l.size()) ? GetLength() : l[static_cast<size_t>(line)].start;
}

int DocEdit::LineEnd(int line) const
{
	const std::vector<WrappedLine>& l = Lines();
	return line < 0 ? 0 : line >= static_cast<int>(l.size()) ? GetLength() : l[static_cast<size_t>(line)].end;
}

std::string DocEdit::GetLineText(int line) const
{
	int start = LineStart(line);
	return ToUtf8(text.substr(static_cast<size_t>(start), static_cast<size_t>(LineEnd(line) - start)));
}

void DocEdit::SetCaret(int pos)
{
	Moved(pos, false);
}

void DocEdit::SetSelection(int from, int to)
{
	// The anchor is the fixed end and the caret the moving one, so from may be greater than to;
	// GetSelection puts them in order.
	anchor = std::clamp(from, 0, GetLength());
	caret = std::clamp(to, 0, GetLength());
	ScrollToCaret();
	Refresh();
}

bool DocEdit::GetSelection(int& from, int& to) const
{
	// Both values are set even when the result is false; they then equal the caret.
	from = std::min(anchor, caret);
	to = std::max(anchor, caret);
	return from != to;
}

int DocEdit::Insert(const std::string& s)
{
	// The new text is made before the selection goes, so that memory that runs out here leaves
	// the text whole.
	std::u32string ins = Normalize(s);
	NoteContentChange();
	int l, h;
	if(GetSelection(l, h)) {
		text.erase(static_cast<size_t>(l), static_cast<size_t>(h - l));
		// The caret may stand at the high end of the erased range. In "abcdef" with 2 to 4
		// selected, inserting "XY" erases to "abef", sets the caret to 2 and leaves it at 4 in
		// "abXYef".
		caret = l;
	}
	text.insert(static_cast<size_t>(caret), ins);
	wrapped_width = -1;
	caret = anchor = caret + static_cast<int>(ins.size());
	// The scroll range must grow first, so that a caret on a newly added last line can be scrolled
	// to.
	UpdateScroll();
	ScrollToCaret();
	Refresh();
	return static_cast<int>(ins.size());
}

// Insert neither checks read_only nor runs WhenAction; user input has to come through here to get
// both.
void DocEdit::UserInsert(const std::u32string& s)
{
	if(read_only)
		return;
	Insert(ToUtf8(s));
	Action();
}

void DocEdit::UserErase(int from, int to)
{
	if(read_only || from >= to)
		return;
	NoteContentChange();
	text.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
	wrapped_width = -1;
	caret = anchor = from;
	UpdateScroll();
	ScrollToCaret();
	Refresh();
	Action();
}

void DocEdit::Moved(int pos, bool extend)
{
	// Clamping here lets Key pass caret - 1 at the start or caret + 1 at the end without a check
	// of its own.
	caret = std::clamp(pos, 0, GetLength());
	if(!extend)
		anchor = caret;
	ScrollToCaret();
	Refresh();
}

bool DocEdit::Copy()
{
	int l, h;
	return GetSelection(l, h) && WriteClipboardText(ToUtf8(text.substr(static_cast<size_t>(l), static_cast<size_t>(h - l))));
}

void DocEdit::Cut()
{
	int l, h;
	if(read_only || !GetSelection(l, h) || !Copy())
		return;
	UserErase(l, h);
}

void DocEdit::Paste()
{
	if(!read_only && IsClipboardAvailableText())
		UserInsert(Normalize(ReadClipboardText()));
}

void DocEdit::StdBar(Bar& bar)
{
	int l, h;
	bool sel = GetSelection(l, h);
	bar.Add(!read_only && sel, t_("Cut"), [this] { Cut(); }).Key(K_CTRL | K_X);
	bar.Add(sel, t_("Copy"), [this] { Copy(); }).Key(K_CTRL | K_C);
	bar.Add(!read_only && IsClipboardAvailableText(), t_("Paste"), [this] { Paste(); }).Key(K_CTRL | K_V);
	bar.Separator();
	bar.Add(!text.empty(), t_("Select all"), [this] { SelectAll(); }).Key(K_CTRL | K_A);
}

bool DocEdit::Key(dword key, int)
{
	if(key & K_KEYUP)
		return false;
	if(IsCharKey(key)) {
		UserInsert(std::u32string(1, static_cast<char32_t>(key)));
		return true;
	}
	bool shift = key & K_SHIFT;
	// Shift is stripped for the movement keys only, where it extends the selection; the second
	// switch compares the full key.
	dword k = key & ~static_cast<dword>(K_SHIFT);
	int line = GetLine(caret);
	// The column is taken afresh from the caret at each key: going from column 10 to a line of 4
	// characters leaves column 4 for the next move.
	int col = caret - LineStart(line);
	// One line less than fits, so a line stays in common between pages: height 200 with lines of
	// 16 gives 12 - 1 = 11.
	int page = std::max(1, GetView().Height() / LineHeight() - 1);
	auto to_line = [&](int l) {
		l = std::clamp(l, 0, GetLineCount() - 1);
		return std::min(LineStart(l) + col, LineEnd(l));
	};
	switch(k) {
	case K_LEFT: Moved(caret - 1, shift); return true;
	case K_RIGHT: Moved(caret + 1, shift); return true;
	case K_UP: Moved(to_line(line - 1), shift); return true;
	case K_DOWN: Moved(to_line(line + 1), shift); return true;
	case K_PAGEUP: Moved(to_line(line - page), shift); return true;
	case K_PAGEDOWN: Moved(to_line(line + page), shift); return true;
	case K_HOME: Moved(LineStart(line), shift); return true;
	case K_END: Moved(LineEnd(line), shift); return true;
	case K_CTRL | K_HOME: Moved(0, shift); return true;
	case K_CTRL | K_END: Moved(GetLength(), shift); return true;
	default: break;
	}
	int l, h;
	switch(key) {
	case K_ENTER:
		if(read_only)
			return false;
		UserInsert(U"\n");
		return true;
	case K_BACKSPACE:
		if(GetSelection(l, h))
			UserErase(l, h);
		else if(caret > 0)
			UserErase(caret - 1, caret);
		return true;
	case K_DELETE:
		if(GetSelection(l, h))
			UserErase(l, h);
		else if(caret < GetLength())
			UserErase(caret, caret + 1);
		return true;
	case K_CTRL | K_A: SelectAll(); return true;
	case K_CTRL | K_C: Copy(); return true;
	case K_CTRL | K_X: Cut(); return true;
	case K_CTRL | K_V: Paste(); return true;
	default: return false;
	}
}

int DocEdit::PosAt(Point p) const
{
	// A drag above the box gives a negative line and one below it a number too large; the clamp
	// selects the first or last line.
	int line = std::clamp((p.y + sb.GetPos()) / LineHeight(), 0, GetLineCount() - 1);
	int start = LineStart(line), end = LineEnd(line);
	int x = p.x - kMargin;
	for(int i = start; i < end; i++) {
		int a = font.GetTextWidth(ToUtf8(text.substr(static_cast<size_t>(start), static_cast<size_t>(i - start))));
		int b = font.GetTextWidth(ToUtf8(text.substr(static_cast<size_t>(start), static_cast<size_t>(i + 1 - start))));
		// The nearer edge of the character wins: for one spanning 10 to 18, x = 13 puts the caret
		// before it and x = 14 goes on to the next.
		if(x < (a + b) / 2)
			return i;
	}
	return end;
}

void DocEdit::LeftDown(Point p, dword flags)
{
	Moved(PosAt(p), flags & K_SHIFT);
	selecting = true;
	SetCapture();
}

void DocEdit::MouseMove(Point p, dword flags)
{
	// The button state is checked as well, so a move reported with the button up doesn't extend
	// the selection.
	if(selecting && (flags & K_MOUSELEFT))
		Moved(PosAt(p), true);
}

void DocEdit::LeftUp(Point, dword)
{
	selecting = false;
	ReleaseCapture();
}

void DocEdit::RightDown(Point p, dword)
{
	SetFocus();
	// The caret isn't moved, so the selection is still there for the menu's Cut and Copy. WhenBar,
	// if set, replaces the standard menu.
	ExecuteMenu(WhenBar ? WhenBar : BarBuilder([this](Bar& b) { StdBar(b); }), p + GetScreenView().TopLeft());
}

void DocEdit::MouseWheel(Point, int zdelta, dword)
{
	sb.Wheel(zdelta);
}

void DocEdit::UpdateScroll()
{
	sb.SetLine(LineHeight());
	sb.Set(sb.GetPos(), GetView().Height(), GetLineCount() * LineHeight() + 2 * kMargin);
}

void DocEdit::ScrollToCaret()
{
	sb.ScrollInto(GetLine(caret) * LineHeight(), LineHeight() + 2 * kMargin);
}

Rect DocEdit::GetCaretRect() const
{
	if(read_only)
		return Rect();
	int line = GetLine(caret);
	int start = LineStart(line);
	int x = kMargin + font.GetTextWidth(ToUtf8(text.substr(static_cast<size_t>(start), static_cast<size_t>(caret - start))));
	return RectC(x, kMargin + line * LineHeight() - sb.GetPos(), 1, LineHeight());
}

void DocEdit::Paint(Draw& w)
{
	Rect r(GetView().GetSize());
	w.DrawRect(r, IsEnabled() && !read_only ? SColorPaper() : SColorFace());
	int lh = LineHeight();
	int top = sb.GetPos();
	int first = std::max(0, top / lh);
	int sl, sh;
	bool sel = GetSelection(sl, sh);
	Color ink = IsEnabled() ? SColorText() : SColorDisabled();
	for(int line = first; line < GetLineCount(); line++) {
		int y = kMargin + line * lh - top;
		if(y > r.bottom)
			break;
		int start = LineStart(line), end = LineEnd(line);
		std::string s = ToUtf8(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
		w.DrawText(kMargin, y, s, font, ink);
		auto x_of = [&](int pos) {
			return kMargin + font.GetTextWidth(ToUtf8(text.substr(static_cast<size_t>(start), static_cast<size_t>(pos - start))));
		};
		// The line is drawn again in the highlight colour, clipped to the selected part, so the
		// letters keep their places. A selection going past the line's end gets 4 more pixels,
		// which makes it visible on an empty line too.
		if(sel && sh >= start && sl <= end) {
			int a = std::max(sl, start), b = std::min(sh, end);
			Rect sr(x_of(a), y, x_of(b) + (sh > end ? 4 : 0), y + lh);
			w.Clip(sr);
			w.DrawRect(sr, HasFocus() ? SColorHighlight() : SColorShadow());
			w.DrawText(kMargin, y, s, font, SColorHighlightText());
			w.End();
		}
		// GetCaretRect finds the line itself, so where one line's end is also the next one's
		// start, both passes draw the same rectangle.
		if(HasFocus() && !read_only && caret >= start && caret <= end)
			w.DrawRect(GetCaretRect(), SColorText());
	}
}

} // namespace tk
