/*
 * Checks the HTML export from the smallest part to the whole page: links inside a cell, the sort
 * type chosen for a column, then rows, page heads and complete pages. The tests build a small
 * table in memory and compare returned text or numbers, so no file is written. Full pages are
 * compared character by character, so a changed blank or line break in the markup fails here.
 * Options are set on the export object after it is built and before its text is asked for.
 */
#include <gtest/gtest.h>

#include "exports/html_links.h"
#include "exports/html_pages.h"
#include "exports/html_sorting.h"

namespace {

// Fills just the columns and rows; other members of the table keep their defaults. Both arguments
// are taken by value and moved on, so callers can pass braced lists.
vm::ExportTable Table(std::vector<vm::ExportColumn> columns, std::vector<std::vector<std::string>> rows)
{
	vm::ExportTable t;
	t.columns = std::move(columns);
	t.rows = std::move(rows);
	return t;
}

TEST(HtmlLinks, Forms)
{
	const vm::HtmlLinkOptions off, fix{false, true}, autolink{true, false};
	// In "/scans/#,img1.jpg,img2.jpg" the part before "#" is put in front of each later name,
	// giving two links. Without "#" a comma list stays one link. Text that is no link comes back
	// unescaped.
	struct Case {
		std::string text;
		bool link_column;
		vm::HtmlLinkOptions options;
		std::string expected;
	} cases[] = {
		{"/scans/#,img1.jpg,img2.jpg", true, off,
		 "<a href=\"/scans/img1.jpg\">img1.jpg</a> <a href=\"/scans/img2.jpg\">img2.jpg</a>"},
		{"scan0001.jpg", true, fix, "scan0001.jpg"},
		{"C:/scans/a.jpg", true, fix, "<a href=\"file://C:/scans/a.jpg\">file://C:/scans/a.jpg</a>"},
		{"pal:/MM9.1.1/ABCD", true, off,
		 std::string("<a href=\"") + vm::kFamilySearchRoot + "pal:/MM9.1.1/ABCD\">" + vm::kFamilySearchRoot + "pal:/MM9.1.1/ABCD</a>"},
		{"https://x.org/a", false, autolink, "https://x.org/a"},
		{"http://x.org/a", false, autolink, "<a href=\"http://x.org/a\">http://x.org/a</a>"},
		{"http://x.org/a", false, off, "http://x.org/a"},
		{"12/05/1850", true, off, "<a href=\"12/05/1850\">12/05/1850</a>"},
		{"http://a.org,http://b.org", true, off, "<a href=\"http://a.org,http://b.org\">http://a.org,http://b.org</a>"},
		{"", true, off, ""},
		{"a <b> & c", true, off, "a <b> & c"},
	};
	for(const Case& c : cases)
		EXPECT_EQ(vm::HtmlCellLinks(c.text, c.link_column, c.options), c.expected) << c.text;
}

TEST(HtmlSorting, TypesNeedMoreMatchesThanPlainTextsAndTiesGoToTheLowerRank)
{
	// A text can fit several types and the more specific one wins: a date with a time is 1,
	// although its parts alone would give 2 and 5.
	EXPECT_EQ(vm::SortRankOf("Jan 5, 1850 10:30"), 1);
	EXPECT_EQ(vm::SortRankOf("Jan 5, 1850"), 2);
	EXPECT_EQ(vm::SortRankOf("12/05/1850"), 3);
	EXPECT_EQ(vm::SortRankOf("10.0.0.1"), 4);
	EXPECT_EQ(vm::SortRankOf("10:30"), 5);
	EXPECT_EQ(vm::SortRankOf("see http://x.org"), 6);
	EXPECT_EQ(vm::SortRankOf("Smith"), 0);
	vm::ExportTable t = Table({{"Date"}, {"One"}, {"Lonely"}, {"Tie"}, {"Hidden", 100, false}, {"Url"}}, {});
	// Of 13 rows, "Date" has 10 dates against 3 words and gets 3, while "One" has 1 against 12 and
	// gets 0. "Lonely" shows that a single match is too few even with no words against it; "Url"
	// shows that two are enough. "Tie" has 4 dates and 4 times, so the lower rank 2 wins over 5.
	for(int r = 0; r < 13; r++) {
		bool word = r >= 10;
		t.rows.push_back({word ? "word" : "12/05/1850", r == 0 ? "1 Jan 1850" : "word", r == 0 ? "10:30" : "",
		                  r < 4 ? "5 Jan 1850" : r < 8 ? "10:30" : "", "10.0.0.1", r < 2 ? "http://a.org" : ""});
	}
	vm::SortDetection d = vm::DetectSortTypes(t);
	EXPECT_EQ(d.ranks, (std::vector<int>{3, 0, 0, 2, 4, 6}));
	// The hidden column is sampled but has no key; later keys count the shown columns only.
	EXPECT_EQ(vm::SortHeaders(d, {0, 1, 2, 3, 5}, true, true),
	          "{ headers: {  1: {sorter:\"shortDate\", dateFormat:\"ddmmyy\"},  4: {sorter:\"isoDate\"},  5: {sorter:\"url\"}} }");
	// Both chosen columns have rank 0 while others in the table are typed, so the headers object
	// is written but has no entries.
	EXPECT_EQ(vm::SortHeaders(d, {1, 2}, false, false), "{ headers: { } }");
	EXPECT_EQ(vm::SortHeaders(vm::DetectSortTypes(Table({{"A"}}, {{"x"}})), {0}, false, false), "");
	// Rows from the 1000th on are not sampled.
	vm::ExportTable late = Table({{"A"}}, std::vector<std::vector<std::string>>(999, {"word"}));
	for(int i = 0; i < 2000; i++)
		late.rows.push_back({"10:30"});
	// Had all rows been sampled, 2000 times would outvote 999 words and give rank 5.
	EXPECT_EQ(vm::DetectSortTypes(late).ranks, std::vector<int>{0});
	// The page number ends the table id here just as in the page markup; the script finds its
	// table only while the two agree.
	EXPECT_NE(vm::SortingBlock(2, "").find("$(\"#vmindex2\").tablesorter(); \n"), std::string::npos);
}

TEST(HtmlPages, ShownColumnsWidthsAndPageCount)
{
	vm::ExportTable t = Table({{"Name", 100}, {"Blank", 100}, {"Hidden", 100, false}, {"Age", 100}},
	                          {{"Smith", " ", "x", "40"}, {"Jones", "", "y", ""}});
	// "Blank" holds nothing but blanks, so it is dropped like the hidden column. "Age" stays
	// because one row has a value.
	std::vector<int> shown = vm::HtmlShownColumns(t);
	EXPECT_EQ(shown, (std::vector<int>{0, 3}));
	EXPECT_EQ(vm::HtmlColumnWidth(100, 14), 63);
	EXPECT_EQ(vm::HtmlColumnWidth(100, 0), 63); // no size: measured as at 14
	vm::HtmlExport e{t, {}, "census", shown, {}, {}, {}, {}};
	e.options.rownumbers = true;
	EXPECT_EQ(e.TableWidth(), 85);
	// A started page counts as a full one, so 21 rows at 20 a page need 2. No rows still give one
	// page.
	for(auto [rows, pages] : {std::pair{0, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}}) {
		vm::ExportTable n = Table({{"A"}}, std::vector<std::vector<std::string>>(static_cast<size_t>(rows), {"a"}));
		vm::HtmlExport p{n, {}, "t", {0}, {}, {}, {}, {}};
		p.options.rows_per_page = 20;
		EXPECT_EQ(p.PageCount(), pages) << rows;
	}
	EXPECT_TRUE(vm::HtmlShownColumns(Table({{"A"}}, {})).empty());
}

TEST(HtmlPages, PageTextWithInlineStyleAndLinks)
{
	vm::ExportTable t = Table({{"Name ", 100}, {"Place", 100, true, true}}, {{"A <b> & c", ""}, {"Jones", "/x/y.jpg"}});
	// The style text carries a placeholder that nowrap replaces with its rule. Line breaks and
	// tabs inside the braces vanish when the style is put into the page.
	vm::HtmlExport e{t, {}, "census", vm::HtmlShownColumns(t), std::string("td {\n\tcolor: red;\n\t/*NOWRAP_PLACEHOLDER*/\n}\n"),
	                 std::string("Head 2024"), {}, {}};
	e.options.nowrap = true;
	e.options.rows_per_page = 1;
	// Pages count from 1 while PageRow counts rows from 0, so with one row a page, page 2 holds
	// row 1.
	std::string page = e.Page(2);
	const std::string expected =
		"<!doctype html> <html lang=\"EN\">\n<head>\n<meta charset=\"UTF-8\" />\n<title>census-2</title>\n"
		"<style type=\"text/css\" media=\"screen\">\n   td {color: red; white-space:nowrap }\n   \n</style>\n\n"
		"</head>\n<body>\n<div class=\"main_header\">\nHead 2024\n</div>\n"
		"<div class=\"pagemain\">\n  <div class=\"pagetitle\">\nPage 2 of 2\n  </div>\n"
		"    <div class=\"pagelinks\">\n        <a href=\"census-1.html\"> 1 </a> \n       <a href=\"census-2.html\"> 2 </a> \n \n"
		"\n    </div>\n"
		"   <table id=\"vmindex2\">\n     <thead><tr>\n"
		"       <th class=\"table_header\">Name </th>\n       <th class=\"table_header\">Place </th>\n     </tr></thead>"
		"     <tr>\n       <td>Jones</td>\n       <td><a href=\"/x/y.jpg\">/x/y.jpg</a></td>\n     </tr>\n"
		"   </table>\n<div class=\"pagelinks\"><p>Page 2 of 2</p>\n"
		"            <a href=\"census-1.html\"> 1 </a> \n       <a href=\"census-2.html\"> 2 </a> \n \n\n  </div>\n</div>\n"
		"</body>\n</html>\n";
	EXPECT_EQ(page, expected);
	// Cell texts are text: "<" and "&" become entities; an empty cell is one blank.
	EXPECT_EQ(e.PageRow(0), "     <tr>\n       <td>A &lt;b&gt; &amp; c</td>\n       <td> </td>\n     </tr>\n");
}

TEST(HtmlPages, FixedWidthsAndSortingInTheTableTagAndStyleFile)
{
	vm::ExportTable t = Table({{"Name", 100}, {"Age", 140}}, {{"Smith", "40"}});
	vm::HtmlExport e{t, {}, "c", {0, 1}, std::string("/*COLUMNWIDTH_PLACEHOLDER*//*TABLEWIDTH_PLACEHOLDER*//*LAYOUT_PLACEHOLDER*/"), {}, {}, {}};
	e.options.fixwidth = true;
	// Row numbers add a leading column of 40pt with its own title, ahead of the table's columns.
	e.options.rownumbers = true;
	e.options.sorter = true;
	std::string head = e.PageHead(1);
	EXPECT_NE(head.find("<table id=\"vmindex1\" class=\"vmtables\" style=\"width:112pt;\">\n\n   <col style=\"width: 40pt;\">\n"
	                    "     <col style=\"width: 63pt;\">\n     <col style=\"width: 90pt;\">\n\n"),
	          std::string::npos);
	EXPECT_NE(head.find("     <th class=\"table_header\">Row&nbsp;</th>\n"), std::string::npos);
	// With a style file the widths leave the table tag and classes take their place. Class vmcol0
	// is the row number column, so the first data column is vmcol1.
	e.options.cssfile = true;
	head = e.PageHead(1);
	EXPECT_NE(head.find("<table id=\"vmindex1\" class=\"vmtables\">\n\n     <col class=\"vmcol0\">\n     <col class=\"vmcol1\">\n"
	                    "     <col class=\"vmcol2\">\n\n"),
	          std::string::npos);
	// Only the two width placeholders are filled here; the layout one passes through unchanged.
	EXPECT_EQ(e.CssFile(), ".vmcol0 { width: 40pt; }\n.vmcol1{ width: 63pt; }\n.vmcol2{ width: 90pt; }\nwidth:112pt;\n"
	                       "/*LAYOUT_PLACEHOLDER*/");
	// A missing title leaves its placeholder standing, while a given one replaces every
	// occurrence.
	EXPECT_EQ(vm::FillWebTemplate("{YEAR} {USERNAME} {FILETITLE}", 2024, "ann", std::nullopt), "2024 ann {FILETITLE}");
	EXPECT_EQ(vm::FillWebTemplate("{FILETITLE}{FILETITLE}", 2024, "ann", std::string("c")), "cc");
}

} // namespace
