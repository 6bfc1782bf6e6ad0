/*
 * Feeds hand-written RTF to ParseRTF and checks the blocks, formats and plain text that come back.
 * The round-trip tests instead build a document with Doc, pass it through EncodeRTF and ParseRTF,
 * and compare the result with what they started from. Lengths in the document model count 600 to
 * the inch while RTF counts 1440 twips, so a twip value divided by 2.4 gives the number expected
 * here.
 */
#include <gtest/gtest.h>

#include "tests/unit/richtext/test_docs.h"
#include "toolkit/richtext/rtf.h"

namespace tk {

using test::Doc;
using test::ParaText;

TEST(Rtf, ReadsTextFormatsAndTables)
{
	std::string rtf =
		"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset238 Times New Roman;}}"
		"{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
		"{\\*\\generator Some writer;}{\\info{\\title secret}}"
		"\\pard\\qc\\li720\\fi-360\\sb120 {\\b bold}\\b0  {\\i\\cf1 red} caf\\'e9 \\u8364?\\tab x\\par"
		"\\pard\\qr\\fs40 big {\\ul under}{\\ulnone  no}{\\f1 \\'b9}\\par"
		"{\\field{\\*\\fldinst HYPERLINK \"https://example.org\"}{\\fldrslt link}}\\par"
		"{\\pict\\pngblip 89504e470d0a}after pict\\line next\\par"
		"\\trowd\\cellx1440\\cellx4320 \\intbl A1\\cell B\\par two\\cell\\row"
		"\\trowd\\cellx1440\\cellx4320 \\intbl A2\\cell\\cell\\row"
		"\\pard tail\\page\\pard\\pagebb new page\\par}";
	RichText t = ParseRTF(rtf);
	// Blocks 0 to 6 are indexed below, so a shorter result has to end the test here.
	ASSERT_GE(t.blocks.size(), 7u);
	const RichPara& p0 = t.blocks[0].para;
	EXPECT_EQ(ParaText(t, 0), "bold red caf\xc3\xa9 \xe2\x82\xac\tx");
	EXPECT_EQ(p0.format.align, RichParaFormat::CENTER);
	// \li720 is 720 / 2.4 = 300; \fi-360 and \sb120 give -150 and 50 the same way.
	EXPECT_EQ(p0.format.left, 300);
	EXPECT_EQ(p0.format.indent, -150);
	EXPECT_EQ(p0.format.before, 50);
	EXPECT_TRUE(p0.GetFormat(0).bold);
	EXPECT_FALSE(p0.GetFormat(5).bold);
	EXPECT_TRUE(p0.GetFormat(5).italic);
	EXPECT_EQ(p0.GetFormat(5).ink, Color(255, 0, 0));
	EXPECT_EQ(p0.GetFormat(0).face, "Arial");
	EXPECT_EQ(p0.GetFormat(0).height, 100); // the default 12 points
	const RichPara& p1 = t.blocks[1].para;
	EXPECT_EQ(p1.format.align, RichParaFormat::RIGHT);
	// The \fcharset238 of font f1 wins over \ansicpg1252, where the same byte would be a
	// superscript one.
	EXPECT_EQ(ParaText(t, 1), "big under no\xc4\x85"); // 0xb9 in code page 1250
	// \fs counts half points: \fs40 is 20 points, and 20 * 600 / 72 = 166.7 rounds to 167.
	EXPECT_EQ(p1.GetFormat(0).height, 167);
	EXPECT_TRUE(p1.GetFormat(5).underline);
	EXPECT_FALSE(p1.GetFormat(10).underline);
	// The text has 13 characters, so 13 is the position after the last one; it answers with the
	// format of the final run.
	EXPECT_EQ(p1.GetFormat(13).face, "Times New Roman");
	EXPECT_EQ(ParaText(t, 2), "link");
	EXPECT_EQ(t.blocks[2].para.GetFormat(0).link, "https://example.org");
	EXPECT_EQ(ParaText(t, 3), "after pict\nnext"); // \line breaks the line, not the paragraph
	ASSERT_TRUE(t.blocks[4].IsTable());
	const RichTable& table = *t.blocks[4].table;
	ASSERT_EQ(table.rows.size(), 2u);
	// \cellx gives right edges, not widths: 1440 becomes 600, and 4320 - 1440 = 2880 becomes 1200.
	EXPECT_EQ(table.widths, (std::vector<int>{600, 1200}));
	EXPECT_EQ(table.rows[0][0].text.GetPlainText("|"), "A1");
	EXPECT_EQ(table.rows[0][1].text.GetPlainText("|"), "B|two");
	EXPECT_EQ(table.rows[1][0].text.GetPlainText("|"), "A2");
	EXPECT_EQ(table.rows[1][1].text.GetPlainText("|"), "");
	// \page ends this paragraph although no \par comes before it.
	EXPECT_EQ(ParaText(t, 5), "tail");
	EXPECT_EQ(ParaText(t, 6), "new page");
	EXPECT_TRUE(t.blocks[6].para.format.newpage);
	EXPECT_EQ(t.GetPlainText().find("secret"), std::string::npos);
	EXPECT_EQ(t.GetPlainText().find("writer"), std::string::npos);
}

TEST(Rtf, MalformedInputGivesTheReadablePart)
{
	// The plain text expected, or a part of it where the structure around it is a guess.
	struct Case {
		std::string rtf;
		std::string plain;
		bool part = false;
	} cases[] = {
		{"", ""},
		{"plain words", "plain words"},
		{"{\\rtf1 unclosed {\\b group", "unclosed group"},
		{"}}}{\\rtf1 extra}}} closers}", "extra closers"},
		{"{\\rtf1 \\'zz\\'4", "zz"},
		{"{\\rtf1 a\\u99999999999 b}", "a\xf4\x8f\xbf\xbf"},
		{"{\\rtf1 \\fs-5 \\li999999999999 \\cf9999 x}", "x"},
		{"{\\rtf1 \\bin999999 abc}", ""},
		{"{\\rtf1 \\cell\\row\\cell orphan}", "orphan", true},
		{"{\\rtf1 \\ud800 lone surrogate}", "lone surrogate"},
		{"\\", ""},
		{std::string(5000, '{') + "deep" + std::string(5000, '}'), "deep"},
	};
	for(const Case& c : cases) {
		std::string plain = ParseRTF(c.rtf).GetPlainText();
		if(c.part)
			EXPECT_NE(plain.find(c.plain), std::string::npos) << c.rtf;
		else
			EXPECT_EQ(plain, c.plain) << c.rtf.substr(0, 60);
	}
}

TEST(Rtf, RoundTripsDocuments)
{
	std::vector<RichText> docs;
	docs.push_back(Doc({"one"}));
	docs.push_back(Doc({"a", "", "b\\ {braces} \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", ""}));
	{
		RichText t = Doc({"x"});
		RichCharFormat f;
		f.bold = f.italic = f.underline = f.strikeout = f.capitals = true;
		f.script = RichCharFormat::SUBSCRIPT;
		f.face = "DejaVu Serif";
		f.height = 100;
		f.ink = Color(10, 20, 30);
		f.paper = Color(250, 250, 0);
		// "x" fills position 0, so "fmt" takes 1 to 3 and the link text starts at 4.
		t.blocks[0].para.Insert(1, U"fmt", f);
		RichCharFormat l;
		l.link = "https://example.org/?q=1";
		t.blocks[0].para.Insert(4, U"link", l);
		RichParaFormat& p = t.blocks[0].para.format;
		p.align = RichParaFormat::JUSTIFY;
		// These lengths are multiples of 5, which are whole twips (300 is 720, 25 is 60), so
		// rounding cannot spoil the exact comparison.
		p.left = 300;
		p.right = 100;
		p.indent = -150;
		p.before = 50;
		p.after = 25;
		p.newpage = true;
		docs.push_back(t);
	}
	for(size_t i = 0; i < docs.size(); i++) {
		std::string rtf = EncodeRTF(docs[i]);
		EXPECT_EQ(ParseRTF(rtf), docs[i]) << "case " << i << ": " << rtf;
	}
}

TEST(Rtf, TableRoundTripKeepsCellsAndProportions)
{
	RichText t = Doc({"before"});
	// This reference is read again in the last loop, so the table has to stay in place when
	// AddPara adds a block.
	RichTable& table = t.AddTable();
	table.widths = {100, 300};
	table.rows.resize(2, std::vector<RichCell>(2));
	table.rows[0][0].text = Doc({"a"});
	table.rows[0][1].text = Doc({"b", "c"});
	table.rows[1][0].text = Doc({""});
	table.rows[1][1].text = Doc({"d"});
	t.AddPara().runs = {{U"after", RichCharFormat()}};
	RichText back = ParseRTF(EncodeRTF(t));
	ASSERT_EQ(back.blocks.size(), 3u);
	ASSERT_TRUE(back.blocks[1].IsTable());
	const RichTable& bt = *back.blocks[1].table;
	ASSERT_EQ(bt.widths.size(), 2u);
	// The widths may come back scaled, so only their ratio, 300 / 100, is compared.
	EXPECT_NEAR(bt.widths[1] / static_cast<double>(bt.widths[0]), 3.0, 0.01);
	ASSERT_EQ(bt.rows.size(), 2u);
	for(size_t r = 0; r < 2; r++)
		for(size_t c = 0; c < 2; c++)
			EXPECT_EQ(bt.rows[r][c].text.GetPlainText("|"), table.rows[r][c].text.GetPlainText("|")) << r << "," << c;
	EXPECT_EQ(ParaText(back, 2), "after");
}

} // namespace tk
