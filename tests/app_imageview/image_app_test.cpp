/*
 * Drives the main window through a headless screen and checks its image side: the list of scans,
 * the viewer's zoom and filters, the marker, the sync modes, zip and PDF sources, and list
 * scrolling. The usual path is to write files into a scratch folder, list it, select a name and
 * read the window's state. Files must be there before the folder is listed, and a name must be
 * listed before it can be selected. Answers to prompts are queued before the action that raises
 * them. The zoom tests also paint the viewer off screen and compare its pixels with a reference
 * computed from the full-size picture.
 */
#include "tests/app/app_fixture.h"

#include "tests/unit/imageview/fixtures.h"
#include "toolkit/core/process.h"
#include "toolkit/draw/cairo_draw.h"
#include "toolkit/draw/image_draw.h"
#include "toolkit/draw/image_ops.h"
#include "toolkit/gui/bar.h"

#include <functional>

namespace {

using imageview_test::Png;
using imageview_test::TwoColours;
using imageview_test::WriteZip;
using Names = std::vector<std::string>;

class ImageApp : public AppTest {
protected:
	// Empty until StartWithScans() has run. Write() builds its paths from it, so a Write() before
	// that would aim at the root of the file system.
	std::string scans;

	// Makes the folder before the window starts and only names it as the image folder. Nothing is
	// listed yet, so tests add their files and then call ListImageFolder() themselves.
	vellumark& StartWithScans()
	{
		scans = Path("scans");
		tk::RealizeDirectory(scans);
		vellumark& w = Start();
		w.imagefolder = scans;
		return w;
	}
	void Write(const std::string& name, const std::string& data) { tk::SaveFile(scans + "/" + name, data); }
	// Keeps the order of the panel, so a comparison checks the sorting as well as the contents.
	static Names Listed(const vellumark& w)
	{
		Names names;
		for(int i = 0; i < w.filepanel.GetCount(); i++)
			names.push_back(w.filepanel.GetName(i));
		return names;
	}
	// Separators become "-", so a whole menu, grouping included, compares with one list of names.
	static Names Texts(const tk::BarCollector& bar)
	{
		Names texts;
		for(const tk::BarItem& item : bar.GetItems())
			texts.push_back(item.kind == tk::BarItem::SEPARATOR ? "-" : item.text);
		return texts;
	}
	// Gives the first entry with this text, or null, which the zip test uses to prove an entry
	// absent. The pointer leads into the collector's items: a menu built inside the expression
	// lives just to the end of that statement, so a pointer kept longer needs a named collector.
	static const tk::BarItem* Find(const tk::BarCollector& bar, const std::string& text)
	{
		for(const tk::BarItem& item : bar.GetItems())
			if(item.text == text)
				return &item;
		return nullptr;
	}
	// ASSERT_TRUE needs a function returning void, and its failure leaves only this helper: the
	// calling test goes on.
	static void Select(vellumark& w, const std::string& name)
	{
		ASSERT_TRUE(w.filepanel.FindSetCursor(name));
	}
};

TEST_F(ImageApp, ListShowsPicturesAndTheSelectionShowsOne)
{
	vellumark& w = StartWithScans();
	Write("a.JPG", "not decodable");
	Write("b.png", Png(TwoColours(300, 200)));
	Write("c.txt", "x");
	// A folder with a picture's extension must stay out of the list, while a.JPG gets in by its
	// name alone, whatever its contents and the case of its extension.
	tk::RealizeDirectory(scans + "/d.jpg");
	w.ListImageFolder(scans);
	EXPECT_EQ(Listed(w), (Names{"a.JPG", "b.png"}));
	EXPECT_EQ(w.listfolder, scans);
	w.settings.holdzoom = 1;
	w.settings.lastzoom = -2;
	Select(w, "b.png");
	EXPECT_EQ(w.currentimage, scans + "/b.png");
	EXPECT_EQ(w.shownfile, scans + "/b.png");
	EXPECT_EQ(w.currentimagelabel.GetText(), "Current Image:b.png");
	// Zoom is stored as the difference from full size, percent = 100 * (1 + zoom): 0 is 100 %, and
	// the -0.7 of a later test is 30 %.
	EXPECT_EQ(w.imageview.zoom, 0.0f);
	EXPECT_EQ(w.zoomlevel.GetText(), "b.png @ Zoom: 100% (Default: 100%) ");
	// An entry that does not decode leaves the viewer empty but is named.
	Select(w, "a.JPG");
	EXPECT_FALSE(w.imageview.HasPicture());
	EXPECT_EQ(w.currentimagelabel.GetText(), "Current Image:a.JPG");
}

// The picture shown at start-up, the last one of the session before, gets the same filters as a
// click on it in the list gives.
TEST_F(ImageApp, PictureOfTheLastSessionIsFilteredAsAListClick)
{
	vellumark& w = StartWithScans();
	Write("b.png", Png(TwoColours(300, 200)));
	w.ListImageFolder(scans);
	Select(w, "b.png");
	// A copy, because the window that owns the filters is destroyed before the comparison.
	const vm::ViewFilters clicked = w.imageview.filters;
	// Without a sharpening above zero the comparison below could pass with no filter applied at
	// all.
	EXPECT_GT(clicked.sharpen, 0);
	screen.AnswerPrompt("QUIT! Are you sure?", "Yes");
	w.CloseMain();
	// Destroys the first window, so the second can know the picture only from what closing saved.
	// `w` must not be used from here on.
	app.reset();

	// No folder is listed and no name selected here: the picture has to come back through the
	// start-up path alone.
	vellumark& n = Start();
	ASSERT_EQ(n.currentimage, scans + "/b.png");
	ASSERT_TRUE(n.imageview.HasPicture());
	EXPECT_EQ(n.imageview.filters.sharpen, clicked.sharpen);
	EXPECT_EQ(n.imageview.filters.contrast, clicked.contrast);
	EXPECT_EQ(n.imageview.filters.source, clicked.source);
	EXPECT_EQ(n.imageview.filters.tintalpha, clicked.tintalpha);
}

// A ruled page of a few megapixels: one-pixel rules and margin lines and short strokes of
// writing, the finest detail a scan has and the first to suffer from any blur.
tk::Image RuledPage(int cx, int cy)
{
	tk::ImageBuffer b(cx, cy, tk::RGBA{236, 229, 212, 255});
	for(int y = 0; y < cy; y++)
		for(int x = 0; x < cx; x++) {
			// Rules fall on rows 7, 36, 65 and so on, margin lines on columns 40, 251, 462 and so
			// on.
			bool rule = y % 29 == 7 || x % 211 == 40;
			// Writing fills rows 15 to 23 of each 29-row line. As 7 and 23 share no factor, two
			// columns in every 23 are dark, and the term with 13 shifts them from line to line:
			// columns 0 and 10 in the first line, 8 and 18 in the second.
			bool stroke = y % 29 > 14 && y % 29 < 24 && (x * 7 + y / 29 * 13) % 23 < 2;
			if(rule || stroke)
				b[y][x] = {30, 34, 60, 255};
		}
	return tk::Image(std::move(b));
}

// What the viewer paints of its picture, against the same pixels of the picture computed whole
// from the full-size source with the same filters: the share of pixels within `levels` of it.
double ShareWithin(vm::CImgCtrl& view, int levels)
{
	tk::ImageDraw draw(view.GetView().GetSize());
	view.Paint(draw);
	tk::Image painted = draw.GetImage();
	tk::Image whole = view.WholePicture();
	long long shown = 0, close = 0;
	for(int y = 0; y < painted.GetHeight(); y++)
		for(int x = 0; x < painted.GetWidth(); x++) {
			// The offset is where the picture's corner lies in the view, negative once scrolled:
			// with an offset of -100, view column 5 shows picture column 105.
			int wx = x - view.GetOffsetX(), wy = y - view.GetOffsetY();
			// The ground around a picture smaller than the view is not counted; it would dilute
			// the share.
			if(wx < 0 || wy < 0 || wx >= whole.GetWidth() || wy >= whole.GetHeight())
				continue;
			tk::RGBA a = painted.GetPixel(x, y), b = whole.GetPixel(wx, wy);
			shown++;
			// The worst of the three channels decides: at 3 levels, differences of 3, 0 and 1 are
			// close, 4, 0 and 0 are not. Alpha is not compared.
			if(std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= levels)
				close++;
		}
	// A view that shows nothing of the picture scores 0, so it fails the callers' 0.995 rather
	// than passing for want of pixels.
	return shown ? static_cast<double>(close) / static_cast<double>(shown) : 0;
}

// At every zoom the commands reach, the view of a large scan is the one-pass area scale of the
// whole scan followed by the list click's filters, not a rescaled copy of a smaller one.
TEST_F(ImageApp, ViewsOfALargeScanAreScaledFromTheFullPictureAtEveryZoom)
{
	vellumark& w = StartWithScans();
	Write("page.png", Png(RuledPage(2600, 1700)));
	w.ListImageFolder(scans);
	Select(w, "page.png");
	// The test is about filters applied after scaling, so it needs the list click to have set one.
	ASSERT_GT(w.imageview.filters.sharpen, 0);
	w.OnZoomBestFit();
	EXPECT_GE(ShareWithin(w.imageview, 3), 0.995) << "Best Fit at " << w.zoompercent << " %";
	// The check follows the step, so the last view compared is the first at 15 % or below. The
	// loop ends because zooming out lowers the zoom past that bound; the loop below likewise
	// climbs to 145 % or more.
	while(w.imageview.zoom > -0.85f) {
		w.OnZoomOut();
		EXPECT_GE(ShareWithin(w.imageview, 3), 0.995) << "zoomed out to " << w.zoompercent << " %";
	}
	while(w.imageview.zoom < 0.45f) {
		w.OnZoomIn();
		EXPECT_GE(ShareWithin(w.imageview, 3), 0.995) << "zoomed in to " << w.zoompercent << " %";
	}
}

// Clicks the button of the image tool bar with this tip as a user does: pointer over it, press,
// release.
void ClickImageTool(tk::Headless& screen, vellumark& w, const std::string& tip)
{
	// Buttons are told apart by their tips, and one index serves for both the item and its
	// rectangle.
	for(int i = 0; i < w.imagebar.GetItemCount(); i++)
		if(w.imagebar.GetItems()[static_cast<size_t>(i)].tip == tip) {
			tk::Point p = w.imagebar.GetItemRect(i).CenterPoint();
			screen.Mouse(w.imagebar, tk::TopWindow::MOUSE_MOVE, p);
			screen.Click(w.imagebar, p);
			return;
		}
	// Marks the test as failed but does not end it.
	ADD_FAILURE() << "no tool \"" << tip << "\"";
}

tk::Image Painted(vm::CImgCtrl& view)
{
	tk::ImageDraw draw(view.GetView().GetSize());
	view.Paint(draw);
	return draw.GetImage();
}

// With a source filter on, every zoom step of the tool bar shows what the plain steps show of the
// picture filtered before it was loaded: the filter is turned on at full size, where the view shows
// a small part and matches pixel for pixel, then the steps go down to 10 %, where it shows all of
// it, and up again. Scaled views are filtered after scaling, so they may differ by the rounding of
// the filter (a level) as the sharpening of the list click spreads it (three levels at most).
TEST_F(ImageApp, ZoomStepsWithASourceFilterShowThePictureFilteredAtFullSize)
{
	vellumark& w = StartWithScans();
	w.Open();
	// With the zoom not held, a newly selected picture starts at full size, which the loop below
	// asserts before it turns a filter on.
	w.settings.holdzoom = 0;
	// The filter panel with the tint slider, as its tool shows it.
	if(w.settings.imagefilters != 1)
		ClickImageTool(screen, w, "Show/Hide image filters");
	ASSERT_TRUE(w.filterpanel.IsVisible());
	const tk::Image page = RuledPage(2600, 1700);
	Write("page.png", Png(page));
	struct Case {
		const char* name;
		std::function<void()> on, off;
		// Computes the reference: the same filter applied to the whole page before it is saved and
		// loaded.
		std::function<tk::Image(const tk::Image&)> filter;
	};
	// Written by the tint case's `on` and read by its `filter` through the same reference, so `on`
	// has to run first.
	int tint = 0;
	const Case cases[] = {
		{"negative", [&] { ClickImageTool(screen, w, "Negate Image"); }, [&] { ClickImageTool(screen, w, "Negate Image"); },
		 [](const tk::Image& img) { return tk::NegativeGray(img); }},
		{"grey", [&] { ClickImageTool(screen, w, "Grayscale Image"); }, [&] { ClickImageTool(screen, w, "Grayscale Image"); },
		 [](const tk::Image& img) { return tk::Grayscale(img); }},
		{"tint",
		 [&] {
			 screen.Click(w.tintslider, tk::Point(w.tintslider.GetSize().cx * 2 / 5, w.tintslider.GetSize().cy / 2));
			 // Taken from the slider rather than reckoned from the click, and kept here because
			 // ResetImageFilters() puts the slider back to 0 before the reference picture is made.
			 tint = w.tintslider.GetData();
		 },
		 [&] { w.ResetImageFilters(); },
		 [&](const tk::Image& img) { return tk::Colorize(img, tk::Color(w.settings.colourise.red, w.settings.colourise.green, w.settings.colourise.blue), tint);
		 }},
	};
	// Returns the view as it stands, then one picture after each step out and each of five steps
	// in. Index 0 is thus the full-size view, the one held to an exact match below.
	auto steps = [&] {
		std::vector<tk::Image> shown{Painted(w.imageview)};
		while(w.imageview.zoom > -0.85f) {
			ClickImageTool(screen, w, "Zoom Out");
			shown.push_back(Painted(w.imageview));
		}
		for(int i = 0; i < 5; i++) {
			ClickImageTool(screen, w, "Zoom In");
			shown.push_back(Painted(w.imageview));
		}
		return shown;
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.name);
		w.ListImageFolder(scans);
		Select(w, "page.png");
		ASSERT_EQ(w.imageview.zoom, 0.0f);
		c.on();
		ASSERT_TRUE(vm::HasSourceFilter(w.imageview.filters));
		// The result is dropped: with this paint done, the first picture steps() keeps comes from
		// a repeated paint of the same filtered view.
		Painted(w.imageview);
		const std::vector<tk::Image> filtered = steps();
		// The filter has to go before the reference is shown, or pre.png, already filtered in its
		// pixels, would be filtered twice. The assertion after its selection guards this.
		c.off();
		Write("pre.png", Png(c.filter(page)));
		w.ListImageFolder(scans);
		Select(w, "pre.png");
		ASSERT_FALSE(vm::HasSourceFilter(w.imageview.filters));
		const std::vector<tk::Image> plain = steps();
		// Pictures are compared by index, so both runs must have taken the same number of zoom
		// steps.
		ASSERT_EQ(filtered.size(), plain.size());
		for(size_t i = 0; i < plain.size(); i++) {
			ASSERT_EQ(filtered[i].GetSize(), plain[i].GetSize());
			int worst = 0;
			for(size_t k = 0; k < plain[i].GetLength(); k++) {
				const tk::RGBA a = plain[i].Begin()[k], b = filtered[i].Begin()[k];
				worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
			}
			EXPECT_LE(worst, i == 0 ? 0 : 3) << "step " << i;
		}
	}
}

TEST_F(ImageApp, DefaultZoomModesAndTheSyncEditorRefusal)
{
	vellumark& w = StartWithScans();
	Write("big.png", Png(TwoColours(1600, 1200)));
	w.ListImageFolder(scans);
	w.settings.holdzoom = 0;
	Select(w, "big.png");
	EXPECT_EQ(w.imageview.zoom, 0.0f);
	// Sets the zoom and the default together: 30 / 100 - 1 gives -0.7, compared with a tolerance
	// because it is a float.
	w.SetZoom(30);
	EXPECT_EQ(w.settings.lastzoom, 30);
	EXPECT_NEAR(w.imageview.zoom, -0.7f, 1e-5);
	EXPECT_EQ(w.zoompercent, 30);
	EXPECT_EQ(w.zoomlevel.GetText(), "big.png @ Zoom: 30% (Default: 30%) ");
	// -1 stands for Best Fit. Only the text from the bracket on is compared, as the percentage
	// before it depends on the size of the view.
	w.SetZoom(-1);
	EXPECT_EQ(w.zoomlevel.GetText().substr(w.zoomlevel.GetText().find('(')), "(Default: Best Fit) ");
	// A default of 100 shows full size.
	w.SetZoom(100);
	EXPECT_EQ(w.imageview.zoom, 0.0f);

	// While the sync editor is open, zooming in and choosing a default are refused, one prompt for
	// each. Zoom and default stay as they were, so lastzoom is still 100, not 50. Best Fit and
	// Full Size go on working.
	w.syncdialog.Open(&w);
	float before = w.imageview.zoom;
	screen.AnswerPrompt("Zoom not allowed when in sync editor", "OK");
	w.OnZoomIn();
	screen.AnswerPrompt("Zoom not allowed when in sync editor", "OK");
	w.SetZoom(50);
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_EQ(w.imageview.zoom, before);
	EXPECT_EQ(w.settings.lastzoom, 100);
	w.OnZoomBestFit();
	EXPECT_LT(w.imageview.zoom, 0.0f);
	w.OnZoomFullSize();
	EXPECT_EQ(w.imageview.zoom, 0.0f);
	w.syncdialog.Close();

	tk::BarCollector menu = tk::BuildBar([&w](tk::Bar& b) { w.DefaultZoomMenu(b); });
	EXPECT_EQ(menu.GetItems().size(), 12u);
	EXPECT_EQ(menu.GetItems()[0].text, "Best Fit");
	EXPECT_EQ(menu.GetItems()[11].text, "Zoom 100%");
}

TEST_F(ImageApp, NegativeAndGreyExcludeEachOtherInTheMenu)
{
	vellumark& w = StartWithScans();
	Write("p.png", Png(TwoColours(40, 20)));
	w.ListImageFolder(scans);
	Select(w, "p.png");
	// Builds the menu anew at each call, since the check marks are those of the moment it was
	// built.
	auto menu = [&w] { return tk::BuildBar([&w](tk::Bar& b) { w.ImageMenu(b); }); };
	EXPECT_TRUE(Find(menu(), "Colour")->checked);
	w.ToggleNegate();
	EXPECT_TRUE(Find(menu(), "Negate")->checked);
	EXPECT_FALSE(Find(menu(), "Colour")->checked);
	// The pixel is pure red. Its grey is 0.299 * 255, about 76, and the negative of that is 255 -
	// 76 = 179.
	EXPECT_EQ(w.imageview.WholePicture().GetPixel(0, 0), (tk::RGBA{179, 179, 179, 255}));
	w.ToggleGrayscale();
	// These flags are inverted: true means that the filter is not applied.
	EXPECT_TRUE(w.negateoff);
	EXPECT_FALSE(w.grayscaleoff);
	EXPECT_EQ(w.imageview.WholePicture().GetPixel(0, 0), (tk::RGBA{76, 76, 76, 255}));
	// "Colour" returns to the plain picture.
	Find(menu(), "Colour")->action();
	EXPECT_TRUE(w.negateoff && w.grayscaleoff);
	EXPECT_EQ(w.imageview.WholePicture().GetPixel(0, 0), (tk::RGBA{255, 0, 0, 255}));
	w.RotateImage();
	// Resetting also undoes the rotation, so the source is 40 x 20 again. The sliders rest at
	// different values, tint at 0 and contrast at 256.
	w.ResetImageFilters();
	EXPECT_EQ(w.imageview.GetSourceSize(), tk::Size(40, 20));
	EXPECT_EQ(w.tintslider.GetData(), 0);
	EXPECT_EQ(w.contrastslider.GetData(), 256);
}

TEST_F(ImageApp, ImageMenuEntriesFollowModeAndPage)
{
	vellumark& w = StartWithScans();
	auto menu = [&w] { return Texts(tk::BuildBar([&w](tk::Bar& b) { w.ImageMenu(b); })); };
	w.tabview.Set(0);
	EXPECT_EQ(menu(), (Names{"Choose Image Folder", "Reset Image Filters", "Show Image Filters", "-", "Negate",
	                         "Grayscale", "Colour", "-", "Set Default Zoom"}));
	// Being inside an unpacked archive adds one entry to the nine above.
	w.inzipfolder = true;
	EXPECT_EQ(menu().size(), 10u);
	w.imageinc = 50;
	w.tabview.Set(2);
	EXPECT_EQ(menu().back(), "Set Image Inc (50%) of Marker");
}

TEST_F(ImageApp, MarkerCommandsAndLayout)
{
	vellumark& w = StartWithScans();
	w.settings.enable_marker = true;
	// With automatic width off, a width of 0 is raised to 2 by the layout, and the setting itself
	// is changed.
	w.settings.markerwidth = 0;
	w.settings.markerwidth_auto = false;
	// Two equal whole-pixel steps cannot lead from 15 to 10, so the result shows the marker
	// stopping at its upper limit of 10.
	w.settings.markertop = 15;
	w.settings.markerleft = 100;
	w.LayoutMarker();
	EXPECT_EQ(w.settings.markerwidth, 2);
	EXPECT_TRUE(w.imagemarker.IsShown());
	w.MarkerUp();
	w.MarkerUp();
	EXPECT_EQ(w.settings.markertop, 10);
	EXPECT_EQ(w.imagemarker.GetRect().top, 10);
	EXPECT_EQ(w.imginfo_label.GetRect().left, 20);
	w.MarkerAutoWidth();
	EXPECT_EQ(w.imagemarker.GetRect().left, 2);
	// Changing the setting alone does not hide the marker here; LayoutMarker() is called to apply
	// it.
	w.settings.enable_marker = false;
	w.LayoutMarker();
	EXPECT_FALSE(w.imagemarker.IsShown());
	tk::BarCollector inc = tk::BuildBar([&w](tk::Bar& b) { w.ImageIncMenu(b); });
	ASSERT_EQ(inc.GetItems().size(), 10u);
	inc.GetItems()[4].action();
	EXPECT_EQ(w.imageinc, 50);
}

TEST_F(ImageApp, SyncModesExcludeEachOther)
{
	vellumark& w = StartWithScans();
	// The settings are written directly, so two modes are on at once until a handler runs. The
	// mode whose handler is called stays and the others are cleared.
	w.settings.enable_ctrl_imagesync = 1;
	w.settings.enable_imagesync = 1;
	w.OnImageSync();
	EXPECT_EQ(w.settings.enable_ctrl_imagesync, 0);
	EXPECT_EQ(w.settings.enable_ws_imagegonext, 0);
	// Switching a mode off brings back neither of the others: the sum is 0 only if the three are
	// all off.
	w.settings.enable_imagesync = 0;
	w.OnImageSync();
	EXPECT_EQ(w.settings.enable_imagesync + w.settings.enable_ctrl_imagesync + w.settings.enable_ws_imagegonext, 0);
	w.settings.enable_ws_imagegonext = 1;
	w.settings.enable_ctrl_imagesync = 1;
	w.OnCtrlImageSync();
	EXPECT_EQ(w.settings.enable_ws_imagegonext, 0);
	w.CopyToClipboard("/scans/page 12.jpg");
	EXPECT_EQ(tk::ReadClipboardText(), "/scans/page 12.jpg");
}

TEST_F(ImageApp, ZipListAndReturn)
{
	vellumark& w = StartWithScans();
	Write("book.zip", "");
	// Folders inside the archive are dropped on unpacking, so the two a.jpg entries share one name
	// and the list shows it once. The __MACOSX entry is not listed, nor is notes.txt, though the
	// latter is unpacked.
	ASSERT_TRUE(WriteZip(scans + "/book.zip", {{"x/a.jpg", Png(TwoColours(10, 10))}, {"y/a.jpg", Png(TwoColours(30, 10))},
	                                          {"__MACOSX/y/._a.jpg", "mac"}, {"b.png", Png(TwoColours(8, 8))},
	                                          {"notes.txt", "n"}}));
	w.ListImageFolder(scans);
	Select(w, "book.zip");
	tk::BarCollector menu = tk::BuildBar([&w](tk::Bar& b) { w.ImageListMenu(b); });
	EXPECT_EQ(Texts(menu), (Names{"-", "List Zip Images", "View Single Zip Image", "-", "Refresh Image List", "-",
	                              "Copy Image NAME to clipboard", "Copy Image PATH to clipboard"}));
	Find(menu, "List Zip Images")->action();
	std::string folder = Path("include/tmp/zipimages/book");
	EXPECT_TRUE(w.inzipfolder);
	EXPECT_EQ(w.imagefolder, folder);
	EXPECT_EQ(w.returnfolder, scans);
	EXPECT_EQ(Listed(w), (Names{"a.jpg", "b.png"}));
	EXPECT_EQ(tk::LoadFile(folder + "/notes.txt"), "n");
	EXPECT_EQ(Find(tk::BuildBar([&w](tk::Bar& b) { w.ImageListMenu(b); }), "List Zip Images"), nullptr);
	w.ReturnToImageFolder();
	EXPECT_FALSE(w.inzipfolder);
	EXPECT_EQ(w.imagefolder, scans);
	EXPECT_EQ(Listed(w), (Names{"book.zip"}));

	w.SelectZipImage(scans + "/book.zip");
	EXPECT_TRUE(w.ziplistdialog.IsOpen());
	// The dialog lists archive entries rather than unpacked files, so both a.jpg entries count
	// here, with b.png.
	EXPECT_EQ(w.ziplistdialog.list.GetCount(), 3);
	w.ziplistdialog.open.WhenAction();
	EXPECT_FALSE(w.ziplistdialog.IsOpen());
	// The size tells the two a.jpg entries apart: 30 x 10 is y/a.jpg, the second in the archive.
	EXPECT_EQ(w.imageview.loaded.GetSize(), tk::Size(30, 10));
	EXPECT_EQ(w.shownfile, Path("include/tmp/zipimages/tmp/a.jpg"));
}

TEST_F(ImageApp, ArchiveNamesNeverReachOutsideTheirFolder)
{
	vellumark& w = StartWithScans();
	tk::SaveFile(Path("include/tmp/census.tpl"), "kept");
	// Without its extension "...zip" is "..", which as a folder under zipimages would mean
	// include/tmp, where census.tpl lies; "untitled" is used instead. The entry's four steps up
	// from zipimages/untitled would lead to Path("outside.jpg"), but only its last part is kept as
	// the file name.
	ASSERT_TRUE(WriteZip(scans + "/...zip", {{"../../../../outside.jpg", Png(TwoColours(4, 4))}}));
	w.OpenZipAsImages(scans + "/...zip");
	EXPECT_EQ(tk::LoadFile(Path("include/tmp/census.tpl")), "kept");
	EXPECT_TRUE(tk::FileExists(Path("include/tmp/zipimages/untitled/outside.jpg")));
	EXPECT_FALSE(tk::PathExists(Path("outside.jpg")));

	ASSERT_TRUE(WriteZip(scans + "/texts.zip", {{"a.txt", "x"}}));
	screen.AnswerPrompt("Zip file does not contain images", "OK");
	w.SelectZipImage(scans + "/texts.zip");
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_FALSE(w.ziplistdialog.IsOpen());
}

TEST_F(ImageApp, PdfPagesBecomeTheList)
{
	// poppler-utils comes with scripts/install-deps; without it this test fails rather than passes.
	ASSERT_FALSE(tk::FindProgram("pdftoppm").empty()) << "pdftoppm is not installed";
	vellumark& w = StartWithScans();
	// The leading hyphen is deliberate: a command-line program could take such a name for an
	// option instead of a file.
	ASSERT_TRUE(imageview_test::WritePdf(scans + "/-parish.pdf", 3));
	w.ListImageFolder(scans);
	Select(w, "-parish.pdf");
	tk::BarCollector menu = tk::BuildBar([&w](tk::Bar& b) { w.ImageListMenu(b); });
	ASSERT_NE(Find(menu, "List Pdf Images"), nullptr);
	// Chosen before the action runs, as it decides the extension of the page files listed below.
	w.pdfimagetypevalue = "png";
	Find(menu, "List Pdf Images")->action();
	EXPECT_TRUE(w.inpdffolder);
	EXPECT_EQ(w.imagefolder, Path("include/tmp/pdfimages/-parish"));
	EXPECT_EQ(Listed(w), (Names{"-parish-1.png", "-parish-2.png", "-parish-3.png"}));
	EXPECT_FALSE(w.messagerect.IsShown());
	Select(w, "-parish-2.png");
	EXPECT_TRUE(w.imageview.loaded.HasPixels());
	// Refreshing from within the PDF's pages goes back to the folder of scans rather than reading
	// the page folder again.
	w.RefreshImageList();
	EXPECT_FALSE(w.inpdffolder);
	EXPECT_EQ(w.imagefolder, scans);
}


// A folder of 200 scans overflows the list: its scroll bar shows, and each wheel notch moves the
// list by a few lines, as the rendered window shows.
TEST_F(ImageApp, ALongListShowsItsScrollBarAndTheWheelStepsAFewLines)
{
	vellumark& w = StartWithScans();
	for(int i = 1; i <= 200; i++) {
		char name[32];
		// Three digits with leading zeros make the order by name the order by number, so row 0 is
		// scan001.jpg.
		std::snprintf(name, sizeof name, "scan%03d.jpg", i);
		Write(name, "x");
	}
	w.ListImageFolder(scans);
	w.Open();
	w.sidetabs.Set(w.imagespage);
	ASSERT_TRUE(w.filepanel.IsVisible());
	// Rendered first, so that the geometry read below is that of a window already laid out and
	// drawn.
	screen.Render(w);
	const tk::ScrollBar& bar = w.filepanel.GetScrollBar();
	ASSERT_LT(w.filepanel.GetPageItems(), 200);
	ASSERT_TRUE(bar.IsVisible());
	EXPECT_EQ(bar.GetTotal(), 200);
	tk::Rect list = w.filepanel.GetScreenRect(), track = bar.GetScreenRect();
	// BottomRight() lies one pixel outside the rectangle, so (1, 1) is taken off to test the last
	// pixel inside.
	EXPECT_TRUE(list.Contains(track.TopLeft()) && list.Contains(track.BottomRight() - tk::Point(1, 1)));
	EXPECT_GT(track.Height(), list.Height() / 2);

	std::vector<std::string> top_texts;
	// In window coordinates, as the observer's rectangles are compared with it.
	tk::Rect view(w.filepanel.GetViewOffsetInWindow(), w.filepanel.GetView().GetSize());
	tk::SetDrawnTextObserver([&](const tk::DrawnText& d) {
		// Keeps only text that starts within the height of the first row and not left of the list,
		// so the other parts of the window do not count.
		if(d.rect.top >= view.top && d.rect.top < view.top + w.filepanel.GetItemHeight() && d.box.left >= view.left)
			top_texts.push_back(d.text);
	});
	tk::Point inside = w.filepanel.GetView().CenterPoint() - w.filepanel.GetView().TopLeft();
	// The steps build on each other from the top: a notch of 120 moves three rows, so the first
	// row goes 0, 3, 6, back to 3, and with a double notch to 9. Reordering them changes the
	// expected values.
	for(auto [delta, top] : {std::pair{-120, 3}, std::pair{-120, 6}, std::pair{120, 3}, std::pair{-240, 9}}) {
		screen.Wheel(w.filepanel, inside, delta);
		EXPECT_EQ(w.filepanel.GetTopItem(), top);
		EXPECT_EQ(bar.GetPos(), top);
		// Cleared after the wheel and before the render, so only the text of this one drawing is
		// compared.
		top_texts.clear();
		screen.Render(w);
		EXPECT_EQ(top_texts, (Names{w.filepanel.GetName(top)})) << delta;
	}
	// The observer refers to locals of this test and must be removed before they go out of scope.
	tk::SetDrawnTextObserver(nullptr);
	// The cursor taken to the last scan scrolls the list to its end.
	w.filepanel.SetCursor(199);
	// The last scan ends up on the bottom row: if 20 rows fitted, the first one shown would be row
	// 180.
	EXPECT_EQ(w.filepanel.GetTopItem(), 200 - w.filepanel.GetPageItems());
}

} // namespace
