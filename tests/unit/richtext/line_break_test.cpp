#include <gtest/gtest.h>

#include "tests/unit/richtext/test_docs.h"
#include "toolkit/backend/headless/headless.h"
#include "toolkit/gui/top_window.h"
#include "toolkit/richtext/qtf.h"
#include "toolkit/richtext/rich_edit.h"
#include "toolkit/richtext/rich_html.h"
#include "toolkit/richtext/rich_layout.h"
#include "toolkit/richtext/rtf.h"

namespace tk {

namespace {

// One paragraph "one", line break, " two", line break (an empty last line), bold on "two".
RichText BrokenPara()
{
	RichText t;
	RichCharFormat bold;
	bold.bold = true;
	t.blocks[0].para.format.align = RichParaFormat::JUSTIFY;
	t.blocks[0].para.runs = {{U"one\n ", RichCharFormat()}, {U"two", bold}, {U"\n", RichCharFormat()}};
	return t;
}

} // namespace

TEST(RichLineBreak, SurvivesEveryFormatWithinItsParagraph)
{
	RichText t = BrokenPara();
	RichText q = ParseQTF(AsQTF(t));
	EXPECT_EQ(q, t) << AsQTF(t);
	RichText r = ParseRTF(EncodeRTF(t));
	ASSERT_EQ(r.blocks.size(), 1u) << EncodeRTF(t);
	EXPECT_EQ(test::ParaText(r, 0), "one\n two\n");
	EXPECT_TRUE(r.blocks[0].para.GetFormat(5).bold);
	EXPECT_EQ(t.GetPlainText("|"), "one| two|");
	std::string css;
	std::string html = EncodeHtml(t, css);
	EXPECT_NE(html.find("one<br>&nbsp;<span"), std::string::npos) << html;
	// A raw new line in RTF or QTF is layout, not a break; "`" with CR LF is a break.
	EXPECT_EQ(test::ParaText(ParseRTF("{\\rtf1 a\nb\\par}"), 0), "ab");
	EXPECT_EQ(test::ParaText(ParseQTF("a\nb`\r\nc"), 0), "ab\nc");
}

TEST(RichLineBreak, StartsALineThatIsNotJustified)
{
	RichText t = BrokenPara();
	RichParaLayout l = LayoutPara(t.blocks[0].para, 6000);
	ASSERT_EQ(l.lines.size(), 3u);
	EXPECT_EQ(l.lines[0].from, 0);
	EXPECT_EQ(l.lines[0].to, 4);
	EXPECT_EQ(l.lines[1].from, 4);
	EXPECT_EQ(l.lines[1].to, 9);
	EXPECT_EQ(l.lines[2].from, 9);
	EXPECT_EQ(l.lines[2].to, 9);
	EXPECT_GT(l.lines[1].y, l.lines[0].y);
	// Justified text ends at a line break as at the paragraph end: "one" keeps its width.
	EXPECT_LT(l.lines[0].caret_x[3], 1000);
	for(const RichLine& line : l.lines)
		for(const RichFragment& f : line.fragments)
			EXPECT_NE(t.blocks[0].para.GetText()[static_cast<size_t>(f.from)], kRichLineBreak);
}

TEST(RichLineBreak, ShiftEnterBreaksTheLineAndUndoes)
{
	Headless& driver = Headless::Get();
	driver.Reset();
	TopWindow win;
	RichEdit edit;
	win.SetRect(RectC(100, 100, 500, 400));
	win.Add(edit.SizePos());
	win.Open();
	edit.SetFocus();
	edit.SetQTF("ab&next");
	edit.Move(1);
	win.EventKey(K_SHIFT | K_ENTER);
	ASSERT_EQ(edit.Get().blocks.size(), 2u);
	EXPECT_EQ(test::ParaText(edit.Get(), 0), "a\nb");
	EXPECT_EQ(edit.GetCursor(), 2);
	// The caret after the break is on the second line, at its left.
	Rect before = edit.GetCaretRect(1), after = edit.GetCaretRect(2);
	EXPECT_GT(after.top, before.top);
	EXPECT_LT(after.left, before.left);
	win.EventKey(K_END);
	EXPECT_EQ(edit.GetCursor(), 3);
	win.EventKey(K_HOME);
	EXPECT_EQ(edit.GetCursor(), 2);
	win.EventKey(K_UP);
	EXPECT_LE(edit.GetCursor(), 1);
	EXPECT_TRUE(edit.IsModified());
	edit.Undo();
	EXPECT_EQ(test::ParaText(edit.Get(), 0), "ab");
}

} // namespace tk
