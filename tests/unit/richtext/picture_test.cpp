#include <gtest/gtest.h>

#include "tests/support/full_disk.h"
#include "tests/support/temp_folder.h"
#include "tests/unit/richtext/test_docs.h"
#include "toolkit/core/files.h"
#include "toolkit/draw/image_codecs.h"
#include "toolkit/draw/image_draw.h"
#include "toolkit/richtext/qtf.h"
#include "toolkit/richtext/rich_html.h"
#include "toolkit/richtext/rich_layout.h"
#include "toolkit/richtext/rtf.h"

namespace tk {

namespace {

Image Swatch(int cx, int cy, Color c)
{
	ImageDraw w(cx, cy);
	w.DrawRect(0, 0, cx, cy, c);
	return w.GetImage();
}

RichText WithPicture()
{
	RichText t = test::Doc({"before  after", "next"});
	t.blocks[0].para.InsertPicture(7, RichPicture::FromImage(Swatch(8, 6, Color(0, 200, 0)), Size(480, 360)), RichCharFormat());
	return t;
}

} // namespace

TEST(RichPicture, TravelsThroughEveryFormat)
{
	RichText t = WithPicture();
	ASSERT_EQ(t.blocks[0].para.GetLength(), 14);
	EXPECT_EQ(t.GetPlainText("|"), "before  after|next"); // the picture has no text
	EXPECT_EQ(ParseQTF(AsQTF(t)), t) << AsQTF(t);
	EXPECT_EQ(ParseRTF(EncodeRTF(t)), t) << EncodeRTF(t);
	// Word puts its pictures into a \*\shppict group with a second copy for old readers.
	std::string png = EncodePng(Swatch(2, 2, Black()));
	std::string hex;
	for(unsigned char b : png) {
		const char* digits = "0123456789abcdef";
		hex += digits[b >> 4];
		hex += digits[b & 15];
	}
	RichText word = ParseRTF("{\\rtf1 a{\\*\\shppict{\\pict\\pngblip\\picwgoal1440\\pichgoal720 " + hex +
	                         "}}{\\nonshppict{\\pict\\wmetafile8 0102}}b{\\pict\\pngblip 00ff}c\\par}");
	ASSERT_EQ(word.blocks[0].para.runs.size(), 3u);
	ASSERT_TRUE(word.blocks[0].para.runs[1].picture);
	EXPECT_EQ(word.blocks[0].para.runs[1].picture->size, Size(600, 300));
	EXPECT_EQ(word.GetPlainText(), "abc"); // the broken picture is dropped
	// HTML: the picture goes to a file beside the page, named by the prefix.
	testing_support::TempFolder folder;
	std::string css;
	std::string body = EncodeHtml(t, css, 0.2, folder.Path(), "doc_");
	EXPECT_NE(body.find("<img src=\"doc_picture1.png\" width=\"96\" height=\"72\""), std::string::npos) << body;
	EXPECT_EQ(LoadImageFile(folder.File("doc_picture1.png")).GetSize(), Size(8, 6));
	EXPECT_NE(EncodeHtml(t, css).find("src=\"data:image/png;base64,"), std::string::npos);
	// A picture that cannot be written is named to the caller; the page still refers to it.
	testing_support::FullDisk full(folder.File("full"));
	full.Fill();
	std::vector<std::string> unwritten;
	body = EncodeHtml(t, css, 0.2, full.Path(), "doc_", &unwritten);
	EXPECT_NE(body.find("<img src=\"doc_picture1.png\""), std::string::npos) << body;
	EXPECT_EQ(unwritten, std::vector<std::string>{full.File("doc_picture1.png")});
	EXPECT_FALSE(FileExists(full.File("doc_picture1.png")));
	// Broken picture markup stays text.
	EXPECT_EQ(ParseQTF("x@@png:1:1:AAAA@@y").GetPlainText(), "xy");
	EXPECT_EQ(ParseQTF("x@@png:1:1:").GetPlainText(), "x@@png:1:1:");
	EXPECT_EQ(ParseQTF("a@@b").GetPlainText(), "a@@b");
}

TEST(RichPicture, IsLaidOutAndPainted)
{
	RichText t = WithPicture();
	RichParaLayout l = LayoutPara(t.blocks[0].para, 4000);
	ASSERT_EQ(l.lines.size(), 1u);
	EXPECT_GE(l.lines[0].ascent, 360);
	EXPECT_EQ(l.lines[0].caret_x[8] - l.lines[0].caret_x[7], 480);
	ImageDraw w(800, 200);
	w.DrawRect(0, 0, 800, 200, White());
	PaintPara(w, t.blocks[0].para, l, 0, 0, 0.2);
	Image img = w.GetImage();
	int x = l.lines[0].caret_x[7] / 5 + 48, y = (l.lines[0].ascent - 180) / 5;
	EXPECT_EQ(img[y][x].g, 200);
	EXPECT_EQ(img[y][x].r, 0);
}

} // namespace tk
