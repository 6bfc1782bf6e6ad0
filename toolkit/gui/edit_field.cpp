/*
 * Edits one line of UTF-32 text with a caret, a selection, one undo step and horizontal scrolling.
 * Keys, mouse and menu commands end in a few primitives that change the text, put caret and anchor
 * back within it and call ScrollToCaret; user edits save the undo state before the change and call
 * UserChange after it. The selection is the span between anchor and caret, in either order.
 * Scrolling, painting and mouse hits all measure from the first shown character through Advance,
 * so they agree on where characters lie.
 */
#include "toolkit/gui/edit_field.h"

#include <algorithm>
#include <cmath>

#include "toolkit/core/translate.h"
#include "toolkit/core/utf8.h"
#include "toolkit/draw/font_cache.h"
#include "toolkit/draw/text_utf8.h"
#include "toolkit/gui/clip.h"
#include "toolkit/gui/popup_menu.h"

namespace tk {

namespace {

constexpr int kMargin = 3;

// Everything from 0x80 up counts as a word character, so accented and non-Latin letters do not
// split words, though neither does non-ASCII punctuation.
bool IsWordChar(char32_t c)
{
	return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

} // namespace

EditField::EditField()
{
	WantFocus();
	SetFrame(FieldFrame());
}

void EditField::SetText(std::string_view t)
{
	text = ToUtf32(t);
	if(max_chars > 0 && GetLength() > max_chars)
		text.resize(static_cast<size_t>(max_chars));
	caret = anchor = GetLength();
	// Undo starts afresh here: with both copies equal, Undo finds nothing to do.
	undo_text = text;
	undo_caret = caret;
	// A text set by the program is read from its start; the caret comes into view once moved.
	first = 0;
	Refresh();
}

std::string EditField::GetText() const
{
	return ToUtf8(text);
}

EditField& EditField::MaxChars(int n)
{
	max_chars = std::max(0, n);
	if(max_chars > 0 && GetLength() > max_chars) {
		text.resize(static_cast<size_t>(max_chars));
		caret = std::min(caret, max_chars);
		anchor = std::min(anchor, max_chars);
		ScrollToCaret();
		Refresh();
	}
	return *this;
}

void EditField::SetCaret(int pos)
{
	caret = anchor = std::clamp(pos, 0, GetLength());
	ScrollToCaret();
	Refresh();
}

void EditField::SetSelection(int from, int to)
{
	anchor = std::clamp(from, 0, GetLength());
	caret = std::clamp(to, 0, GetLength());
	ScrollToCaret();
	Refresh();
}

bool EditField::GetSelection(int& from, int& to) const
{
	from = std::min(anchor, caret);
	to = std::max(anchor, caret);
	return from != to;
}

void EditField::CancelSelection()
{
	anchor = caret;
	Refresh();
}

void EditField::SelectAll()
{
	SetSelection(0, GetLength());
}

bool EditField::RemoveSelection()
{
	int l, h;
	if(!GetSelection(l, h))
		return false;
	text.erase(static_cast<size_t>(l), static_cast<size_t>(h - l));
	caret = anchor = l;
	ScrollToCaret();
	Refresh();
	return true;
}

int EditField::Insert(const std::string& s)
{
	// The selection goes first, so its characters free room under the limit: with a limit of 5 and
	// "cd" selected in "abcde", inserting "xyz" keeps only "xy".
	RemoveSelection();
	std::u32string ins = ToUtf32(s);
	// Control characters, tabs and line breaks included, are dropped before the limit is applied,
	// so they use up no room.
	ins.erase(std::remove_if(ins.begin(), ins.end(), [](char32_t c) { return c < 32; }), ins.end());
	if(max_chars > 0)
		ins.resize(std::min(ins.size(), static_cast<size_t>(std::max(0, max_chars - GetLength()))));
	text.insert(static_cast<size_t>(caret), ins);
	caret = anchor = caret + static_cast<int>(ins.size());
	ScrollToCaret();
	Refresh();
	return static_cast<int>(ins.size());
}

void EditField::SaveUndo()
{
	undo_text = text;
	undo_caret = caret;
}

bool EditField::UserInsert(const std::u32string& s)
{
	if(read_only)
		return false;
	int l = caret, h = caret;
	GetSelection(l, h);
	// Must precede Insert, since the comparison below needs the text as it was.
	SaveUndo();
	int n = Insert(ToUtf8(s));
	// Unchanged when what was typed is what it replaced: only that part is compared.
	if(std::u32string_view(text).substr(static_cast<size_t>(l), static_cast<size_t>(n)) ==
	       std::u32string_view(undo_text).substr(static_cast<size_t>(l), static_cast<size_t>(h - l)) &&
	   text.size() == undo_text.size())
		return n > 0;
	UserChange();
	return true;
}

void EditField::Undo()
{
	if(read_only || undo_text == text)
		return;
	// Swapping keeps the undone text as the next undo state, so a second Undo straight after acts
	// as redo.
	std::swap(text, undo_text);
	std::swap(caret, undo_caret);
	caret = anchor = std::min(caret, GetLength());
	ScrollToCaret();
	Refresh();
	UserChange();
}

bool EditField::Copy()
{
	int l, h;
	return !password && GetSelection(l, h) &&
	       WriteClipboardText(ToUtf8(text.substr(static_cast<size_t>(l), static_cast<size_t>(h - l))));
}

void EditField::Cut()
{
	// Copy runs inside the test so that text which did not reach the clipboard is not erased.
	if(read_only || password || !IsSelection() || !Copy())
		return;
	Erase();
}

void EditField::Erase()
{
	if(read_only || !IsSelection())
		return;
	SaveUndo();
	RemoveSelection();
	UserChange();
}

void EditField::Paste()
{
	std::string clip = ReadClipboardText();
	// Only the first line goes into a one-line field.
	size_t eol = clip.find_first_of("\r\n");
	if(eol != std::string::npos)
		clip.resize(eol);
	UserInsert(ToUtf32(clip));
}

void EditField::StdBar(Bar& bar)
{
	int l, h;
	bool sel = GetSelection(l, h);
	bool editable = !read_only && IsEnabled();
	bar.Add(editable && undo_text != text, t_("Undo"), [this] { Undo(); }).Key(K_CTRL | K_Z);
	bar.Separator();
	bar.Add(editable && sel && !password, t_("Cut"), [this] { Cut(); }).Key(K_CTRL | K_X);
	bar.Add(sel && !password, t_("Copy"), [this] { Copy(); }).Key(K_CTRL | K_C);
	bar.Add(editable && IsClipboardAvailableText(), t_("Paste"), [this] { Paste(); }).Key(K_CTRL | K_V);
	bar.Add(editable && sel, t_("Erase"), [this] { Erase(); }).Key(K_DELETE);
	bar.Separator();
	bar.Add(!text.empty(), t_("Select all"), [this] { SelectAll(); }).Key(K_CTRL | K_A);
}

// Skips separators to the left, then the word before them: in "ab, cd" position 4 gives 0. WordEnd
// mirrors it, so position 2 there gives 6.
int EditField::WordStart(int pos) const
{
	while(pos > 0 && !IsWordChar(text[static_cast<size_t>(pos - 1)]))
		pos--;
	while(pos > 0 && IsWordChar(text[static_cast<size_t>(pos - 1)]))
		pos--;
	return pos;
}

int EditField::WordEnd(int pos) const
{
	int n = GetLength();
	while(pos < n && !IsWordChar(text[static_cast<size_t>(pos)]))
		pos++;
	while(pos < n && IsWordChar(text[static_cast<size_t>(pos)]))
		pos++;
	return pos;
}

void EditField::Moved(int pos, bool extend)
{
	caret = std::clamp(pos, 0, GetLength());
	if(!extend)
		anchor = caret;
	ScrollToCaret();
	Refresh();
}

bool EditField::Key(dword key, int)
{
	// Key releases are offered to WhenKey too, as the K_KEYUP test comes after it.
	if(WhenKey && WhenKey(key))
		return true;
	if(key & K_KEYUP)
		return false;
	if(IsCharKey(key)) {
		if(read_only)
			return true;
		char32_t c = Filter(static_cast<char32_t>(key));
		if(c)
			UserInsert(std::u32string(1, c));
		return true;
	}
	bool shift = key & K_SHIFT;
	// Movement ignores Shift except to extend the selection; the second switch compares the full
	// key, so Shift+Delete cuts rather than deletes.
	dword k = key & ~static_cast<dword>(K_SHIFT);
	switch(k) {
	// Without Shift, Left and Right first collapse a selection to its near edge instead of moving
	// one character.
	case K_LEFT: Moved(!shift && IsSelection() ? std::min(anchor, caret) : caret - 1, shift); return true;
	case K_RIGHT: Moved(!shift && IsSelection() ? std::max(anchor, caret) : caret + 1, shift); return true;
	case K_CTRL | K_LEFT: Moved(WordStart(caret), shift); return true;
	case K_CTRL | K_RIGHT: Moved(WordEnd(caret), shift); return true;
	case K_HOME: Moved(0, shift); return true;
	case K_END: Moved(GetLength(), shift); return true;
	default: break;
	}
	switch(key) {
	case K_BACKSPACE:
	case K_DELETE:
		if(read_only)
			return true;
		if(IsSelection())
			Erase();
		else if(key == K_BACKSPACE ? caret > 0 : caret < GetLength()) {
			SaveUndo();
			int at = key == K_BACKSPACE ? caret - 1 : caret;
			text.erase(static_cast<size_t>(at), 1);
			caret = anchor = at;
			ScrollToCaret();
			Refresh();
			UserChange();
		}
		return true;
	case K_CTRL | K_A: SelectAll(); return true;
	case K_CTRL | K_C: case K_CTRL | K_INSERT: Copy(); return true;
	case K_CTRL | K_X: case K_SHIFT | K_DELETE: Cut(); return true;
	case K_CTRL | K_V: case K_SHIFT | K_INSERT: Paste(); return true;
	case K_CTRL | K_Z: Undo(); return true;
	case K_ENTER:
		if(WhenEnter) {
			WhenEnter();
			return true;
		}
		return false;
	default:
		return false;
	}
}

void EditField::GotFocus()
{
	if(auto_select)
		SelectAll();
	Refresh();
}

void EditField::LostFocus()
{
	selecting = false;
	Refresh();
}

void EditField::LeftDown(Point p, dword flags)
{
	Moved(PosAt(p.x), flags & K_SHIFT);
	selecting = true;
	SetCapture();
}

void EditField::LeftDouble(Point p, dword)
{
	int pos = PosAt(p.x);
	// The start is sought from one character further on, so a click just before a word finds that
	// word: in "ab cd" position 3 selects 3 to 5, where WordStart(3) would run back to 0.
	SetSelection(WordStart(std::min(pos + 1, GetLength())), WordEnd(pos));
}

void EditField::MouseMove(Point p, dword flags)
{
	if(selecting && (flags & K_MOUSELEFT))
		Moved(PosAt(p.x), true);
}

void EditField::LeftUp(Point, dword)
{
	selecting = false;
	ReleaseCapture();
}

void EditField::RightDown(Point p, dword)
{
	SetFocus();
	ExecuteMenu(WhenBar ? WhenBar : BarBuilder([this](Bar& b) { StdBar(b); }), p + GetScreenView().TopLeft());
}

// Widths stay fractional so that summing many of them does not pile up rounding errors; XOf rounds
// only the total. When GetTextAdvance fails, the font's own width is used.
double EditField::Advance(char32_t c) const
{
	const std::string one = password ? std::string("*") : ToUtf8(std::u32string_view(&c, 1));
	// Measured as it is drawn: a tab as blanks, a character cairo refuses as a replacement.
	const std::string drawn = ValidUtf8(one);
	double advance = 0;
	if(drawn.empty() || GetTextAdvance(font, drawn, advance))
		return advance;
	return font.GetTextWidth(drawn);
}

// A walk through characters stops here whatever their widths (a run of zero-width marks).
constexpr int kMostWalked = 1 << 16;

// The last character counted may be cut by the view's edge: at 30 pixels each in a width of 100,
// four are shown, the fourth from 90 to 120.
int EditField::ShownEnd() const
{
	const double width = GetView().Width() - 2 * kMargin;
	const int n = GetLength();
	int i = std::min(first, n);
	for(double x = 0; i < n && x < width && i - first < kMostWalked; i++)
		x += Advance(text[static_cast<size_t>(i)]);
	return i;
}

// Walks back from `to` and leaves out the character that would overflow: at 30 pixels each and a
// width of 100 it stops 3 characters before `to`.
int EditField::FitStart(int to, double width) const
{
	int i = std::clamp(to, 0, GetLength());
	for(double x = 0; i > 0 && to - i < kMostWalked; i--) {
		x += Advance(text[static_cast<size_t>(i - 1)]);
		if(x > width)
			break;
	}
	return i;
}

int EditField::XOf(int pos) const
{
	const int width = GetView().Width() - 2 * kMargin;
	pos = std::clamp(pos, 0, GetLength());
	const int from = std::min(first, GetLength());
	double x = 0;
	if(pos < from) {
		for(int i = from; i > pos && x <= width && from - i < kMostWalked; i--)
			x -= Advance(text[static_cast<size_t>(i - 1)]);
		return static_cast<int>(std::floor(x + 0.5));
	}
	// Stopping once past the width keeps long texts cheap; the result then tells only that the
	// position lies beyond the view, which is all ScrollToCaret needs.
	for(int i = from; i < pos && x <= width && i - from < kMostWalked; i++)
		x += Advance(text[static_cast<size_t>(i)]);
	return static_cast<int>(std::floor(x + 0.5));
}

int EditField::PosAt(int x) const
{
	const double target = x - kMargin;
	const int n = GetLength();
	int i = std::min(first, n);
	double at = 0;
	if(target < 0) {
		// Left of the view (a drag past its edge): the characters before the part shown.
		for(; i > 0 && i > first - kMostWalked; i--) {
			const double before = at - Advance(text[static_cast<size_t>(i - 1)]);
			if(before <= target)
				return at - target < target - before ? i : i - 1;
			at = before;
		}
		return i;
	}
	// The nearer edge of the character wins and a tie goes right: with 10-pixel characters from
	// position 0, a target of 14 gives 1 and 15 gives 2.
	for(; i < n && i - first < kMostWalked; i++) {
		const double after = at + Advance(text[static_cast<size_t>(i)]);
		if(after > target)
			return target - at < after - target ? i : i + 1;
		at = after;
	}
	return i;
}

void EditField::ScrollToCaret()
{
	int width = GetView().Width() - 2 * kMargin;
	if(width <= 0) {
		first = 0;
		return;
	}
	// An edit may have shortened the text below the old start. A caret left of the view is then
	// shown about a third of the way in, with context before it; one past the right edge is
	// brought just inside that edge.
	first = std::min(first, GetLength());
	if(caret < first)
		first = FitStart(caret, width / 3);
	else if(XOf(caret) > width)
		first = FitStart(caret, width);
	// Never further than the text's end needs, so a shortened text shows no blank run before it.
	first = std::min(first, FitStart(GetLength(), width));
}

void EditField::Paint(Draw& w)
{
	Rect r(GetView().GetSize());
	if(!transparent)
		w.DrawRect(r, IsEnabled() && !read_only ? SColorPaper() : SColorFace());
	int y = (r.Height() - font.GetLineHeight()) / 2;
	Color fg = IsEnabled() ? ink : SColorDisabled();
	if(text.empty() && !null_text.empty() && !HasFocus())
		w.DrawText(kMargin, y, null_text, font, SColorDisabled());
	const int from = std::min(first, GetLength()), to = ShownEnd();
	const size_t count = static_cast<size_t>(to - from);
	const std::string shown = password ? std::string(count, '*') : ToUtf8(std::u32string_view(text).substr(static_cast<size_t>(from), count));
	w.DrawText(kMargin, y, shown, font, fg);
	int l, h;
	// The shown text is drawn a second time in the highlight colour, clipped to the selection, so
	// the characters keep the exact places they had in the first pass. The ends are limited to the
	// shown range.
	if(GetSelection(l, h)) {
		Rect sel(kMargin + XOf(std::max(l, from)), y, kMargin + XOf(std::min(h, to)), y + font.GetLineHeight());
		w.Clip(sel);
		w.DrawRect(sel, HasFocus() ? SColorHighlight() : SColorShadow());
		w.DrawText(kMargin, y, shown, font, SColorHighlightText());
		w.End();
	}
	if(HasFocus() && !read_only)
		w.DrawRect(GetCaretRect(), SColorText());
}

Rect EditField::GetCaretRect() const
{
	if(read_only)
		return Rect();
	int y = (GetView().Height() - font.GetLineHeight()) / 2;
	return RectC(kMargin + XOf(caret), y, 1, font.GetLineHeight());
}

Size EditField::GetMinSize() const
{
	return Size(4 * font.GetAverageWidth(), font.GetLineHeight() + 4);
}

} // namespace tk
