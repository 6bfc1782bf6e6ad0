/*
 * Builds the HTML pages of a worksheet and their style sheet as strings. Page joins PageHead, one
 * PageRow per row of its range, and PageTail; the pieces fit only in that order because the head
 * leaves elements open that the tail closes. Head, rows and widths read the same shown list, which
 * must be filled beforehand, as must the sort headers when sorting is on. Fixed widths go either
 * inline into the page or into the text from CssFile, depending on the cssfile option.
 */
#include "exports/html_pages.h"

#include "exports/html_sorting.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/translate.h"

namespace vm {

namespace {

using std::to_string;

constexpr int kRowNumberWidth = 40;
// The grid font size the widths are measured in when the setting holds none.
constexpr int kDefaultFontSize = 14;

std::string ReplaceRepeated(std::string s, std::string_view what, std::string_view with, int times)
{
	for(int i = 0; i < times; i++)
		s = tk::ReplaceAll(s, what, with);
	return s;
}

std::string PageOf(int page, int count)
{
	return tk::t_("Page") + " " + to_string(page) + " " + tk::t_("of") + " " + to_string(count);
}

} // namespace

std::vector<int> HtmlShownColumns(const ExportTable& table)
{
	std::vector<int> shown;
	for(int c = 0; c < table.GetColumnCount(); c++) {
		if(!table.columns[static_cast<size_t>(c)].visible)
			continue;
		// One non-blank cell is enough, so the scan stops there. A table without rows shows no
		// columns at all.
		for(int r = 0; r < table.GetRowCount(); r++)
			if(!TrimCell(table.Cell(r, c)).empty()) {
				shown.push_back(c);
				break;
			}
	}
	return shown;
}

int HtmlColumnWidth(int width, int gridfontsize)
{
	if(gridfontsize <= 0)
		gridfontsize = kDefaultFontSize;
	// Integer division comes first: 100 pixels at size 14 give 7 * 9 = 63 points, and a width
	// below the font size gives 0.
	return width / gridfontsize * 9;
}

std::string CompactInlineCss(const std::string& css, bool nowrap)
{
	std::string s = tk::ReplaceAll(css, "/*NOWRAP_PLACEHOLDER*/", nowrap ? "white-space:nowrap;" : "");
	for(const char* p : {"/*COLUMNWIDTH_PLACEHOLDER*/", "/*LAYOUT_PLACEHOLDER*/", "/*TABLEWIDTH_PLACEHOLDER*/"})
		s = tk::ReplaceAll(s, p, "");
	s = tk::ReplaceAll(s, "\t", "");
	s = tk::ReplaceAll(s, "\r ", "");
	// Each pass halves a run of spaces, so three passes bring a run of up to 8 down to one.
	s = ReplaceRepeated(s, "  ", " ", 3);
	s = tk::ReplaceAll(s, "\n", "");
	// The line breaks of the source are gone by now, so the ones added here put each rule on a
	// line of its own.
	s = tk::ReplaceAll(s, "}", "}\n");
	s = tk::ReplaceAll(s, "\n{", " {");
	s = tk::ReplaceAll(s, ";}\n", " }\n");
	s = tk::ReplaceAll(s, ";", "; ");
	s = ReplaceRepeated(s, "  ", " ", 3);
	s = tk::ReplaceAll(s, "*/", "*/\n   ");
	return tk::ReplaceAll(s, "}\n", "}\n   ");
}

std::string FillWebTemplate(const std::string& text, int year, const std::string& user,
                            const std::optional<std::string>& filetitle)
{
	std::string s = tk::ReplaceAll(text, "{YEAR}", to_string(year));
	s = tk::ReplaceAll(s, "{USERNAME}", user);
	// Without a file title the {FILETITLE} placeholder stays in the text as it is.
	return filetitle ? tk::ReplaceAll(s, "{FILETITLE}", *filetitle) : s;
}

int HtmlExport::PageCount() const
{
	int rows = table.GetRowCount();
	int per = std::max(options.rows_per_page, 1);
	// Rounds up: 401 rows at 200 a page give (401 + 199) / 200 = 3 pages. A table without rows
	// still gets one page.
	return std::max(1, (rows + per - 1) / per);
}

std::string HtmlExport::PageFileName(int page) const
{
	return title + "-" + to_string(page) + ".html";
}

int HtmlExport::TableWidth() const
{
	int width = options.rownumbers ? -41 : 0;
	for(int c : shown)
		width += HtmlColumnWidth(table.columns[static_cast<size_t>(c)].width, options.gridfontsize);
	return width;
}

std::string HtmlExport::PageLinks() const
{
	const int count = PageCount();
	std::string links = " ";
	if(count > 1) {
		for(int i = 1; i <= count; i++)
			links += "       <a href=\"" + PageFileName(i) + "\"> " + to_string(i) + " </a> \n";
		links += " \n";
	}
	return links;
}

std::string HtmlExport::PageHead(int page) const
{
	const HtmlOptions& o = options;
	const int count = PageCount();
	const std::string links = PageLinks();
	std::string s = "<!doctype html> <html lang=\"" + o.lang + "\">\n<head>\n<meta charset=\"" + o.charset + "\" />\n";
	s += "<title>" + HtmlEscape(title) + "-" + to_string(page) + "</title>\n";
	if(o.cssfile)
		s += "<link rel=\"stylesheet\" href=\"tablestyle.css\" media=\"screen\" type=\"text/css\" />\n";
	else if(css)
		s += "<style type=\"text/css\" media=\"screen\">\n   " + CompactInlineCss(*css, o.nowrap) + "\n</style>\n\n";
	if(o.sorter)
		s += SortingBlock(page, sort_headers);
	s += "</head>\n<body>\n";
	if(header)
		s += "<div class=\"main_header\">\n" + *header + "\n</div>\n";
	// This div and the table opened below stay open until PageTail closes them.
	s += "<div class=\"pagemain\">\n  <div class=\"pagetitle\">\n" + PageOf(page, count) + "\n  </div>\n";
	s += "    <div class=\"pagelinks\">\n" + links + "\n    </div>\n";
	// The id must match the selector that SortingBlock writes for the same page, or the plug-in
	// finds no table.
	s += "   <table id=\"vmindex" + to_string(page);
	const std::string width = "pt;\">\n";
	if(o.sorter)
		s += !o.cssfile && o.fixwidth ? "\" class=\"vmtables\" style=\"width:" + to_string(TableWidth()) + width
		                              : std::string("\" class=\"vmtables\">\n");
	else
		s += !o.cssfile && o.fixwidth ? "\" style=\"width:" + to_string(TableWidth()) + width : std::string("\">\n");
	if(o.fixwidth) {
		s += "\n";
		if(o.rownumbers)
			s += o.cssfile ? "     <col class=\"vmcol0\">\n" : "   <col style=\"width: " + to_string(kRowNumberWidth) + "pt;\">\n";
		for(int c : shown) {
			int w = HtmlColumnWidth(table.columns[static_cast<size_t>(c)].width, o.gridfontsize);
			// The class number is the worksheet column plus one, so shown columns 0 and 2 become
			// vmcol1 and vmcol3; CssFile must number its rules the same way.
			s += o.cssfile ? "     <col class=\"vmcol" + to_string(c + 1) + "\">\n"
			               : "     <col style=\"width: " + to_string(w) + "pt;\">\n";
		}
		s += "\n";
	}
	s += "     <thead><tr>\n";
	if(o.rownumbers)
		s += "     <th class=\"table_header\">Row&nbsp;</th>\n";
	for(int c : shown)
		s += "       <th class=\"table_header\">" + HtmlEscape(TrimCell(table.columns[static_cast<size_t>(c)].title)) + " </th>\n";
	return s + "     </tr></thead>";
}

std::string HtmlExport::PageRow(int row) const
{
	std::string s = "     <tr>\n";
	// The number runs on across pages, since row is the index in the worksheet and not in the
	// page.
	if(options.rownumbers)
		s += "     <td>" + to_string(row + 1) + "</td>\n";
	for(int c : shown) {
		// Escaping has to come before linking, since escaping afterwards would turn the anchor
		// tags into visible text.
		std::string cell = HtmlCellLinks(HtmlEscape(TrimCell(table.Cell(row, c))), table.columns[static_cast<size_t>(c)].hyperlink,
		                                 options.links);
		s += "       <td>" + (cell.empty() ? std::string(" ") : cell) + "</td>\n";
	}
	return s + "     </tr>\n";
}

std::string HtmlExport::PageTail(int page) const
{
	const int count = PageCount();
	const std::string links = PageLinks();
	std::string s = "   </table>\n<div class=\"pagelinks\"><p>" + PageOf(page, count) + "</p>\n    " + links +
	                "\n  </div>\n</div>\n";
	if(footer)
		s += "<div class=\"main_footer\">\n" + *footer + "\n</div>\n";
	return s + "</body>\n</html>\n";
}

std::string HtmlExport::Page(int page) const
{
	std::string s = PageHead(page);
	int per = std::max(options.rows_per_page, 1);
	// Pages count from 1: page 2 at 200 rows covers row indexes 200 to 399, and the last page
	// stops at the row count.
	int first = (page - 1) * per;
	for(int r = first; r < std::min(first + per, table.GetRowCount()); r++)
		s += PageRow(r);
	return s + PageTail(page);
}

std::string HtmlExport::CssFile() const
{
	if(!css)
		return std::string();
	std::string s = *css;
	// Placeholders whose option is off stay in the text; they are CSS comments, so a browser
	// ignores them.
	if(options.nowrap)
		s = tk::ReplaceAll(s, "/*NOWRAP_PLACEHOLDER*/", "white-space: nowrap;\n");
	if(options.fixwidth) {
		std::string rules;
		if(options.rownumbers)
			rules += ".vmcol0 { width: " + to_string(kRowNumberWidth) + "pt; }\n";
		for(int c : shown)
			rules += ".vmcol" + to_string(c + 1) + "{ width: " +
			         to_string(HtmlColumnWidth(table.columns[static_cast<size_t>(c)].width, options.gridfontsize)) + "pt; }\n";
		s = tk::ReplaceAll(s, "/*OVERFLOW_PLACEHOLDER*/", "overflow: hidden;\n");
		s = tk::ReplaceAll(s, "/*COLUMNWIDTH_PLACEHOLDER*/", rules);
		s = tk::ReplaceAll(s, "/*TABLEFIXED_PLACEHOLDER*/", "table-layout:fixed;\n");
		s = tk::ReplaceAll(s, "/*TABLEWIDTH_PLACEHOLDER*/", "width:" + to_string(TableWidth()) + "pt;\n");
	}
	return s;
}

} // namespace vm
