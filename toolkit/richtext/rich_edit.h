#pragma once
// The rich-text editor: caret and selection, typing, undo and redo, clipboard as plain text and as
// QTF, character and paragraph formatting, find and replace, zoom, and the tools a program puts
// on its own tool bar. The text is laid out one paragraph at a time on a page of `SetPage` dots
// and shown at zoom/100 pixels per 6 dots; an edit relayouts only the paragraphs it touched.
// Every user edit sets the modified flag and runs WhenAction; the Set* calls are silent.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/gui/bar.h"
#include "toolkit/gui/ctrl.h"
#include "toolkit/gui/drop_list.h"
#include "toolkit/gui/color_pusher.h"
#include "toolkit/gui/scroll_bar.h"
#include "toolkit/richtext/rich_layout.h"
#include "toolkit/richtext/rich_text.h"

namespace tk {

class RichFindReplace;

// The clipboard format of rich text: QTF.
inline constexpr const char* kQtfFormat = "QTF";

class RichEdit : public Ctrl {
public:
	RichEdit();
	~RichEdit() override;

	// Content.
	void SetQTF(std::string_view qtf);
	std::string GetQTF() const;
	void Pick(RichText text);          // replaces the document; clears undo
	void SetText(const RichText& text) { Pick(text); }
	const RichText& Get() const { return text; }
	std::string GetPlainText() const { return text.GetPlainText(); }
	void Clear();
	// Without the last paragraph end; read from the block positions kept with every edit, as
	// summing the paragraphs would cost each key a pass over the whole document.
	int GetLength() const { return block_pos.back() - 1; }
	bool IsEmpty() const { return text.IsEmpty(); }

	// Modified state: set by every user edit.
	bool IsModified() const { return modified; }
	void SetModified(bool b = true) { modified = b; }
	void ClearModified() { modified = false; }

	// Page in dots: its width is the wrap width; the height only matters for page breaks, which
	// are shown as a line when the height is not unbounded.
	void SetPage(Size page);
	Size GetPage() const { return page; }
	// Lays every paragraph out again (after a page or zoom change).
	void Reformat();
	// Zoom in percent (100: 6 dots a pixel).
	void SetZoom(int percent);
	int GetZoom() const { return zoom; }
	double GetZoomFactor() const { return zoom / 600.0; }

	// Caret and selection in character positions.
	void Move(int pos, bool select = false);
	int GetCursor() const { return cursor; }
	void Select(int pos, int count);
	void SetSelection(int from, int to);
	bool IsSelection() const { return cursor != anchor; }
	bool GetSelection(int& from, int& to) const;
	void SelectAll() { SetSelection(0, GetLength()); }
	void ClearSelection() { anchor = cursor; Refresh(); }
	RichText GetSelectionText() const;
	std::string GetSelectionPlainText() const;

	// Editing as the user does it (modified, undoable, WhenAction).
	void InsertText(const std::string& utf8);     // replaces the selection
	void InsertRich(const RichText& rich);
	void InsertLineBreak();                       // a new line within the paragraph (Shift+Enter)
	void RemoveSelection();
	void Undo();
	void Redo();
	bool IsUndo() const { return !undo.empty(); }
	bool IsRedo() const { return !redo.empty(); }
	void ClearUndo() { undo.clear(); redo.clear(); }
	// False when nothing went to the clipboard; Cut then keeps the text.
	bool Copy();
	void Cut();
	void Paste();                 // QTF when offered, else text
	void PasteText(const std::string& utf8) { InsertText(utf8); }
	// A picture at the caret, at 100 pixels to the inch but no wider than the page.
	void InsertPicture(const Image& img);
	// Asks for a picture file and inserts it; false when cancelled or not a picture.
	bool InsertImageFile();

	// Formatting of the selection, or of what is typed next when there is none.
	void ApplyCharFormat(const std::function<void(RichCharFormat&)>& fn);
	void ApplyParaFormat(const std::function<void(RichParaFormat&)>& fn);
	void Bold();
	void Italic();
	void Underline();
	void Strikeout();
	void Capitals();
	void Superscript();
	void Subscript();
	void SetFace(const std::string& face);
	void SetHeight(int dots);
	void SetInk(Color c);
	void SetPaper(Color c);
	void AlignLeft() { SetAlign(RichParaFormat::LEFT); }
	void AlignCenter() { SetAlign(RichParaFormat::CENTER); }
	void AlignRight() { SetAlign(RichParaFormat::RIGHT); }
	void AlignJustify() { SetAlign(RichParaFormat::JUSTIFY); }
	void SetAlign(RichParaFormat::Align a);
	void SetBullet(RichParaFormat::Bullet b); // the same bullet again switches it off
	void ToSingleParagraph();                  // joins the paragraphs of the selection
	// The paragraph format dialog for the paragraphs of the selection; false when cancelled.
	bool ParaFormat();
	// Paragraph styles: Normal, Heading 1 to 3 and the document's own (text.styles), by name as
	// the style tool lists them. A document style sets the paragraph and character format.
	std::vector<std::string> GetStyleNames() const;
	bool ApplyStyle(const std::string& name); // false for an unknown name
	// The format at the caret (what typing would use).
	RichCharFormat GetCharFormat() const;
	RichParaFormat GetParaFormat() const;

	// Find: the next match of `what` after the caret (before it when backwards), selected;
	// false when there is none. A whole word has no letter or digit just before or after it.
	bool Find(const std::string& what, bool match_case = false, bool backwards = false, bool whole_word = false);
	// True when the selection is exactly a match of `what`.
	bool IsSelectionMatch(const std::string& what, bool match_case = false, bool whole_word = false) const;
	// Replaces every match; the number replaced.
	int ReplaceAll(const std::string& what, const std::string& with, bool match_case = false, bool whole_word = false);
	// Opens the non-modal find and replace window (or brings it forward) with the selected text.
	void FindReplace();
	// The window FindReplace opens (created on first use).
	RichFindReplace& GetFindReplace();

	// Tools for a program's own bars. Each is enabled and checked by the editor's state.
	void UndoTool(Bar& bar, dword key = K_CTRL | K_Z);
	void RedoTool(Bar& bar, dword key = K_CTRL | K_SHIFT | K_Z);
	void CutTool(Bar& bar, dword key = K_CTRL | K_X);
	void CopyTool(Bar& bar, dword key = K_CTRL | K_C);
	void PasteTool(Bar& bar, dword key = K_CTRL | K_V);
	void FindReplaceTool(Bar& bar, dword key = K_CTRL | K_F);
	void FaceTool(Bar& bar, int width = 130);
	void HeightTool(Bar& bar, int width = 50);
	void BoldTool(Bar& bar, dword key = K_CTRL | K_B);
	void ItalicTool(Bar& bar, dword key = K_CTRL | K_I);
	void UnderlineTool(Bar& bar, dword key = K_CTRL | K_U);
	void StrikeoutTool(Bar& bar, dword key = 0);
	void CapitalsTool(Bar& bar, dword key = 0);
	void SubscriptTool(Bar& bar, dword key = 0);
	void SuperscriptTool(Bar& bar, dword key = 0);
	void InkTool(Bar& bar);
	void PaperTool(Bar& bar);
	void LeftTool(Bar& bar, dword key = K_CTRL | K_L);
	void CenterTool(Bar& bar, dword key = K_CTRL | K_E);
	void RightTool(Bar& bar, dword key = K_CTRL | K_R);
	void JustifyTool(Bar& bar, dword key = K_CTRL | K_J);
	void BulletTool(Bar& bar, RichParaFormat::Bullet bullet);
	void StyleTool(Bar& bar, int width = 120);
	void ToParaTool(Bar& bar, dword key = K_CTRL | K_K);
	void ParaFormatTool(Bar& bar);
	void InsertImageTool(Bar& bar);
	// Undo/redo, cut/copy/paste, find: the default context menu.
	void StdBar(Bar& bar);

	// Formatting codes (paragraph ends and tabs) drawn in this colour; null shows none.
	void ShowCodes(Color c) { codes = c; Refresh(); }
	Color GetShowCodes() const { return codes; }
	void SpellCheck(bool b) { spellcheck = b; }
	void NoSpellCheck() { SpellCheck(false); }
	bool IsSpellCheck() const { return spellcheck; }

	// Raised when the state that tools show changes (caret moved into other formatting, selection,
	// undo); a program rebuilds its bar from it.
	std::function<void()> WhenRefreshBar;
	// The context menu (StdBar when not set).
	BarBuilder WhenBar;
	// A click on a link with its target.
	std::function<void(const std::string&)> WhenLink;

	void Layout() override;
	void Paint(Draw& w) override;
	bool Key(dword key, int count) override;
	void GotFocus() override { Refresh(); }
	void LostFocus() override { Refresh(); }
	void LeftDown(Point p, dword flags) override;
	void LeftDouble(Point p, dword flags) override;
	void MouseMove(Point p, dword flags) override;
	void LeftUp(Point p, dword flags) override;
	void RightDown(Point p, dword flags) override;
	void MouseWheel(Point p, int zdelta, dword flags) override;
	void DragAndDrop(Point p, PasteClip& d) override; // text dropped in at the point
	Pointer CursorImage(Point, dword) override { return Pointer::IBeam; }

	// Position under a view point, and the caret rectangle of a position (view pixels).
	int GetPos(Point p) const;
	Rect GetCaretRect(int pos) const;
	Rect GetCaretRect() const override { return GetCaretRect(cursor); }
	int GetScroll() const { return scroll_y; }

private:
	struct UndoStep {
		RichText before;   // the blocks [block, block + count_after) replaced these
		int block = 0;
		int count_after = 0;
		int cursor = 0, anchor = 0;
		bool typing = false; // characters typed on at the same place undo together
		int end_cursor = 0;  // where the caret was after the step
	};
	RichText text;
	std::vector<RichParaLayout> layouts; // per block
	std::vector<int> block_y;            // top of each block in dots, plus the total at the end
	std::vector<int> block_pos{0, 1};    // first position of each block, plus the length at the end
	Size page{3968, 6074};
	int zoom = 100;
	int cursor = 0, anchor = 0;
	int scroll_y = 0;                    // pixels
	bool modified = false;
	bool selecting = false;
	bool spellcheck = true;
	Color codes;
	std::vector<UndoStep> undo, redo;
	RichCharFormat pending;              // format for typing when set
	bool has_pending = false;
	int goal_x = -1;                     // vertical moves keep this x
	ScrollBar sb;
	DropList face_list, height_list, style_list;
	ColorPusher ink_pusher, paper_pusher;
	std::unique_ptr<RichFindReplace> find_window;
	bool IsWholeWord(const std::u32string& s, size_t at, size_t n) const;

	void LayoutBlock(int i);
	void UpdateY(int from);
	// After the blocks [from, from + count) changed in place: their tops and positions anew, and
	// every later block moved by the difference without reading its text.
	void UpdateChanged(int from, int count);
	void UpdateScroll();
	void ScrollToCursor();
	// Undoable change of the blocks [first, last] to `with`.
	void Replace(int first, int last, std::vector<RichBlock> with, int new_cursor, bool typing);
	// The blocks [first, first + count) become `with`, relaid out.
	void Splice(int first, int count, std::vector<RichBlock> with);
	// Replaces the positions [from, to) by `ins` (nothing when null).
	void Change(int from, int to, const RichText* ins, bool typing);
	int FindBlock(int pos, int& offset) const;
	void Edited();
	void Moved(bool refresh_bar = true);
	int BlockAtY(int y_dots) const;
	void PosToLine(int pos, int& block, int& line) const;
	int LineStartPos(int block, int line) const;
	int PosInLine(int block, int line, int x_dots) const;
	void MoveLine(int delta, bool select);
	int WordStart(int pos) const;
	int WordEnd(int pos) const;
	void ToggleChar(bool RichCharFormat::*flag);
	void SyncTools();
	void BuildStyleList();
	void ApplyStyle(int key);
};

} // namespace tk
