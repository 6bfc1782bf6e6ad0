// The image viewer in the real main window, driven by the options, keys, tool-bar items and list
// selections a user takes.
#include "tests/app_worksheet/worksheet_fixture.h"

#include "bench/jpeg_pictures.h"
#include "imageview/zoom_math.h"
#include "tests/unit/imageview/fixtures.h"
#include "toolkit/draw/image_codecs.h"
#include "toolkit/draw/image_draw.h"
#include "toolkit/gui/bar.h"
#include "toolkit/gui/tool_tip.h"
#include "toolkit/draw/cairo_draw.h"

namespace {

using imageview_test::Png;
using imageview_test::TwoColours;
using imageview_test::WriteZip;

// A machine whose memory holds pictures of 100,000 pixels at most, for the life of the object.
struct LowPixelLimit {
	LowPixelLimit() { tk::SetMaxImagePixels(100000); }
	~LowPixelLimit() { tk::SetMaxImagePixels(tk::PixelLimitForMemory(~0ULL)); }
	LowPixelLimit(const LowPixelLimit&) = delete;
	LowPixelLimit& operator=(const LowPixelLimit&) = delete;
};

class ImageViewer : public WorksheetTest {
protected:
	std::string scans;

	void SetUp() override
	{
		WorksheetTest::SetUp();
		scans = Path("scans");
		tk::RealizeDirectory(scans);
	}
	void Write(const std::string& name, const std::string& data) { tk::SaveFile(scans + "/" + name, data); }
	static void Select(vellumark& w, const std::string& name) { ASSERT_TRUE(w.filepanel.FindSetCursor(name)); }
	static const tk::BarItem* Find(const tk::BarCollector& bar, const std::string& text)
	{
		for(const tk::BarItem& item : bar.GetItems())
			if(item.text == text || item.tip == text)
				return &item;
		return nullptr;
	}
	static std::string SelectedName(const vellumark& w)
	{
		int i = w.filepanel.GetCursor();
		return i < 0 ? std::string() : w.filepanel.GetName(i);
	}
};

TEST_F(ImageViewer, SyncOptionsInPreferencesExcludeEachOther)
{
	vellumark& w = Start();
	w.Open();
	vm::PreferencePages& p = w.prefpages;
	w.ShowPreferences();
	tk::TabCtrl& tabs = w.preferencedialog.tabs;
	tabs.Set(tabs.Find(p.worksheetprefpage));
	struct Case {
		tk::Option vm::PreferencePages::*click;
		int sync, move, change;
	};
	const Case cases[] = {
		{&vm::PreferencePages::enable_imagesync, 1, 0, 0},
		{&vm::PreferencePages::enable_ctrl_imagesync, 0, 1, 0},
		{&vm::PreferencePages::enable_ws_imagegonext, 0, 0, 1},
		{&vm::PreferencePages::enable_imagesync, 1, 0, 0},
	};
	for(const Case& c : cases) {
		screen.Click(p.*c.click);
		EXPECT_EQ(w.settings.enable_imagesync, c.sync);
		EXPECT_EQ(w.settings.enable_ctrl_imagesync, c.move);
		EXPECT_EQ(w.settings.enable_ws_imagegonext, c.change);
		// The window shows what holds.
		EXPECT_EQ(p.enable_imagesync.Get(), c.sync);
		EXPECT_EQ(p.enable_ctrl_imagesync.Get(), c.move);
		EXPECT_EQ(p.enable_ws_imagegonext.Get(), c.change);
	}
	// Switching the one that is on off leaves all three off.
	screen.Click(p.enable_imagesync);
	EXPECT_EQ(w.settings.enable_imagesync + w.settings.enable_ctrl_imagesync + w.settings.enable_ws_imagegonext, 0);
	// The TextPad page's "Enable Image Change." also ends the other two modes.
	screen.Click(p.enable_ctrl_imagesync);
	tabs.Set(tabs.Find(p.textpadprefpage));
	screen.Click(p.enable_tp_imagegonext);
	EXPECT_EQ(w.settings.enable_tp_imagegonext, 1);
	EXPECT_EQ(w.settings.enable_ctrl_imagesync, 1); // the worksheet's option was not ticked
	w.preferencedialog.Close();
}

TEST_F(ImageViewer, WheelStepFollowsEverySettingsRead)
{
	tk::SaveFile(Path("include/vellumark.ini"), "IMAGE_SCROLL_INC=40\r\n");
	Write("page.png", Png(TwoColours(3000, 3000)));
	vellumark& w = Start();
	w.Open();
	w.ListImageFolder(scans);
	w.settings.holdzoom = 0;
	Select(w, "page.png");
	tk::Point inside(50, 50);
	int y = w.imageview.GetOffsetY();
	screen.Wheel(w.imageview, inside, -120);
	EXPECT_EQ(w.imageview.GetOffsetY(), y - 40);
	// "Reset columns options to defaults" reads the settings again.
	tk::SaveFile(Path("include/vellumark.ini"), "IMAGE_SCROLL_INC=25\r\n");
	tk::BarCollector bar = tk::BuildBar([&w](tk::Bar& b) { w.ColumnOptionsBar(b); });
	const tk::BarItem* reset = Find(bar, "Reset columns options to defaults");
	ASSERT_NE(reset, nullptr);
	screen.AnswerPrompt("OPTION RESET", "OK");
	reset->action();
	EXPECT_TRUE(screen.AllAnswersUsed());
	y = w.imageview.GetOffsetY();
	screen.Wheel(w.imageview, inside, 120);
	EXPECT_EQ(w.imageview.GetOffsetY(), y + 25);
}

TEST_F(ImageViewer, RestoredImageIsSelectedInTheList)
{
	for(const char* name : {"a.png", "b.png", "c.png"})
		Write(name, Png(TwoColours(40, 20)));
	vellumark& w = Start();
	w.imagefolder = scans;
	w.currentimage = scans + "/b.png";
	screen.AnswerPrompt("QUIT! Are you sure?", "Yes");
	w.CloseMain();
	app.reset();

	vellumark& n = Start();
	EXPECT_EQ(n.currentimage, scans + "/b.png");
	EXPECT_EQ(SelectedName(n), "b.png");
	EXPECT_EQ(n.shownfile, scans + "/b.png");
	// The next image follows the restored one.
	n.filepanel.SetCursor(n.filepanel.GetCursor() + 1);
	EXPECT_EQ(n.currentimage, scans + "/c.png");
}

// The caption and the zoom label take the row's room for the names: whole in a 1600 px window,
// whole in the default one while they fit it; a name that must still be cut there loses its
// middle, so its folio stays, and the pointer resting on it shows it whole.
TEST_F(ImageViewer, NamesTakeTheRowAndKeepTheirEndsWhenCut)
{
	const std::string folio = "StMarys-Baptisms-1813-1837-Volume-02-Register-Copy-f023r.jpg";
	const std::vector<std::string> names = {"map_14000x10000.jpg", folio, "p.png"};
	for(const std::string& name : names)
		Write(name, Png(TwoColours(60, 40)));
	vellumark& w = Start();
	w.Open();
	w.ListImageFolder(scans);
	tk::SetToolTipDelay(500);
	const std::string ellipsis = "\u2026";
	for(int width : {1000, 1600})
		for(const std::string& name : names) {
			SCOPED_TRACE(name + " at " + std::to_string(width));
			w.SetRect(tk::RectC(0, 0, width, 760));
			Select(w, name);
			std::vector<std::string> drawn;
			tk::SetDrawnTextObserver([&drawn](const tk::DrawnText& d) { drawn.push_back(d.text); });
			screen.Render(w);
			tk::SetDrawnTextObserver(nullptr);
			std::string caption, zoom;
			for(const std::string& d : drawn) {
				if(d.rfind("Current Image:", 0) == 0)
					caption = d;
				if(d.find(" @ Zoom: ") != std::string::npos)
					zoom = d;
			}
			EXPECT_EQ(w.currentimagelabel.GetText(), "Current Image:" + name);
			EXPECT_EQ(w.zoomlevel.GetText().substr(0, name.size() + 9), name + " @ Zoom: ");
			// Side by side after the menu titles, neither over the other.
			tk::Rect c = w.currentimagelabel.GetRect(), z = w.zoomlevel.GetRect();
			EXPECT_LE(c.right, z.left);
			EXPECT_GE(c.left, w.menu.GetRect().left + w.menu.GetTitlesRight());
			EXPECT_LE(w.currentimagelabel.GetFont().GetTextWidth(caption), c.Width());
			EXPECT_LE(w.zoomlevel.GetFont().GetTextWidth(zoom), z.Width());
			// At 1600 px nothing is cut; at 1000 px the long folio name is, each text in its middle,
			// the zoom label's copy first, so that the caption keeps the folio.
			if(width == 1600) {
				EXPECT_EQ(caption, w.currentimagelabel.GetText());
				EXPECT_EQ(zoom, w.zoomlevel.GetText());
			}
			if(name == folio && width == 1000) {
				EXPECT_NE(caption, w.currentimagelabel.GetText());
				EXPECT_NE(zoom, w.zoomlevel.GetText());
				EXPECT_NE(caption.find("Copy-f023r.jpg"), std::string::npos) << caption;
			}
			// Cut, the caption keeps the name's start and end; the zoom label keeps its zoom whole
			// and gives up its copy of the name, down to "…".
			const std::string end = name.substr(name.size() - std::min<size_t>(name.size(), 6));
			if(caption != w.currentimagelabel.GetText()) {
				EXPECT_NE(caption.find(ellipsis), std::string::npos) << caption;
				EXPECT_NE(caption.find(end), std::string::npos) << caption;
				EXPECT_EQ(caption.substr(0, 17), "Current Image:" + name.substr(0, 3)) << caption;
			}
			const std::string zoom_part = w.zoomlevel.GetText().substr(name.size());
			if(zoom != w.zoomlevel.GetText()) {
				EXPECT_NE(zoom.find(ellipsis), std::string::npos) << zoom;
				EXPECT_EQ(zoom.substr(zoom.size() - std::min(zoom.size(), zoom_part.size())), zoom_part) << zoom;
			}
			// The pointer resting on either brings the whole text, and only when it is cut.
			for(tk::Label* label : {&w.currentimagelabel, &w.zoomlevel}) {
				const bool cut = (label == &w.zoomlevel ? zoom : caption) != label->GetText();
				screen.Mouse(*label, tk::TopWindow::MOUSE_MOVE, tk::Point(label->GetSize().cx - 30, 8));
				screen.AdvanceTime(600);
				const tk::ToolTip* tip = tk::GetShownToolTip();
				EXPECT_EQ(tip ? tip->GetText() : std::string(), cut ? label->GetText() : std::string());
				screen.Mouse(w.worksheetgrid, tk::TopWindow::MOUSE_MOVE, tk::Point(5, 5));
				screen.AdvanceTime(600);
			}
		}
}

TEST_F(ImageViewer, PictureThatCannotBeShownIsNamedInTheViewer)
{
	Write("a.JPG", "not decodable");
	Write("b.bmp", std::string("BM") + std::string(60, '\0'));
	Write("c.zip", "PK\x03\x04 truncated");
	Write("d.png", Png(TwoColours(30, 20)));
	vellumark& w = Start();
	w.Open();
	w.ListImageFolder(scans);
	const size_t prompts = screen.GetPrompts().size();
	struct Case {
		const char* name;
		const char* notice;
	};
	const Case cases[] = {
		{"a.JPG", "Cannot show a.JPG: not a picture that can be decoded"},
		{"b.bmp", "Cannot show b.bmp: not a picture that can be decoded"},
		{"c.zip", "Cannot show c.zip: no picture in the archive could be read"},
		{"d.png", ""},
	};
	for(const Case& c : cases) {
		Select(w, c.name);
		EXPECT_EQ(w.imageview.notice, c.notice);
		// The viewer draws it: dark text on the white ground.
		tk::ImageDraw d(w.imageview.GetSize());
		w.imageview.Paint(d);
		tk::Image painted = d.GetImage();
		bool inked = false;
		for(int y = 8; y < 24; y++)
			for(int x = 8; x < 120; x++)
				inked = inked || painted.GetPixel(x, y).r < 128;
		EXPECT_EQ(inked, *c.notice != 0 || w.imageview.GetOffsetX() <= 8) << c.name;
	}
	// No prompt was raised by any of the loads.
	EXPECT_EQ(screen.GetPrompts().size(), prompts);
}

// Ctrl+Shift+wheel stretches the picture wider and lower; it stops while the picture is still a
// pixel high, also from a plain zoom that has gone past that, and the label tells the zoom drawn.
TEST_F(ImageViewer, StretchStopsWhileThePictureShows)
{
	Write("page.png", Png(TwoColours(300, 200)));
	vellumark& w = Start();
	w.Open();
	w.ListImageFolder(scans);
	w.settings.holdzoom = 0;
	Select(w, "page.png");
	tk::Point inside(40, 40);
	auto check = [&w](const char* what) {
		SCOPED_TRACE(what);
		EXPECT_GE(w.imageview.shownsize.cy, 1);
		EXPECT_EQ(w.imageview.shownsize, vm::StretchedSize(tk::Size(300, 200), w.imageview.GetZoom()));
		std::string percent = "Zoom: " + std::to_string(vm::ZoomPercent(w.imageview.GetZoom())) + "%";
		EXPECT_NE(w.zoomlevel.GetText().find(percent), std::string::npos) << w.zoomlevel.GetText();
	};
	for(int i = 0; i < 30; i++)
		screen.Wheel(w.imageview, inside, 120, tk::K_CTRL | tk::K_SHIFT);
	check("stretched in from full size");
	EXPECT_GT(w.imageview.shownsize.cx, 450);
	// Shift+wheel to the plain zoom's end (300 %), then one stretch each way.
	for(int i = 0; i < 30; i++)
		screen.Wheel(w.imageview, inside, 120, tk::K_SHIFT);
	EXPECT_GT(w.imageview.GetZoom(), 1.9f);
	screen.Wheel(w.imageview, inside, 120, tk::K_CTRL | tk::K_SHIFT);
	check("stretched in from 300 %");
	for(int i = 0; i < 30; i++)
		screen.Wheel(w.imageview, inside, 120, tk::K_SHIFT);
	screen.Wheel(w.imageview, inside, -120, tk::K_CTRL | tk::K_SHIFT);
	check("stretched out from 300 %");
	// Back out, the picture grows taller again.
	for(int i = 0; i < 15; i++)
		screen.Wheel(w.imageview, inside, -120, tk::K_CTRL | tk::K_SHIFT);
	check("stretched out");
	EXPECT_GT(w.imageview.shownsize.cy, 200);
}

// A sound picture larger than the memory allows is named as too large, with its size.
TEST_F(ImageViewer, PictureTooLargeToHoldIsNamedWithItsSize)
{
	Write("map.png", Png(TwoColours(400, 300)));
	Write("small.png", Png(TwoColours(40, 30)));
	vellumark& w = Start();
	w.ListImageFolder(scans);
	LowPixelLimit low;
	Select(w, "map.png");
	EXPECT_FALSE(w.imageview.HasPicture());
	EXPECT_EQ(w.imageview.notice, "Cannot show map.png: too large for this computer's memory (400 x 300 px)");
	Select(w, "small.png");
	EXPECT_TRUE(w.imageview.HasPicture());
	EXPECT_EQ(w.imageview.notice, "");
}

TEST_F(ImageViewer, UpperCaseExtensionsAreShown)
{
	ASSERT_TRUE(WriteZip(scans + "/FILM.ZIP", {{"P1.JPG", Png(TwoColours(30, 20))}, {"NOTES.TXT", "n"}}));
	vellumark& w = Start();
	w.ListImageFolder(scans);
	w.settings.holdzoom = 0;
	Select(w, "FILM.ZIP");
	EXPECT_TRUE(w.imageview.HasPicture());
	EXPECT_EQ(w.imageview.GetSourceSize(), tk::Size(30, 20));
	tk::BarCollector menu = tk::BuildBar([&w](tk::Bar& b) { w.ImageListMenu(b); });
	const tk::BarItem* list = Find(menu, "List Zip Images");
	ASSERT_NE(list, nullptr);
	list->action();
	ASSERT_TRUE(w.inzipfolder);
	ASSERT_GE(w.filepanel.GetCount(), 1);
	Select(w, "P1.JPG");
	EXPECT_EQ(w.imageview.GetSourceSize(), tk::Size(30, 20));
}

TEST_F(ImageViewer, CtrlEnterStepsTheRowAndTheImage)
{
	vellumark& w = Sheet({"Name", "Place"}, {{"a", "x"}, {"b", "y"}, {"c", "z"}});
	w.worksheetloaded = true;
	Write("p1.png", Png(TwoColours(2000, 2000)));
	Write("p2.png", Png(TwoColours(2000, 2000)));
	w.ListImageFolder(scans);
	w.settings.holdzoom = 0;
	Select(w, "p1.png");
	w.Open();
	w.settings.markerheight = 50;
	w.imageinc = 40;
	auto edit = [&w](int row) {
		w.worksheetgrid.SetCursor(row, 0);
		w.worksheetgrid.SetFocus();
		w.worksheetgrid.StartEdit();
		ASSERT_TRUE(w.worksheetgrid.IsEditing());
	};

	// Image Move: the picture is lifted by the image increment of the marker height, and on the
	// last row a row is appended.
	w.settings.enable_ctrl_imagesync = 1;
	edit(2);
	int y = w.imageview.GetOffsetY();
	screen.Key(tk::K_CTRL | tk::K_ENTER);
	EXPECT_EQ(w.worksheetgrid.GetRowCount(), 4);
	EXPECT_EQ(w.worksheetgrid.GetCursorRow(), 3);
	EXPECT_EQ(w.worksheetgrid.GetCursorColumn(), 0);
	EXPECT_TRUE(w.worksheetgrid.IsEditing());
	EXPECT_EQ(w.imageview.GetOffsetY(), y - 20);
	// Not on the last row: no row is added.
	edit(1);
	screen.Key(tk::K_CTRL | tk::K_ENTER);
	EXPECT_EQ(w.worksheetgrid.GetRowCount(), 4);
	EXPECT_EQ(w.worksheetgrid.GetCursorRow(), 2);
	EXPECT_EQ(w.imageview.GetOffsetY(), y - 40);
	w.settings.enable_ctrl_imagesync = 0;

	// Image Sync: the picture is placed for the row from the sync base.
	w.settings.enable_imagesync = 1;
	w.rowsync = 30;
	edit(0);
	w.SetStartRow();
	edit(1);
	int base = w.imageview.syncbase.y;
	int x = w.imageview.GetOffsetX();
	screen.Key(tk::K_CTRL | tk::K_ENTER);
	EXPECT_EQ(w.worksheetgrid.GetCursorRow(), 2);
	// At full size two rows below the start row, the column without COLUMNSYNC at the marker.
	EXPECT_EQ(w.imageview.zoom, 0.0f);
	EXPECT_EQ(w.imageview.GetOffsetY(), base - 2 * 30);
	EXPECT_EQ(w.imageview.GetOffsetX(), w.ColumnSyncOffset(0));
	EXPECT_NE(w.imageview.GetOffsetX(), x);
	w.settings.enable_imagesync = 0;

	// Image Change: the next picture of the list, the offset left to it.
	w.settings.enable_ws_imagegonext = 1;
	edit(0);
	screen.Key(tk::K_CTRL | tk::K_ENTER);
	EXPECT_EQ(SelectedName(w), "p2.png");
	EXPECT_EQ(w.currentimage, scans + "/p2.png");
	EXPECT_EQ(w.worksheetgrid.GetCursorRow(), 1);
}

} // namespace

namespace {

// Four scanned pages; `damage` spoils the second one.
std::string FourPagesSecondDamaged(const std::function<void(testing_support::ZipEntry&)>& damage)
{
	testing_support::ZipBuilder zip;
	for(int page = 1; page <= 4; page++) {
		testing_support::ZipEntry e;
		e.name = "film/p" + std::to_string(page) + ".jpg";
		const int width = 40 + page;
		e.data = bench::EncodeJpeg(width, 30, [width](int, unsigned char* row) { std::fill_n(row, width * 3, 120); });
		e.deflate = true;
		if(page == 2)
			damage(e);
		zip.Add(e);
	}
	return zip.Build();
}

void BadCrc(testing_support::ZipEntry& e) { e.bad_crc = true; }

} // namespace

// One damaged page hides none of the others: the list shows pages 1, 3 and 4 and one message
// names the damaged page and its damage.
TEST_F(ImageViewer, DamagedZipEntryIsNamedAndTheLaterPagesAreListed)
{
	struct Case {
		void (*damage)(testing_support::ZipEntry&);
		std::string told;
	};
	const Case cases[] = {
		{BadCrc, "p2.jpg: damaged: its data fails the CRC check"},
		{[](testing_support::ZipEntry& e) { e.claimed = (int64_t(1) << 30) + 1; }, "p2.jpg: larger than 1 GiB"},
		{[](testing_support::ZipEntry& e) { e.encrypted = true; }, "p2.jpg: encrypted"},
		{[](testing_support::ZipEntry& e) { e.method = 14; }, "p2.jpg: packed in a way this program cannot unpack"},
	};
	vellumark& w = Start();
	w.settings.holdzoom = 0;
	for(const Case& c : cases) {
		Write("film.zip", FourPagesSecondDamaged(c.damage));
		w.ListImageFolder(scans);
		Select(w, "film.zip");
		EXPECT_EQ(w.imageview.GetSourceSize(), tk::Size(41, 30)) << c.told;
		screen.AnswerPrompt("These entries of the archive could not be read and are not listed:", "OK");
		tk::BarCollector menu = tk::BuildBar([&w](tk::Bar& b) { w.ImageListMenu(b); });
		const tk::BarItem* list = Find(menu, "List Zip Images");
		ASSERT_NE(list, nullptr);
		list->action();
		EXPECT_TRUE(screen.AllAnswersUsed()) << c.told;
		ASSERT_TRUE(w.inzipfolder);
		std::vector<std::string> listed;
		for(int i = 0; i < w.filepanel.GetCount(); i++)
			listed.push_back(w.filepanel.GetName(i));
		EXPECT_EQ(listed, (std::vector<std::string>{"p1.jpg", "p3.jpg", "p4.jpg"})) << c.told;
		const std::string& told = screen.GetPrompts().back().text;
		EXPECT_NE(told.find(c.told), std::string::npos) << told;
		EXPECT_EQ(told.find("p3.jpg"), std::string::npos) << told;
		Select(w, "p4.jpg");
		EXPECT_EQ(w.imageview.GetSourceSize(), tk::Size(44, 30));
	}
}

// "View Single Zip Image" on the damaged page names its damage.
TEST_F(ImageViewer, DamagedZipEntryPickedAloneNamesItsDamage)
{
	Write("film.zip", FourPagesSecondDamaged(BadCrc));
	vellumark& w = Start();
	w.ListImageFolder(scans);
	Select(w, "film.zip");
	tk::BarCollector menu = tk::BuildBar([&w](tk::Bar& b) { w.ImageListMenu(b); });
	const tk::BarItem* single = Find(menu, "View Single Zip Image");
	ASSERT_NE(single, nullptr);
	single->action();
	ASSERT_TRUE(w.ziplistdialog.IsOpen());
	ASSERT_EQ(w.ziplistdialog.list.GetCount(), 4);
	w.ziplistdialog.list.SetIndex(1);
	screen.AnswerPrompt("Not a usable image", "OK");
	screen.Click(w.ziplistdialog.open);
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_FALSE(w.imageview.HasPicture());
	EXPECT_EQ(w.imageview.notice, "Cannot show p2.jpg: damaged: its data fails the CRC check");
}

// An archive whose first picture is too large for the memory says so, with its size.
TEST_F(ImageViewer, TooLargeFirstZipPictureIsNamedAsTooLarge)
{
	ASSERT_TRUE(WriteZip(scans + "/maps.zip", {{"map.png", Png(TwoColours(400, 300))}, {"small.png", Png(TwoColours(40, 30))}}));
	vellumark& w = Start();
	w.ListImageFolder(scans);
	LowPixelLimit low;
	Select(w, "maps.zip");
	EXPECT_FALSE(w.imageview.HasPicture());
	EXPECT_EQ(w.imageview.notice, "Cannot show maps.zip: too large for this computer's memory (400 x 300 px)");
}
