// Picture files as the image list's clicks and its right-click menu meet them: a file cut short by
// a copy that failed part way shows the part it holds and a box says so, in every format and
// inside an archive too; a 16-bit CMYK TIFF shows; "List Zip Images" writes out no entry named
// like a picture that does not begin as one, and no entry outside its folder.
#include "tests/app_worksheet/input_fixture.h"

#include "bench/jpeg_pictures.h"
#include "tests/unit/draw/cut_pictures.h"
#include "tests/unit/imageview/fixtures.h"
#include "toolkit/core/files.h"
#include "toolkit/core/process.h"
#include "toolkit/draw/image_codecs.h"

namespace {

using cut_test::Bands;
using cut_test::Cut;

const char* const kCutShort = "is cut short: only part of the picture could be shown.";

class PictureFiles : public InputTest {
protected:
	std::string scans;

	vellumark& StartWithScans()
	{
		Write("include/vellumark.ini", "");
		scans = Path("scans");
		tk::RealizeDirectory(scans);
		vellumark& w = Start();
		w.Open();
		w.SetRect(tk::RectC(0, 0, 1200, 800));
		w.settings.holdzoom = 0;
		screen.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
		screen.Click(w.sidetabs, w.sidetabs.GetTabRect(w.sidetabs.Find(w.imagespage)).CenterPoint());
		return w;
	}
	void Save(const std::string& name, const std::string& data) { ASSERT_TRUE(tk::SaveFile(scans + "/" + name, data)); }
	// The list relisted, then a click on the row of `name`.
	void ClickFile(vellumark& w, const std::string& name)
	{
		w.ListImageFolder(scans);
		for(int i = 0; i < w.filepanel.GetCount(); i++)
			if(w.filepanel.GetName(i) == name) {
				screen.Click(w.filepanel, w.filepanel.GetItemRect(i).CenterPoint());
				ASSERT_EQ(w.filepanel.GetCursor(), i) << name;
				return;
			}
		ADD_FAILURE() << name << " is not listed";
	}
	size_t CutShortBoxes() const
	{
		return static_cast<size_t>(std::count_if(screen.GetPrompts().begin(), screen.GetPrompts().end(),
		                                         [](const tk::HeadlessPrompt& p) { return p.text.find(kCutShort) != std::string::npos; }));
	}
	static std::string Jpeg(const tk::Image& img)
	{
		return bench::EncodeJpeg(img.GetWidth(), img.GetHeight(), [&img](int y, unsigned char* row) {
			for(int x = 0; x < img.GetWidth(); x++) {
				const tk::RGBA p = img.GetPixel(x, y);
				row[3 * x] = p.r;
				row[3 * x + 1] = p.g;
				row[3 * x + 2] = p.b;
			}
		});
	}
};

} // namespace

TEST_F(PictureFiles, APictureCutShortShowsItsPartAndABoxSaysSo)
{
	const tk::Image bands = Bands(120, 256);
	const struct {
		std::string name, file;
		int kept; // a row the cut file holds
	} cases[] = {
		{"scan.jpg", Jpeg(bands), 0},
		{"scan.bmp", cut_test::Bmp(bands), 255},
		{"scan.png", tk::EncodePng(bands), 0},
		{"scan.tif", cut_test::StripTiff(bands, 16, false), 0},
		{"scan16.tif", cut_test::StripTiff(bands, 16, true), 0},
	};
	vellumark& w = StartWithScans();
	for(const auto& c : cases) {
		SCOPED_TRACE(c.name);
		// Whole, it shows with no word.
		const size_t boxes = CutShortBoxes();
		Save(c.name, c.file);
		ClickFile(w, c.name);
		ASSERT_TRUE(w.imageview.HasPicture());
		EXPECT_EQ(CutShortBoxes(), boxes);

		Save(c.name, Cut(c.file, 0.5));
		screen.AnswerPrompt(kCutShort, "OK");
		ClickFile(w, c.name);
		EXPECT_TRUE(screen.AllAnswersUsed());
		ASSERT_EQ(CutShortBoxes(), boxes + 1);
		EXPECT_EQ(screen.GetPrompts().back().markup, "[* " + c.name + "] " + kCutShort);
		ASSERT_TRUE(w.imageview.HasPicture());
		EXPECT_EQ(w.imageview.GetSourceSize(), tk::Size(120, 256));
		EXPECT_NEAR(w.imageview.loaded.GetPixel(60, c.kept).g, cut_test::BandOf(c.kept).g, 12);
		tk::DeleteFile(scans + "/" + c.name);
	}

	// The first picture of an archive, and the one picked from it alone, say it too.
	ASSERT_TRUE(imageview_test::WriteZip(scans + "/film.zip", {{"page.jpg", Cut(Jpeg(bands), 0.5)}}));
	screen.AnswerPrompt(kCutShort, "OK");
	ClickFile(w, "film.zip");
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_EQ(screen.GetPrompts().back().markup, "[* page.jpg] " + std::string(kCutShort));
	EXPECT_TRUE(w.imageview.HasPicture());
	Menu(w.filepanel, w.filepanel.GetItemRect(w.filepanel.GetCursor()).CenterPoint(), "View Single Zip Image");
	ASSERT_TRUE(w.ziplistdialog.IsOpen());
	screen.AnswerPrompt(kCutShort, "OK");
	screen.Click(w.ziplistdialog.open);
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_TRUE(w.imageview.HasPicture());
}

// A box about a picture stands over that picture's caption and zoom, never over the name of the
// picture before: each is checked while the box is up.
TEST_F(PictureFiles, EveryBoxAboutAPictureStandsOverItsOwnCaptionAndZoom)
{
	vellumark& w = StartWithScans();
	const tk::Image bands = Bands(120, 256);
	Save("a_cut.jpg", Cut(Jpeg(bands), 0.5));
	Save("b_cut.png", Cut(tk::EncodePng(bands), 0.5));
	ASSERT_TRUE(imageview_test::WriteZip(scans + "/film.zip", {{"c_cut.jpg", Cut(Jpeg(bands), 0.5)},
	                                                           {"d_none.png", "\x89PNG\r\n\x1a\n not the rest of a picture"}}));
	auto shows = [&](const std::string& caption, const std::string& zoomed) {
		EXPECT_EQ(w.currentimagelabel.GetText(), tk::t_("Current Image:") + caption);
		EXPECT_EQ(w.zoomlevel.GetText().substr(0, zoomed.size() + 1), zoomed + " ") << w.zoomlevel.GetText();
	};
	// `box` is up over the caption `caption` and a zoom label naming `zoomed`.
	auto box_over = [&](const std::string& box, const std::string& caption, const std::string& zoomed) {
		screen.ShowPrompt(box);
		screen.QueueModal([&, caption, zoomed](tk::TopWindow&) {
			shows(caption, zoomed);
			screen.Key(tk::K_ENTER);
		});
	};
	box_over(kCutShort, "a_cut.jpg", "a_cut.jpg");
	ClickFile(w, "a_cut.jpg");
	box_over(kCutShort, "b_cut.png", "b_cut.png");
	ClickFile(w, "b_cut.png");
	// The first picture of an archive, then its entries picked alone: the caption keeps naming the
	// archive, the zoom label names the entry.
	box_over(kCutShort, "film.zip", "c_cut.jpg");
	ClickFile(w, "film.zip");
	for(const char* entry : {"c_cut.jpg", "d_none.png"}) {
		Menu(w.filepanel, w.filepanel.GetItemRect(w.filepanel.GetCursor()).CenterPoint(), "View Single Zip Image");
		ASSERT_TRUE(w.ziplistdialog.IsOpen());
		ASSERT_TRUE(w.ziplistdialog.list.SetKey(entry));
		box_over(std::string(entry) == "c_cut.jpg" ? kCutShort : "Not a usable image", "film.zip", entry);
		screen.Click(w.ziplistdialog.open);
	}
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_EQ(screen.GetPrompts().size(), 5u);
}

TEST_F(PictureFiles, SixteenBitCmykTiffShows)
{
	vellumark& w = StartWithScans();
	const tk::RunResult made = tk::RunProcess({"convert", "-size", "60x40", "xc:#28A028", "-colorspace", "CMYK", "-depth",
	                                           "16", "-compress", "LZW", scans + "/cmyk16.tif"});
	ASSERT_TRUE(made.started && made.exit_code == 0);
	ClickFile(w, "cmyk16.tif");
	ASSERT_TRUE(w.imageview.HasPicture()) << w.imageview.notice;
	const tk::RGBA p = w.imageview.loaded.GetPixel(30, 20);
	EXPECT_NEAR(p.r, 0x28, 3);
	EXPECT_NEAR(p.g, 0xA0, 3);
	EXPECT_NEAR(p.b, 0x28, 3);
	EXPECT_TRUE(screen.GetPrompts().empty());
}

TEST_F(PictureFiles, ListZipImagesWritesNoEntryThatIsNoPicture)
{
	vellumark& w = StartWithScans();
	const std::string page = imageview_test::Png(imageview_test::TwoColours(40, 30));
	// 48 MB of zeros under a picture's name packs into a few tens of kilobytes.
	ASSERT_TRUE(imageview_test::WriteZip(scans + "/film.zip", {{"p1.png", page},
	                                                           {"scans/grand.jpg", std::string(48u << 20, '\0')},
	                                                           {"notes.txt", "read me"},
	                                                           {"../../p2.png", page},
	                                                           {"x/huge.tif", "II*\0" + std::string(1 << 20, '\0')}}));
	ClickFile(w, "film.zip");
	screen.AnswerPrompt("These entries of the archive could not be read and are not listed:", "OK");
	Menu(w.filepanel, w.filepanel.GetItemRect(w.filepanel.GetCursor()).CenterPoint(), "List Zip Images");
	EXPECT_TRUE(screen.AllAnswersUsed());
	ASSERT_TRUE(w.inzipfolder);
	const std::string& told = screen.GetPrompts().back().text;
	EXPECT_NE(told.find("grand.jpg: not a picture that can be decoded"), std::string::npos) << told;
	EXPECT_EQ(told.find("huge.tif"), std::string::npos) << told;
	std::vector<std::string> listed;
	for(int i = 0; i < w.filepanel.GetCount(); i++)
		listed.push_back(w.filepanel.GetName(i));
	EXPECT_EQ(listed, (std::vector<std::string>{"huge.tif", "p1.png", "p2.png"}));
	const std::string folder = Path("include/tmp/zipimages/film");
	EXPECT_FALSE(tk::PathExists(folder + "/grand.jpg"));
	EXPECT_TRUE(tk::FileExists(folder + "/notes.txt"));
	EXPECT_FALSE(tk::PathExists(Path("include/tmp/p2.png")));
	EXPECT_FALSE(tk::PathExists(Path("include/p2.png")));
}
