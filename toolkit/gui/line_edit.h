#pragma once
// The minimal one-line editor of the text prompt: typing, Backspace, Delete, Home, End, caret
// moves, a length limit in characters. (The full editor controls are EditString and friends.)
#include <string>

#include "toolkit/gui/ctrl.h"

namespace tk {

class LineEdit : public Ctrl {
public:
	LineEdit();

	void SetText(const std::string& text);
	const std::string& GetText() const { return text; }
	void MaxChars(int n) { max_chars = n; }
	int GetCaret() const { return caret; }

	void Paint(Draw& w) override;
	Rect GetCaretRect() const override;
	bool Key(dword key, int count) override;
	void GotFocus() override { Refresh(); }
	void LostFocus() override { Refresh(); }
	Pointer CursorImage(Point, dword) override { return Pointer::IBeam; }

private:
	std::string text;
	int caret = 0; // byte offset, always on a character boundary
	int max_chars = 0;
};

} // namespace tk
