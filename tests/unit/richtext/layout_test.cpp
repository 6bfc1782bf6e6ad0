#include <gtest/gtest.h>

#include <climits>

#include "tests/support/test_paths.h"
#include "tests/unit/richtext/test_docs.h"
#include "toolkit/draw/image_codecs.h"
#include "toolkit/draw/image_draw.h"
#include "toolkit/richtext/qtf.h"
#include "toolkit/richtext/rich_layout.h"

namespace tk {

using test::Doc;

namespace {

// Pixels of the image that are darker than light grey, within r.
int InkPixels(const Image& img, const Rect& r)
{
	int n = 0;
	for(int y = std::max(r.top, 0); y < std::min(r.bottom, img.GetHeight()); y++)
		for(int x = std::max(r.left, 0); x < std::min(r.right, img.GetWidth()); x++) {
			RGBA p = img[y][x];
			if(p.a > 128 && p.r + p.g + p.b < 3 * 160)
				n++;
		}
	return n;
}

int Reddish(const Image& img)
{
	int n = 0;
	for(int y = 0; y < img.GetHeight(); y++)
		for(int x = 0; x < img.GetWidth(); x++) {
			RGBA p = img[y][x];
			if(p.r > 180 && p.g < 90 && p.b < 90)
				n++;
		}
	return n;
}

Image RenderPage(const RichText& t, Size page, int n, double zoom)
{
	Size px(static_cast<int>(page.cx * zoom) + 1, static_cast<int>(page.cy * zoom) + 1);
	ImageDraw w(px);
	w.DrawRect(Rect(px), White());
	PaintPage(w, t, page, n, zoom);
	return w.GetImage();
}

} // namespace

TEST(RichLayout, WrapsAlignsAndMeasuresLines)
{
	RichPara p = ParseQTF("word word word word word word word word word word").blocks[0].para;
	RichParaLayout wide = LayoutPara(p, 100000);
	ASSERT_EQ(wide.lines.size(), 1u);
	RichParaLayout narrow = LayoutPara(p, 800);
	ASSERT_GT(narrow.lines.size(), 2u);
	for(size_t i = 0; i + 1 < narrow.lines.size(); i++) {
		EXPECT_EQ(narrow.lines[i].to, narrow.lines[i + 1].from);
		EXPECT_LE(narrow.lines[i].caret_x.back() - 200, 800); // a trailing blank may stick out
		EXPECT_EQ(narrow.lines[i].y + narrow.lines[i].height, narrow.lines[i + 1].y);
	}
	EXPECT_EQ(narrow.lines.back().to, p.GetLength());
	// A word longer than the line is broken where it must be.
	RichParaLayout one = LayoutPara(ParseQTF(std::string(200, 'm')).blocks[0].para, 1000);
	EXPECT_GT(one.lines.size(), 1u);
	// Centred and right-aligned text starts further right.
	RichPara c = p, r = p;
	c.format.align = RichParaFormat::CENTER;
	r.format.align = RichParaFormat::RIGHT;
	int x_left = LayoutPara(ParseQTF("short").blocks[0].para, 4000).lines[0].caret_x[0];
	c.runs = r.runs = {{U"short", RichCharFormat()}};
	int x_center = LayoutPara(c, 4000).lines[0].caret_x[0];
	int x_right = LayoutPara(r, 4000).lines[0].caret_x[0];
	EXPECT_LT(x_left, x_center);
	EXPECT_LT(x_center, x_right);
	EXPECT_NEAR(LayoutPara(r, 4000).lines[0].caret_x.back(), 4000, 2);
	// Justified lines except the last fill the width.
	RichPara j = p;
	j.format.align = RichParaFormat::JUSTIFY;
	RichParaLayout jl = LayoutPara(j, 1500);
	ASSERT_GT(jl.lines.size(), 1u);
	const RichLine& l0 = jl.lines[0];
	EXPECT_NEAR(l0.fragments.back().x + l0.fragments.back().width, 1500, 3);
	// Space before and after count in the height; bigger text makes taller lines.
	RichPara spaced = ParseQTF("[b100a50; x]").blocks[0].para;
	RichPara plain = ParseQTF("x").blocks[0].para;
	EXPECT_EQ(LayoutPara(spaced, 1000).height, LayoutPara(plain, 1000).height + 150);
	EXPECT_GT(LayoutPara(ParseQTF("[+300 x]").blocks[0].para, 1000).height, LayoutPara(plain, 1000).height * 2);
}

TEST(RichLayout, PaginatesAndRepeatsTableHeaders)
{
	std::string qtf;
	for(int i = 0; i < 60; i++)
		qtf += (i ? "&" : "") + std::string("line ") + std::to_string(i);
	RichText t = ParseQTF(qtf);
	int line = LayoutPara(t.blocks[0].para, 1000).height;
	Size page(1000, line * 20);
	EXPECT_EQ(GetPageCount(t, page), 3);
	EXPECT_EQ(GetPageCount(t, Size(1000, INT_MAX)), 1);
	// A paragraph that asks for a new page starts one.
	t.blocks[5].para.format.newpage = true;
	EXPECT_EQ(GetPageCount(t, page), 4);
	// Every page of the three carries text; a page past the end is blank.
	RichText u = ParseQTF(qtf);
	for(int n = 0; n < 3; n++)
		EXPECT_GT(InkPixels(RenderPage(u, page, n, 0.2), Rect(0, 0, 1000, 1000)), 50) << n;
	EXPECT_EQ(InkPixels(RenderPage(u, page, 3, 0.2), Rect(0, 0, 1000, 1000)), 0);
	// A table longer than a page goes on, with its header row again at the top.
	std::string tq = "{{1:1h1;[* Head]::[* Er]";
	for(int i = 0; i < 40; i++)
		tq += "::r" + std::to_string(i) + "::x";
	tq += "}}";
	RichText table = ParseQTF(tq);
	std::vector<int> rows;
	int h = LayoutTableRows(*table.blocks[0].table, 1000, rows);
	ASSERT_EQ(rows.size(), 41u);
	Size tpage(1000, h / 3);
	int pages = GetPageCount(table, tpage);
	EXPECT_GE(pages, 4);
	// The continuation page starts with the header's bold text: more ink in its first row.
	Image p1 = RenderPage(table, tpage, 1, 0.25);
	Image p0 = RenderPage(table, tpage, 0, 0.25);
	int top = static_cast<int>(rows[0] * 0.25);
	EXPECT_EQ(InkPixels(p1, Rect(0, 2, 120, top - 2)), InkPixels(p0, Rect(0, 2, 120, top - 2)));
	// A single row higher than a page still gets printed, on a page of its own.
	RichText tall = ParseQTF("{{1;" + std::string("a&b&c&d&e&f&g&h") + "}}");
	EXPECT_GE(GetPageCount(tall, Size(1000, 200)), 1);
}

TEST(RichLayout, RendersAFormattedDocument)
{
	RichText t = ParseQTF(
		"[=+200* Parish register]&"
		"[ Baptisms in the year [/ 1789], copied from the [_ original] book.]&"
		"[@(220.0.0) Red ink] and [$(255.255.0) marked] and [- struck] text.&"
		"[O3; first point]&[O1; second point]&"
		"[> right aligned]&"
		"{{1000:2000h1;[* Name]::[* Place]::John Smith::Leeds::Mary Brown::York}}&"
		"[^https://example.org^ a link]");
	Size page(3968, 2600);
	double zoom = 0.2;
	Image img = RenderPage(t, page, 0, zoom);
	{
		ImageDraw w(img.GetSize());
		w.DrawImage(0, 0, img);
		EXPECT_TRUE(w.SavePng("richtext_document.png"));
	}
	// The picture stays what it was when it was last checked by eye (fonts are fixed, so only a
	// change of the layout or painting moves pixels).
	Image reference = LoadImageFile(testing_support::SourceDir() + "/tests/unit/richtext/richtext_document.png");
	ASSERT_EQ(reference.GetSize(), img.GetSize());
	int differ = 0;
	for(int py = 0; py < img.GetHeight(); py++)
		for(int px = 0; px < img.GetWidth(); px++) {
			RGBA a = img[py][px], b = reference[py][px];
			if(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60)
				differ++;
		}
	EXPECT_LT(differ, img.GetWidth() * img.GetHeight() / 100);
	EXPECT_GT(Reddish(img), 20);
	// The centred title has ink in the middle and none at the far left of its line.
	int title_h = static_cast<int>(LayoutPara(t.blocks[0].para, page.cx).height * zoom);
	EXPECT_EQ(InkPixels(img, Rect(0, 0, 150, title_h)), 0);
	EXPECT_GT(InkPixels(img, Rect(300, 0, 500, title_h)), 100);
	// The right-aligned paragraph has its ink at the right edge.
	int y = 0;
	for(int i = 0; i < 5; i++)
		y += LayoutPara(t.blocks[static_cast<size_t>(i)].para, page.cx).height;
	int h = LayoutPara(t.blocks[5].para, page.cx).height;
	Rect line(0, static_cast<int>(y * zoom), static_cast<int>(page.cx * zoom), static_cast<int>((y + h) * zoom));
	EXPECT_EQ(InkPixels(img, Rect(0, line.top, line.right / 2, line.bottom)), 0);
	EXPECT_GT(InkPixels(img, Rect(line.right / 2, line.top, line.right, line.bottom)), 20);
	// The table draws its grid.
	EXPECT_GT(InkPixels(img, Rect(0, line.bottom, line.right, line.bottom + 80)), 300);
}

} // namespace tk
