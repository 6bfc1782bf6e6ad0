/*
 * Edits a rich text held as a list of blocks, with layout, selection, undo, clipboard, search and
 * tools. Positions run through the whole document: one for each character, one for each paragraph
 * end and one for a table. Layout is kept in dots, and the zoom is applied only for the screen.
 * The layouts, block_y and block_pos run parallel to the blocks, and caret and painting code
 * relies on them being current. An edit reaches Replace, which records undo, then Splice, which
 * changes the blocks and repairs those arrays, then Edited, which notifies the owner.
 */
#include "toolkit/richtext/rich_edit.h"
#include "toolkit/core/translate.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "toolkit/core/utf8.h"
#include "toolkit/draw/image_codecs.h"
#include "toolkit/gui/clip.h"
#include "toolkit/gui/file_sel.h"
#include "toolkit/gui/frame.h"
#include "toolkit/gui/memory_guard.h"
#include "toolkit/gui/popup_menu.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/richtext/qtf.h"
#include "toolkit/richtext/rich_find_replace.h"
#include "toolkit/richtext/rich_para_dialog.h"
#include "toolkit/richtext/rich_images.h"
#include "toolkit/richtext/rtf.h"

namespace tk {

namespace {

constexpr const char* kRtfFormat = "text/rtf";

bool IsWordChar(char32_t c)
{
	// Code points from 128 up all count as word characters, so "é" joins a word, and so does a
	// long dash.
	return c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 128;
}

char32_t Lower(char32_t c)
{
	// Only ASCII letters are folded. One code point maps to one, which keeps an offset found in
	// the lowered text valid in the original.
	return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

} // namespace

RichEdit::RichEdit()
{
	WantFocus();
	SetFrame(FieldFrame());
	AddFrame(sb.Vert());
	sb.WhenScroll = [this] {
		scroll_y = sb.GetPos();
		Refresh();
	};
	face_list.Add(std::string(Font::kSansFace)).Add(std::string(Font::kSerifFace)).Add(std::string(Font::kMonoFace));
	face_list.WhenAction = [this] { SetFace(face_list.GetKeyString()); SetFocus(); };
	// The keys are heights in dots and the texts are points: at 600 dots to the inch, 12 pt gives
	// 100 and 14 pt gives 116.67, rounded to 117.
	for(int pt : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 32, 36, 48, 72})
		height_list.Add(static_cast<int>(std::lround(pt * kRichDotsPerInch / 72.0)), std::to_string(pt));
	height_list.WhenAction = [this] { SetHeight(height_list.GetKeyInt()); SetFocus(); };
	style_list.WhenAction = [this] {
		ApplyStyle(style_list.GetKeyInt());
		SetFocus();
	};
	BuildStyleList();
	ink_pusher.WithNull(false);
	ink_pusher.SetData(Black());
	ink_pusher.WhenAction = [this] { SetInk(ink_pusher.GetData()); };
	paper_pusher.WhenAction = [this] { SetPaper(paper_pusher.GetData()); };
	// Needed even for the empty text, because caret and painting code indexes the layouts
	// directly.
	Reformat();
}

RichEdit::~RichEdit() = default;

// ---- content ----

void RichEdit::Pick(RichText t)
{
	text = std::move(t);
	// The text must end with a paragraph, so one that is empty or ends in a table gets an empty
	// paragraph for the caret.
	if(text.blocks.empty() || text.blocks.back().IsTable()) {
		text.blocks.emplace_back();
		text.blocks.back().para.runs.push_back({});
	}
	cursor = anchor = 0;
	scroll_y = 0;
	has_pending = false;
	// Undo steps hold block numbers of the old text, which mean nothing in the new one.
	ClearUndo();
	BuildStyleList();
	// The layouts must be rebuilt before Moved, which reads them to scroll to the caret.
	Reformat();
	Moved();
}

namespace {

// The styles every document offers: Normal and three headings (text height, bold).
struct DefaultStyle {
	const char* name;
	// In dots; 0 stands for the default character height.
	int height;
};
constexpr DefaultStyle kDefaultStyles[] = {{"Normal", 0}, {"Heading 1", 200}, {"Heading 2", 150}, {"Heading 3", 117}};
constexpr int kDocumentStyleKey = 100; // list keys of the document's styles start here

} // namespace

// The keys tell two kinds apart: 0 to 3 are the built-in styles, and 100 + i is the document's
// style i. If the document's style 2 is named "Heading 1", that entry gets the key 102 instead of
// 1.
void RichEdit::BuildStyleList()
{
	style_list.ClearList();
	auto own = [&](std::string_view name) {
		for(size_t i = 0; i < text.styles.size(); i++)
			if(text.styles[i].name == name)
				return static_cast<int>(i);
		return -1;
	};
	// A document style of a default's name takes its place.
	for(int i = 0; i < 4; i++) {
		int o = own(kDefaultStyles[i].name);
		style_list.Add(o >= 0 ? kDocumentStyleKey + o : i, kDefaultStyles[i].name);
	}
	for(size_t i = 0; i < text.styles.size(); i++) {
		const std::string& name = text.styles[i].name;
		bool is_default = false;
		for(const DefaultStyle& d : kDefaultStyles)
			is_default = is_default || name == d.name;
		// Of several document styles with one name only the first is listed, as own finds the
		// first.
		if(!is_default && own(name) == static_cast<int>(i))
			style_list.Add(kDocumentStyleKey + static_cast<int>(i), name);
	}
}

std::vector<std::string> RichEdit::GetStyleNames() const
{
	std::vector<std::string> names;
	for(int i = 0; i < style_list.GetCount(); i++)
		names.push_back(style_list.GetTextAt(i));
	return names;
}

bool RichEdit::ApplyStyle(const std::string& name)
{
	// The name is looked up in the list, so just the styles shown there can be applied; false
	// leaves the text as it is.
	for(int i = 0; i < style_list.GetCount(); i++)
		if(style_list.GetTextAt(i) == name) {
			ApplyStyle(std::get<int>(style_list.GetKeyAt(i)));
			return true;
		}
	return false;
}

void RichEdit::ApplyStyle(int key)
{
	const RichStyle* own = nullptr;
	if(key >= kDocumentStyleKey && key - kDocumentStyleKey < static_cast<int>(text.styles.size()))
		own = &text.styles[static_cast<size_t>(key - kDocumentStyleKey)];
	else if(key < 0 || key > 3)
		return;
	// Without a selection the style is for the caret's whole paragraph.
	int from, to;
	// The selection may be widened for the format calls and is put back after them. In an empty
	// paragraph the widened range is still empty, so the character format becomes the pending one
	// for the next typing.
	int save_c = cursor, save_a = anchor;
	if(!GetSelection(from, to)) {
		int off;
		int b = text.FindBlock(cursor, off);
		int p = block_pos[static_cast<size_t>(b)];
		anchor = p;
		// The block's length counts its paragraph end, so minus one stops before it: "abc" has
		// length 4 and is selected from p to p + 3.
		cursor = p + text.blocks[static_cast<size_t>(b)].GetLength() - 1;
	}
	if(own) {
		RichStyle st = *own;
		ApplyParaFormat([&](RichParaFormat& f) { f = st.para; });
		ApplyCharFormat([&](RichCharFormat& f) {
			// A style changes the look of text but leaves its link target alone.
			std::string link = f.link;
			f = st.format;
			f.link = link;
		});
	}
	else {
		int h = key == 0 ? RichCharFormat().height : kDefaultStyles[key].height;
		ApplyCharFormat([&](RichCharFormat& f) { f.height = h; f.bold = key != 0; });
	}
	cursor = save_c;
	anchor = save_a;
	Moved();
}

void RichEdit::SetQTF(std::string_view qtf)
{
	Pick(ParseQTF(qtf));
}

std::string RichEdit::GetQTF() const
{
	return AsQTF(text);
}

void RichEdit::Clear()
{
	Pick(RichText());
}

void RichEdit::SetPage(Size sz)
{
	// Lines break by the width alone; the height just places the page marks in Paint.
	bool relayout = sz.cx != page.cx;
	page = sz;
	if(relayout)
		Reformat();
	else
		Refresh();
}

void RichEdit::SetZoom(int percent)
{
	// Layout is in dots, so a new zoom needs new scroll limits but no new line breaks.
	zoom = std::clamp(percent, 10, 1000);
	UpdateScroll();
	ScrollToCursor();
	Refresh();
}

void RichEdit::Reformat()
{
	layouts.assign(text.blocks.size(), RichParaLayout());
	for(size_t i = 0; i < text.blocks.size(); i++)
		LayoutBlock(static_cast<int>(i));
	UpdateY(0);
	UpdateScroll();
	Refresh();
}

// Lays out block i alone. The running sums must be updated afterwards, since a new height shifts
// all blocks below.
void RichEdit::LayoutBlock(int i)
{
	const RichBlock& b = text.blocks[static_cast<size_t>(i)];
	RichParaLayout& l = layouts[static_cast<size_t>(i)];
	if(b.IsTable()) {
		// A table is one position: a single line as high as the table.
		std::vector<int> rows;
		RichLine line;
		line.height = LayoutTableRows(*b.table, std::max(page.cx, 1), rows);
		line.caret_x = {0};
		l.lines = {line};
		l.height = line.height;
	}
	else
		l = LayoutPara(b.para, std::max(page.cx, 1));
}

void RichEdit::UpdateY(int from)
{
	// Both arrays hold n + 1 running sums, the last being the total, and the entries up to from
	// must already be right. Paragraphs "ab" and "c" give block_pos 0, 3, 5.
	size_t n = text.blocks.size();
	block_y.resize(n + 1);
	block_pos.resize(n + 1);
	if(from <= 0) {
		block_y[0] = 0;
		block_pos[0] = 0;
		from = 0;
	}
	for(size_t i = static_cast<size_t>(from); i < n; i++) {
		block_y[i + 1] = block_y[i] + layouts[i].height;
		block_pos[i + 1] = block_pos[i] + text.blocks[i].GetLength();
	}
}

// For an edit that keeps the number of blocks. The changed blocks are summed anew and everything
// after them is shifted by the difference: when a paragraph grows by one character, later blocks
// start one position further on.
void RichEdit::UpdateChanged(int from, int count)
{
	size_t end = static_cast<size_t>(from + count);
	// Read before the loop, which overwrites the entry at end.
	int old_y = block_y[end], old_pos = block_pos[end];
	for(size_t i = static_cast<size_t>(from); i < end; i++) {
		block_y[i + 1] = block_y[i] + layouts[i].height;
		block_pos[i + 1] = block_pos[i] + text.blocks[i].GetLength();
	}
	int dy = block_y[end] - old_y, dpos = block_pos[end] - old_pos;
	for(size_t i = end + 1; i < block_y.size(); i++) {
		block_y[i] += dy;
		block_pos[i] += dpos;
	}
}

int RichEdit::FindBlock(int pos, int& offset) const
{
	// Finds the last block that starts at or before pos. With block_pos 0, 3, 5 the total 5 is
	// left out of the search; position 2 is the end of block 0 and position 3 the start of block
	// 1.
	pos = std::clamp(pos, 0, GetLength());
	auto it = std::upper_bound(block_pos.begin(), block_pos.end() - 1, pos);
	int b = static_cast<int>(it - block_pos.begin()) - 1;
	b = std::clamp(b, 0, static_cast<int>(text.blocks.size()) - 1);
	offset = pos - block_pos[static_cast<size_t>(b)];
	return b;
}

// ---- geometry ----

int RichEdit::BlockAtY(int y) const
{
	auto it = std::upper_bound(block_y.begin(), block_y.end() - 1, y);
	return std::clamp(static_cast<int>(it - block_y.begin()) - 1, 0, static_cast<int>(text.blocks.size()) - 1);
}

void RichEdit::PosToLine(int pos, int& block, int& line) const
{
	int off;
	block = FindBlock(pos, off);
	const RichParaLayout& l = layouts[static_cast<size_t>(block)];
	int n = static_cast<int>(l.lines.size());
	// A position at a soft wrap belongs to the line below: with lines from 0 to 5 and from 5 to 9,
	// offset 5 is on the second. The last line also takes the paragraph end.
	line = n - 1;
	for(int i = 0; i < n - 1; i++)
		if(off < l.lines[static_cast<size_t>(i)].to) {
			line = i;
			break;
		}
}

int RichEdit::LineStartPos(int block, int line) const
{
	return block_pos[static_cast<size_t>(block)] + layouts[static_cast<size_t>(block)].lines[static_cast<size_t>(line)].from;
}

int RichEdit::PosInLine(int block, int line, int x) const
{
	const RichParaLayout& l = layouts[static_cast<size_t>(block)];
	const RichLine& ln = l.lines[static_cast<size_t>(line)];
	bool last = line + 1 == static_cast<int>(l.lines.size());
	// A wrapped line leaves out its end position, which belongs to the next line; the last line
	// and an empty one keep it.
	int count = ln.to - ln.from + (last || ln.to == ln.from ? 1 : 0);
	int best = 0;
	for(int k = 0; k < count; k++) {
		int cx = ln.caret_x[static_cast<size_t>(k)];
		int nx = k + 1 < static_cast<int>(ln.caret_x.size()) ? ln.caret_x[static_cast<size_t>(k + 1)] : cx;
		// The caret goes to the nearer side of a character: with carets at 0, 10 and 20, x = 4
		// gives the first and x = 5 the second.
		if(x >= (cx + nx) / 2 && k + 1 < count)
			best = k + 1;
	}
	return block_pos[static_cast<size_t>(block)] + ln.from + best;
}

int RichEdit::GetPos(Point p) const
{
	// Takes view pixels, adds the scroll and divides by the zoom to get dots. A point below the
	// text falls on the last line, one above it on the first.
	double zf = GetZoomFactor();
	int y = static_cast<int>((p.y + scroll_y) / zf);
	int x = static_cast<int>(p.x / zf);
	int b = BlockAtY(y);
	const RichParaLayout& l = layouts[static_cast<size_t>(b)];
	int ly = y - block_y[static_cast<size_t>(b)];
	int line = static_cast<int>(l.lines.size()) - 1;
	for(int i = 0; i < static_cast<int>(l.lines.size()); i++)
		if(ly < l.lines[static_cast<size_t>(i)].y + l.lines[static_cast<size_t>(i)].height) {
			line = i;
			break;
		}
	if(y < 0)
		line = 0;
	return PosInLine(b, line, x);
}

Rect RichEdit::GetCaretRect(int pos) const
{
	// The way back from GetPos: dots are zoomed first, and then scroll_y, which is in pixels, is
	// subtracted. The result is in view coordinates and can lie outside the view.
	int b, line;
	PosToLine(pos, b, line);
	const RichLine& ln = layouts[static_cast<size_t>(b)].lines[static_cast<size_t>(line)];
	int off = pos - block_pos[static_cast<size_t>(b)] - ln.from;
	off = std::clamp(off, 0, static_cast<int>(ln.caret_x.size()) - 1);
	double zf = GetZoomFactor();
	int x = static_cast<int>(std::lround(ln.caret_x[static_cast<size_t>(off)] * zf));
	int y = static_cast<int>(std::lround((block_y[static_cast<size_t>(b)] + ln.y) * zf)) - scroll_y;
	int h = std::max(static_cast<int>(std::lround(ln.height * zf)), 1);
	return RectC(x, y, 2, h);
}

// ---- scrolling ----

void RichEdit::Layout()
{
	UpdateScroll();
}

void RichEdit::UpdateScroll()
{
	int total = static_cast<int>(std::lround(block_y.empty() ? 0 : block_y.back() * GetZoomFactor()));
	int view = GetView().Height();
	// A shorter text or a smaller zoom can leave scroll_y beyond the end; a text lower than the
	// view pins it to 0.
	scroll_y = std::clamp(scroll_y, 0, std::max(total - view, 0));
	sb.SetLine(16);
	sb.Set(scroll_y, view, total);
}

void RichEdit::ScrollToCursor()
{
	// Scrolls by the least distance that shows the caret: one reaching down to 330 in a view 300
	// high adds 30.
	Rect r = GetCaretRect(cursor);
	int view = GetView().Height();
	if(r.top < 0)
		scroll_y += r.top;
	else if(r.bottom > view)
		scroll_y += r.bottom - view;
	UpdateScroll();
}

// ---- selection ----

bool RichEdit::GetSelection(int& from, int& to) const
{
	// The anchor may lie on either side of the caret. Both values are set even when the result is
	// false, and callers then use them as the caret position.
	from = std::min(cursor, anchor);
	to = std::max(cursor, anchor);
	return from != to;
}

void RichEdit::Move(int pos, bool select)
{
	cursor = std::clamp(pos, 0, GetLength());
	if(!select)
		anchor = cursor;
	has_pending = false;
	// Forgets the column MoveLine aims for, so the next step up or down starts from the new place.
	goal_x = -1;
	Moved();
}

void RichEdit::Select(int pos, int count)
{
	SetSelection(pos, pos + count);
}

void RichEdit::SetSelection(int from, int to)
{
	int len = GetLength();
	anchor = std::clamp(from, 0, len);
	// The caret goes to the second position, which may be the smaller one for a selection made
	// backwards.
	cursor = std::clamp(to, 0, len);
	has_pending = false;
	Moved();
}

RichText RichEdit::GetSelectionText() const
{
	int from, to;
	if(!GetSelection(from, to))
		return RichText();
	return text.Copy(from, to - from);
}

std::string RichEdit::GetSelectionPlainText() const
{
	return GetSelectionText().GetPlainText();
}

void RichEdit::Moved(bool refresh_bar)
{
	ScrollToCursor();
	SyncTools();
	Refresh();
	// Left out while the mouse drags a selection; LeftUp then refreshes the bar once at the end.
	if(refresh_bar && WhenRefreshBar)
		WhenRefreshBar();
}

// ---- editing ----

void RichEdit::Replace(int first, int last, std::vector<RichBlock> with, int new_cursor, bool typing)
{
	// Replaces the blocks from first to last, both included. The step keeps the old blocks and the
	// number of new ones, which is what Undo needs to swap them back.
	UndoStep step;
	step.before.blocks.assign(text.blocks.begin() + first, text.blocks.begin() + last + 1);
	step.block = first;
	step.count_after = static_cast<int>(with.size());
	step.cursor = cursor;
	step.anchor = anchor;
	step.typing = typing;
	// Typing joins the last step when it stays in that step's single block, starts where that step
	// left the caret and there is nothing to redo. The older step keeps its blocks, so one undo
	// takes back the whole run of typing.
	bool merge = typing && !undo.empty() && undo.back().typing && undo.back().block == first &&
	             undo.back().count_after == 1 && last == first && with.size() == 1 &&
	             undo.back().end_cursor == cursor && redo.empty();
	if(!merge)
		undo.push_back(std::move(step));
	// The oldest step goes once there are more than 1000.
	if(undo.size() > 1000)
		undo.erase(undo.begin());
	redo.clear();
	Splice(first, last - first + 1, std::move(with));
	cursor = anchor = std::clamp(new_cursor, 0, GetLength());
	// Set for a merged step too, because the next keystroke is compared with it.
	undo.back().end_cursor = cursor;
	has_pending = has_pending && typing;
	Edited();
}

void RichEdit::Splice(int first, int count, std::vector<RichBlock> with)
{
	// Blocks replaced one for one are moved into place and only the difference in number is
	// inserted or erased, so an edit inside a paragraph does not shift every block after it.
	NoteContentChange();
	size_t n = with.size();
	size_t at = static_cast<size_t>(first), old = static_cast<size_t>(count), common = std::min(n, old);
	size_t old_total = text.blocks.size();
	std::move(with.begin(), with.begin() + static_cast<std::ptrdiff_t>(common), text.blocks.begin() + static_cast<std::ptrdiff_t>(at));
	auto block_at = [&](size_t i) { return text.blocks.begin() + static_cast<std::ptrdiff_t>(i); };
	auto layout_at = [&](size_t i) { return layouts.begin() + static_cast<std::ptrdiff_t>(i); };
	if(n > old) {
		text.blocks.insert(block_at(at + common), std::make_move_iterator(with.begin() + static_cast<std::ptrdiff_t>(common)),
		                   std::make_move_iterator(with.end()));
		// Empty entries keep the layouts in step with the blocks; the loop below fills them.
		layouts.insert(layout_at(at + common), n - old, RichParaLayout());
	}
	else if(old > n) {
		text.blocks.erase(block_at(at + common), block_at(at + old));
		layouts.erase(layout_at(at + common), layout_at(at + old));
	}
	// Keeps the rule that the text ends with a paragraph. A block added here lies outside the n
	// new ones, so it is laid out separately below.
	if(text.blocks.empty() || text.blocks.back().IsTable()) {
		text.blocks.emplace_back();
		text.blocks.back().para.runs.push_back({});
	}
	layouts.resize(text.blocks.size());
	for(size_t i = 0; i < n; i++)
		LayoutBlock(first + static_cast<int>(i));
	if(layouts.back().lines.empty())
		LayoutBlock(static_cast<int>(layouts.size()) - 1);
	// Shifting works only when the number of blocks stayed the same; otherwise the sums are made
	// again from first on.
	if(n == old && text.blocks.size() == old_total)
		UpdateChanged(first, count);
	else
		UpdateY(first);
	UpdateScroll();
}

void RichEdit::Edited()
{
	// The common end of edits, undo and redo. The layouts must already match the text, because
	// scrolling to the caret reads them.
	modified = true;
	ScrollToCursor();
	SyncTools();
	Refresh();
	Action();
	if(WhenRefreshBar)
		WhenRefreshBar();
}

void RichEdit::Change(int from, int to, const RichText* ins, bool typing)
{
	// Works on a copy of just the touched blocks, with positions relative to the first of them,
	// and hands the result to Replace. Deleting a paragraph end touches two blocks and gives back
	// one, which joins the paragraphs.
	int off;
	int a = FindBlock(from, off);
	int b = FindBlock(to, off);
	int base = block_pos[static_cast<size_t>(a)];
	RichText local;
	local.blocks.assign(text.blocks.begin() + a, text.blocks.begin() + b + 1);
	// A copy that ends in a table gets an empty paragraph behind it for the edit to work in; it is
	// taken off again if it stayed empty.
	bool open_end = local.blocks.back().IsTable();
	if(open_end) {
		local.blocks.emplace_back();
		local.blocks.back().para.runs.push_back({});
	}
	local.Remove(from - base, to - from);
	int len = 0;
	if(ins) {
		local.Insert(from - base, *ins);
		// The end of the inserted text's last paragraph takes no position of its own, so inserting
		// "ab" moves the caret by 2, not 3.
		len = ins->GetLength() - 1;
	}
	if(open_end && !local.blocks.back().IsTable() && local.blocks.back().para.IsEmpty() && local.blocks.size() > 1)
		local.blocks.pop_back();
	Replace(a, b, std::move(local.blocks), from + len, typing);
}

void RichEdit::InsertRich(const RichText& rich)
{
	int from, to;
	// Without a selection both values are the caret, so nothing is removed.
	GetSelection(from, to);
	Change(from, to, &rich, false);
}

void RichEdit::InsertText(const std::string& utf8)
{
	int from, to;
	GetSelection(from, to);
	// Inserted text looks like its surroundings but does not extend a link it is typed into.
	RichCharFormat f = GetCharFormat();
	f.link.clear();
	RichText t;
	t.blocks.clear();
	std::u32string line;
	auto flush = [&] {
		RichBlock b;
		b.para.runs.push_back({line, f});
		t.blocks.push_back(std::move(b));
		line.clear();
	};
	std::u32string s = ToUtf32(utf8);
	for(size_t i = 0; i < s.size(); i++) {
		char32_t c = s[i];
		// Of CR LF just the LF makes a break, so the pair gives one paragraph, not two.
		if(c == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
			continue;
		if(c == '\n' || c == '\r')
			flush();
		else if(c == '\t' || c >= 32)
			line += c;
	}
	// The last piece is added even when empty: a lone line feed gives two empty blocks, and
	// inserting them splits the paragraph once.
	flush();
	// New paragraphs take the paragraph format of the one they split.
	for(RichBlock& b : t.blocks)
		b.para.format = GetParaFormat();
	// A blank does not count as typing, so it ends the run of keystrokes that one undo takes back.
	bool typing = from == to && t.blocks.size() == 1 && s.size() == 1 && s[0] != ' ';
	RichCharFormat keep = f;
	// Replace drops a pending format when the edit is not typing, so it is noted here and set
	// again: bold chosen before a blank still holds after it.
	bool pending_kept = has_pending;
	Change(from, to, &t, typing);
	if(pending_kept) {
		pending = keep;
		has_pending = true;
	}
}

void RichEdit::InsertLineBreak()
{
	int from, to;
	GetSelection(from, to);
	RichText t;
	// A new RichText comes with one paragraph, so blocks[0] exists.
	t.blocks[0].para.runs = {{std::u32string(1, kRichLineBreak), GetCharFormat()}};
	t.blocks[0].para.runs[0].format.link.clear();
	t.blocks[0].para.format = GetParaFormat();
	Change(from, to, &t, false);
}

void RichEdit::RemoveSelection()
{
	int from, to;
	if(GetSelection(from, to))
		Change(from, to, nullptr, false);
}

void RichEdit::Undo()
{
	if(undo.empty())
		return;
	// Splice is called directly, because Replace would clear the redo list and record a new step.
	UndoStep s = std::move(undo.back());
	undo.pop_back();
	UndoStep r;
	r.block = s.block;
	// The opposite step is made before Splice changes anything: it stores the blocks there now and
	// how many will take their place.
	r.before.blocks.assign(text.blocks.begin() + s.block, text.blocks.begin() + s.block + s.count_after);
	r.count_after = static_cast<int>(s.before.blocks.size());
	r.cursor = cursor;
	r.anchor = anchor;
	Splice(s.block, s.count_after, std::move(s.before.blocks));
	redo.push_back(std::move(r));
	cursor = std::clamp(s.cursor, 0, GetLength());
	anchor = std::clamp(s.anchor, 0, GetLength());
	Edited();
}

void RichEdit::Redo()
{
	if(redo.empty())
		return;
	// The mirror of Undo: the opposite step goes straight to the undo list, and the remaining redo
	// steps stay.
	UndoStep s = std::move(redo.back());
	redo.pop_back();
	UndoStep u;
	u.block = s.block;
	u.before.blocks.assign(text.blocks.begin() + s.block, text.blocks.begin() + s.block + s.count_after);
	u.count_after = static_cast<int>(s.before.blocks.size());
	u.cursor = cursor;
	u.anchor = anchor;
	Splice(s.block, s.count_after, std::move(s.before.blocks));
	undo.push_back(std::move(u));
	cursor = std::clamp(s.cursor, 0, GetLength());
	anchor = std::clamp(s.anchor, 0, GetLength());
	Edited();
}

// ---- clipboard ----

bool RichEdit::Copy()
{
	if(!IsSelection())
		return false;
	RichText sel = GetSelectionText();
	// One selection is offered in three forms. Paste prefers the QTF, while other programs can
	// take the plain text or the RTF.
	return WriteClipboard({{kTextFormat, sel.GetPlainText("\n")}, {kQtfFormat, AsQTF(sel)}, {kRtfFormat, EncodeRTF(sel)}});
}

void RichEdit::Cut()
{
	// Nothing is removed when the clipboard could not be written.
	if(!IsSelection() || !Copy())
		return;
	RemoveSelection();
}

void RichEdit::Paste()
{
	// QTF comes first and plain text second; RTF is read only when neither is there.
	if(IsClipboardAvailable(kQtfFormat))
		InsertRich(ParseQTF(ReadClipboard(kQtfFormat)));
	else if(IsClipboardAvailableText())
		InsertText(ReadClipboardText());
	else if(IsClipboardAvailable(kRtfFormat))
		InsertRich(ParseRTF(ReadClipboard(kRtfFormat)));
}

// ---- formatting ----

RichCharFormat RichEdit::GetCharFormat() const
{
	// Gives the format for the next typing: a pending one first, then that of the selection's
	// first character, then that of the character before the caret. At a paragraph's start its
	// first character decides.
	if(has_pending)
		return pending;
	int from, to;
	if(GetSelection(from, to)) {
		int off;
		int b = FindBlock(from, off);
		return text.blocks[static_cast<size_t>(b)].para.GetFormat(off);
	}
	int off;
	int b = FindBlock(cursor, off);
	return text.blocks[static_cast<size_t>(b)].para.GetFormat(off > 0 ? off - 1 : 0);
}

RichParaFormat RichEdit::GetParaFormat() const
{
	int off;
	// Follows the caret, which may be at either end of the selection.
	return text.blocks[static_cast<size_t>(FindBlock(cursor, off))].para.format;
}

void RichEdit::ApplyCharFormat(const std::function<void(RichCharFormat&)>& fn)
{
	int from, to;
	if(!GetSelection(from, to)) {
		// Without a selection the text stays as it is. The format waits for the next insert, and
		// moving the caret or selecting text throws it away.
		pending = GetCharFormat();
		fn(pending);
		has_pending = true;
		SyncTools();
		if(WhenRefreshBar)
			WhenRefreshBar();
		return;
	}
	int off;
	int a = FindBlock(from, off);
	int b = FindBlock(to, off);
	std::vector<RichBlock> blocks(text.blocks.begin() + a, text.blocks.begin() + b + 1);
	for(size_t i = 0; i < blocks.size(); i++) {
		RichBlock& blk = blocks[i];
		if(blk.IsTable())
			continue;
		int base = block_pos[static_cast<size_t>(a) + i];
		// The range is relative to this block, so it can begin below 0 or end beyond the block: a
		// selection from 5 to 20 reaches a block starting at 10 as -5 to 10.
		blk.para.ApplyFormat(from - base, to - base, fn);
	}
	// Replace collapses the selection. A format change moves no position, so the old ends can be
	// put back.
	int c = cursor, an = anchor;
	Replace(a, b, std::move(blocks), cursor, false);
	cursor = c;
	anchor = an;
	Moved();
}

void RichEdit::ApplyParaFormat(const std::function<void(RichParaFormat&)>& fn)
{
	int from, to;
	// An empty selection still names the caret's paragraph, so a paragraph format needs no pending
	// state.
	GetSelection(from, to);
	int off;
	int a = FindBlock(from, off);
	int b = FindBlock(to, off);
	std::vector<RichBlock> blocks(text.blocks.begin() + a, text.blocks.begin() + b + 1);
	for(RichBlock& blk : blocks)
		if(!blk.IsTable())
			fn(blk.para.format);
	int c = cursor, an = anchor;
	Replace(a, b, std::move(blocks), cursor, false);
	cursor = c;
	anchor = an;
	Moved();
}

void RichEdit::ToggleChar(bool RichCharFormat::*flag)
{
	// Decided once for the whole range, so a mixed selection ends up uniform: if its first
	// character is bold, bold is cleared in all of it.
	bool v = !(GetCharFormat().*flag);
	ApplyCharFormat([&](RichCharFormat& f) { f.*flag = v; });
}

void RichEdit::Bold() { ToggleChar(&RichCharFormat::bold); }
void RichEdit::Italic() { ToggleChar(&RichCharFormat::italic); }
void RichEdit::Underline() { ToggleChar(&RichCharFormat::underline); }
void RichEdit::Strikeout() { ToggleChar(&RichCharFormat::strikeout); }
void RichEdit::Capitals() { ToggleChar(&RichCharFormat::capitals); }

void RichEdit::Superscript()
{
	auto s = GetCharFormat().script == RichCharFormat::SUPERSCRIPT ? RichCharFormat::NORMAL : RichCharFormat::SUPERSCRIPT;
	ApplyCharFormat([&](RichCharFormat& f) { f.script = s; });
}

void RichEdit::Subscript()
{
	auto s = GetCharFormat().script == RichCharFormat::SUBSCRIPT ? RichCharFormat::NORMAL : RichCharFormat::SUBSCRIPT;
	ApplyCharFormat([&](RichCharFormat& f) { f.script = s; });
}

void RichEdit::SetFace(const std::string& face)
{
	// The sans face is kept as an empty name, the default; SyncTools turns it back into the list's
	// key.
	std::string v = face == Font::kSansFace ? std::string() : face;
	ApplyCharFormat([&](RichCharFormat& f) { f.face = v; });
}

void RichEdit::SetHeight(int dots)
{
	if(dots > 0)
		ApplyCharFormat([&](RichCharFormat& f) { f.height = dots; });
}

void RichEdit::SetInk(Color c)
{
	// Black is kept as no colour, so AsQTF writes no ink code for it and SyncTools shows it as
	// black again.
	ApplyCharFormat([&](RichCharFormat& f) { f.ink = c == Black() ? NullColor : c; });
}

void RichEdit::SetPaper(Color c)
{
	ApplyCharFormat([&](RichCharFormat& f) { f.paper = c; });
}

void RichEdit::SetAlign(RichParaFormat::Align a)
{
	ApplyParaFormat([&](RichParaFormat& f) { f.align = a; });
}

void RichEdit::SetBullet(RichParaFormat::Bullet b)
{
	// Choosing the bullet that the caret's paragraph already has takes it off.
	auto v = GetParaFormat().bullet == b ? RichParaFormat::NONE : b;
	ApplyParaFormat([&](RichParaFormat& f) { f.bullet = v; });
}

void RichEdit::ToSingleParagraph()
{
	int from, to;
	if(!GetSelection(from, to))
		return;
	int off;
	int a = FindBlock(from, off);
	int b = FindBlock(to, off);
	if(a == b)
		return;
	std::vector<RichBlock> out;
	// Appends each paragraph to the last one collected, with a blank between two that both have
	// text: "ab", "" and "cd" become "ab cd". A table is kept whole, and joining starts afresh
	// after it.
	for(int i = a; i <= b; i++) {
		const RichBlock& blk = text.blocks[static_cast<size_t>(i)];
		if(blk.IsTable() || out.empty() || out.back().IsTable()) {
			out.push_back(blk);
			continue;
		}
		RichPara& p = out.back().para;
		if(!p.IsEmpty() && !blk.para.IsEmpty())
			p.Insert(p.GetLength(), U" ", p.GetFormat(p.GetLength()));
		p.Append(blk.para);
	}
	Replace(a, b, std::move(out), from, false);
	anchor = from;
	Moved();
}

// ---- find ----

bool RichEdit::IsWholeWord(const std::u32string& s, size_t at, size_t n) const
{
	// The ends of the paragraph count as word boundaries.
	return (at == 0 || !IsWordChar(s[at - 1])) && (at + n >= s.size() || !IsWordChar(s[at + n]));
}

bool RichEdit::Find(const std::string& what, bool match_case, bool backwards, bool whole_word)
{
	// Searches paragraph by paragraph from the selection to the end of the text, or to its start
	// when backwards, without wrapping round. A match cannot span paragraphs, and tables are
	// passed over. It gets selected, so the next call goes on from there.
	std::u32string w = ToUtf32(what);
	if(w.empty())
		return false;
	if(!match_case)
		for(char32_t& c : w)
			c = Lower(c);
	int from, to;
	GetSelection(from, to);
	int n = static_cast<int>(text.blocks.size());
	int off;
	int start = FindBlock(backwards ? from : to, off);
	for(int k = 0; k < n; k++) {
		int bi = backwards ? start - k : start + k;
		if(bi < 0 || bi >= n)
			break;
		const RichBlock& b = text.blocks[static_cast<size_t>(bi)];
		if(b.IsTable())
			continue;
		// An index into this string serves as an offset in the block, so GetText must give one
		// code point for each position.
		std::u32string s = b.para.GetText();
		if(!match_case)
			for(char32_t& c : s)
				c = Lower(c);
		int base = block_pos[static_cast<size_t>(bi)];
		size_t at = std::u32string::npos;
		if(backwards) {
			// Backwards, a match must start before the selection. With the selection at the
			// paragraph's start the limit is -1, which skips the block.
			int limit = k == 0 ? from - base - 1 : static_cast<int>(s.size());
			for(int l = limit; l >= 0; l = static_cast<int>(at) - 1) {
				at = s.rfind(w, static_cast<size_t>(l));
				if(at == std::u32string::npos || !whole_word || IsWholeWord(s, at, w.size()))
					break;
				// A match at 0 that is no whole word must be cleared, or the loop would end with
				// at still set and count as a find.
				if(at == 0) {
					at = std::u32string::npos;
					break;
				}
			}
		}
		else
			for(size_t p = k == 0 ? static_cast<size_t>(to - base) : 0;; p = at + 1) {
				// After a rejected match the search goes on one character further, so overlapping
				// candidates are tried too.
				at = s.find(w, p);
				if(at == std::u32string::npos || !whole_word || IsWholeWord(s, at, w.size()))
					break;
			}
		if(at != std::u32string::npos) {
			SetSelection(base + static_cast<int>(at), base + static_cast<int>(at + w.size()));
			return true;
		}
	}
	return false;
}

bool RichEdit::IsSelectionMatch(const std::string& what, bool match_case, bool whole_word) const
{
	// Tells whether the selection is itself a match by the rules Find uses; a selection of another
	// length or one that runs past its paragraph is not.
	int from, to;
	if(!GetSelection(from, to))
		return false;
	int off;
	int b = FindBlock(from, off);
	const RichBlock& blk = text.blocks[static_cast<size_t>(b)];
	std::u32string w = ToUtf32(what);
	if(blk.IsTable() || to - from != static_cast<int>(w.size()) || off + static_cast<int>(w.size()) > blk.para.GetLength())
		return false;
	std::u32string s = blk.para.GetText();
	for(size_t i = 0; i < w.size(); i++) {
		char32_t a = s[static_cast<size_t>(off) + i], c = w[i];
		if(match_case ? a != c : Lower(a) != Lower(c))
			return false;
	}
	return !whole_word || IsWholeWord(s, static_cast<size_t>(off), w.size());
}

int RichEdit::ReplaceAll(const std::string& what, const std::string& with, bool match_case, bool whole_word)
{
	int count = 0;
	// Starts at the top to cover the whole text. InsertText leaves the caret behind the new text,
	// which is therefore not searched again, so replacing "a" with "aa" comes to an end.
	Move(0);
	while(Find(what, match_case, false, whole_word)) {
		InsertText(with);
		count++;
		if(count > 1000000)
			break;
	}
	return count;
}

RichFindReplace& RichEdit::GetFindReplace()
{
	// Made on first use and then kept for later calls.
	if(!find_window)
		find_window = std::make_unique<RichFindReplace>(*this);
	return *find_window;
}

void RichEdit::FindReplace()
{
	GetFindReplace().Show();
}

// ---- keys and mouse ----

int RichEdit::WordStart(int pos) const
{
	// Goes left over separators and then over the word: in "one two " from offset 8 it stops at 4.
	// It stays within the paragraph, so offset 0 gives pos back.
	int off;
	int b = FindBlock(pos, off);
	std::u32string s = text.blocks[static_cast<size_t>(b)].para.GetText();
	int i = std::min(off, static_cast<int>(s.size()));
	while(i > 0 && !IsWordChar(s[static_cast<size_t>(i - 1)]))
		i--;
	while(i > 0 && IsWordChar(s[static_cast<size_t>(i - 1)]))
		i--;
	return block_pos[static_cast<size_t>(b)] + i;
}

int RichEdit::WordEnd(int pos) const
{
	int off;
	int b = FindBlock(pos, off);
	std::u32string s = text.blocks[static_cast<size_t>(b)].para.GetText();
	int n = static_cast<int>(s.size());
	int i = std::min(off, n);
	// The word's rest comes first and the separators after it, so the caret lands on the start of
	// the next word or at the paragraph's end.
	while(i < n && IsWordChar(s[static_cast<size_t>(i)]))
		i++;
	while(i < n && !IsWordChar(s[static_cast<size_t>(i)]))
		i++;
	return block_pos[static_cast<size_t>(b)] + i;
}

void RichEdit::MoveLine(int delta, bool select)
{
	int b, line;
	PosToLine(cursor, b, line);
	// The wanted column, in dots, is taken at the first step and kept for the following ones, so
	// passing through a short line does not pull the caret left for good.
	if(goal_x < 0)
		goal_x = static_cast<int>(GetCaretRect(cursor).left / GetZoomFactor());
	int gx = goal_x;
	line += delta;
	while(line < 0 && b > 0)
		line += static_cast<int>(layouts[static_cast<size_t>(--b)].lines.size());
	while(b < static_cast<int>(layouts.size()) && line >= static_cast<int>(layouts[static_cast<size_t>(b)].lines.size())) {
		if(b + 1 >= static_cast<int>(layouts.size())) {
			line = static_cast<int>(layouts[static_cast<size_t>(b)].lines.size()) - 1;
			break;
		}
		line -= static_cast<int>(layouts[static_cast<size_t>(b)].lines.size());
		b++;
	}
	// A step above the top of the text ends on its first line.
	line = std::max(line, 0);
	cursor = PosInLine(b, line, gx);
	if(!select)
		anchor = cursor;
	has_pending = false;
	Moved();
	goal_x = gx;
}

bool RichEdit::Key(dword key, int)
{
	// Shift is taken out of k so that the moves share one case with and without selecting. The
	// second switch takes the whole key, as Shift picks another command there.
	bool shift = key & K_SHIFT;
	dword k = key & ~static_cast<dword>(K_SHIFT);
	if(key & K_KEYUP)
		return false;
	if(IsCharKey(key)) {
		std::string s;
		AppendUtf8(s, static_cast<char32_t>(key));
		InsertText(s);
		return true;
	}
	switch(k) {
	case K_LEFT: Move(cursor - 1, shift); return true;
	case K_RIGHT: Move(cursor + 1, shift); return true;
	case K_CTRL | K_LEFT: Move(WordStart(cursor), shift); return true;
	case K_CTRL | K_RIGHT: Move(WordEnd(cursor), shift); return true;
	case K_UP: MoveLine(-1, shift); return true;
	case K_DOWN: MoveLine(1, shift); return true;
	// A page is reckoned as one line for every 20 pixels of the view, so a height of 400 moves 20
	// lines.
	case K_PAGEUP: MoveLine(-std::max(GetView().Height() / 20, 1), shift); return true;
	case K_PAGEDOWN: MoveLine(std::max(GetView().Height() / 20, 1), shift); return true;
	case K_HOME: {
		int b, line;
		PosToLine(cursor, b, line);
		Move(LineStartPos(b, line), shift);
		return true;
	}
	case K_END: {
		int b, line;
		PosToLine(cursor, b, line);
		const RichParaLayout& l = layouts[static_cast<size_t>(b)];
		const RichLine& ln = l.lines[static_cast<size_t>(line)];
		int end = ln.to;
		// The end of a wrapped line is already a position on the next line, so the caret stops one
		// before it.
		if(line + 1 < static_cast<int>(l.lines.size()) && end > ln.from)
			end--;
		Move(block_pos[static_cast<size_t>(b)] + end, shift);
		return true;
	}
	case K_CTRL | K_HOME: Move(0, shift); return true;
	case K_CTRL | K_END: Move(GetLength(), shift); return true;
	default: break;
	}
	switch(key) {
	case K_ENTER: InsertText("\n"); return true;
	case K_SHIFT | K_ENTER: InsertLineBreak(); return true;
	case K_TAB: InsertText("\t"); return true;
	// Single deletions count as typing and share an undo step while they stay in one block. At a
	// paragraph's start the one before the caret is the previous paragraph's end, so the two are
	// joined.
	case K_BACKSPACE:
		if(IsSelection())
			RemoveSelection();
		else if(cursor > 0)
			Change(cursor - 1, cursor, nullptr, true);
		return true;
	case K_DELETE:
		if(IsSelection())
			RemoveSelection();
		else if(cursor < GetLength())
			Change(cursor, cursor + 1, nullptr, true);
		return true;
	case K_CTRL | K_BACKSPACE:
		// Selects back to the word's start, so one removal serves both cases.
		if(!IsSelection())
			anchor = WordStart(cursor);
		RemoveSelection();
		return true;
	case K_CTRL | K_A: SelectAll(); return true;
	case K_CTRL | K_C: case K_CTRL | K_INSERT: Copy(); return true;
	case K_CTRL | K_X: case K_SHIFT | K_DELETE: Cut(); return true;
	case K_CTRL | K_V: case K_SHIFT | K_INSERT: Paste(); return true;
	case K_CTRL | K_Z: Undo(); return true;
	case K_CTRL | K_SHIFT | K_Z: case K_CTRL | K_Y: Redo(); return true;
	case K_CTRL | K_B: Bold(); return true;
	case K_CTRL | K_I: Italic(); return true;
	case K_CTRL | K_U: Underline(); return true;
	case K_CTRL | K_F: FindReplace(); return true;
	default: break;
	}
	return false;
}

void RichEdit::LeftDown(Point p, dword flags)
{
	SetFocus();
	int pos = GetPos(p);
	// With Ctrl a link goes to WhenLink and the caret stays; where there is no link or no handler
	// the click is an ordinary one.
	if(flags & K_CTRL) {
		int off;
		int b = FindBlock(pos, off);
		const RichBlock& blk = text.blocks[static_cast<size_t>(b)];
		std::string link = blk.IsTable() ? std::string() : blk.para.GetFormat(off).link;
		if(!link.empty() && WhenLink) {
			WhenLink(link);
			return;
		}
	}
	// Sets the anchor, unless Shift keeps the old one; MouseMove then moves the caret alone, which
	// forms the selection.
	Move(pos, flags & K_SHIFT);
	selecting = true;
	SetCapture();
}

void RichEdit::LeftDouble(Point p, dword)
{
	int pos = GetPos(p);
	int off;
	int b = FindBlock(pos, off);
	std::u32string s = text.blocks[static_cast<size_t>(b)].para.GetText();
	// Grows both ways from the click over word characters; between two separators both ends stay
	// put and the selection is empty.
	int a = off, e = off;
	while(a > 0 && IsWordChar(s[static_cast<size_t>(a - 1)]))
		a--;
	while(e < static_cast<int>(s.size()) && IsWordChar(s[static_cast<size_t>(e)]))
		e++;
	int base = block_pos[static_cast<size_t>(b)];
	SetSelection(base + a, base + e);
}

void RichEdit::MouseMove(Point p, dword)
{
	if(selecting && HasCapture()) {
		cursor = GetPos(p);
		Moved(false);
	}
}

void RichEdit::LeftUp(Point, dword)
{
	if(selecting) {
		selecting = false;
		ReleaseCapture();
		if(WhenRefreshBar)
			WhenRefreshBar();
	}
}

void RichEdit::RightDown(Point p, dword)
{
	SetFocus();
	int pos = GetPos(p);
	int from, to;
	// A click inside the selection keeps it, so the menu's commands can act on it.
	if(!GetSelection(from, to) || pos < from || pos > to)
		Move(pos);
	if(WhenBar)
		ExecuteMenu(WhenBar);
	else
		ExecuteMenu([this](Bar& bar) { StdBar(bar); });
}

void RichEdit::MouseWheel(Point, int zdelta, dword flags)
{
	if(flags & K_CTRL) {
		SetZoom(zoom + (zdelta > 0 ? 10 : -10));
		return;
	}
	// A zdelta of 120 scrolls by 48 pixels; a positive one goes towards the top.
	scroll_y -= zdelta * 48 / 120;
	UpdateScroll();
	Refresh();
}

void RichEdit::DragAndDrop(Point p, PasteClip& d)
{
	bool rich = d.IsAvailable(kQtfFormat);
	if(!rich && !d.IsAvailableText())
		return;
	d.Accept();
	// Before the drop itself only acceptance is signalled; text and caret stay as they are.
	if(!d.IsPaste())
		return;
	SetFocus();
	Move(GetPos(p));
	if(rich)
		InsertRich(ParseQTF(d.Get(kQtfFormat)));
	else
		InsertText(d.GetText());
}

// ---- painting ----

void RichEdit::Paint(Draw& w)
{
	// Paints just the blocks that cross the view: the selection first, the text over it, then page
	// marks and the caret. Block coordinates are in dots and get the zoom at each call, while the
	// scroll offset is in pixels.
	Rect view = GetView();
	w.DrawRect(Rect(view.GetSize()), SColorPaper());
	double zf = GetZoomFactor();
	int top = static_cast<int>(scroll_y / zf);
	int bottom = static_cast<int>((scroll_y + view.Height()) / zf) + 1;
	int from, to;
	bool sel = GetSelection(from, to);
	w.Offset(Point(0, -scroll_y));
	for(int b = BlockAtY(top); b < static_cast<int>(text.blocks.size()) && block_y[static_cast<size_t>(b)] <= bottom; b++) {
		const RichBlock& blk = text.blocks[static_cast<size_t>(b)];
		const RichParaLayout& l = layouts[static_cast<size_t>(b)];
		int y = block_y[static_cast<size_t>(b)];
		int base = block_pos[static_cast<size_t>(b)];
		if(sel && base + blk.GetLength() > from && base <= to) {
			for(size_t li = 0; li < l.lines.size(); li++) {
				const RichLine& ln = l.lines[li];
				bool last = li + 1 == l.lines.size();
				// The last line gets one position more for the paragraph end, so a selection that
				// runs on into the next paragraph marks it too.
				int a = std::max(from - base, ln.from), e = std::min(to - base, ln.to + (last ? 1 : 0));
				if(a >= e && !(blk.IsTable() && from <= base && to > base))
					continue;
				int xa = blk.IsTable() ? 0 : ln.caret_x[static_cast<size_t>(a - ln.from)];
				// A selected paragraph end shows as 40 dots past the text; a selected table is
				// marked over the full page width.
				int xe = blk.IsTable() ? page.cx : e - ln.from < static_cast<int>(ln.caret_x.size()) ? ln.caret_x[static_cast<size_t>(e - ln.from)] : ln.caret_x.back() + 40;
				if(last && to - base > ln.to)
					xe = std::max(xe, ln.caret_x.back() + 40);
				w.DrawRect(Rect(static_cast<int>(xa * zf), static_cast<int>((y + ln.y) * zf),
				                static_cast<int>(xe * zf), static_cast<int>((y + ln.y + ln.height) * zf)), Color(180, 210, 255));
			}
		}
		if(blk.IsTable())
			PaintTable(w, *blk.table, 0, y, page.cx, zf);
		else
			PaintPara(w, blk.para, l, 0, y, zf);
		if(!codes.IsNull() && !blk.IsTable() && !l.lines.empty()) {
			const RichLine& ln = l.lines.back();
			Font f = StdFont(std::max(static_cast<int>(ln.height * zf * 0.8), 6));
			w.DrawText(static_cast<int>(ln.caret_x.back() * zf) + 1, static_cast<int>((y + ln.y) * zf), "\u00b6", f, codes);
		}
	}
	// Dashes mark every page height; a height of 0 or an extremely large one gives no marks.
	if(page.cy > 0 && page.cy < INT_MAX / 2)
		for(int py = page.cy; py < block_y.back(); py += page.cy)
			if(py >= top && py <= bottom)
				for(int x = 0; x < view.Width(); x += 8)
					w.DrawRect(x, static_cast<int>(py * zf), 4, 1, SGray());
	// The offset ends before the caret is drawn, because GetCaretRect has already taken off
	// scroll_y.
	w.End();
	if(HasFocus()) {
		Rect c = GetCaretRect(cursor);
		w.DrawRect(RectC(c.left, c.top, 1, c.Height()), Black());
	}
}

// ---- tools ----

namespace {

// A tool: on a tool bar its picture with the text as tip, in a menu text and picture; the text in
// the interface's language either way.
BarItem& Tool(Bar& bar, bool enabled, const char* text, RichImg img, std::function<void()> fn)
{
	// The item is returned so that callers can chain Key and Check. They pass the text
	// untranslated, since t_ is applied here.
	if(bar.IsToolBar())
		return bar.Add(enabled, std::string(), GetRichImage(img), std::move(fn)).Tip(t_(text));
	return bar.Add(enabled, t_(text), GetRichImage(img), std::move(fn));
}

} // namespace

void RichEdit::SyncTools()
{
	RichCharFormat f = GetCharFormat();
	face_list.SetKey(f.face.empty() ? std::string(Font::kSansFace) : f.face);
	// A height that is not in the list leaves the list without a choice instead of showing a wrong
	// one.
	if(!height_list.SetKey(f.height))
		height_list.SetIndex(-1);
	ink_pusher.SetData(f.ink.IsNull() ? Black() : f.ink);
	paper_pusher.SetData(f.paper);
}

void RichEdit::UndoTool(Bar& bar, dword key)
{
	// Whether the tool is enabled is read when the bar is filled, so the owner has to fill it
	// again after changes; WhenRefreshBar tells when.
	Tool(bar, IsUndo(), "Undo", RichImg::UNDO, [this] { Undo(); }).Key(key);
}

void RichEdit::RedoTool(Bar& bar, dword key)
{
	Tool(bar, IsRedo(), "Redo", RichImg::REDO, [this] { Redo(); }).Key(key);
}

void RichEdit::CutTool(Bar& bar, dword key)
{
	Tool(bar, IsSelection(), "Cut", RichImg::CUT, [this] { Cut(); }).Key(key);
}

void RichEdit::CopyTool(Bar& bar, dword key)
{
	Tool(bar, IsSelection(), "Copy", RichImg::COPY, [this] { Copy(); }).Key(key);
}

void RichEdit::PasteTool(Bar& bar, dword key)
{
	Tool(bar, true, "Paste", RichImg::PASTE, [this] { Paste(); }).Key(key);
}

void RichEdit::FindReplaceTool(Bar& bar, dword key)
{
	Tool(bar, true, "Find/Replace", RichImg::FIND, [this] { FindReplace(); }).Key(key);
}

void RichEdit::FaceTool(Bar& bar, int width)
{
	SyncTools();
	bar.Add(face_list, width);
}

void RichEdit::HeightTool(Bar& bar, int width)
{
	SyncTools();
	bar.Add(height_list, width);
}

void RichEdit::StyleTool(Bar& bar, int width)
{
	bar.Add(style_list, width);
}

void RichEdit::InkTool(Bar& bar)
{
	SyncTools();
	bar.Add(ink_pusher, 24).Tip(t_("Text color"));
}

void RichEdit::PaperTool(Bar& bar)
{
	SyncTools();
	bar.Add(paper_pusher, 24).Tip(t_("Background color"));
}

void RichEdit::BoldTool(Bar& bar, dword key)
{
	// The check mark follows GetCharFormat, so it also shows a pending format before anything is
	// typed.
	Tool(bar, true, "Bold", RichImg::BOLD, [this] { Bold(); }).Key(key).Check(GetCharFormat().bold);
}

void RichEdit::ItalicTool(Bar& bar, dword key)
{
	Tool(bar, true, "Italic", RichImg::ITALIC, [this] { Italic(); }).Key(key).Check(GetCharFormat().italic);
}

void RichEdit::UnderlineTool(Bar& bar, dword key)
{
	Tool(bar, true, "Underline", RichImg::UNDERLINE, [this] { Underline(); }).Key(key).Check(GetCharFormat().underline);
}

void RichEdit::StrikeoutTool(Bar& bar, dword key)
{
	Tool(bar, true, "Strikeout", RichImg::STRIKEOUT, [this] { Strikeout(); }).Key(key).Check(GetCharFormat().strikeout);
}

void RichEdit::CapitalsTool(Bar& bar, dword key)
{
	Tool(bar, true, "Capitals", RichImg::CAPITALS, [this] { Capitals(); }).Key(key).Check(GetCharFormat().capitals);
}

void RichEdit::SubscriptTool(Bar& bar, dword key)
{
	Tool(bar, true, "Subscript", RichImg::SUBSCRIPT, [this] { Subscript(); }).Key(key)
		.Check(GetCharFormat().script == RichCharFormat::SUBSCRIPT);
}

void RichEdit::SuperscriptTool(Bar& bar, dword key)
{
	Tool(bar, true, "Superscript", RichImg::SUPERSCRIPT, [this] { Superscript(); }).Key(key)
		.Check(GetCharFormat().script == RichCharFormat::SUPERSCRIPT);
}

void RichEdit::LeftTool(Bar& bar, dword key)
{
	Tool(bar, true, "Left", RichImg::LEFT, [this] { AlignLeft(); }).Key(key).Check(GetParaFormat().align == RichParaFormat::LEFT);
}

void RichEdit::CenterTool(Bar& bar, dword key)
{
	Tool(bar, true, "Center", RichImg::CENTER, [this] { AlignCenter(); }).Key(key).Check(GetParaFormat().align == RichParaFormat::CENTER);
}

void RichEdit::RightTool(Bar& bar, dword key)
{
	Tool(bar, true, "Right", RichImg::RIGHT, [this] { AlignRight(); }).Key(key).Check(GetParaFormat().align == RichParaFormat::RIGHT);
}

void RichEdit::JustifyTool(Bar& bar, dword key)
{
	Tool(bar, true, "Justify", RichImg::JUSTIFY, [this] { AlignJustify(); }).Key(key).Check(GetParaFormat().align == RichParaFormat::JUSTIFY);
}

void RichEdit::BulletTool(Bar& bar, RichParaFormat::Bullet bullet)
{
	// Both tables are indexed by the bullet value and must keep the enum's order; entry 0 is just
	// a filler, as NONE returns early.
	static const char* names[] = {"", "Box bullet", "White box bullet", "Round bullet", "White round bullet", "Text bullet"};
	static const RichImg images[] = {RichImg::TEXT_BULLET, RichImg::BOX_BULLET, RichImg::WHITE_BOX_BULLET,
	                                 RichImg::ROUND_BULLET, RichImg::WHITE_ROUND_BULLET, RichImg::TEXT_BULLET};
	if(bullet == RichParaFormat::NONE)
		return;
	Tool(bar, true, names[bullet], images[bullet], [this, bullet] { SetBullet(bullet); })
		.Check(GetParaFormat().bullet == bullet);
}

void RichEdit::ToParaTool(Bar& bar, dword key)
{
	Tool(bar, IsSelection(), "To single paragraph", RichImg::TO_PARA, [this] { ToSingleParagraph(); }).Key(key);
}

void RichEdit::ParaFormatTool(Bar& bar)
{
	Tool(bar, true, "Paragraph format..", RichImg::PARA_FORMAT, [this] { ParaFormat(); });
}

bool RichEdit::ParaFormat()
{
	RichParaFormat old = GetParaFormat();
	RichParaFormat f = old;
	RichParaDialog dlg;
	// A cancelled dialog changes nothing and leaves no undo step.
	if(!dlg.Execute(f))
		return false;
	// Only the fields the user changed reach every paragraph of the selection.
	ApplyParaFormat([&](RichParaFormat& pf) {
		if(f.align != old.align) pf.align = f.align;
		if(f.left != old.left) pf.left = f.left;
		if(f.right != old.right) pf.right = f.right;
		if(f.indent != old.indent) pf.indent = f.indent;
		if(f.before != old.before) pf.before = f.before;
		if(f.after != old.after) pf.after = f.after;
		if(f.bullet != old.bullet) pf.bullet = f.bullet;
		if(f.newpage != old.newpage) pf.newpage = f.newpage;
	});
	return true;
}

void RichEdit::InsertPicture(const Image& img)
{
	// Six dots for each pixel: 200 x 100 pixels become 1200 x 600 dots.
	Size dots(img.GetWidth() * 6, img.GetHeight() * 6);
	// A picture wider than the page is shrunk to it in proportion: 1200 x 600 on a page 900 wide
	// becomes 900 x 450. The product is made in long long, as it may not fit an int.
	if(dots.cx > page.cx && page.cx > 0)
		dots = Size(page.cx, std::max(static_cast<int>(static_cast<long long>(dots.cy) * page.cx / dots.cx), 1));
	auto picture = RichPicture::FromImage(img, dots);
	if(!picture)
		return;
	RichText t;
	t.blocks[0].para.InsertPicture(0, picture, GetCharFormat());
	InsertRich(t);
}

bool RichEdit::InsertImageFile()
{
	// Gives false both when the choice is cancelled and when the file yields no image; only the
	// second is reported to the user.
	FileSel fs;
	fs.Type("Image files", "*.png *.jpg *.jpeg *.gif *.bmp *.tif *.tiff");
	fs.AllFilesType();
	if(!fs.ExecuteOpen("Insert image from file.."))
		return false;
	Image img = LoadImageFile(fs.Get());
	if(img.IsEmpty()) {
		Exclamation(t_("This file is not a picture."));
		return false;
	}
	InsertPicture(img);
	return true;
}

void RichEdit::InsertImageTool(Bar& bar)
{
	Tool(bar, true, "Insert image from file..", RichImg::IMAGE, [this] { InsertImageFile(); });
}

void RichEdit::StdBar(Bar& bar)
{
	// The menu that RightDown shows when the owner has set no WhenBar.
	UndoTool(bar);
	RedoTool(bar);
	bar.Separator();
	CutTool(bar);
	CopyTool(bar);
	PasteTool(bar);
	bar.Separator();
	bar.Add(GetLength() > 0, "Select all", [this] { SelectAll(); }).Key(K_CTRL | K_A);
	FindReplaceTool(bar);
}

} // namespace tk
