#pragma once
// Laying rich text out into lines and pages, and painting it. Layout works in dots; painting
// scales dots to pixels by `zoom` (pixels per dot). A paragraph's layout depends only on the
// paragraph and the width, so an editor can relayout one paragraph after a change.
#include <vector>

#include "toolkit/draw/draw.h"
#include "toolkit/richtext/rich_text.h"

namespace tk {

// One piece of a line: characters [from, to) of the paragraph in one format at x (dots from the
// paragraph's left edge).
struct RichFragment {
	int from = 0, to = 0;
	int x = 0, width = 0;
	int run = 0;
};

struct RichLine {
	int from = 0, to = 0;     // paragraph characters on this line (to excludes the break blank)
	int y = 0;                // top, from the paragraph's top
	int height = 0, ascent = 0;
	std::vector<RichFragment> fragments;
	std::vector<int> caret_x; // x of every position from..to (size to - from + 1)
};

struct RichParaLayout {
	std::vector<RichLine> lines;
	int height = 0;           // including space before and after
};

RichParaLayout LayoutPara(const RichPara& para, int width);

// Height of a table laid out at this width and the heights of its rows.
int LayoutTableRows(const RichTable& table, int width, std::vector<int>& row_heights);

void PaintPara(Draw& w, const RichPara& para, const RichParaLayout& layout, int x, int y, double zoom);
void PaintTable(Draw& w, const RichTable& table, int x, int y, int width, double zoom);

// Pagination on pages of `page` dots. Keeps a pointer to the text, which must outlive it.
class RichPages {
public:
	RichPages() = default;
	RichPages(const RichText& text, Size page);

	int GetCount() const { return count; }
	// Paints page n (0-based) with its top-left at the current origin.
	void Paint(Draw& w, int n, double zoom) const;

private:
	// A part of one block on one page: lines of a paragraph, rows of a table, from its top y.
	struct Piece {
		int block = 0, page = 0, y = 0;
		int row_from = 0, row_to = 0;
		bool repeat_header = false; // a table continued: its header rows come first
	};
	const RichText* text = nullptr;
	Size page;
	int count = 1;
	std::vector<Piece> pieces;
	std::vector<RichParaLayout> layouts;  // per block (empty for tables)
	std::vector<std::vector<int>> rows;   // per block: table row heights
};

// Number of pages `text` fills on pages of `page` dots, and painting page n scaled by zoom.
int GetPageCount(const RichText& text, Size page);
void PaintPage(Draw& w, const RichText& text, Size page, int n, double zoom);

} // namespace tk
