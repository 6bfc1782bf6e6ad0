/*
 * Follows paragraph styles from an RTF style sheet into the document, through a round trip, and
 * into the editor's style list. Both tests parse the same kStyledRtf; the second opens a RichEdit
 * in a headless window, loads the document with Pick and applies styles by name to the paragraph
 * under the cursor.
 */
#include <gtest/gtest.h>

#include "tests/unit/richtext/test_docs.h"
#include "toolkit/backend/headless/headless.h"
#include "toolkit/gui/top_window.h"
#include "toolkit/richtext/rich_edit.h"
#include "toolkit/richtext/rtf.h"

namespace tk {

namespace {

const char* kStyledRtf =
	"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
	"{\\stylesheet{\\s0 Normal;}{\\s1\\qc\\sb240\\b\\fs32 Heading 1;}{\\s2\\li720\\i\\f1 Quote;}{\\*\\cs3 Char style;}}"
	"\\pard body text\\par second\\par}";

} // namespace

TEST(RichStyle, RtfBringsItsStyleSheetAndKeepsIt)
{
	RichText t = ParseRTF(kStyledRtf);
	// The sheet has four entries, but the character style \cs3 is not taken over.
	ASSERT_EQ(t.styles.size(), 3u);
	EXPECT_EQ(t.styles[1].name, "Heading 1");
	EXPECT_EQ(t.styles[1].para.align, RichParaFormat::CENTER);
	// \sb240 is 240 twips, 240 / 2.4 = 100.
	EXPECT_EQ(t.styles[1].para.before, 100);
	EXPECT_TRUE(t.styles[1].format.bold);
	EXPECT_EQ(t.styles[2].name, "Quote");
	EXPECT_EQ(t.styles[2].para.left, 300);
	EXPECT_EQ(t.styles[2].format.face, "Courier New");
	EXPECT_EQ(test::ParaText(t, 0), "body text"); // style names are not text
	RichText again = ParseRTF(EncodeRTF(t));
	EXPECT_EQ(again.styles, t.styles);
	EXPECT_EQ(again, t);
}

TEST(RichStyle, EditorOffersTheDocumentStylesAndAppliesThem)
{
	Headless::Get().Reset();
	TopWindow win;
	RichEdit edit;
	win.SetRect(RectC(100, 100, 500, 400));
	win.Add(edit.SizePos());
	win.Open();
	EXPECT_EQ(edit.GetStyleNames(), (std::vector<std::string>{"Normal", "Heading 1", "Heading 2", "Heading 3"}));
	edit.Pick(ParseRTF(kStyledRtf));
	// Names the editor already has are not listed twice; only "Quote" is new and goes to the end.
	EXPECT_EQ(edit.GetStyleNames(), (std::vector<std::string>{"Normal", "Heading 1", "Heading 2", "Heading 3", "Quote"}));
	// "body text" takes 9 positions and its paragraph end one more, so "second" starts at 10.
	edit.Move(12); // in "second"
	ASSERT_TRUE(edit.ApplyStyle("Quote"));
	const RichPara& p = edit.Get().blocks[1].para;
	EXPECT_EQ(p.format.left, 300);
	EXPECT_TRUE(p.GetFormat(0).italic);
	EXPECT_EQ(p.GetFormat(5).face, "Courier New");
	// Without a selection only the cursor's paragraph takes the style.
	EXPECT_EQ(edit.Get().blocks[0].para.format.left, 0);
	// The document's "Heading 1" stands for the default one.
	ASSERT_TRUE(edit.ApplyStyle("Heading 1"));
	EXPECT_EQ(edit.Get().blocks[1].para.format.align, RichParaFormat::CENTER);
	// \fs32 is 16 points, 16 * 600 / 72 = 133.3.
	EXPECT_EQ(edit.Get().blocks[1].para.GetFormat(0).height, 133);
	ASSERT_TRUE(edit.ApplyStyle("Heading 2")); // a default: bold and bigger
	EXPECT_EQ(edit.Get().blocks[1].para.GetFormat(0).height, 150);
	EXPECT_FALSE(edit.ApplyStyle("Nothing"));
	EXPECT_EQ(edit.GetCursor(), 12);
}

} // namespace tk
