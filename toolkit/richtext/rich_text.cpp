/*
 * Holds the editing operations on rich text: a document is a list of blocks, each a paragraph of
 * formatted runs or a table. Document positions count through the blocks, and FindBlock turns one
 * into a block and an offset, on which the RichText edits build. Those edits cut and join
 * paragraphs with Mid, Remove and Append, which leave the runs merged through Normalize. A
 * paragraph keeps at least one run, even when empty, so that it still has a character format.
 */
#include "toolkit/richtext/rich_text.h"

#include <algorithm>

#include "toolkit/core/utf8.h"
#include "toolkit/draw/image_codecs.h"

namespace tk {

// Digits outside 0 to 9 take the nearest end: -1 gives 50 and 12 gives 400.
int QtfSizeHeight(int digit)
{
	static const int heights[10] = {50, 67, 83, 100, 133, 167, 200, 233, 300, 400};
	return heights[std::clamp(digit, 0, 9)];
}

std::shared_ptr<const RichPicture> RichPicture::FromImage(const Image& img, Size dots)
{
	if(img.IsEmpty())
		return nullptr;
	auto p = std::make_shared<RichPicture>();
	p->image = img;
	p->png = EncodePng(img);
	// The requested size counts only if both sides are positive. Otherwise a pixel becomes 6 dots,
	// so a 100 x 50 image measures 600 x 300.
	p->size = dots.cx > 0 && dots.cy > 0 ? dots : Size(img.GetWidth() * 6, img.GetHeight() * 6);
	p->size.cx = std::clamp(p->size.cx, 1, 100000);
	p->size.cy = std::clamp(p->size.cy, 1, 100000);
	return p;
}

std::shared_ptr<const RichPicture> RichPicture::FromData(std::string_view data, Size dots)
{
	Image img = DecodeImage(data);
	if(img.IsEmpty())
		return nullptr;
	// Data that is already PNG is stored byte for byte below; other formats are encoded anew by
	// FromImage.
	if(data.substr(0, 4) != "\x89PNG")
		return FromImage(img, dots);
	auto p = std::make_shared<RichPicture>();
	p->image = img;
	p->png = std::string(data);
	p->size = dots.cx > 0 && dots.cy > 0 ? dots : Size(img.GetWidth() * 6, img.GetHeight() * 6);
	p->size.cx = std::clamp(p->size.cx, 1, 100000);
	p->size.cy = std::clamp(p->size.cy, 1, 100000);
	return p;
}

// Pictures compare by PNG bytes and size, so two separately loaded copies of one picture are
// equal.
bool RichRun::operator==(const RichRun& b) const
{
	if(text != b.text || !(format == b.format) || (picture == nullptr) != (b.picture == nullptr))
		return false;
	return !picture || (picture->png == b.picture->png && picture->size == b.picture->size);
}

int RichPara::GetLength() const
{
	int n = 0;
	for(const RichRun& r : runs)
		n += static_cast<int>(r.text.size());
	return n;
}

std::u32string RichPara::GetText() const
{
	std::u32string s;
	for(const RichRun& r : runs)
		s += r.text;
	return s;
}

// A position between two runs belongs to the later one. With runs of 3 and 2 characters, position
// 3 gives the second run's format, and 5, the end, still gives the second's.
RichCharFormat RichPara::GetFormat(int pos) const
{
	int p = 0;
	for(const RichRun& r : runs) {
		int n = static_cast<int>(r.text.size());
		if(pos < p + n || (pos == p + n && &r == &runs.back()))
			return r.format;
		p += n;
	}
	return runs.empty() ? RichCharFormat() : runs.back().format;
}

// Drops empty runs and merges neighbours of equal format. Picture runs are never merged, because a
// run holds just one picture.
void RichPara::Normalize()
{
	std::vector<RichRun> out;
	for(RichRun& r : runs) {
		if(r.text.empty())
			continue;
		if(!out.empty() && out.back().format == r.format && !r.picture && !out.back().picture)
			out.back().text += r.text;
		else
			out.push_back(std::move(r));
	}
	// When no text is left, one empty run keeps the last format, so text typed next still has it.
	if(out.empty() && !runs.empty())
		out.push_back({std::u32string(), runs.back().format, nullptr});
	runs = std::move(out);
}

void RichPara::Insert(int pos, std::u32string_view s, const RichCharFormat& format)
{
	if(s.empty())
		return;
	int p = 0;
	for(size_t i = 0; i < runs.size(); i++) {
		RichRun& r = runs[i];
		int n = static_cast<int>(r.text.size());
		// At a boundary the earlier run takes the text, the opposite of GetFormat: inserting at 3
		// after a run of 3 characters extends that run if the format matches.
		if(pos <= p + n) {
			int at = std::clamp(pos - p, 0, n);
			if(r.format == format && !r.picture) {
				r.text.insert(static_cast<size_t>(at), s);
				return;
			}
			// The run is split around the new text. The tail is copied before the erase, and `r`
			// isn't used after the first insertion, which may move the runs. At either edge one
			// half is empty and Normalize removes it, so a picture isn't doubled.
			RichRun tail{r.text.substr(static_cast<size_t>(at)), r.format, r.picture};
			r.text.erase(static_cast<size_t>(at));
			runs.insert(runs.begin() + static_cast<long>(i) + 1, {std::u32string(s), format, nullptr});
			runs.insert(runs.begin() + static_cast<long>(i) + 2, std::move(tail));
			Normalize();
			return;
		}
		p += n;
	}
	runs.push_back({std::u32string(s), format, nullptr});
	Normalize();
}

void RichPara::InsertPicture(int pos, std::shared_ptr<const RichPicture> picture, const RichCharFormat& format)
{
	if(!picture)
		return;
	RichPara tail = Mid(pos, GetLength());
	Remove(pos, GetLength() - pos);
	runs.push_back({std::u32string(1, kRichObject), format, std::move(picture)});
	for(RichRun& r : tail.runs)
		runs.push_back(std::move(r));
	Normalize();
}

// `p` advances by each run's old length, so the range refers to the text before removal. With runs
// of 3 and 4 characters, removing 3 from position 2 takes one from the first run and two from the
// second.
void RichPara::Remove(int pos, int count)
{
	if(count <= 0)
		return;
	int p = 0;
	for(RichRun& r : runs) {
		int n = static_cast<int>(r.text.size());
		int a = std::max(pos - p, 0), b = std::min(pos + count - p, n);
		if(a < b)
			r.text.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
		p += n;
	}
	Normalize();
}

// The copy has the paragraph format too. An empty range still yields one empty run, in the format
// found at `from`.
RichPara RichPara::Mid(int from, int to) const
{
	RichPara m;
	m.format = format;
	int p = 0;
	for(const RichRun& r : runs) {
		int n = static_cast<int>(r.text.size());
		int a = std::max(from - p, 0), b = std::min(to - p, n);
		if(a < b)
			m.runs.push_back({r.text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a)), r.format, r.picture});
		p += n;
	}
	if(m.runs.empty())
		m.runs.push_back({std::u32string(), GetFormat(from), nullptr});
	return m;
}

// Only runs are taken over; this paragraph's own format stays, on which joining blocks in Insert
// and Remove relies.
void RichPara::Append(const RichPara& tail)
{
	if(tail.IsEmpty())
		return;
	if(IsEmpty())
		runs.clear();
	for(const RichRun& r : tail.runs)
		runs.push_back(r);
	Normalize();
}

bool RichTable::operator==(const RichTable& b) const
{
	return widths == b.widths && header == b.header && frame == b.frame && rows == b.rows;
}

bool RichBlock::operator==(const RichBlock& b) const
{
	if(IsTable() != b.IsTable())
		return false;
	if(IsTable())
		return *table == *b.table;
	return para == b.para;
}

RichText::RichText()
{
	Clear();
}

// An empty document is one paragraph with one empty run, not an empty block list; IsEmpty tests
// for this shape.
void RichText::Clear()
{
	blocks.clear();
	blocks.emplace_back();
	blocks.back().para.runs.push_back({});
}

bool RichText::IsEmpty() const
{
	return blocks.size() == 1 && !blocks[0].IsTable() && blocks[0].para.IsEmpty();
}

int RichText::GetLength() const
{
	int n = 0;
	for(const RichBlock& b : blocks)
		n += b.GetLength();
	return n;
}

// The offset goes up to n - 1, the block's end. With block lengths 6 and 4, position 5 is offset 5
// in the first block, 6 is offset 0 in the second, and 50 is clamped to offset 3 there.
int RichText::FindBlock(int pos, int& offset) const
{
	int p = 0;
	for(size_t i = 0; i < blocks.size(); i++) {
		int n = blocks[i].GetLength();
		if(pos < p + n || i + 1 == blocks.size()) {
			offset = std::clamp(pos - p, 0, n - 1);
			return static_cast<int>(i);
		}
		p += n;
	}
	offset = 0;
	return 0;
}

int RichText::GetBlockPos(int block) const
{
	int p = 0;
	for(int i = 0; i < block && i < GetBlockCount(); i++)
		p += blocks[static_cast<size_t>(i)].GetLength();
	return p;
}

// Cells are written by recursion with `last_eol` true, so each cell's text ends in a line end,
// even in a table that closes the document. Pictures leave no trace, and line breaks inside a
// paragraph become `eol`.
static void PlainText(const RichText& t, std::string& out, std::string_view eol, bool last_eol)
{
	for(size_t i = 0; i < t.blocks.size(); i++) {
		const RichBlock& b = t.blocks[i];
		bool last = i + 1 == t.blocks.size();
		if(b.IsTable()) {
			for(const auto& row : b.table->rows)
				for(const RichCell& c : row)
					PlainText(c.text, out, eol, true);
			continue;
		}
		std::u32string text = b.para.GetText();
		std::erase(text, kRichObject);
		size_t at = 0;
		for(size_t k = text.find(kRichLineBreak); k != std::u32string::npos; k = text.find(kRichLineBreak, at)) {
			out += ToUtf8(text.substr(at, k - at));
			out += eol;
			at = k + 1;
		}
		out += ToUtf8(text.substr(at));
		if(!last || last_eol)
			out += eol;
	}
}

std::string RichText::GetPlainText(std::string_view eol, bool last_eol) const
{
	std::string out;
	PlainText(*this, out, eol, last_eol);
	return out;
}

RichText RichText::FromPlainText(std::string_view s, const RichCharFormat& format)
{
	RichText t;
	t.blocks.clear();
	std::u32string line;
	auto flush = [&] {
		RichBlock b;
		b.para.runs.push_back({line, format});
		t.blocks.push_back(std::move(b));
		line.clear();
	};
	// Control characters other than tab are dropped, so "a\r\nb" gives the paragraphs "a" and "b".
	// A closing newline leaves an empty paragraph at the end.
	for(char32_t c : ToUtf32(s)) {
		if(c == '\n')
			flush();
		else if(c == '\t' || c >= 32)
			line += c;
	}
	flush();
	return t;
}

// The first call on an empty document reuses its paragraph if both formats are default. The
// returned reference holds only until the block list changes.
RichPara& RichText::AddPara(const RichParaFormat& format)
{
	if(IsEmpty() && blocks[0].para.format == RichParaFormat() && format == RichParaFormat())
		return blocks[0].para;
	RichBlock b;
	b.para.format = format;
	b.para.runs.push_back({});
	blocks.push_back(std::move(b));
	return blocks.back().para;
}

RichTable& RichText::AddTable()
{
	RichBlock b;
	b.para.runs.push_back({});
	b.table = std::make_shared<RichTable>();
	if(IsEmpty())
		blocks.clear();
	blocks.push_back(std::move(b));
	return *blocks.back().table;
}

// Takes the format of the character before the position, so typing continues it; at a block's
// start the first character decides.
RichCharFormat RichText::GetCharFormat(int pos) const
{
	int off;
	const RichBlock& b = blocks[static_cast<size_t>(FindBlock(pos, off))];
	return b.para.GetFormat(off > 0 ? off - 1 : 0);
}

RichParaFormat RichText::GetParaFormat(int pos) const
{
	int off;
	return blocks[static_cast<size_t>(FindBlock(pos, off))].para.format;
}

RichText RichText::Copy(int pos, int count) const
{
	// The last block of the copy is open: it ends where the range ends, so inserting the copy
	// joins it with the text after the insertion point.
	RichText out;
	out.blocks.clear();
	int end = pos + std::max(count, 0);
	int p = 0;
	bool ended = false;
	for(const RichBlock& b : blocks) {
		int n = b.GetLength();
		int a = std::max(pos - p, 0), e = std::min(end - p, n);
		if(a < e) {
			// A table goes into the copy whole, however little of it the range covers.
			if(b.IsTable())
				out.blocks.push_back(b);
			else {
				RichBlock m;
				m.para = b.para.Mid(a, std::min(e, n - 1));
				out.blocks.push_back(std::move(m));
			}
			// True when the range took in this block's end. An empty paragraph is then added to
			// carry the open end: from a block of length 3, count 3 adds it and count 2 doesn't.
			ended = e == n;
		}
		p += n;
	}
	if(out.blocks.empty())
		out.Clear();
	else if(ended) {
		out.blocks.emplace_back();
		out.blocks.back().para.runs.push_back({});
	}
	return out;
}

void RichText::InsertText(int pos, std::u32string_view s, const RichCharFormat& format)
{
	RichText t;
	t.blocks.clear();
	std::u32string line;
	auto flush = [&] {
		RichBlock b;
		// Each new paragraph copies the format at `pos`, so splitting a paragraph by a newline
		// keeps its format on both sides.
		b.para.format = GetParaFormat(pos);
		b.para.runs.push_back({line, format});
		t.blocks.push_back(std::move(b));
		line.clear();
	};
	for(char32_t c : s) {
		if(c == '\n')
			flush();
		else if(c == '\t' || c >= 32)
			line += c;
	}
	flush();
	Insert(pos, t);
}

// Splits the paragraph at the position: the first inserted paragraph joins the head, the last one
// takes the tail. Inserting paragraphs "A" and "B" into "xy" at 1 gives "xA" and "By".
void RichText::Insert(int pos, const RichText& ins)
{
	int off;
	int bi = FindBlock(pos, off);
	RichBlock& b = blocks[static_cast<size_t>(bi)];
	if(b.IsTable()) {
		// Text goes before a table; the inserted paragraphs are whole.
		blocks.insert(blocks.begin() + bi, ins.blocks.begin(), ins.blocks.end());
		return;
	}
	RichPara tail = b.para.Mid(off, b.para.GetLength());
	b.para.Remove(off, b.para.GetLength() - off);
	size_t n = ins.blocks.size();
	// The other blocks are gathered aside, because inserting into `blocks` right away could
	// invalidate `b`.
	std::vector<RichBlock> mid;
	for(size_t i = 0; i < n; i++) {
		const RichBlock& s = ins.blocks[i];
		if(i == 0 && !s.IsTable()) {
			// The first inserted format wins only if nothing stands before the insertion and
			// several blocks come in; a single paragraph adopts the format of its surroundings.
			if(b.para.IsEmpty() && off == 0 && n > 1)
				b.para.format = s.para.format;
			b.para.Append(s.para);
			continue;
		}
		mid.push_back(s);
	}
	if(mid.empty()) {
		b.para.Append(tail);
		return;
	}
	RichBlock& last = mid.back();
	// Text can't be joined to a table, so the tail gets a paragraph of its own after it.
	if(last.IsTable()) {
		RichBlock t;
		t.para = tail;
		t.para.format = b.para.format;
		mid.push_back(std::move(t));
	}
	else {
		RichParaFormat f = last.para.format;
		last.para.Append(tail);
		last.para.format = f;
	}
	blocks.insert(blocks.begin() + bi + 1, mid.begin(), mid.end());
}

// Cuts the range and joins what remains of its first and last blocks. A range within one table
// changes nothing.
void RichText::Remove(int pos, int count)
{
	if(count <= 0)
		return;
	// The document's final position is left out, so the last block's end can't be removed.
	int end = std::min(pos + count, GetLength() - 1);
	int a_off, b_off;
	int a = FindBlock(pos, a_off);
	int e = FindBlock(end, b_off);
	if(a == e) {
		RichBlock& b = blocks[static_cast<size_t>(a)];
		if(!b.IsTable())
			b.para.Remove(a_off, b_off - a_off);
		return;
	}
	RichBlock& first = blocks[static_cast<size_t>(a)];
	RichBlock& last = blocks[static_cast<size_t>(e)];
	RichPara tail;
	bool keep_last_table = false;
	// Offset 0 means the range stops just before the table, which then survives.
	if(last.IsTable())
		keep_last_table = b_off == 0;
	else
		tail = last.para.Mid(b_off, last.para.GetLength());
	if(first.IsTable()) {
		if(keep_last_table) {
			blocks.erase(blocks.begin() + a, blocks.begin() + e);
			return;
		}
		RichBlock nb;
		// A table at the start of the range is removed whole, and a paragraph with the remaining
		// tail, possibly empty, takes its place.
		nb.para = last.IsTable() ? RichPara() : tail;
		if(nb.para.runs.empty())
			nb.para.runs.push_back({});
		blocks.erase(blocks.begin() + a, blocks.begin() + e + 1);
		blocks.insert(blocks.begin() + a, std::move(nb));
		return;
	}
	first.para.Remove(a_off, first.para.GetLength() - a_off);
	if(keep_last_table) {
		blocks.erase(blocks.begin() + a + 1, blocks.begin() + e);
		return;
	}
	// The joined paragraph keeps the first one's format; the blocks after it, up to and including
	// the last, then go.
	first.para.Append(tail);
	blocks.erase(blocks.begin() + a + 1, blocks.begin() + e + 1);
}

} // namespace tk
