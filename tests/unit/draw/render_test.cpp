/*
 * Draws into memory pictures and PDF files and checks what comes out. One scene is compared with a
 * stored picture within a tolerance, while shapes, clips and images are checked pixel by pixel.
 * Other tests feed in text that cairo rejects, surface sizes that cannot be made and a very long
 * line, and check that drawing carries on or yields an empty picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"
#include "toolkit/core/files.h"
#include "toolkit/draw/image_codecs.h"
#include "toolkit/draw/image_draw.h"
#include "toolkit/draw/pdf_surface.h"

using namespace tk;

namespace {

// Uses each kind of drawing call at least once. The stored picture depends on every coordinate
// here, so a change needs the fixture written again.
void PaintScene(Draw& w)
{
	w.DrawRect(0, 0, 160, 90, SColorPaper());
	w.DrawRect(4, 4, 30, 20, SColorHighlight());
	w.DrawFrame(40, 4, 30, 20, SGray());
	w.DrawFrame(Rect(76, 4, 106, 24), 3, Black());
	w.DrawLine(4, 30, 100, 30, 1, LtRed());
	w.DrawLine(4, 34, 60, 60, 2, LtBlue());
	w.DrawEllipse(RectC(110, 4, 40, 24), LtYellow(), 1, Black());
	Point tri[] = {{120, 60}, {150, 60}, {135, 40}};
	w.DrawPolygon(tri, 3, Green());
	w.DrawText(4, 62, "Parish 1841", SansSerif(13), SColorText());
	w.DrawText(80, 62, "Bold", SansSerif(13).Bold().Underline(), LtRed());
	w.Clip(RectC(4, 76, 40, 10));
	w.DrawText(4, 74, "clipped text", Monospace(12), Black());
	// Ends the clip, without which the dot at (150, 80) would fall outside the clipped 40 x 10
	// area and not show.
	w.End();
	ImageBuffer dot(4, 4, RGBA{0, 128, 0, 255});
	w.DrawImage(150, 80, Image(std::move(dot)));
}

// Per-pixel channel differences above `tolerance`, counted.
int CountDifferences(const Image& a, const Image& b, int tolerance)
{
	// Walks the size of the first picture, so both must be equally large; the caller asserts that
	// beforehand. A pixel counts once however many of its channels differ.
	int count = 0;
	for(int y = 0; y < a.GetHeight(); y++)
		for(int x = 0; x < a.GetWidth(); x++) {
			RGBA p = a.GetPixel(x, y), q = b.GetPixel(x, y);
			if(std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance ||
			   std::abs(p.a - q.a) > tolerance)
				count++;
		}
	return count;
}

} // namespace

TEST(Render, SceneMatchesTheStoredPicture)
{
	ImageDraw w(160, 90);
	PaintScene(w);
	Image got = w.GetImage();
	std::string expected_path = testing_support::FixturesDir() + "/draw/scene.png";
	// With the variable set, the new picture replaces the stored one before it is read back, so
	// that run compares the scene with itself.
	if(std::getenv("VM_UPDATE_FIXTURES")) {
		ASSERT_TRUE(SavePngFile(expected_path, got));
	}
	Image expected = LoadImageFile(expected_path);
	ASSERT_EQ(expected.GetSize(), got.GetSize()) << expected_path;
	// Up to four pixels may be off by more than 8 in some channel, which leaves room for small
	// differences in smoothed edges.
	EXPECT_LE(CountDifferences(got, expected, 8), 4);
}

TEST(Render, ExactPixelsOfShapes)
{
	ImageDraw w(20, 20);
	w.DrawRect(0, 0, 20, 20, White());
	// Covers columns and rows 2 to 4, so (4, 4) is black and (5, 5) is still paper.
	w.DrawRect(2, 2, 3, 3, Black());
	// The end point belongs to the line: pixel 19 is painted as well.
	w.DrawLine(0, 10, 19, 10, 1, LtRed());
	w.DrawFrame(10, 12, 5, 5, LtBlue());
	w.DrawRect(0, 0, 20, 20, NullColor); // null colour paints nothing
	Image img = w.GetImage();
	EXPECT_EQ(img.GetPixel(2, 2), (RGBA{0, 0, 0, 255}));
	EXPECT_EQ(img.GetPixel(4, 4), (RGBA{0, 0, 0, 255}));
	EXPECT_EQ(img.GetPixel(5, 5), (RGBA{255, 255, 255, 255}));
	EXPECT_EQ(img.GetPixel(19, 10), (RGBA{255, 0, 0, 255}));
	EXPECT_EQ(img.GetPixel(7, 9), (RGBA{255, 255, 255, 255}));
	EXPECT_EQ(img.GetPixel(10, 12), (RGBA{0, 0, 255, 255}));
	EXPECT_EQ(img.GetPixel(14, 16), (RGBA{0, 0, 255, 255}));
	EXPECT_EQ(img.GetPixel(12, 14), (RGBA{255, 255, 255, 255}));
}

TEST(Render, OffsetAndClipNestAndUnwind)
{
	ImageDraw w(30, 30);
	w.DrawRect(0, 0, 30, 30, White());
	// ClipOff also moves the origin to the corner of the clip, so the area from (10, 10) to (20,
	// 20) reads as (0, 0) to (10, 10).
	w.ClipOff(RectC(10, 10, 10, 10));
	EXPECT_EQ(w.GetClip(), Rect(0, 0, 10, 10));
	// The origin is now at (15, 15) of the picture, and the unchanged clip therefore reaches from
	// -5 to 5.
	w.Offset(5, 5);
	EXPECT_EQ(w.GetClip(), Rect(-5, -5, 5, 5));
	w.DrawRect(-100, -100, 200, 200, Black()); // only the clip is painted
	w.End();
	w.End();
	w.End(); // one End too many is ignored
	w.DrawRect(0, 0, 2, 2, LtRed());
	Image img = w.GetImage();
	EXPECT_EQ(img.GetPixel(9, 9), (RGBA{255, 255, 255, 255}));
	EXPECT_EQ(img.GetPixel(10, 10), (RGBA{0, 0, 0, 255}));
	EXPECT_EQ(img.GetPixel(19, 19), (RGBA{0, 0, 0, 255}));
	EXPECT_EQ(img.GetPixel(20, 20), (RGBA{255, 255, 255, 255}));
	EXPECT_EQ(img.GetPixel(0, 0), (RGBA{255, 0, 0, 255}));
}

TEST(Render, ImagesWholePartScaledAndAsMask)
{
	ImageBuffer b(2, 2);
	b[0][0] = {255, 0, 0, 255};
	b[0][1] = {0, 255, 0, 255};
	b[1][0] = {0, 0, 255, 255};
	b[1][1] = {0, 0, 0, 0};
	Image img(std::move(b));
	ImageDraw w(20, 10);
	w.DrawRect(0, 0, 20, 10, White());
	w.DrawImage(0, 0, img);
	// The part is one pixel wide, the green one at (1, 0), so (5, 0) keeps the paper.
	w.DrawImage(4, 0, img, Rect(1, 0, 2, 1));
	// Doubled in size, each source pixel covers 2 x 2; (11, 3) lies in the transparent quarter.
	w.DrawImage(RectC(8, 0, 4, 4), img);
	// With a colour given, the picture serves as a mask: its red pixel comes out grey and its
	// transparent one paints nothing.
	w.DrawImage(14, 0, img, Gray());
	Image out = w.GetImage();
	EXPECT_EQ(out.GetPixel(0, 1), (RGBA{0, 0, 255, 255}));
	EXPECT_EQ(out.GetPixel(1, 1), (RGBA{255, 255, 255, 255})); // transparent pixel shows the paper
	EXPECT_EQ(out.GetPixel(4, 0), (RGBA{0, 255, 0, 255}));
	EXPECT_EQ(out.GetPixel(5, 0), (RGBA{255, 255, 255, 255}));
	EXPECT_EQ(out.GetPixel(8, 0), (RGBA{255, 0, 0, 255}));
	EXPECT_EQ(out.GetPixel(11, 3), (RGBA{255, 255, 255, 255}));
	EXPECT_EQ(out.GetPixel(14, 0), (RGBA{128, 128, 128, 255}));
	EXPECT_EQ(out.GetPixel(15, 1), (RGBA{255, 255, 255, 255}));
}

TEST(Render, TextWithBadBytesStillDrawsAndLaterDrawingWorks)
{
	ImageDraw w(60, 20);
	w.DrawRect(0, 0, 60, 20, White());
	w.DrawText(0, 0, "\xff\xfe\xc0", SansSerif(13), Black());
	// A cairo context that meets invalid UTF-8 enters an error state and ignores later calls. This
	// rectangle shows that the bytes were cleaned before they got there.
	w.DrawRect(50, 10, 5, 5, LtRed());
	EXPECT_EQ(w.GetImage().GetPixel(52, 12), (RGBA{255, 0, 0, 255}));
}

// Characters cairo refuses in a text (noncharacters such as U+FFFE and U+FDD0, in any plane) are
// drawn as the replacement mark, and the font keeps drawing the texts after them.
TEST(Render, TextWithCharactersCairoRefusesDrawsAndTheFontGoesOn)
{
	for(const char* refused : {"\xEF\xBF\xBE", "\xEF\xBF\xBF", "\xEF\xB7\x90", "\xF0\x9F\xBF\xBE"}) {
		const Font f = SansSerif(13);
		const std::string text = std::string("a") + refused + "b";
		EXPECT_GT(f.GetTextWidth(text), f.GetTextWidth("ab")) << refused;
		ImageDraw w(200, 40);
		w.DrawRect(0, 0, 200, 40, White());
		w.DrawText(0, 0, text, f, Black());
		w.DrawText(0, 20, "Parish", f, Black());
		const Image out = w.GetImage();
		// Looks for any dark pixel in the 20 rows from `top`, which separates the two texts drawn
		// at 0 and 20.
		auto inked = [&](int top) {
			for(int y = top; y < top + 20; y++)
				for(int x = 0; x < 200; x++)
					if(out.GetPixel(x, y).r < 128)
						return true;
			return false;
		};
		EXPECT_TRUE(inked(0)) << refused;
		EXPECT_TRUE(inked(20)) << refused;
		// Measures again after the drawing, since an error left on a shared cairo font would spoil
		// later widths too.
		EXPECT_EQ(f.GetTextWidth("Parish"), SansSerif(13).GetTextWidth("Par") + SansSerif(13).GetTextWidth("ish")) << refused;
	}
}

TEST(Render, SnapshotAndPdfFilesAreWritten)
{
	testing_support::TempFolder folder;
	ImageDraw w(40, 20);
	// Most of the scene falls outside this small surface; only the size of the saved file is
	// checked.
	PaintScene(w);
	ASSERT_TRUE(w.SavePng(folder.File("s.png")));
	EXPECT_EQ(LoadImageFile(folder.File("s.png")).GetSize(), Size(40, 20));
	{
		PdfSurface pdf(folder.File("p.pdf"), Size(200, 100));
		ASSERT_TRUE(pdf.IsOpen());
		PaintScene(pdf.GetDraw());
		pdf.NewPage();
		pdf.GetDraw().DrawText(10, 10, "Second page", SansSerif(12), Black());
		// The file has to be closed before its bytes are read below, as cairo completes a PDF only
		// when the surface is finished.
		EXPECT_TRUE(pdf.Close());
	}
	std::string bytes = LoadFile(folder.File("p.pdf"));
	EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
	// The page tree of a PDF states its number of pages.
	EXPECT_NE(bytes.find("/Count 2"), std::string::npos);
	// The folder "missing" was never made, so the file cannot be opened and Close has to report
	// it.
	PdfSurface nowhere(folder.File("missing/p.pdf"), Size(10, 10));
	EXPECT_FALSE(nowhere.Close());
}

TEST(Render, ImpossibleSurfaceSizesDrawNothing)
{
	// One size of 2^40 pixels, one negative and one empty; drawing on each must be harmless.
	for(Size s : {Size(1 << 20, 1 << 20), Size(-5, 10), Size(0, 0)}) {
		ImageDraw w(s);
		w.DrawRect(0, 0, 10, 10, Black());
		w.DrawText(0, 0, "x", Black());
		EXPECT_TRUE(w.GetImage().IsEmpty());
	}
}

namespace {

// Pixels of `text` drawn at x = `x` into a 300 x 20 picture, clipped to [10, 290).
Image DrawnLine(int x, const std::string& text)
{
	ImageDraw w(300, 20);
	w.DrawRect(0, 0, 300, 20, White());
	w.Clip(Rect(10, 0, 290, 20));
	w.DrawText(x, 2, text, SansSerif(13), Black());
	w.End();
	return w.GetImage();
}

// Exact comparison with no tolerance. The sizes are compared first, so the loops stay inside both
// pictures.
bool SamePixels(const Image& a, const Image& b)
{
	if(a.GetSize() != b.GetSize())
		return false;
	for(int y = 0; y < a.GetSize().cy; y++)
		for(int x = 0; x < a.GetSize().cx; x++)
			if(!(a.GetPixel(x, y) == b.GetPixel(x, y)))
				return false;
	return true;
}

} // namespace

TEST(Render, ALongLineShowsWhatTheWholeLineWouldShowInTheClip)
{
	// Beyond some kilobytes a line is drawn only as far as the clip reaches; what is seen is
	// the same as for its visible start, with letters of several bytes across the pieces.
	std::string start, line;
	// Three words take 8 + 4 + 4 = 16 bytes, so the start ends at exactly 400 bytes, on a whole
	// word and never inside a letter.
	for(int i = 0; start.size() < 400; i++)
		start += i % 3 ? "Ann " : "\xC5\x81\xC3\xB3" "d\xC5\xBA ";
	line = start;
	while(line.size() < 64 * 1024)
		line += "W\xC3\xA9" "z ";
	// The line starts inside the clip at 12, just left of its edge at 0, and with its first
	// letters cut off at -40.
	for(int x : {12, 0, -40}) {
		EXPECT_TRUE(SamePixels(DrawnLine(x, line), DrawnLine(x, start))) << x;
		// Forty bytes are too few to fill the clip, so this must differ. It shows that the match
		// above is not one of two blank pictures.
		EXPECT_FALSE(SamePixels(DrawnLine(x, line), DrawnLine(x, start.substr(0, 40)))) << x;
	}
}
