#pragma once
// A multi-line plain-text editor. Line ends are LF (CR LF and CR given to SetText become LF).
// Every user edit runs WhenAction; SetText is silent. Enter inserts a line break. Key, Accept,
// Reject and LostFocus are virtual so a derived editor can commit or refuse the text.
#include <string>
#include <vector>

#include "toolkit/draw/text_wrap.h"
#include "toolkit/gui/bar.h"
#include "toolkit/gui/ctrl.h"
#include "toolkit/gui/scroll_bar.h"

namespace tk {

class DocEdit : public Ctrl {
public:
	DocEdit();

	void SetText(const std::string& text);
	std::string GetText() const;
	int GetLength() const { return static_cast<int>(text.size()); }
	void Clear() { SetText(std::string()); }
	DocEdit& ReadOnly(bool b = true) { read_only = b; Refresh(); return *this; }
	bool IsReadOnly() const { return read_only; }
	DocEdit& SetFont(const Font& f) { font = f; Rewrap(); return *this; }

	// Caret and selection in characters.
	void SetCaret(int pos);
	int GetCaret() const { return caret; }
	void SetSelection(int from, int to);
	bool GetSelection(int& from, int& to) const;
	void SelectAll() { SetSelection(0, GetLength()); }
	int Insert(const std::string& s); // at the caret, replacing the selection; silent
	// Lines as shown: paragraphs wrap at blanks to the width of the box.
	int GetLineCount() const;
	int GetLine(int pos) const; // line of a caret position
	std::string GetLineText(int line) const;

	// A derived editor may refuse (Accept false) or undo (Reject) the editing.
	virtual bool Accept() { return true; }
	virtual void Reject() {}

	// False when nothing went to the clipboard; Cut then keeps the text.
	bool Copy();
	void Cut();
	void Paste();
	void StdBar(Bar& bar);
	BarBuilder WhenBar;

	void Paint(Draw& w) override;
	Rect GetCaretRect() const override;
	bool Key(dword key, int count) override;
	void GotFocus() override { Refresh(); }
	void LostFocus() override { Refresh(); }
	void LeftDown(Point p, dword flags) override;
	void MouseMove(Point p, dword flags) override;
	void LeftUp(Point p, dword flags) override;
	void RightDown(Point p, dword flags) override;
	void MouseWheel(Point p, int zdelta, dword flags) override;
	void Layout() override { Rewrap(); }
	Pointer CursorImage(Point, dword) override { return Pointer::IBeam; }

private:
	std::u32string text;
	int caret = 0, anchor = 0;
	bool read_only = false;
	bool selecting = false;
	Font font;
	ScrollBar sb;
	mutable std::vector<WrappedLine> wrapped;
	mutable int wrapped_width = -1;

	const std::vector<WrappedLine>& Lines() const;
	void Rewrap();

	int LineStart(int line) const;
	int LineEnd(int line) const;
	int LineHeight() const { return font.GetLineHeight(); }
	int PosAt(Point p) const;
	void Moved(int pos, bool extend);
	void UserInsert(const std::u32string& s);
	void UserErase(int from, int to);
	void UpdateScroll();
	void ScrollToCaret();
};

} // namespace tk
