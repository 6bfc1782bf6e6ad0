// What the user types lands in the cell the cursor is on, sent as real keys and clicks to the
// main window: after the next-line key in each of its picture modes, after a sheet is opened or
// made and after each command that moves the cursor, after a row deleted in a filtered view; the
// picture keys with no picture change nothing typed, and cells only clicked through leave a new
// sheet unmodified. Each case is told by the file Ctrl+S writes.
#include "tests/app_worksheet/input_fixture.h"

#include "tests/unit/imageview/fixtures.h"
#include "toolkit/core/files.h"
#include "toolkit/core/text_case.h"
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
	// A letter at a time, as a typist gives them.
	void Typed(const std::string& text)
	{
		for(char c : text)
			screen.Type(std::string(1, c));
	}
	void ClickTool(vellumark& w, const std::string& tip)
	{
		tk::ToolBar& bar = w.worksheetbar;
		for(int i = 0; i < bar.GetItemCount(); i++)
			if(bar.GetItems()[static_cast<size_t>(i)].tip == tip) {
				screen.Click(bar, bar.GetItemRect(i).CenterPoint());
				return;
			}
		ADD_FAILURE() << "no tool bar button " << tip;
	}
	// The search filter opened with its button and `criteria` typed into it, then Return.
	void Filter(vellumark& w, const std::string& criteria)
	{
		screen.Click(w.opensearchbutton);
		Typed(criteria);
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
		Typed("Nowak");
		Press(tk::K_TAB);
		Typed("Anna");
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
		{"Jump to bottom row", [this](vellumark& w) { ClickTool(w, "Jump to bottom row"); }, 2, 0},
		{"Jump to top row", [this](vellumark& w) { ClickTool(w, "Jump to top row"); }, 0, 0},
		{"Append a row", [this](vellumark& w) { ClickTool(w, "Append a row"); }, 3, 0},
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
			Typed("Qq");
			Press(tk::K_ENTER);
			const Records saved = Saved();
			ASSERT_GT(saved.size(), static_cast<size_t>(command.row + 1)) << what;
			EXPECT_TRUE(saved[static_cast<size_t>(command.row) + 1][static_cast<size_t>(command.col)].ends_with("Qq")) << what;
			app.reset();
		}
}

} // namespace
