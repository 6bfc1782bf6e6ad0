/*
 * Checks the QTF reader and writer against each other and against fixed markup. Parsed documents
 * are examined down to runs, formats and table cells, and damaged markup must still give up its
 * text. The last test writes documents out and reads them back, so a change to either side that
 * the other does not follow shows up as an inequality.
 */
#include <gtest/gtest.h>

#include "toolkit/core/utf8.h"
#include "tests/unit/richtext/test_docs.h"
#include "toolkit/richtext/qtf.h"

namespace tk {
using test::Doc;

TEST(QtfEscape, EscapesPunctuationAndBreaksLines)
{
	// ASCII punctuation gets a backquote before it, even the backquote itself, while letters,
	// digits, blanks and UTF-8 bytes pass unchanged. A new line turns into a bare "&", the
	// paragraph mark, which is why a literal "&" has to be escaped.
	struct Case {
		const char* in;
		const char* out;
	} cases[] = {
		{"abc 123", "abc 123"},
		{"[x]&y", "`[x`]`&y"},
		{"a\nb", "a&b"},
		{"50% ~ `q`", "50`% `~ ``q``"},
		{"\x7f", "`\x7f"},
		{"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
	};
	for(const Case& c : cases)
		EXPECT_EQ(QtfEscape(c.in), c.out) << c.in;
}

TEST(Qtf, ParsesFormatsParagraphsAndEscapes)
{
	// The blank after the format codes ends them and is not text. Text after the closing bracket
	// has one format throughout, so it forms a single second run, escaped brackets included.
	RichText t = ParseQTF("[*/ bold italic] plain `[x`]&[= centred]&[+112 big]");
	ASSERT_EQ(t.blocks.size(), 3u);
	const RichPara& p0 = t.blocks[0].para;
	ASSERT_EQ(p0.runs.size(), 2u);
	EXPECT_TRUE(p0.runs[0].format.bold);
	EXPECT_TRUE(p0.runs[0].format.italic);
	EXPECT_EQ(p0.GetText(), U"bold italic plain [x]");
	EXPECT_FALSE(p0.runs[1].format.bold);
	EXPECT_EQ(t.blocks[1].para.format.align, RichParaFormat::CENTER);
	EXPECT_EQ(t.blocks[1].para.GetText(), U"centred");
	EXPECT_EQ(t.blocks[2].para.runs[0].format.height, 112);
}

TEST(Qtf, MalformedMarkupKeepsItsText)
{
	// An open bracket or table is closed by the end of the input, a stray closing bracket is
	// dropped and a lone final backquote stands for itself. A link or colour cut off inside its
	// code leaves no text.
	struct Case {
		const char* in;
		const char* plain;
	} cases[] = {
		{"[* unclosed", "unclosed"},
		{"stray] bracket", "stray bracket"},
		{"a`", "a`"},
		{"{{1:1 a:: b", "a\r\nb\r\n"},
		{"[^link", ""},
		{"[@(300.x", ""},
	};
	for(const Case& c : cases)
		EXPECT_EQ(ParseQTF(c.in).GetPlainText(), c.plain) << c.in;
}

TEST(Qtf, WorksheetTableFlowsCellsIntoRows)
{
	// The printed worksheet's document: a style head, two columns, a header row and two rows,
	// each row ending with an empty cell that starts the next row.
	std::string qtf = "[ $$0,0#00000000000000000000000000000000:Default][{_}\r\n[ {{1600:3200h1; "
	                  " [s0;= [*2 Name]]:: [s0;= [*2 Place`[s`]]]:: [s0; ]\r\n"
	                  " [s0; [2 Ann]] :: [s0; [2 York`&Leeds]]:: [s0; ]\r\n"
	                  " [s0; [2 Bob]] :: [s0; [2 line&two]]:: [s0; ]\r\n"
	                  " }}&] ";
	RichText t = ParseQTF(qtf);
	ASSERT_GE(t.blocks.size(), 1u);
	ASSERT_TRUE(t.blocks[0].IsTable());
	const RichTable& table = *t.blocks[0].table;
	EXPECT_EQ(table.widths, (std::vector<int>{1600, 3200}));
	EXPECT_EQ(table.header, 1);
	// Cells fill the two columns in reading order, so cell n, counted from 0, lands in row n / 2:
	// "Ann" is cell 2, hence row 1, column 0. The empty text after the last separator may open a
	// further row, so the count is only a lower bound.
	ASSERT_GE(table.rows.size(), 3u);
	auto cell = [&](int r, int c) { return table.rows[static_cast<size_t>(r)][static_cast<size_t>(c)].text.GetPlainText("|"); };
	EXPECT_EQ(cell(0, 0), "Name");
	EXPECT_EQ(cell(0, 1), "Place[s]");
	EXPECT_TRUE(table.rows[0][0].text.blocks[0].para.runs[0].format.bold);
	EXPECT_EQ(table.rows[0][0].text.blocks[0].para.format.align, RichParaFormat::CENTER);
	EXPECT_EQ(cell(1, 0), "Ann");
	EXPECT_EQ(cell(1, 1), "York&Leeds");
	EXPECT_EQ(cell(2, 1), "line|two");
	// The bold of the header cells must end with their brackets and not leak into later cells.
	EXPECT_FALSE(table.rows[1][0].text.blocks[0].para.runs[0].format.bold);
	// The document's text holds no style definition and ends with a paragraph.
	EXPECT_EQ(t.GetPlainText().find("Default"), std::string::npos);
	EXPECT_FALSE(t.blocks.back().IsTable());
}

TEST(Qtf, RoundTripsDocuments)
{
	std::vector<RichText> docs;
	docs.push_back(Doc({"one"}));
	docs.push_back(Doc({"", "two  spaces ", " lead", ""}));
	// This text looks like markup throughout, so it survives only if the writer escapes it.
	docs.push_back(Doc({"tab\there", "[brackets] & `ticks` :: {{ }} -|"}));
	{
		RichText t = Doc({"a"});
		RichCharFormat f;
		f.bold = f.italic = f.underline = f.strikeout = f.capitals = true;
		f.script = RichCharFormat::SUPERSCRIPT;
		f.face = "DejaVu Serif";
		f.height = 150;
		f.ink = Color(200, 10, 20);
		f.paper = Color(1, 2, 3);
		f.link = "https://example.org/a?b=c";
		t.blocks[0].para.Insert(1, U"fmt", f);
		t.blocks[0].para.format.align = RichParaFormat::JUSTIFY;
		t.blocks[0].para.format.left = 100;
		t.blocks[0].para.format.indent = -50;
		t.blocks[0].para.format.before = 20;
		t.blocks[0].para.format.after = 30;
		t.blocks[0].para.format.right = 10;
		t.blocks[0].para.format.bullet = RichParaFormat::ROUND;
		t.blocks[0].para.format.newpage = true;
		docs.push_back(t);
	}
	{
		RichText t = Doc({"before"});
		RichTable& table = t.AddTable();
		table.widths = {1, 2};
		table.header = 1;
		table.rows.resize(2, std::vector<RichCell>(2));
		table.rows[0][0].text = Doc({"h1"});
		// A cell with two paragraphs, and below it a row whose first cell stays empty, must both
		// keep their shape.
		table.rows[0][1].text = Doc({"h2", "second"});
		table.rows[1][1].text = Doc({" x "});
		t.AddPara().runs = {{U"after", RichCharFormat()}};
		docs.push_back(t);
	}
	for(size_t i = 0; i < docs.size(); i++) {
		std::string qtf = AsQTF(docs[i]);
		EXPECT_EQ(ParseQTF(qtf), docs[i]) << "case " << i << ": " << qtf;
	}
}

} // namespace tk
