/*
 * Breaks paragraphs into lines, sizes table rows and spreads a document over pages, all in dots;
 * zoom turns dots into pixels only while painting. LayoutPara makes lines with caret positions and
 * word fragments, and PaintLines draws from them, so a layout must be painted with the unchanged
 * paragraph it came from. Cells hold whole documents, so measuring and painting recurse between
 * document and table functions. RichPages lays out once, records which rows or lines fall on which
 * page, and paints from that record.
 */
#include "toolkit/richtext/rich_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "toolkit/core/utf8.h"
#include "toolkit/richtext/rich_metrics.h"

namespace tk {

namespace {

constexpr int kTabWidth = 300;     // default tab stops every half inch
constexpr int kBulletWidth = 150;
constexpr int kCellPad = 30;

int Px(double dots, double zoom)
{
	return static_cast<int>(std::lround(dots * zoom));
}

struct Glyph {
	int run = 0;
	char32_t c = 0;
	double width = 0;
};

// One character of the paragraph with its run and advance (tabs measured later).
std::vector<Glyph> Measure(const RichPara& para, std::vector<int>& ascents, std::vector<int>& descents)
{
	// The ascents and descents get one entry per run, even an empty one, so a glyph's run number
	// indexes them directly.
	std::vector<Glyph> g;
	g.reserve(static_cast<size_t>(para.GetLength()));
	for(size_t r = 0; r < para.runs.size(); r++) {
		const RichRun& run = para.runs[r];
		RichFontMetrics m(run.format);
		if(run.picture) {
			// A picture stands on the baseline.
			ascents.push_back(run.picture->size.cy);
			descents.push_back(m.GetDescent());
			g.push_back({static_cast<int>(r), kRichObject, static_cast<double>(run.picture->size.cx)});
			continue;
		}
		// A raised run needs more room above and a lowered one more below: ascent 40 with rise 15
		// gives 55, descent 12 with rise -10 gives 22.
		ascents.push_back(m.GetAscent() + std::max(m.GetRise(), 0));
		descents.push_back(m.GetDescent() + std::max(-m.GetRise(), 0));
		// Glyph indexes serve as character positions, so the shown text must have as many
		// characters as the stored one.
		std::u32string shown = RichShownText(run.format, run.text);
		for(char32_t c : shown)
			g.push_back({static_cast<int>(r), c, c == '\t' || c == kRichLineBreak ? 0.0 : m.GetAdvance(c)});
	}
	return g;
}

// Where the text starts: a negative margin counts as 0, and a bullet takes its own strip after the
// margin.
int LeftEdge(const RichParaFormat& f)
{
	return std::max(f.left, 0) + (f.bullet != RichParaFormat::NONE ? kBulletWidth : 0);
}

} // namespace

// Fills each line with as many glyphs as fit, then aligns it and records caret positions and
// fragments. The loop runs at least once, so an empty paragraph still has a line for the caret.
// The height includes the space before and after.
RichParaLayout LayoutPara(const RichPara& para, int width)
{
	RichParaLayout out;
	std::vector<int> ascents, descents;
	std::vector<Glyph> g = Measure(para, ascents, descents);
	const RichParaFormat& f = para.format;
	int left = LeftEdge(f);
	int avail = std::max(width - left - std::max(f.right, 0), 1);
	int n = static_cast<int>(g.size());
	int y = std::max(f.before, 0);
	int i = 0;
	bool first = true;
	bool broken = false; // the last line ended at a line break: another follows, maybe empty
	do {
		// A negative indent hangs out to the left but stops at the page edge: left 150 with indent
		// -300 starts at -150. Both margins being clamped keeps the lower bound below the upper
		// one, as std::clamp requires.
		int start_x = first ? std::clamp(f.indent, -left, avail - 1) : 0;
		// Find the end of this line.
		double x = start_x;
		int end = i, brk = -1;
		while(end < n) {
			double w = g[static_cast<size_t>(end)].width;
			// A tab runs to the next stop, counted from the text's left edge: at x 450 it is 150
			// wide, and at x 300, already on a stop, it is 300 wide.
			if(g[static_cast<size_t>(end)].c == '\t')
				w = (std::floor(x / kTabWidth) + 1) * kTabWidth - x;
			bool blank = g[static_cast<size_t>(end)].c == ' ';
			if(g[static_cast<size_t>(end)].c == kRichLineBreak) {
				end++;
				break;
			}
			// Blanks may run past the edge. With advances of 10 and 60 available, "aaa bbb"
			// overflows at its last letter and goes back to brk, so the line holds 0 to 4. A word
			// without a blank before it is split at the letter. The test end > i takes the first
			// glyph even when too wide, or the loop would never advance.
			if(!blank && x + w > avail && end > i) {
				if(brk > i)
					end = brk;
				break;
			}
			x += w;
			end++;
			if(blank)
				brk = end;
		}
		broken = end > i && g[static_cast<size_t>(end - 1)].c == kRichLineBreak;
		RichLine line;
		line.from = i;
		line.to = end;
		// Caret positions and fragments.
		x = start_x;
		line.caret_x.reserve(static_cast<size_t>(end - i + 1));
		std::vector<double> cx;
		for(int k = i; k < end; k++) {
			cx.push_back(x);
			double w = g[static_cast<size_t>(k)].width;
			if(g[static_cast<size_t>(k)].c == '\t')
				w = (std::floor(x / kTabWidth) + 1) * kTabWidth - x;
			// The tab's real width is known only now that its line and x are settled.
			g[static_cast<size_t>(k)].width = w;
			x += w;
		}
		// One entry more than there are glyphs, for the caret after the last one.
		cx.push_back(x);
		double text_w = x;
		// Blanks at the end do not count for alignment: letters up to 50 followed by two blanks
		// give a text width of 50.
		for(int k = end - 1; k >= i && g[static_cast<size_t>(k)].c == ' '; k--)
			text_w = cx[static_cast<size_t>(k - i)];
		double shift = 0, extra = 0;
		double free = avail - text_w;
		if(f.align == RichParaFormat::CENTER)
			shift = free / 2;
		else if(f.align == RichParaFormat::RIGHT)
			shift = free;
		else if(f.align == RichParaFormat::JUSTIFY && end < n && !broken && free > 0) {
			// The last line and one ended by a line break are not stretched. Free space of 30 over
			// three blanks adds 10 to each; trailing blanks end beyond text_w and get no share.
			int blanks = 0;
			for(int k = i; k < end; k++)
				if(g[static_cast<size_t>(k)].c == ' ' && cx[static_cast<size_t>(k - i + 1)] <= text_w)
					blanks++;
			if(blanks)
				extra = free / blanks;
		}
		// A glyph wider than the line leaves negative free space, which would push it out over the
		// left margin.
		shift = std::max(shift, 0.0);
		// The extra is added after a blank is placed, so what follows moves. The test must match
		// the one used for counting, or the line would miss the right edge. Rounding the sum, not
		// the steps, keeps errors from piling up.
		double add = 0;
		for(int k = i; k <= end; k++) {
			line.caret_x.push_back(left + static_cast<int>(std::lround(cx[static_cast<size_t>(k - i)] + shift + add)));
			if(k < end && extra > 0 && g[static_cast<size_t>(k)].c == ' ' && cx[static_cast<size_t>(k - i + 1)] <= text_w)
				add += extra;
		}
		// Fragments: words of one run, without tabs and blanks.
		int asc = 0, desc = 0;
		// Blanks and tabs make no fragment but still count for the line's height. "ab cd" in one
		// run gives the fragments 0 to 2 and 3 to 5.
		for(int k = i; k < end;) {
			const Glyph& gk = g[static_cast<size_t>(k)];
			asc = std::max(asc, ascents[static_cast<size_t>(gk.run)]);
			desc = std::max(desc, descents[static_cast<size_t>(gk.run)]);
			if(gk.c == '\t' || gk.c == ' ' || gk.c == kRichLineBreak) {
				k++;
				continue;
			}
			int e = k;
			while(e < end && g[static_cast<size_t>(e)].run == gk.run && g[static_cast<size_t>(e)].c != '\t' && g[static_cast<size_t>(e)].c != ' ' &&
			      g[static_cast<size_t>(e)].c != kRichLineBreak)
				e++;
			RichFragment fr;
			fr.from = k;
			fr.to = e;
			fr.run = gk.run;
			fr.x = line.caret_x[static_cast<size_t>(k - i)];
			fr.width = line.caret_x[static_cast<size_t>(e - i)] - fr.x;
			line.fragments.push_back(fr);
			k = e;
		}
		// A line without glyphs, as in an empty paragraph or after a final line break, takes its
		// height from the format of the character before it, or from the paragraph's first.
		if(asc == 0) {
			RichFontMetrics m(para.GetFormat(i > 0 ? i - 1 : 0));
			asc = m.GetAscent();
			desc = m.GetDescent();
		}
		line.y = y;
		line.ascent = asc;
		line.height = asc + desc;
		y += line.height;
		// A break at a blank leaves the blanks on this line; the next line starts after them.
		out.lines.push_back(std::move(line));
		i = end;
		first = false;
	} while(i < n || broken);
	out.height = y + std::max(para.format.after, 0);
	return out;
}

// Draws the lines [from, to), with y as the top of line `from` rather than of the paragraph. This
// lets a paragraph continued on another page start at that page's top.
static void PaintLines(Draw& w, const RichPara& para, const RichParaLayout& layout, int from, int to,
                       int x, int y, double zoom)
{
	if(from >= to)
		return;
	int top = layout.lines[static_cast<size_t>(from)].y;
	// Fragments count from the start of the paragraph but a run's text from 0: for a run starting
	// at 10, the fragment 12 to 15 is its characters 2 to 5.
	std::vector<int> run_start;
	int p = 0;
	for(const RichRun& r : para.runs) {
		run_start.push_back(p);
		p += static_cast<int>(r.text.size());
	}
	if(from == 0 && para.format.bullet != RichParaFormat::NONE && !layout.lines.empty()) {
		const RichLine& l = layout.lines[0];
		// Size and height follow the first character: at height 100 the bullet is 33 dots and its
		// bottom lies 16 above the baseline.
		int s = std::max(para.GetFormat(0).height / 3, 4);
		int bx = x + std::max(para.format.left, 0) + kBulletWidth / 3;
		int by = y + l.y - top + l.ascent - s - para.GetFormat(0).height / 6;
		Rect r = RectC(Px(bx, zoom), Px(by, zoom), std::max(Px(s, zoom), 2), std::max(Px(s, zoom), 2));
		Color ink = para.GetFormat(0).ink.IsNull() ? Black() : para.GetFormat(0).ink;
		switch(para.format.bullet) {
		case RichParaFormat::BOX: w.DrawRect(r, ink); break;
		case RichParaFormat::WHITE_BOX: w.DrawFrame(r, ink); break;
		case RichParaFormat::ROUND: w.DrawEllipse(r, ink); break;
		case RichParaFormat::WHITE_ROUND: w.DrawEllipse(r, NullColor, 1, ink); break;
		default: w.DrawText(Px(bx, zoom), Px(y + l.y - top, zoom), "-", RichScreenFont(para.GetFormat(0), zoom), ink); break;
		}
	}
	for(int li = from; li < to; li++) {
		const RichLine& l = layout.lines[static_cast<size_t>(li)];
		int ly = y + l.y - top;
		// Lines outside the painted area are skipped. The width is a quarter of INT_MAX so that
		// adding the left edge does not overflow.
		if(!w.IsPainting(RectC(Px(x, zoom) - 2, Px(ly, zoom) - 2, INT_MAX / 4, Px(l.height, zoom) + 4)))
			continue;
		for(size_t fi = 0; fi < l.fragments.size(); fi++) {
			const RichFragment& fr = l.fragments[fi];
			const RichRun& run = para.runs[static_cast<size_t>(fr.run)];
			const RichCharFormat& f = run.format;
			if(run.picture) {
				const RichPicture& pic = *run.picture;
				int base = Px(ly + l.ascent, zoom);
				Rect r = RectC(Px(x + fr.x, zoom), base - Px(pic.size.cy, zoom), std::max(Px(pic.size.cx, zoom), 1), std::max(Px(pic.size.cy, zoom), 1));
				w.DrawImage(r, pic.image);
				continue;
			}
			int off = run_start[static_cast<size_t>(fr.run)];
			std::u32string shown = RichShownText(f, std::u32string_view(run.text).substr(static_cast<size_t>(fr.from - off), static_cast<size_t>(fr.to - fr.from)));
			Font font = RichScreenFont(f, zoom);
			// An ink set by the user wins over the link colour.
			Color ink = !f.ink.IsNull() ? f.ink : !f.link.empty() ? Color(0, 0, 192) : Black();
			RichFontMetrics m(f);
			int base = Px(ly + l.ascent - m.GetRise(), zoom);
			int fx = Px(x + fr.x, zoom);
			int fw = std::max(Px(fr.width, zoom), 1);
			// Marks of a run go on under the blanks to its next word.
			if(fi + 1 < l.fragments.size() && l.fragments[fi + 1].run == fr.run)
				fw = std::max(Px(x + l.fragments[fi + 1].x, zoom) - fx, fw);
			// The background fills the full line height and must come before the letters, which it
			// would cover.
			if(!f.paper.IsNull())
				w.DrawRect(RectC(fx, Px(ly, zoom), fw, Px(l.height, zoom)), f.paper);
			// Each letter at the place the layout measured for it, so caret, selection and
			// line breaks agree with what is seen whatever the screen font's own advances are.
			int gy = base - font.GetAscent();
			std::string letter;
			for(size_t k = 0; k < shown.size(); k++) {
				letter.clear();
				AppendUtf8(letter, shown[k]);
				// Caret positions are stored per line, so the index counts from the line's first
				// character.
				size_t at = static_cast<size_t>(fr.from - l.from) + k;
				w.DrawText(Px(x + l.caret_x[at], zoom), gy, letter, font, ink);
			}
			// A sixteenth of the letter height, but at least a pixel so the marks stay visible at
			// small zoom.
			int lw = std::max(Px(f.height / 16.0, zoom), 1);
			if(f.underline || !f.link.empty())
				w.DrawRect(RectC(fx, base + std::max(lw, Px(f.height / 10.0, zoom)), fw, lw), ink);
			if(f.strikeout)
				w.DrawRect(RectC(fx, base - Px(m.GetAscent() / 3.0, zoom), fw, lw), ink);
		}
	}
}

void PaintPara(Draw& w, const RichPara& para, const RichParaLayout& layout, int x, int y, double zoom)
{
	PaintLines(w, para, layout, 0, static_cast<int>(layout.lines.size()), x, y, zoom);
}

// A document inside a table cell: its height at a width, and painting it.
static int DocHeight(const RichText& t, int width)
{
	int h = 0;
	for(const RichBlock& b : t.blocks) {
		if(b.IsTable()) {
			std::vector<int> rows;
			h += LayoutTableRows(*b.table, width, rows);
		}
		else
			h += LayoutPara(b.para, width).height;
	}
	return h;
}

// Lays the cell's content out again on each paint. The width must be the one LayoutTableRows
// measured with, or lines would break differently and not fit the row.
static void PaintDoc(Draw& w, const RichText& t, int x, int y, int width, double zoom)
{
	for(const RichBlock& b : t.blocks) {
		if(b.IsTable()) {
			std::vector<int> rows;
			int h = LayoutTableRows(*b.table, width, rows);
			PaintTable(w, *b.table, x, y, width, zoom);
			y += h;
		}
		else {
			RichParaLayout l = LayoutPara(b.para, width);
			PaintPara(w, b.para, l, x, y, zoom);
			y += l.height;
		}
	}
}

// Turns the shares into column borders, one more than there are columns. Dividing the running sum
// makes the last border meet the width exactly: three equal shares of 100 give 0, 33, 66 and 100.
static std::vector<int> ColumnEdges(const RichTable& t, int width)
{
	long total = 0;
	for(int v : t.widths)
		total += std::max(v, 1);
	std::vector<int> edges{0};
	long acc = 0;
	for(int v : t.widths) {
		acc += std::max(v, 1);
		edges.push_back(static_cast<int>(acc * width / std::max(total, 1L)));
	}
	return edges;
}

int LayoutTableRows(const RichTable& table, int width, std::vector<int>& row_heights)
{
	std::vector<int> e = ColumnEdges(table, width);
	row_heights.clear();
	int total = 0;
	for(const auto& row : table.rows) {
		int h = 0;
		// The tallest cell sets the row's height. Cells beyond the last column are ignored here
		// and in PaintRows.
		for(size_t c = 0; c < row.size() && c + 1 < e.size(); c++)
			h = std::max(h, DocHeight(row[c].text, std::max(e[c + 1] - e[c] - 2 * kCellPad, 1)));
		h += 2 * kCellPad;
		row_heights.push_back(h);
		total += h;
	}
	return total;
}

// The heights must come from LayoutTableRows at the same width and cover the whole table, as they
// are indexed by row number; y is the top of row `from`.
static void PaintRows(Draw& w, const RichTable& table, const std::vector<int>& heights, int from, int to,
                      int x, int y, int width, double zoom)
{
	std::vector<int> e = ColumnEdges(table, width);
	int lw = table.frame > 0 ? std::max(Px(table.frame, zoom), 1) : 0;
	for(int r = from; r < to; r++) {
		const auto& row = table.rows[static_cast<size_t>(r)];
		int h = heights[static_cast<size_t>(r)];
		for(size_t c = 0; c < row.size() && c + 1 < e.size(); c++) {
			// The borders are rounded, not the sizes, so neighbouring cells meet without a gap at
			// any zoom.
			Rect cell(Px(x + e[c], zoom), Px(y, zoom), Px(x + e[c + 1], zoom), Px(y + h, zoom));
			if(!row[c].paper.IsNull())
				w.DrawRect(cell, row[c].paper);
			PaintDoc(w, row[c].text, x + e[c] + kCellPad, y + kCellPad, std::max(e[c + 1] - e[c] - 2 * kCellPad, 1), zoom);
			// Neighbouring cells share their grid line; the table's outer lines lie inside its width.
			if(lw)
				w.DrawFrame(Rect(cell.left, cell.top, c + 2 < e.size() ? cell.right + lw : cell.right, cell.bottom + lw), lw, Black());
		}
		y += h;
	}
}

void PaintTable(Draw& w, const RichTable& table, int x, int y, int width, double zoom)
{
	std::vector<int> h;
	LayoutTableRows(table, width, h);
	PaintRows(w, table, h, 0, static_cast<int>(table.rows.size()), x, y, width, zoom);
}

// Keeps the address of the text, which must stay alive and unchanged until the last Paint. While
// it runs, pn is the current page and y the dots used on it; a piece is a range of rows or lines
// of one block on one page.
RichPages::RichPages(const RichText& t, Size pg)
	: text(&t), page(pg)
{
	int width = std::max(page.cx, 1);
	int height = std::max(page.cy, 1);
	int pn = 0, y = 0;
	layouts.resize(t.blocks.size());
	rows.resize(t.blocks.size());
	for(size_t b = 0; b < t.blocks.size(); b++) {
		const RichBlock& blk = t.blocks[b];
		// With nothing on the page yet, a forced break would leave an empty page, so it is passed
		// over.
		if(blk.para.format.newpage && y > 0) {
			pn++;
			y = 0;
		}
		if(blk.IsTable()) {
			std::vector<int>& h = rows[b];
			LayoutTableRows(*blk.table, width, h);
			int header = 0;
			for(int r = 0; r < blk.table->header && r < static_cast<int>(h.size()); r++)
				header += h[static_cast<size_t>(r)];
			int r = 0, n = static_cast<int>(h.size());
			while(r < n) {
				// The header is repeated where the table goes on at the top of a page, unless it
				// takes half the page or more: 300 of 1000 dots is repeated, 500 is not.
				bool repeat = y == 0 && r > 0 && r >= blk.table->header && header > 0 && header < height / 2;
				Piece p{static_cast<int>(b), pn, y, r, r, repeat};
				int py = y + (repeat ? header : 0);
				// Rows are not split. With 1000 dots and rows of 400, two fit and the third moves
				// on. A row taller than the page is still taken when it comes first at the top, or
				// the loop would never end.
				while(r < n && (py + h[static_cast<size_t>(r)] <= height || (p.row_to == p.row_from && y == 0))) {
					py += h[static_cast<size_t>(r)];
					p.row_to = ++r;
				}
				// No row may fit in what is left of a page; the empty piece is dropped and the
				// next page is tried.
				if(p.row_to > p.row_from)
					pieces.push_back(p);
				if(r < n) {
					pn++;
					y = 0;
				}
				else
					y = py;
			}
			continue;
		}
		RichParaLayout& l = layouts[b] = LayoutPara(blk.para, width);
		y += std::max(blk.para.format.before, 0);
		int ln = 0, n = static_cast<int>(l.lines.size());
		while(ln < n) {
			Piece p{static_cast<int>(b), pn, y, ln, ln, false};
			// Here y itself grows with the lines, so y == 0 lets through just the first line of a
			// page, however tall.
			while(ln < n && (y + l.lines[static_cast<size_t>(ln)].height <= height || y == 0)) {
				y += l.lines[static_cast<size_t>(ln)].height;
				p.row_to = ++ln;
			}
			if(p.row_to > p.row_from)
				pieces.push_back(p);
			if(ln < n) {
				pn++;
				y = 0;
			}
		}
		// This may pass the page's end; the next block then finds no room and starts on a new
		// page.
		y += std::max(blk.para.format.after, 0);
	}
	// Pages count from 0, and a text without blocks still has one.
	count = pn + 1;
}

void RichPages::Paint(Draw& w, int n, double zoom) const
{
	if(!text)
		return;
	for(const Piece& p : pieces) {
		if(p.page != n)
			continue;
		const RichBlock& blk = text->blocks[static_cast<size_t>(p.block)];
		if(blk.IsTable()) {
			const std::vector<int>& h = rows[static_cast<size_t>(p.block)];
			int y = p.y;
			// The constructor left the header's height free above these rows, so y must move down
			// by the same sum.
			if(p.repeat_header) {
				PaintRows(w, *blk.table, h, 0, blk.table->header, 0, y, page.cx, zoom);
				for(int r = 0; r < blk.table->header; r++)
					y += h[static_cast<size_t>(r)];
			}
			PaintRows(w, *blk.table, h, p.row_from, p.row_to, 0, y, page.cx, zoom);
		}
		else {
			const RichParaLayout& l = layouts[static_cast<size_t>(p.block)];
			PaintLines(w, blk.para, l, p.row_from, p.row_to, 0, p.y, zoom);
		}
	}
}

// Lays out the whole document on each call, as PaintPage does; to paint several pages, one
// RichPages kept for them does that work once.
int GetPageCount(const RichText& text, Size page)
{
	return RichPages(text, page).GetCount();
}

void PaintPage(Draw& w, const RichText& text, Size page, int n, double zoom)
{
	RichPages(text, page).Paint(w, n, zoom);
}

} // namespace tk
