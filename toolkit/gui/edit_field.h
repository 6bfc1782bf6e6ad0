#pragma once
// The one-line text editor all field editors build on. The text is edited as characters (code
// points); caret and selection positions count characters. Only the user's edits fire WhenAction:
// SetText, Insert and the other program calls change the text silently. Enter runs WhenEnter when
// one is set, otherwise it passes to the parent like every key the field does not use.
#include <functional>
#include <string>
#include <string_view>

#include "toolkit/gui/bar.h"
#include "toolkit/gui/ctrl.h"

namespace tk {

class EditField : public Ctrl {
public:
	EditField();

	// Text. SetText leaves the caret at the end with nothing selected, the text shown from its start.
	void SetText(std::string_view text);
	std::string GetText() const;
	int GetLength() const { return static_cast<int>(text.size()); }
	bool IsEmpty() const { return text.empty(); }
	void Clear() { SetText(std::string()); }

	// Caret and selection, in characters.
	void SetCaret(int pos);
	int GetCaret() const { return caret; }
	void SetSelection(int from, int to); // the caret ends at `to`
	bool GetSelection(int& from, int& to) const; // false (both at the caret) when nothing is selected
	bool IsSelection() const { return anchor != caret; }
	void CancelSelection();
	void SelectAll();
	void MoveEnd() { SetCaret(GetLength()); } // as the End key does
	// Deletes the selection; false when there was none.
	bool RemoveSelection();
	// Inserts at the caret, replacing the selection, within the length limit; returns the number of
	// characters inserted.
	int Insert(const std::string& text);

	// Look and behaviour.
	EditField& Password(bool b = true) { password = b; Refresh(); return *this; }
	bool IsPassword() const { return password; }
	EditField& MaxChars(int n);
	int GetMaxChars() const { return max_chars; }
	EditField& NoFrame() { SetFrame(NullFrame()); return *this; }
	EditField& Transparent(bool b = true) { transparent = b; Refresh(); return *this; }
	EditField& ReadOnly(bool b = true) { read_only = b; Refresh(); return *this; }
	bool IsReadOnly() const { return read_only; }
	// Selects the whole text when the field receives the focus (on by default).
	EditField& AutoSelect(bool b = true) { auto_select = b; return *this; }
	EditField& SetFont(const Font& f) { font = f; Refresh(); return *this; }
	const Font& GetFont() const { return font; }
	EditField& SetInk(Color c) { ink = c; Refresh(); return *this; }
	// Grey text shown while the field is empty.
	EditField& NullText(std::string t) { null_text = std::move(t); Refresh(); return *this; }

	// Editing commands of the context menu (user actions: they fire WhenAction when they change
	// the text).
	void Undo();
	void Cut();
	// False when nothing went to the clipboard; Cut then keeps the text.
	bool Copy();
	void Paste();
	void Erase();
	// The standard items: Undo, Cut, Copy, Paste, Erase, Select all.
	void StdBar(Bar& bar);

	std::function<void()> WhenEnter;
	// Builds the context menu; StdBar unless replaced.
	BarBuilder WhenBar;
	// Sees every key first; returning true keeps the field from handling it.
	std::function<bool(dword key)> WhenKey;

	void Paint(Draw& w) override;
	bool Key(dword key, int count) override;
	void GotFocus() override;
	void LostFocus() override;
	void LeftDown(Point p, dword flags) override;
	void LeftDouble(Point p, dword flags) override;
	void MouseMove(Point p, dword flags) override;
	void LeftUp(Point p, dword flags) override;
	void RightDown(Point p, dword flags) override;
	Pointer CursorImage(Point, dword) override { return Pointer::IBeam; }
	Size GetMinSize() const override;
	Rect GetCaretRect() const override;

protected:
	// What a typed character becomes; 0 refuses it (number fields take digits only).
	virtual char32_t Filter(char32_t c) const { return c; }
	// A user edit happened.
	virtual void UserChange() { Action(); }

private:
	std::u32string text;
	std::u32string undo_text;
	int undo_caret = 0;
	int caret = 0;
	int anchor = 0;
	int first = 0; // the first character shown: the field shows its text from there on
	int max_chars = 0;
	bool password = false;
	bool transparent = false;
	bool read_only = false;
	bool auto_select = true;
	bool selecting = false;
	Font font;
	Color ink = SColorText();
	std::string null_text;

	// Only the part of the text in view is measured and drawn, so that a text of millions of
	// characters (a whole transcript in one cell) costs what a short one does.
	double Advance(char32_t c) const; // as drawn (an asterisk for passwords)
	int ShownEnd() const;             // the first character past the view, from `first` on
	// The first character from which the text up to `to` takes at most `width` pixels.
	int FitStart(int to, double width) const;
	// Pixel position of a caret position from the view's start (past the margin): negative before
	// the part shown, beyond the view's width after it (where it is measured no further).
	int XOf(int pos) const;
	int PosAt(int x) const; // caret position nearest to a view x
	void Moved(int pos, bool extend);
	void ScrollToCaret();
	void SaveUndo();
	bool UserInsert(const std::u32string& s);
	int WordStart(int pos) const;
	int WordEnd(int pos) const;
};

} // namespace tk
