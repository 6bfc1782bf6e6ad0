/*
 * Parses one piece of QTF markup, encodes it as HTML and looks for the expected fragments in the
 * body and the style sheet text.
 */
#include <gtest/gtest.h>

#include "tests/unit/richtext/test_docs.h"
#include "toolkit/richtext/qtf.h"
#include "toolkit/richtext/rich_html.h"

namespace tk {

TEST(RichHtml, WritesParagraphsFormatsLinksAndTables)
{
	RichText t = ParseQTF("[=* Title]&a `<b`> `& \"q\"-|x&[^https://e.org/?a=1&b=2^ link]&&"
	                      "[+166/@(255.0.0) big]&{{1:3h1;[* H1]::H2::c1::c2}}");
	std::string css;
	// The scale of 0.2 turns the text height 166 into 33.2, expected below as 33px. The column
	// ratio 1:3 gives the first header cell 1/4 of the width, hence 25%.
	std::string body = EncodeHtml(t, css, 0.2);
	struct Case {
		const char* part;
	} cases[] = {
		{"<p style=\"text-align:center;\"><span style=\"font-weight:bold;\">Title</span></p>\r\n"},
		{"<p>a &lt;b&gt; &amp; &quot;q&quot;&emsp;x</p>"},
		{"<a href=\"https://e.org/?a=1&amp;b=2\">link</a>"},
		{"<p>&nbsp;</p>"},
		{"font-size:33px;"},
		{"font-style:italic;"},
		{"color:#ff0000;"},
		{"<table class=\"rt\">"},
		{"<th style=\"width:25%;\"><p><span style=\"font-weight:bold;\">H1</span></p>\r\n</th>"},
		{"<td><p>c2</p>\r\n</td>"},
	};
	for(const Case& c : cases)
		EXPECT_NE(body.find(c.part), std::string::npos) << c.part << "\nin\n" << body;
	EXPECT_NE(css.find("table.rt"), std::string::npos);
	// Runs of blanks keep their width.
	std::string spaced = EncodeHtml(ParseQTF(" a  b"), css);
	// HTML collapses blanks, so the leading one and the second of the pair become non-breaking.
	EXPECT_EQ(spaced, "<p>&nbsp;a &nbsp;b</p>\r\n");
	EXPECT_EQ(body.find("<script"), std::string::npos);
}

} // namespace tk
