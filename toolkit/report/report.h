#pragma once
// A paged document: a page size in dots (600 to the inch) and a list of pages, each painted
// through Draw at a zoom of device units per dot. Rich text is laid out into pages of the
// report's size; other pages are painted by any function.
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/draw/draw.h"
#include "toolkit/richtext/rich_text.h"

namespace tk {

class Report {
public:
	using Painter = std::function<void(Draw& w, double zoom)>;

	// A4 upright unless told otherwise.
	explicit Report(Size page = Size(4960, 7015)) : page(page) {}

	Size GetPageSize() const { return page; }
	Report& SetPageSize(Size size) { page = size; return *this; }
	bool IsLandscape() const { return page.cx > page.cy; }

	// Appends a page; its origin is the page's top-left corner.
	void AddPage(Painter painter) { pages.push_back(std::move(painter)); }
	// Lays `text` out on pages of the report's size and appends them (the report keeps a copy).
	void Put(const RichText& text);

	int GetCount() const { return static_cast<int>(pages.size()); }
	bool IsEmpty() const { return pages.empty(); }
	// Paints page n (from 0); nothing for a page that does not exist.
	void Paint(Draw& w, int n, double zoom) const;

private:
	Size page;
	std::vector<Painter> pages;
};

} // namespace tk
