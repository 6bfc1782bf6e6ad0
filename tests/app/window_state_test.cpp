#include "app_fixture.h"

#include "settings/settings.h"
#include "toolkit/core/serialize.h"

#include <climits>

namespace {

class WindowState : public AppTest {
protected:
	// Sets `key` in user.ini as a hand edit does: its line is replaced.
	void SetUserLine(const std::string& key, const std::string& value)
	{
		std::string text = tk::LoadFile(Path("include/user.ini"));
		size_t at = text.find("\n" + key + "=");
		ASSERT_NE(at, std::string::npos) << key;
		size_t end = text.find("\r\n", at + 1);
		text.replace(at + 1, end - at - 1, key + "=" + value);
		tk::SaveFile(Path("include/user.ini"), text);
	}
};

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

// A damaged placement (edges anywhere in 32 bits) in vellumark.cfg, beside a user.ini whose
// every number is at an extreme: the window starts on the screen, lays out each page, and quits
// (the sanitizers stop at any overflow on the way).
TEST_F(WindowState, DamagedPlacementIsHeldToTheScreen)
{
	struct Case {
		tk::Rect normal, current;
		char flags; // 1 minimised, 2 maximised
	};
	const Case cases[] = {
	    {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 0},
	    {{INT_MAX, INT_MAX, INT_MIN, INT_MIN}, {INT_MAX, INT_MAX, INT_MIN, INT_MIN}, 0},
	    {{INT_MAX - 20, INT_MAX - 20, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MIN + 20, INT_MIN + 20}, 0},
	    {{INT_MIN, 0, INT_MAX, 760}, {0, 0, 10, 10}, 2},
	    {{0, INT_MIN, 1000, INT_MAX}, {0, 0, 10, 10}, 1},
	};
	QuitApp(Start());
	std::string user;
	for(vm::Key key : vm::kAllKeys)
		if(key != vm::Key::ADMINMODE && key != vm::Key::WORKTYPE)
			user += std::string(vm::KeyName(key)) + "=2147483647\r\n";
	const std::string state = tk::LoadFile(Path("include/vellumark.cfg"));
	ASSERT_GT(state.size(), 4 + tk::WindowPlacement::kEncodedSize);
	for(const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.normal.left << "," << c.normal.right << " flags " << int(c.flags));
		tk::WindowPlacement p;
		p.normal = c.normal;
		p.current = c.current;
		std::string record = p.Encode();
		record.back() = c.flags;
		std::string damaged = state;
		damaged.replace(4, record.size(), record);
		tk::SaveFile(Path("include/vellumark.cfg"), damaged);
		tk::SaveFile(Path("include/user.ini"), user);
		vellumark& w = Start();
		w.Open();
		tk::Rect r = w.GetRect();
		EXPECT_FALSE(r.IsEmpty());
		EXPECT_EQ(r.Intersected(tk::GetWorkArea()), r);
		for(int page = 0; page < w.tabview.GetCount(); page++)
			w.tabview.Set(page);
		EXPECT_GE(w.textpad.GetSize().cx, 0);
		QuitApp(w);
	}
}

// A window stored on a second monitor, beyond the bottom right corner of this screen, would keep
// a corner smaller than its least size: it opens whole on the screen, its size kept.
TEST_F(WindowState, WindowStoredOnAnotherMonitorOpensWholeOnTheScreen)
{
	QuitApp(Start());
	const tk::Rect work = tk::GetWorkArea();
	const tk::Rect stored = tk::RectC(work.right - 100, work.bottom - 100, 1000, 760);
	tk::WindowPlacement p;
	p.normal = p.current = stored;
	std::string state = tk::LoadFile(Path("include/vellumark.cfg"));
	state.replace(4, tk::WindowPlacement::kEncodedSize, p.Encode());
	tk::SaveFile(Path("include/vellumark.cfg"), state);
	vellumark& w = Start();
	w.Open();
	EXPECT_EQ(w.GetRect(), tk::RectC(work.right - 1000, work.bottom - 760, 1000, 760));
	QuitApp(w);
}

// The layout options decide how the panels stand; a window state written under the other
// arrangement gives no orientation and none of its positions.
TEST_F(WindowState, LayoutOptionsWinOverTheStoredArrangement)
{
	struct Case {
		const char* written_sidebyside; // user.ini when the state was written
		const char* sidebyside;         // user.ini at the next start
		const char* imageleft;
		bool stacked;
		bool image_first;
		int imagepos;
	};
	const Case cases[] = {
	    {"0", "1", "0", false, false, 7000},
	    {"0", "1", "1", false, true, 3000},
	    {"1", "0", "1", true, true, 2000},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.written_sidebyside << " then " << c.sidebyside << c.imageleft);
		QuitApp(Start());
		SetUserLine("SIDEBYSIDE", c.written_sidebyside);
		vellumark& before = Start();
		before.mainsplitter.SetPos(3500);
		before.imagesplitter.SetPos(c.stacked ? 4500 : 2500);
		QuitApp(before);
		SetUserLine("SIDEBYSIDE", c.sidebyside);
		SetUserLine("IMAGELEFT", c.imageleft);

		vellumark& w = Start();
		w.Open();
		EXPECT_EQ(w.mainsplitter.IsVert(), c.stacked);
		EXPECT_EQ(w.mainsplitter.GetPane(0) == &w.imagesplitter, c.image_first);
		EXPECT_EQ(w.mainsplitter.GetPos(), 5000);
		EXPECT_EQ(w.imagesplitter.GetPos(), c.imagepos);
		// The picture has its share of the window.
		tk::Size view = w.imageview.GetSize();
		tk::Size window = w.GetSize();
		EXPECT_GE(view.cx * 4, window.cx) << view.cx << " of " << window.cx;
		EXPECT_GE(view.cy * 3, window.cy) << view.cy << " of " << window.cy;
		QuitApp(w);
		tk::DeleteFile(Path("include/vellumark.cfg"));
	}
}

} // namespace
