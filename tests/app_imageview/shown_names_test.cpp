// What the image list's clicks show in French: the zoom label names the
// PDF and its page, not the temporary file its page was drawn into, and a picture that cannot be
// shown takes its predecessor's name and zoom off the label; an archive cut short says so; the
// first picture inside an archive decodes behind the progress window as every other does, and
// an entry that only has a picture's name is passed over by its first bytes, never written out.
#include "tests/app_worksheet/input_fixture.h"

#include "tests/unit/imageview/fixtures.h"
#include "toolkit/core/files.h"
#include "toolkit/core/translate.h"
#include "toolkit/draw/image_codecs.h"

namespace {

using imageview_test::Png;
using imageview_test::TwoColours;
using imageview_test::WriteZip;

class ShownNames : public InputTest {
protected:
	std::string scans;

	void TearDown() override
	{
		InputTest::TearDown();
		tk::SetLanguage("EN-GB");
	}

	vellumark& StartInFrench()
	{
		Write("include/language/lang.ini", "LANGUAGE=FR-FR\r\n");
		Write("include/vellumark.ini", "");
		scans = Path("scans");
		tk::RealizeDirectory(scans);
		vellumark& w = Start();
		w.Open();
		w.SetRect(tk::RectC(0, 0, 800, 600));
		w.settings.holdzoom = 0;
		screen.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
		w.ListImageFolder(scans);
		screen.Click(w.sidetabs, w.sidetabs.GetTabRect(w.sidetabs.Find(w.imagespage)).CenterPoint());
		return w;
	}
	void Save(const std::string& name, const std::string& data) { ASSERT_TRUE(tk::SaveFile(scans + "/" + name, data)); }
	static int Row(const vellumark& w, const std::string& name)
	{
		for(int i = 0; i < w.filepanel.GetCount(); i++)
			if(w.filepanel.GetName(i) == name)
				return i;
		return -1;
	}
	// The list relisted, then a click on the row of `name`.
	void ClickFile(vellumark& w, const std::string& name)
	{
		w.ListImageFolder(scans);
		int row = Row(w, name);
		ASSERT_GE(row, 0) << name;
		screen.Click(w.filepanel, w.filepanel.GetItemRect(row).CenterPoint());
		ASSERT_EQ(w.filepanel.GetCursor(), row) << name;
	}
};

TEST_F(ShownNames, ZoomLabelNamesThePdfPageAndNothingOfAPictureBeforeOneThatFails)
{
	vellumark& w = StartInFrench();
	// At 800 px the label gives its room to the zoom; this width leaves the name on it.
	w.SetRect(tk::RectC(0, 0, 1900, 800));
	ASSERT_TRUE(imageview_test::WritePdf(scans + "/acte.pdf", 2));
	Save("bapteme.png", Png(TwoColours(300, 200)));
	Save("abime.png", "\x89PNG\r\n\x1a\n not the rest of a picture");

	ClickFile(w, "acte.pdf");
	ASSERT_TRUE(w.imageview.HasPicture());
	// The label may cut the page's word to leave the zoom its room.
	EXPECT_EQ(w.imageview.shownname, "acte.pdf, " + tk::t_("Page") + " 1");
	EXPECT_EQ(w.zoomlevel.GetText().substr(0, 11), "acte.pdf, P") << w.zoomlevel.GetText();
	EXPECT_NE(w.zoomlevel.GetText().find(" @ " + tk::t_("Zoom") + ": "), std::string::npos) << w.zoomlevel.GetText();
	EXPECT_EQ(w.zoomlevel.GetText().find("image"), std::string::npos) << w.zoomlevel.GetText();

	ClickFile(w, "bapteme.png");
	ASSERT_TRUE(w.imageview.HasPicture());
	w.OnZoomOut();
	const std::string before = w.zoomlevel.GetText();
	ASSERT_EQ(before.substr(0, 14), "bapteme.png @ ") << before;

	ClickFile(w, "abime.png");
	EXPECT_FALSE(w.imageview.HasPicture());
	const std::string after = w.zoomlevel.GetText();
	EXPECT_EQ(after.substr(0, 11), "abime.png (") << after;
	EXPECT_EQ(after.find(tk::t_("Zoom") + ":"), std::string::npos) << after;
	EXPECT_EQ(after.find("bapteme"), std::string::npos) << after;
}

TEST_F(ShownNames, ListingAnArchiveCutShortSaysSo)
{
	ASSERT_TRUE(WriteZip(Path("whole.zip"), {{"p1.png", Png(TwoColours(30, 20))}, {"p2.png", Png(TwoColours(40, 20))}}));
	std::string whole = tk::LoadFile(Path("whole.zip"));
	vellumark& w = StartInFrench();
	// Cut before its directory: the entries' own headers are all that is left.
	Save("registre.zip", whole.substr(0, whole.size() / 2));
	Save("p0.png", Png(TwoColours(20, 20)));
	ClickFile(w, "registre.zip");
	const std::string told = "[* registre.zip] " + tk::t_("is damaged or cut short: no picture could be listed.");
	screen.AnswerPrompt(tk::t_("is damaged or cut short: no picture could be listed."), tk::t_("OK"));
	std::vector<std::string> items =
		Menu(w.filepanel, w.filepanel.GetItemRect(w.filepanel.GetCursor()).CenterPoint(), tk::t_("List Zip Images"));
	EXPECT_TRUE(Has(items, tk::t_("List Zip Images")));
	EXPECT_TRUE(screen.AllAnswersUsed());
	ASSERT_FALSE(screen.GetPrompts().empty());
	EXPECT_EQ(screen.GetPrompts().back().markup, told);
	// The folder's list stays, and the archive's folder is not entered.
	EXPECT_FALSE(w.inzipfolder);
	EXPECT_GE(Row(w, "p0.png"), 0);
}

TEST_F(ShownNames, FirstPictureOfAnArchiveDecodesBehindTheProgressWindowAfterANamedOnlyEntry)
{
	vellumark& w = StartInFrench();
	// 48 MB of zeros under a picture's name packs into a few tens of kilobytes.
	ASSERT_TRUE(WriteZip(scans + "/film.zip",
	                     {{"grand.jpg", std::string(48u << 20, '\0')}, {"page.png", Png(TwoColours(600, 400))}}));
	w.SetRect(tk::RectC(0, 0, 1400, 700));
	// Every decode tells at once: the test needs no slow picture to see the window.
	w.imageview.decodenoticems = 0;
	bool shown = false;
	std::function<void(long long, long long)> decoding = w.imageview.WhenDecoding;
	w.imageview.WhenDecoding = [&](long long done, long long total) {
		decoding(done, total);
		shown = shown || w.progress.IsOpen();
	};
	ClickFile(w, "film.zip");
	EXPECT_TRUE(shown);
	EXPECT_FALSE(w.progress.IsOpen());
	ASSERT_TRUE(w.imageview.HasPicture());
	EXPECT_EQ(w.imageview.GetSourceSize(), tk::Size(600, 400));
	EXPECT_EQ(w.zoomlevel.GetText().substr(0, 11), "page.png @ ") << w.zoomlevel.GetText();
	EXPECT_TRUE(tk::FileExists(Path("include/tmp/zipimages/tmp/page.png")));
	EXPECT_FALSE(tk::FileExists(Path("include/tmp/zipimages/tmp/grand.jpg")));
}

} // namespace
