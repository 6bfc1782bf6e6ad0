#include "app_fixture.h"

#include "toolkit/core/serialize.h"

namespace {

using WindowState = AppTest;

TEST_F(WindowState, RoundTripThroughQuitAndNextStart)
{
	vellumark& w = Start();
	w.importfolder = "/data/import";
	w.imagefolder = "/data/scans";
	w.currentimage = "/data/scans/page1.pdf";
	w.textpadfolder = "/data/notes";
	w.imageinc = 70;
	w.currenttab = 2;
	w.rowsync = 55;
	w.syncrowheight.SetData(55); // start-up takes the step from the Sync Editor field
	w.tppicklistname = "names.txt";
	w.recentworksheets = {"/a/one.csv", "/a/two.csv"};
	w.recenttextpadfiles = {};
	w.gridcolour.SetData(tk::Color(1, 2, 3));
	w.SetRect(tk::RectC(30, 40, 900, 700));
	w.imagesplitter.SetPos(2500);
	screen.AnswerPrompt("QUIT! Are you sure?", "Yes");
	w.CloseMain();
	std::string bytes = tk::LoadFile(w.WindowStatePath());
	ASSERT_GE(bytes.size(), 12u);
	EXPECT_EQ(bytes.substr(0, 4), "data");
	EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), std::string("end\0", 4));
	app.reset();

	vellumark& n = Start();
	EXPECT_EQ(n.importfolder, "/data/import");
	EXPECT_EQ(n.imagefolder, "/data/scans");
	EXPECT_EQ(n.currentimage, "/data/scans/page1.pdf");
	EXPECT_EQ(n.textpadfolder, "/data/notes");
	EXPECT_EQ(n.imageinc, 70);
	EXPECT_EQ(n.rowsync, 55);
	EXPECT_EQ(n.tppicklistname, "names.txt");
	EXPECT_EQ(n.recentworksheets, (std::vector<std::string>{"/a/one.csv", "/a/two.csv"}));
	EXPECT_TRUE(n.recenttextpadfiles.empty());
	EXPECT_EQ(n.gridcolour.GetData(), tk::Color(1, 2, 3));
	EXPECT_EQ(n.GetRect(), tk::RectC(30, 40, 900, 700));
	EXPECT_EQ(n.imagesplitter.GetPos(), 2500);
	EXPECT_EQ(n.currenttab, 2);
	EXPECT_EQ(n.tabview.Get(), 2);
	// Never opened, the picklist windows were stored at 0,0 with their first size and come back
	// corrected.
	EXPECT_EQ(n.textpickrect, tk::RectC(20, 50, 200, 400));
	EXPECT_EQ(n.pickexpandrect, tk::RectC(20, 50, 500, 350));
}

TEST_F(WindowState, ColumnOptionsPageReopensOnTheWorksheet)
{
	vellumark& w = Start();
	w.currenttab = 1;
	tk::StoreToFile(w, w.WindowStatePath());
	app.reset();
	EXPECT_EQ(Start().tabview.Get(), 0);
	EXPECT_EQ(app->currenttab, 0);
}

TEST_F(WindowState, TruncatedFileLeavesTheValuesFromBeforeTheLoad)
{
	vellumark& w = Start();
	w.recentworksheets = {"/a/one.csv"};
	w.importfolder = "/somewhere";
	tk::StoreToFile(w, w.WindowStatePath());
	std::string bytes = tk::LoadFile(w.WindowStatePath());
	tk::SaveFile(w.WindowStatePath(), bytes.substr(0, bytes.size() / 2));
	app.reset();
	vellumark& n = Start();
	EXPECT_TRUE(n.recentworksheets.empty());
	EXPECT_TRUE(n.importfolder.empty());
	EXPECT_EQ(n.gridcolour.GetData(), tk::Color(128, 128, 128));
	EXPECT_EQ(n.GetRect(), tk::RectC(0, 0, 1000, 760));
}

} // namespace
