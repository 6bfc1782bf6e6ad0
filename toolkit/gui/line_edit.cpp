/*
 * Edits one line of UTF-8 text from key presses. The caret is a byte offset, so Key steps over
 * whole characters, forward with DecodeUtf8 and backward with PrevBoundary; an offset inside a
 * character would let an edit split it. Paint and GetCaretRect use the same left margin of 2 and
 * the same vertical centring, which keeps the caret in line with the text.
 */
#include "toolkit/gui/line_edit.h"

#include "toolkit/core/utf8.h"

namespace tk {

LineEdit::LineEdit()
{
	WantFocus();
	SetFrame(FieldFrame());
}

void LineEdit::SetText(const std::string& t)
{
	text = t;
	if(max_chars > 0 && Utf8Length(text) > static_cast<size_t>(max_chars))
		text = Utf8Mid(text, 0, static_cast<size_t>(max_chars));
	caret = static_cast<int>(text.size());
	Refresh();
}

static size_t PrevBoundary(const std::string& s, size_t pos)
{
	// Decodes from the start of the text up to pos, remembering where the last character began:
	// for "aé" and pos 3, p goes 0, 1, 3 and the result is 1.
	size_t p = 0, last = 0;
	while(p < pos) {
		last = p;
		DecodeUtf8(s, p);
	}
	return last;
}

bool LineEdit::Key(dword key, int)
{
	size_t c = static_cast<size_t>(caret);
	if(IsCharKey(key)) {
		// A full field still reports the key as handled, but neither repaints nor calls Action.
		if(max_chars > 0 && Utf8Length(text) >= static_cast<size_t>(max_chars))
			return true;
		std::string ch;
		AppendUtf8(ch, static_cast<char32_t>(key));
		text.insert(c, ch);
		caret += static_cast<int>(ch.size());
	}
	else if(key == K_BACKSPACE) {
		if(c > 0) {
			size_t p = PrevBoundary(text, c);
			text.erase(p, c - p);
			caret = static_cast<int>(p);
		}
	}
	else if(key == K_DELETE) {
		if(c < text.size()) {
			size_t p = c;
			DecodeUtf8(text, p);
			text.erase(c, p - c);
		}
	}
	else if(key == K_LEFT)
		caret = static_cast<int>(c > 0 ? PrevBoundary(text, c) : 0);
	else if(key == K_RIGHT) {
		if(c < text.size()) {
			DecodeUtf8(text, c);
			caret = static_cast<int>(c);
		}
	}
	else if(key == K_HOME)
		caret = 0;
	else if(key == K_END)
		caret = static_cast<int>(text.size());
	else
		return false;
	Refresh();
	Action();
	return true;
}

void LineEdit::Paint(Draw& w)
{
	Rect r(GetView().GetSize());
	w.DrawRect(r, IsEnabled() ? SColorPaper() : SColorFace());
	Font f = StdFont();
	int y = (r.Height() - f.GetLineHeight()) / 2;
	w.DrawText(2, y, text, f, SColorText());
	if(HasFocus())
		w.DrawRect(GetCaretRect(), SColorText());
}

Rect LineEdit::GetCaretRect() const
{
	Font f = StdFont();
	int x = 2 + f.GetTextWidth(std::string_view(text).substr(0, static_cast<size_t>(caret)));
	return RectC(x, (GetView().Height() - f.GetLineHeight()) / 2, 1, f.GetLineHeight());
}

} // namespace tk
