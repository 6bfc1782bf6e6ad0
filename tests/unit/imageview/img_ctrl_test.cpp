/*
 * Drives the picture view without a screen: pictures, archives and PDFs are loaded from a
 * temporary folder, then zoomed, scrolled, dragged and filtered. The results are read from the
 * view's public state, from the zoom callback and from the pixels it paints into an image. Loading
 * fits the picture to the view; zoom 0 is full size and the scale is 1 + zoom. The last test
 * compares what is painted with the complete picture after a chain of operations, so that
 * redrawing parts of it cannot drift from the whole.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "imageview/img_ctrl.h"
#include "tests/support/temp_folder.h"
#include "tests/unit/imageview/fixtures.h"
#include "toolkit/backend/headless/headless.h"
#include "toolkit/core/files.h"
#include "toolkit/core/process.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/draw/image_draw.h"
#include "toolkit/gui/bar.h"

namespace {

using imageview_test::Plain;
using imageview_test::Png;
using imageview_test::TwoColours;
using imageview_test::WriteZip;
using tk::Point;
using tk::RGBA;
using tk::Size;

constexpr RGBA kRed{255, 0, 0, 255};
constexpr RGBA kBlue{0, 0, 255, 255};
constexpr RGBA kWhite{255, 255, 255, 255};

// Gives each test a fresh headless driver and a 100 x 100 view with a zoom step of 0.1; the sizes
// and offsets expected below follow from these numbers.
class ImgCtrlTest : public ::testing::Test {
protected:
	testing_support::TempFolder temp;
	vm::CImgCtrl view;
	// The values passed to WhenZoom, in order, so tests can check both the last zoom and how often
	// it was told.
	std::vector<float> zooms;

	void SetUp() override
	{
		tk::Headless::Get().Reset();
		// Extracted and rendered pictures go to include/tmp below the program folder, so that
		// folder is moved into the temporary one.
		tk::SetProgramFolderForTest(temp.Path());
		tk::RealizePath(temp.File("include/tmp"));
		view.SetRect(0, 0, 100, 100);
		view.SetZoomStep(0.1f);
		view.pdfformat = "jpeg";
		view.WhenZoom = [this](float z) { zooms.push_back(z); };
	}
	void TearDown() override { tk::SetProgramFolderForTest(""); }

	// Writes PNG data whatever the extension in the name, and returns the full path ready for
	// LoadImage.
	std::string SavePicture(const std::string& name, const tk::Image& img)
	{
		tk::SaveFile(temp.File(name), Png(img));
		return temp.File(name);
	}
	tk::Image Painted()
	{
		// The image is as large as the view, so its pixel coordinates are view coordinates.
		tk::ImageDraw w(view.GetSize());
		view.Paint(w);
		return w.GetImage();
	}
};

TEST_F(ImgCtrlTest, LoadFitsCentresAndPaintsOnWhite)
{
	view.LoadImage(SavePicture("page.png", TwoColours(200, 100)));
	EXPECT_EQ(view.imagepath, temp.File("page.png"));
	// The width decides: 200 has to shrink to 100, a scale of 0.5 and so a zoom of -0.5. The
	// height becomes 50, and (100 - 50) / 2 = 25 rows stay free above it.
	EXPECT_NEAR(view.zoom, -0.5f, 1e-5);
	EXPECT_EQ(view.shownsize, Size(100, 50));
	EXPECT_EQ(Point(view.GetOffsetX(), view.GetOffsetY()), Point(0, 25));
	// The loaded picture keeps its full size; only the shown size follows the zoom.
	EXPECT_EQ(view.loaded.GetSize(), Size(200, 100));
	ASSERT_FALSE(zooms.empty());
	EXPECT_NEAR(zooms.back(), -0.5f, 1e-5);
	// Pixels are compared from here on, so the zoom display is switched off first.
	view.ShowZoom(false);
	tk::Image p = Painted();
	EXPECT_EQ(p.GetPixel(10, 10), kWhite);
	EXPECT_EQ(p.GetPixel(10, 40), kRed);
	EXPECT_EQ(p.GetPixel(90, 40), kBlue);
	EXPECT_EQ(p.GetPixel(50, 90), kWhite);
	// Partly outside the view: only the visible part is drawn, where it belongs.
	view.SetOffset(-10, -30);
	// SetOffset takes the vertical offset first, so the picture now covers x from -30 to 70 and y
	// from -10 to 40. View pixel (25, 20) is picture pixel (55, 30), in the blue half, while x =
	// 80 and y = 45 lie outside it.
	p = Painted();
	EXPECT_EQ(p.GetPixel(0, 0), kRed);
	EXPECT_EQ(p.GetPixel(25, 20), kBlue);
	EXPECT_EQ(p.GetPixel(80, 20), kWhite);
	EXPECT_EQ(p.GetPixel(10, 45), kWhite);
}

TEST_F(ImgCtrlTest, FailedLoadLeavesNothingShown)
{
	view.LoadImage(SavePicture("page.png", TwoColours(20, 10)));
	// Forgets the calls of the successful load; the failed one must still report a zoom exactly
	// once.
	zooms.clear();
	tk::SaveFile(temp.File("bad.png"), "no picture");
	view.LoadImage(temp.File("bad.png"));
	EXPECT_FALSE(view.HasPicture());
	EXPECT_TRUE(view.loaded.IsEmpty());
	EXPECT_TRUE(view.shownsize.IsEmpty());
	EXPECT_EQ(zooms.size(), 1u);
	view.ShowZoom(false);
	EXPECT_EQ(Painted().GetPixel(5, 5), kWhite);
	// Without a picture the zoom steps do nothing and the context menu is empty.
	view.ZoomIn();
	EXPECT_EQ(zooms.size(), 1u);
	tk::BarCollector bar;
	view.ZoomMenu(bar);
	EXPECT_TRUE(bar.IsEmpty());
}

TEST_F(ImgCtrlTest, ZoomStepsRescaleFromTheSource)
{
	view.LoadImage(SavePicture("page.png", TwoColours(200, 100)));
	view.FullSize();
	EXPECT_EQ(view.shownsize, view.GetSourceSize());
	EXPECT_EQ(view.GetZoom(), 0.0f);
	view.ZoomOut();
	EXPECT_EQ(view.shownsize, Size(180, 90));
	// The size is worked out from the source and not from the shown 180 x 90: the zoom returns to
	// 0 and the picture to 200 x 100. One more step gives zoom 0.1, which widens to 220 and
	// flattens to 90.
	view.StretchZoomIn();
	EXPECT_EQ(view.shownsize, Size(200, 100));
	view.StretchZoomIn();
	EXPECT_EQ(view.shownsize, Size(220, 90));
	EXPECT_NEAR(view.GetZoom(), 0.1f, 1e-5);
	// Smaller than the view: a percentage leaves it at full size.
	view.LoadImage(SavePicture("small.png", TwoColours(50, 50)));
	view.Zoom(50);
	EXPECT_EQ(view.zoom, 0.0f);
	EXPECT_EQ(Point(view.GetOffsetX(), view.GetOffsetY()), Point(25, 25));
}

TEST_F(ImgCtrlTest, ZoomMenuOffersTheFixedStops)
{
	view.LoadImage(SavePicture("page.png", TwoColours(400, 400)));
	tk::BarCollector bar;
	view.ZoomMenu(bar);
	ASSERT_EQ(bar.GetItems().size(), 11u);
	EXPECT_EQ(bar.GetItems()[3].text, "Zoom 30%");
	// 30% is a scale of 0.3, hence zoom -0.7. The picture is larger than the view, otherwise the
	// percentage would leave it at full size.
	bar.GetItems()[3].action();
	EXPECT_NEAR(view.zoom, -0.7f, 1e-5);
	EXPECT_EQ(bar.GetItems()[10].text, "Zoom 100%");
	bar.GetItems()[10].action();
	EXPECT_EQ(view.zoom, 0.0f);
}

TEST_F(ImgCtrlTest, OffsetsScrollingAndDragging)
{
	// Vertical first, horizontal second, the reverse of the Point it is compared with.
	view.SetOffset(10, 20);
	EXPECT_EQ(Point(view.GetOffsetX(), view.GetOffsetY()), Point(20, 10));
	// ScrollUp lowers the vertical offset, 10 - 5 = 5, and ScrollRight raises the horizontal one,
	// 20 + 3 = 23.
	view.ScrollUp(5);
	view.ScrollRight(3);
	EXPECT_EQ(view.offset, Point(23, 5));
	// The drag offset has to follow scrolling, or the next drag would start from the old place.
	EXPECT_EQ(view.dragoffset, Point(23, 5));
	view.LeftDown(Point(10, 10), 0);
	// The mouse has moved by (20, 5) since the press, which takes the offset from (23, 5) to (43,
	// 10).
	view.MouseMove(Point(30, 15), tk::K_MOUSELEFT);
	EXPECT_EQ(view.offset, Point(43, 10));
	view.LeftUp(Point(30, 15), 0);
	EXPECT_EQ(view.syncbase, Point(43, 10));
	view.insync = true;
	view.LeftDown(Point(0, 0), 0);
	view.MouseLeave();
	view.MouseMove(Point(50, 50), tk::K_MOUSELEFT);
	EXPECT_EQ(view.offset, Point(43, 10)); // the drag ended when the mouse left
	// With the drag already over, this release must not store a new base.
	view.LeftUp(Point(50, 50), 0);
	EXPECT_EQ(view.syncbase, Point(43, 10));
}

TEST_F(ImgCtrlTest, WheelComparesTheKeyFlagsWhole)
{
	view.LoadImage(SavePicture("page.png", TwoColours(200, 100)));
	view.FullSize();
	view.SetScrollStep(16);
	// One wheel turn and the state expected after it. The view is not reset between cases, so each
	// row builds on the one before and their order matters.
	struct Case {
		tk::dword flags;
		int delta;
		float zoom;
		Point offset;
	};
	const Case cases[] = {
		{tk::K_SHIFT, 120, 0.1f, Point(0, 0)},
		{tk::K_SHIFT, -120, 0.0f, Point(0, 0)},
		{tk::K_CTRL | tk::K_SHIFT, -120, -0.1f, Point(0, 0)},
		{tk::K_CTRL, 120, -0.1f, Point(16, 0)},
		{tk::K_CTRL, -120, -0.1f, Point(0, 0)},
		{0, 120, -0.1f, Point(0, 16)},
		{tk::dword(tk::K_SHIFT) | tk::K_MOUSELEFT, 120, -0.1f, Point(0, 32)},
		{tk::K_SHIFT | tk::K_ALT, -120, -0.1f, Point(0, 16)},
	};
	// Shift alone and Ctrl+Shift zoom, Ctrl alone scrolls sideways. Any other combination here
	// scrolls vertically: Shift with a mouse button held is not equal to Shift, so that row moves
	// the offset from 16 to 32 and leaves the zoom alone.
	for(const Case& c : cases) {
		view.MouseWheel(Point(), c.delta, c.flags);
		EXPECT_NEAR(view.zoom, c.zoom, 1e-5) << c.flags;
		EXPECT_EQ(view.offset, c.offset) << c.flags;
	}
}

TEST_F(ImgCtrlTest, ZoomStepAcceptsOnlyUpToAHalf)
{
	// Both 0 and 0.6 are ignored and the 0.1 from SetUp stays; 0.5 itself is still accepted.
	view.SetZoomStep(0);
	view.SetZoomStep(0.6f);
	EXPECT_EQ(view.zoomstep, 0.1f);
	view.SetZoomStep(0.5f);
	EXPECT_EQ(view.zoomstep, 0.5f);
}

TEST_F(ImgCtrlTest, SourceFiltersStartFromTheLoadedPicture)
{
	view.LoadImage(SavePicture("page.png", TwoColours(40, 20)));
	view.FullSize();
	view.Rotate();
	EXPECT_EQ(view.GetSourceSize(), Size(20, 40));
	EXPECT_EQ(view.shownsize, Size(20, 40));
	// The top row of the turned picture is the left column read upwards: red.
	EXPECT_EQ(view.WholePicture().GetPixel(0, 0), kRed);
	// Negating starts again from the loaded picture, so the turn is gone and the size is 40 x 20
	// again. Red has the grey value 76, and 255 - 76 = 179.
	view.Negate();
	EXPECT_EQ(view.GetSourceSize(), Size(40, 20));
	EXPECT_EQ(view.WholePicture().GetPixel(0, 0), (RGBA{179, 179, 179, 255}));
	// 76 and not 179: the grey comes from the loaded red, not from the negative.
	view.Grayscale();
	EXPECT_EQ(view.WholePicture().GetPixel(0, 0), (RGBA{76, 76, 76, 255}));
	view.Rotate();
	view.ResetImage();
	EXPECT_EQ(view.filters.source, vm::SourceFilter::None);
	// A tint with no strength counts as no filter at all.
	view.ColourImage(0, tk::Color(255, 240, 15));
	EXPECT_EQ(view.filters.source, vm::SourceFilter::None);
	view.AdjustImage(256, 100);
	EXPECT_EQ(view.shownsize, Size(40, 20));
	// The filters work on derived pictures; the loaded one must stay as it was, since later
	// filters start from it.
	EXPECT_EQ(view.loaded.GetPixel(0, 0), kRed);
}

TEST(ImgCtrlNegativeGray, ExactValuesAlphaKept)
{
	tk::ImageBuffer b(3, 1);
	// Red, half-transparent white and fully transparent black: the colour is turned around without
	// regard to alpha, so even the invisible pixel becomes white.
	b[0][0] = {255, 0, 0, 255};
	b[0][1] = {255, 255, 255, 128};
	b[0][2] = {0, 0, 0, 0};
	tk::Image n = vm::CImgCtrl::NegativeGray(tk::Image(std::move(b)));
	EXPECT_EQ(n.GetPixel(0, 0), (RGBA{179, 179, 179, 255}));
	EXPECT_EQ(n.GetPixel(1, 0), (RGBA{0, 0, 0, 128}));
	EXPECT_EQ(n.GetPixel(2, 0), (RGBA{255, 255, 255, 0}));
}

TEST_F(ImgCtrlTest, ZipShowsTheFirstPictureAndExtractsTextsBeforeIt)
{
	std::string zip = temp.File("book.zip");
	ASSERT_TRUE(WriteZip(zip, {{"readme.txt", "hello"}, {"pages/", ""}, {"pages/p1.jpg", Png(TwoColours(40, 20))},
	                           {"pages/p2.jpg", Png(TwoColours(10, 10))}}));
	// A leftover from an earlier archive; loading a new one must clear it away.
	tk::SaveFile(temp.File("include/tmp/zipimages/old/stale.jpg"), "x");
	view.LoadImage(zip);
	std::string tmp = temp.File("include/tmp/zipimages/tmp");
	EXPECT_EQ(view.imagepath, tmp + "/p1.jpg");
	EXPECT_EQ(view.loaded.GetSize(), Size(40, 20));
	// Entries are handled in archive order up to the first picture: readme.txt comes before it and
	// is extracted, p2.jpg comes after it and is not.
	EXPECT_EQ(tk::LoadFile(tmp + "/readme.txt"), "hello");
	EXPECT_FALSE(tk::PathExists(tmp + "/p2.jpg"));
	EXPECT_FALSE(tk::PathExists(temp.File("include/tmp/zipimages/old")));
}

TEST_F(ImgCtrlTest, ZipEntryByNameTakesTheLastAndReportsMissingOnes)
{
	std::string zip = temp.File("two.zip");
	// Both a.jpg end up under the same name, so the size tells which was used: 30 x 10 is the
	// later one.
	ASSERT_TRUE(WriteZip(zip, {{"x/a.jpg", Png(TwoColours(10, 10))}, {"y/a.jpg", Png(TwoColours(30, 10))},
	                           {"b.JPG", Png(TwoColours(10, 10))}}));
	view.LoadZipEntry(zip, "a.jpg");
	EXPECT_EQ(view.imagepath, temp.File("include/tmp/zipimages/tmp/a.jpg"));
	EXPECT_EQ(view.loaded.GetSize(), Size(30, 10));
	// The answer is queued before the load, because the box takes it when it opens.
	tk::Headless::Get().AnswerPrompt("Not a usable image", "OK");
	view.LoadZipEntry(zip, "none.jpg");
	// The box waits for the window to have shown the picture's name.
	EXPECT_FALSE(tk::Headless::Get().AllAnswersUsed());
	view.TellNotices();
	EXPECT_TRUE(tk::Headless::Get().AllAnswersUsed());
	// The failed entry must also clear the picture shown before it.
	EXPECT_EQ(view.imagepath, "");
	EXPECT_TRUE(view.loaded.IsEmpty());
	// Upper-case names, of the archive and of its entries, as cameras write them.
	std::string upper = temp.File("UPPER.ZIP");
	ASSERT_TRUE(WriteZip(upper, {{"P1.JPG", Png(TwoColours(12, 10))}}));
	view.LoadImage(upper);
	EXPECT_EQ(view.imagepath, temp.File("include/tmp/zipimages/tmp/P1.JPG"));
	EXPECT_EQ(view.loaded.GetSize(), Size(12, 10));
	view.LoadZipEntry(upper, "P1.JPG");
	EXPECT_EQ(view.loaded.GetSize(), Size(12, 10));
}

TEST_F(ImgCtrlTest, PdfFirstPageThroughPdftoppm)
{
	std::string pdf = temp.File("two pages.pdf");
	ASSERT_TRUE(imageview_test::WritePdf(pdf, 2));
	tk::SaveFile(temp.File("include/tmp/pdfimages/old/old-1.jpg"), "x");
	view.LoadImage(pdf);
	EXPECT_EQ(view.imagepath, temp.File("include/tmp/pdfimages/tmp/image.jpg"));
	ASSERT_TRUE(view.loaded.HasPixels());
	EXPECT_FALSE(tk::PathExists(temp.File("include/tmp/pdfimages/old")));
	// The page has been rasterised and stored as JPEG, so its middle is tested against bounds
	// instead of an exact colour.
	RGBA c = view.loaded.GetPixel(view.loaded.GetWidth() / 2, view.loaded.GetHeight() / 2);
	EXPECT_LT(c.r, 40);
	EXPECT_GT(c.g, 120);
	// ".PDF" as scanners write it is a PDF too.
	tk::CopyFile(pdf, temp.File("SCAN.PDF"));
	// Removes the first rendering; otherwise the image.jpg found below could be the old one.
	tk::DeleteFolderDeep(temp.File("include/tmp/pdfimages"));
	view.LoadImage(temp.File("SCAN.PDF"));
	EXPECT_TRUE(view.HasPicture());
	EXPECT_EQ(view.imagepath, temp.File("include/tmp/pdfimages/tmp/image.jpg"));
}

} // namespace

namespace {

// A repeatable picture whose neighbouring pixels differ strongly in red, so a part drawn one pixel
// off shows at once. The products wrap around and are cut to 8 bits, which is intended.
tk::Image Grain(int w, int h)
{
	tk::ImageBuffer b(w, h);
	for(int y = 0; y < h; y++)
		for(int x = 0; x < w; x++)
			b[y][x] = {static_cast<uint8_t>((x * 37 + y * 11) * 2654435761u >> 24), static_cast<uint8_t>(x * 5 + y), static_cast<uint8_t>(y * 3), 255};
	return tk::Image(std::move(b));
}

TEST_F(ImgCtrlTest, PaintedViewEqualsTheWholePictureWhileScrollingAndZooming)
{
	view.LoadImage(SavePicture("grain.png", Grain(300, 200)));
	view.ShowZoom(false);
	view.FullSize();
	auto check = [&](const std::string& what) {
		tk::Image whole = view.WholePicture();
		tk::Image p = Painted();
		int worst = 0;
		for(int y = 0; y < 100; y++)
			for(int x = 0; x < 100; x++) {
				// Takes the offset away to get from the view to the picture: with an offset of
				// -30, view column 0 shows picture column 30. Positions outside the picture must
				// be white.
				int wx = x - view.GetOffsetX(), wy = y - view.GetOffsetY();
				RGBA want = wx >= 0 && wy >= 0 && wx < whole.GetWidth() && wy < whole.GetHeight() ? whole.GetPixel(wx, wy) : kWhite;
				RGBA got = p.GetPixel(x, y);
				worst = std::max({worst, std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
			}
		// One level per channel is allowed for rounding; the step's name tells where a larger
		// difference arose.
		EXPECT_LE(worst, 1) << what;
	};
	struct Step {
		const char* what;
		std::function<void()> run;
	};
	const Step steps[] = {
		{"full size", [] {}},
		{"sharpened", [&] { view.AdjustImage(400, 200); }},
		{"scrolled down within the margin", [&] { view.ScrollUp(30); }},
		{"scrolled beyond the margin", [&] { view.ScrollUp(90); }},
		{"scrolled left and up", [&] { view.ScrollRight(-150); view.ScrollDown(40); }},
		{"zoomed in", [&] { view.ZoomIn(); view.AdjustImage(300, 150); }},
		{"dragged", [&] { view.LeftDown(Point(50, 50), 0); view.MouseMove(Point(5, 90), tk::K_MOUSELEFT); view.LeftUp(Point(5, 90), 0); }},
		{"turned", [&] { view.Rotate(); }},
		{"grey, zoomed out", [&] { view.Grayscale(); view.ZoomOut(); view.ZoomOut(); view.ZoomOut(); }},
		{"tinted, fitted", [&] { view.ColourImage(100, tk::Color(255, 240, 15)); view.FitToWindow(); }},
		{"past the picture's edge", [&] { view.SetOffset(-250, -260); }},
		{"back within the margin", [&] { view.ScrollDown(40); view.ScrollRight(40); }},
		{"back beyond the margin", [&] { view.ScrollDown(90); view.ScrollRight(70); }},
	};
	// The steps add up on the same view, each leaving its offset, zoom and filters to the next, so
	// reordering them changes what is tested.
	for(const Step& s : steps) {
		s.run();
		check(s.what);
	}
}

} // namespace
