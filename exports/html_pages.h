#pragma once
#include "toolkit/core/html_escape.h"
// The paged HTML export of a worksheet: every page a complete document with the table of the
// shown columns, page links above and below, an optional header and footer, and the style sheet
// inline or as a file beside the pages. Lines end with LF only.
#include <optional>
#include <string>
#include <vector>

#include "exports/export_table.h"
#include "exports/html_links.h"

namespace vm {

// Raised to this when the setting is lower.
constexpr int kHtmlMinRows = 20;

struct HtmlOptions {
	int rows_per_page = 200;
	bool cssfile = false;    // HTMLCSSFILE
	bool nowrap = false;     // TDNOWRAP
	bool fixwidth = false;   // TDFIXWIDTH
	bool rownumbers = false; // SHOWROWNUMBERS
	bool sorter = false;     // TABLESORTER
	int gridfontsize = 14;
	HtmlLinkOptions links;
	std::string lang = "EN";        // the interface language's first two letters, capitals
	std::string charset = "UTF-8";  // the name in the meta element
};

struct HtmlExport {
	const ExportTable& table;
	HtmlOptions options;
	std::string title;                 // the chosen file's title
	std::vector<int> shown;            // HtmlShownColumns
	std::optional<std::string> css;    // include/web/tablestyle.css, when it exists
	std::optional<std::string> header; // filled header template, when it is used and exists
	std::optional<std::string> footer;
	std::string sort_headers;          // SortHeaders, when sorting

	int PageCount() const;
	std::string PageFileName(int page) const; // title + "-" + page + ".html"
	// Items of a page: the head up to the table's header row, one row, and the end.
	std::string PageHead(int page) const;
	std::string PageRow(int row) const;
	std::string PageTail(int page) const;
	std::string Page(int page) const;
	// tablestyle.css as written beside the pages.
	std::string CssFile() const;
	int TableWidth() const;
	// The links to every page, the same above and below the table.
	std::string PageLinks() const;
};

// "&", "<", ">" and the double quote as entities: cell texts and titles are text, never markup.
using tk::HtmlEscape;

// Visible columns with at least one non-blank cell, in worksheet order.
std::vector<int> HtmlShownColumns(const ExportTable& table);

// A column's width in points: the pixel width divided by the grid font size, cut, times 9.
int HtmlColumnWidth(int width, int gridfontsize);

// The style sheet compacted for a page's style element.
std::string CompactInlineCss(const std::string& css, bool nowrap);

// The header or footer template with its placeholders filled; a footer passes no file title.
std::string FillWebTemplate(const std::string& text, int year, const std::string& user,
                            const std::optional<std::string>& filetitle);

} // namespace vm
