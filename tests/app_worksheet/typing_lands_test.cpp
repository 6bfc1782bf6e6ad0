// What the user types lands in the cell the cursor is on, sent as real keys and clicks to the
// main window: after the next-line key in each of its picture modes, after a sheet is opened or
// made and after each command that moves the cursor, after a row deleted in a filtered view; the
// picture keys with no picture change nothing typed, and cells only clicked through leave a new
// sheet unmodified. Each case is told by the file Ctrl+S writes.
#include "tests/app_worksheet/input_fixture.h"

#include "tests/unit/imageview/fixtures.h"
#include "toolkit/core/files.h"
#include "worksheetio/csv_text.h"

namespace {

using Records = std::vector<std::vector<std::string>>;

const char* const kParish = "Surname,Forename,Parish\r\nKowal,Jan,Leeds\r\nNowicki,Piotr,York\r\nZiel,Ewa,Leeds\r\n";

class TypingLands : public InputTest {
protected:
	void SetUp() override
	{
		InputTest::SetUp();
		screen.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
	}
	// `csv` written as sheet.csv and opened from the command line, with the navigation buttons on
	// the tool bar and `user` as the user's settings.
	vellumark& OpenedAtStart(const std::string& csv, const std::string& user = "")
	{
		tk::SaveFile(Path("include/vellumark.ini"), "NAVIGATIONBUTTONS=1\r\n");
		tk::SaveFile(Path("include/user.ini"), user);
		sheet = Path("sheet.csv");
		tk::SaveFile(sheet, csv);
		SetArgs({sheet});
		vellumark& w = Start();
		w.Open();
		return w;
	}
	// Ctrl+S, then the file's records (title line first), one field a cell.
	Records Saved()
	{
		Press(tk::K_CTRL | tk::K_S);
		Records records;
		for(const std::string& line : vm::SplitNonEmptyLines(tk::LoadFile(sheet)))
			records.push_back(vm::SplitCsv(line, ','));
		return records;
	}
	// The search filter opened with its button and `criteria` typed into it, then Return.
	void Filter(vellumark& w, const std::string& criteria)
	{
		screen.Click(w.opensearchbutton);
		screen.Type(criteria);
		Press(tk::K_ENTER);
	}
	std::string sheet;
};

// Ctrl+Enter finishes the record and opens the next one's first cell, whatever the picture does
// meanwhile: what is typed then is the new record's.
TEST_F(TypingLands, AfterTheNextLineKeyInEachPictureMode)
{
	struct Case {
		const char* mode;
		const char* user;
	};
	const Case cases[] = {{"row step only", ""},
	                      {"next picture", "ENABLE_WS_IMAGEGONEXT=1\r\n"},
	                      {"picture moved up", "ENABLE_CTRL_IMAGESYNC=1\r\n"},
	                      {"image sync", "ENABLE_IMAGESYNC=1\r\n"}};
	for(const Case& k : cases) {
		vellumark& w = OpenedAtStart(kParish, k.user);
		Write("scans/p1.png", imageview_test::Png(imageview_test::TwoColours(200, 200)));
		Write("scans/p2.png", imageview_test::Png(imageview_test::TwoColours(200, 200)));
		w.ListImageFolder(Path("scans"));
		ASSERT_TRUE(w.filepanel.FindSetCursor("p1.png")) << k.mode;
		ClickCell(w, 2, 2);
		Press(tk::K_CTRL | tk::K_ENTER);
		ASSERT_EQ(w.worksheetgrid.GetRowCount(), 4) << k.mode;
		// The new record is numbered and counted as a row added by any other command is.
		EXPECT_EQ(w.worksheetgrid.Get(3, -1).ToString(), "4") << k.mode;
		EXPECT_NE(w.statuslabel.GetText().find(":4]"), std::string::npos) << k.mode << ": " << w.statuslabel.GetText();
		screen.Type("Nowak");
		Press(tk::K_TAB);
		screen.Type("Anna");
		const Records saved = Saved();
		ASSERT_EQ(saved.size(), 5u) << k.mode;
		EXPECT_EQ(saved[4], (std::vector<std::string>{"Nowak", "Anna", ""})) << k.mode;
		EXPECT_EQ(saved[3], (std::vector<std::string>{"Ziel", "Ewa", "Leeds"})) << k.mode;
		if(std::string(k.user).starts_with("ENABLE_WS")) {
			EXPECT_EQ(tk::GetFileName(w.currentimage), "p2.png");
		}
		app.reset();
	}
}

// Right after the sheet comes, and after each command that moves the cursor, whatever had the
// focus before (nothing, the image list, the search filter's field), the letters typed next are
// the cursor cell's.
TEST_F(TypingLands, AfterTheOpenAndEveryCursorCommand)
{
	struct Command {
		const char* name;
		std::function<void(vellumark&)> give;
		int row, col;
	};
	const std::vector<Command> commands = {
		{"Ctrl+End", [this](vellumark&) { Press(tk::K_CTRL | tk::K_END); }, 2, 0},
		{"Ctrl+PageDown", [this](vellumark&) { Press(tk::K_CTRL | tk::K_PAGEDOWN); }, 2, 0},
		{"Jump to bottom row", [this](vellumark& w) { ClickTool(w.worksheetbar, "Jump to bottom row"); }, 2, 0},
		{"Jump to top row", [this](vellumark& w) { ClickTool(w.worksheetbar, "Jump to top row"); }, 0, 0},
		{"Append a row", [this](vellumark& w) { ClickTool(w.worksheetbar, "Append a row"); }, 3, 0},
	};
	struct Before {
		const char* name;
		std::function<void(vellumark&)> take;
	};
	const std::vector<Before> befores = {
		{"the open", [](vellumark&) {}},
		{"a click in the image list", [this](vellumark& w) { screen.Click(w.filepanel, w.filepanel.GetItemRect(0).CenterPoint()); }},
		{"the filter's field", [this](vellumark& w) { screen.Click(w.opensearchbutton); }},
	};
	for(const Before& before : befores)
		for(const Command& command : commands) {
			const std::string what = std::string(before.name) + ", then " + command.name;
			vellumark& w = OpenedAtStart(kParish);
			Write("scans/p1.png", imageview_test::Png(imageview_test::TwoColours(20, 20)));
			w.ListImageFolder(Path("scans"));
			before.take(w);
			command.give(w);
			screen.Type("Qq");
			Press(tk::K_ENTER);
			const Records saved = Saved();
			ASSERT_GT(saved.size(), static_cast<size_t>(command.row + 1)) << what;
			EXPECT_TRUE(saved[static_cast<size_t>(command.row) + 1][static_cast<size_t>(command.col)].ends_with("Qq")) << what;
			app.reset();
		}
}

// Filtered by "leeds", the second or the last shown row deleted with the tool bar's button: the
// cursor goes to the next shown row, or to the one before at the end, and takes what is typed.
TEST_F(TypingLands, AfterARowIsDeletedInAFilteredView)
{
	const char* const six = "Surname,Forename,Parish\r\nKowal,Jan,Leeds\r\nNowicki,Piotr,York\r\nZiel,Ewa,Leeds\r\n"
	                        "Adams,Ann,York\r\nBrown,Bob,Leeds\r\nClark,Cid,York\r\n";
	struct Case {
		int clicked;            // the row deleted
		std::string surname;    // the row the cursor goes to, and the typed text with it
	};
	for(const Case& k : {Case{2, "Brown"}, Case{4, "Ziel"}}) {
		vellumark& w = OpenedAtStart(six);
		Filter(w, "leeds");
		ASSERT_TRUE(w.worksheetgrid.IsRowHidden(1));
		ClickCell(w, k.clicked, 0);
		Press(tk::K_ESCAPE);
		screen.AnswerPrompt("Delete the selected row?", "Yes");
		ClickTool(w.worksheetbar, "Delete current row");
		ASSERT_EQ(w.worksheetgrid.GetRowCount(), 5) << k.surname;
		screen.Type("QQQ");
		Press(tk::K_ENTER);
		screen.Click(w.closesearchbutton);
		const Records saved = Saved();
		std::vector<std::string> surnames;
		for(size_t r = 1; r < saved.size(); r++)
			surnames.push_back(saved[r][0]);
		std::vector<std::string> want{"Kowal", "Nowicki", "Ziel", "Adams", "Brown", "Clark"};
		std::erase(want, k.clicked == 2 ? "Ziel" : "Brown");
		std::replace(want.begin(), want.end(), k.surname, k.surname + "QQQ");
		EXPECT_EQ(surnames, want);
		app.reset();
	}
}

// Ctrl+Enter in a filtered view: the next shown row, and on the last shown one a new row, even
// when hidden rows follow it.
TEST_F(TypingLands, AfterTheNextLineKeyInAFilteredView)
{
	vellumark& w = OpenedAtStart(kParish + std::string("Adams,Ann,York\r\n"));
	Filter(w, "leeds");
	ClickCell(w, 0, 1);
	Press(tk::K_CTRL | tk::K_ENTER);
	screen.Type("Nowak");
	Press(tk::K_CTRL | tk::K_ENTER);
	screen.Type("Lis");
	Press(tk::K_ENTER);
	const Records saved = Saved();
	ASSERT_EQ(saved.size(), 6u);
	EXPECT_EQ(saved[3], (std::vector<std::string>{"ZielNowak", "Ewa", "Leeds"}));
	EXPECT_EQ(saved[4], (std::vector<std::string>{"Adams", "Ann", "York"}));
	EXPECT_EQ(saved[5], (std::vector<std::string>{"Lis", "", ""}));
}

// Ctrl+M and Ctrl+Shift+M put the picture's name or path in place of what was typed; with no
// picture shown they change nothing.
TEST_F(TypingLands, PictureKeysWithAndWithoutAPicture)
{
	struct Case {
		tk::dword key;
		bool picture;
		std::string cell;
	};
	const std::string scans = Path("scans");
	const Case cases[] = {{tk::K_CTRL | tk::K_M, false, "F2a"},
	                      {tk::K_CTRL | tk::K_SHIFT | tk::K_M, false, "F2a"},
	                      {tk::K_CTRL | tk::K_M, true, "p1"},
	                      {tk::K_CTRL | tk::K_SHIFT | tk::K_M, true, scans + "/p1.png"}};
	for(const Case& k : cases) {
		vellumark& w = OpenedAtStart("Name,Film\r\nAnn,F2\r\n");
		if(k.picture) {
			Write("scans/p1.png", imageview_test::Png(imageview_test::TwoColours(20, 20)));
			w.ListImageFolder(scans);
			screen.Click(w.filepanel, w.filepanel.GetItemRect(0).CenterPoint());
			ASSERT_FALSE(w.currentimage.empty());
		}
		ClickCell(w, 0, 1);
		screen.Type("a");
		Press(k.key);
		Press(tk::K_ENTER);
		EXPECT_EQ(Saved()[1][1], k.cell) << k.key << " " << k.picture;
		app.reset();
	}
}

// Cells of a new sheet only clicked through leave it as it was: the next new sheet asks nothing.
TEST_F(TypingLands, ANewSheetOnlyClickedThroughStaysUnmodified)
{
	Write("include/templates/sheet.tpl", "{TEMPLATE=sheet>>VERSION=3>>}{FIELD=Name>>WIDTH=90>>}{FIELD=Place>>WIDTH=90>>}");
	Write("include/vellumark.ini", "");
	vellumark& w = Start();
	w.Open();
	MainMenu({"File", "New Document From Template", "sheet.tpl"});
	ASSERT_TRUE(w.worksheetloaded);
	ASSERT_GE(w.worksheetgrid.GetRowCount(), 2);
	for(tk::Point cell : {tk::Point(0, 0), tk::Point(1, 0), tk::Point(1, 1), tk::Point(0, 1)})
		ClickCell(w, cell.y, cell.x);
	Press(tk::K_ESCAPE);
	EXPECT_FALSE(w.worksheetgrid.IsModified());
	MainMenu({"File", "New Document From Template", "sheet.tpl"});
	EXPECT_TRUE(screen.GetPrompts().empty()) << screen.GetPrompts().front().text;
	// A letter typed and taken away again is no change either; one kept is.
	ClickCell(w, 0, 0);
	screen.Type("x");
	Press(tk::K_BACKSPACE);
	Press(tk::K_TAB);
	EXPECT_FALSE(w.worksheetgrid.IsModified());
	screen.Type("y");
	Press(tk::K_ENTER);
	EXPECT_TRUE(w.worksheetgrid.IsModified());
}

// A click on a cell that comes before the main window is the active one again (another window of
// the program had the keyboard; the window manager hands it back after the click): the editor
// opens with the caret after the cell's text, not with the text selected for the first letter to
// replace.
TEST_F(TypingLands, AClickBeforeTheWindowIsActiveAgainKeepsTheCellsText)
{
	vellumark& w = OpenedAtStart(kParish);
	tk::TopWindow other;
	other.Open();
	ASSERT_EQ(tk::TopWindow::GetActiveWindow(), &other);
	ClickCell(w, 1, 2);
	w.EventActivate(true);
	screen.Type("b");
	Press(tk::K_ENTER);
	EXPECT_EQ(Saved()[2][2], "Yorkb");
	other.Close();
}

} // namespace
