#include "toolkit/gui/edit_field.h"

#include <algorithm>

#include "toolkit/core/translate.h"
#include "toolkit/core/utf8.h"
#include "toolkit/gui/clip.h"
#include "toolkit/gui/popup_menu.h"

namespace tk {

namespace {

constexpr int kMargin = 3;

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

void EditField::SetText(const std::string& t)
{
	text = ToUtf32(t);
	if(max_chars > 0 && GetLength() > max_chars)
		text.resize(static_cast<size_t>(max_chars));
	caret = anchor = GetLength();
	undo_text = text;
	undo_caret = caret;
	// A text set by the program is read from its start; the caret comes into view once moved.
	scroll = 0;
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
	RemoveSelection();
	std::u32string ins = ToUtf32(s);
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
	std::u32string before = text;
	SaveUndo();
	int n = Insert(ToUtf8(s));
	if(text == before)
		return n > 0;
	UserChange();
	return true;
}

void EditField::Undo()
{
	if(read_only || undo_text == text)
		return;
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
	dword k = key & ~static_cast<dword>(K_SHIFT);
	switch(k) {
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

std::string EditField::Shown() const
{
	if(password)
		return std::string(text.size(), '*');
	return ToUtf8(text);
}

int EditField::XOf(int pos) const
{
	if(password)
		return font.GetTextWidth(std::string(static_cast<size_t>(pos), '*'));
	return font.GetTextWidth(ToUtf8(text.substr(0, static_cast<size_t>(pos))));
}

int EditField::PosAt(int x) const
{
	int target = x - kMargin + scroll;
	int best = 0, prev = 0;
	for(int i = 1; i <= GetLength(); i++) {
		int xi = XOf(i);
		if(xi > target) {
			best = target - prev < xi - target ? i - 1 : i;
			return best;
		}
		prev = xi;
		best = i;
	}
	return best;
}

void EditField::ScrollToCaret()
{
	int width = GetView().Width() - 2 * kMargin;
	if(width <= 0) {
		scroll = 0;
		return;
	}
	int x = XOf(caret);
	if(x - scroll > width)
		scroll = x - width;
	if(x < scroll)
		scroll = std::max(0, x - width / 3);
	// Never further than the text's end needs, so a shortened text shows no blank run before it.
	scroll = std::clamp(scroll, 0, std::max(0, XOf(GetLength()) - width));
}

void EditField::Paint(Draw& w)
{
	Rect r(GetView().GetSize());
	if(!transparent)
		w.DrawRect(r, IsEnabled() && !read_only ? SColorPaper() : SColorFace());
	int y = (r.Height() - font.GetLineHeight()) / 2;
	int x0 = kMargin - scroll;
	Color fg = IsEnabled() ? ink : SColorDisabled();
	if(text.empty() && !null_text.empty() && !HasFocus())
		w.DrawText(kMargin, y, null_text, font, SColorDisabled());
	std::string shown = Shown();
	w.DrawText(x0, y, shown, font, fg);
	int l, h;
	if(GetSelection(l, h)) {
		Rect sel(x0 + XOf(l), y, x0 + XOf(h), y + font.GetLineHeight());
		w.Clip(sel);
		w.DrawRect(sel, HasFocus() ? SColorHighlight() : SColorShadow());
		w.DrawText(x0, y, shown, font, SColorHighlightText());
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
	return RectC(kMargin - scroll + XOf(caret), y, 1, font.GetLineHeight());
}

Size EditField::GetMinSize() const
{
	return Size(4 * font.GetAverageWidth(), font.GetLineHeight() + 4);
}

} // namespace tk
