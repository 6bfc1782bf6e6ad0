// The main window keeps typed rows and the open sheet whenever a command cannot save them or a
// file cannot be opened, and reads older or odd files as their bytes mean.
#include "tests/app/app_fixture.h"

#include "toolkit/core/charset.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/utf8.h"
#include "toolkit/gui/bar.h"

namespace {

// Drives the main window through its menu items with an edited sheet whose file can no longer be
// written, and checks that each command stops at the failed save or replaces the sheet only after
// a No. The tests queue the answers to the expected prompts first, then run the item, then compare
// path, cells, modified flag and leftover answers. The fixture's `app` and `screen` carry the
// state between these steps, so an answer left unused shows that an expected question never came.
// The later tests open files with odd line ends, bytes or row lengths and check the cells, the
// messages and, for some, the saved bytes.
class UnsavedWork : public AppTest {
protected:
	// Runs the menu item of `menu` whose text ends with `text`.
	static bool Run(const tk::BarCollector& menu, const std::string& text)
	{
		// Matching the end of the text lets a caller name a recent file without its folder. An
		// item without an action is passed over, and false tells the test that nothing ran.
		for(const tk::BarItem& item : menu.GetItems())
			if(item.text.size() >= text.size() && item.text.ends_with(text) && item.action) {
				item.action();
				return true;
			}
		return false;
	}
	// The menus are built anew on each call, so a change made to recentworksheets just before is
	// seen.
	tk::BarCollector FileMenu() { return tk::BuildBar([this](tk::Bar& b) { app->FileMenu(b); }); }
	tk::BarCollector RecentMenu() { return tk::BuildBar([this](tk::Bar& b) { app->RecentWorksheetsMenu(b); }); }
	tk::BarCollector TemplateMenu() { return tk::BuildBar([this](tk::Bar& b) { app->TemplateMenu(b); }); }

	// Opens a.csv through the recent list, then types into it and turns its file into a folder,
	// so that the next save fails.
	void OpenEditedSheetThatCannotBeSaved()
	{
		std::string a = Write("a.csv", "\"Surname\",\"Age\"\n\"Smith\",\"34\"\n");
		app->recentworksheets = {a};
		ASSERT_TRUE(Run(RecentMenu(), "a.csv"));
		ASSERT_EQ(app->worksheetpath, a);
		app->worksheetgrid.Set(0, 1, tk::CellValue("35"));
		app->worksheetgrid.SetModified();
		// Only now, with the sheet loaded, does the path become a folder; done earlier, the open
		// itself would fail.
		tk::DeleteFile(a);
		tk::RealizeDirectory(a);
	}
	void ExpectSheetKept()
	{
		EXPECT_EQ(app->worksheetpath, Path("a.csv"));
		EXPECT_TRUE(app->worksheetgrid.IsModified());
		// Asserted before the cell is read: a sheet replaced by b.csv, for instance, has one
		// column and no cell (0, 1).
		ASSERT_EQ(app->worksheetgrid.GetColumnCount(), 2);
		EXPECT_EQ(app->worksheetgrid.GetText(0, 1), "35");
		EXPECT_TRUE(screen.AllAnswersUsed());
	}
	// Call this before the command: it queues the answers in the order the prompts come up, first
	// the question, then the message that the folder at a.csv cannot be written.
	void AnswerYesThenSaveFails(const std::string& question)
	{
		screen.AnswerPrompt(question, "Yes");
		screen.AnswerPrompt("a.csv is not a regular file.", "OK");
	}
};

TEST_F(UnsavedWork, OpenAndRecentStopWhenTheSaveFails)
{
	Start();
	OpenEditedSheetThatCannotBeSaved();
	AnswerYesThenSaveFails("Do you want to save it?");
	// No file chooser may come up: the command ends at the failed save.
	screen.OnModal("Open", [](tk::TopWindow&) { ADD_FAILURE() << "chooser opened"; });
	ASSERT_TRUE(Run(FileMenu(), "Open Document File"));
	ExpectSheetKept();

	std::string b = Write("b.csv", "\"Forename\"\n\"x\"\n");
	app->recentworksheets.insert(app->recentworksheets.begin(), b);
	AnswerYesThenSaveFails("Do you want to save it?");
	ASSERT_TRUE(Run(RecentMenu(), "b.csv"));
	ExpectSheetKept();
	// Cancel stops as well; No goes on and replaces the sheet.
	screen.AnswerPrompt("Do you want to save it?", "Cancel");
	// One answer is enough here, since Cancel tries no save and so brings no failure message.
	ASSERT_TRUE(Run(RecentMenu(), "b.csv"));
	ExpectSheetKept();
	screen.AnswerPrompt("Do you want to save it?", "No");
	ASSERT_TRUE(Run(RecentMenu(), "b.csv"));
	EXPECT_EQ(app->worksheetpath, b);
	EXPECT_EQ(app->worksheetgrid.GetHeader(0), "Forename");
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(UnsavedWork, NewDocumentAndTemplatesStopWhenTheSaveFails)
{
	Write("include/templates/people.tpl", "TEMPLATE=people\n");
	Start();
	OpenEditedSheetThatCannotBeSaved();
	// The full stop tells this question from the template one below, which goes on with "from a
	// template".
	AnswerYesThenSaveFails("You are creating a new worksheet.");
	ASSERT_TRUE(Run(FileMenu(), "Create New Document"));
	EXPECT_FALSE(app->newdocdialog.IsOpen());
	ExpectSheetKept();

	AnswerYesThenSaveFails("You are creating a new worksheet from a template");
	ASSERT_TRUE(Run(TemplateMenu(), "people.tpl"));
	ExpectSheetKept();
}

TEST_F(UnsavedWork, ImportAndTextPadPathsStopWhenTheSaveFails)
{
	Start();
	OpenEditedSheetThatCannotBeSaved();
	std::string ged = Write("tree.ged", "0 HEAD\n0 @I1@ INDI\n1 NAME John /Smith/\n0 TRLR\n");
	std::string txt = Write("letter.txt", "Dear John\n");
	app->recentworksheets = {ged, txt, Path("a.csv")};
	AnswerYesThenSaveFails("Do you want to save it?");
	ASSERT_TRUE(Run(RecentMenu(), "tree.ged"));
	// The import must not have begun: no intermediate file lies beside tree.ged.
	EXPECT_FALSE(tk::FileExists(Path("tree~tmp.csv")));
	ExpectSheetKept();
	AnswerYesThenSaveFails("Do you want to save it?");
	ASSERT_TRUE(Run(RecentMenu(), "letter.txt"));
	EXPECT_EQ(app->textpad.GetPlainText().find("Dear John"), std::string::npos);
	ExpectSheetKept();
}

TEST_F(UnsavedWork, SheetOfAnotherFormatOnlyAsksAndStops)
{
	vellumark& w = Start();
	std::string bmd = Write("births.bmd", "+INFO,a@b.c,pw,SEQUENCED,BIRTHS,xx\n+FORMAT,SURNAME,FORENAMES\nSMITH,JOHN\n");
	w.recentworksheets = {bmd};
	ASSERT_TRUE(Run(RecentMenu(), "births.bmd"));
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), 1);
	w.worksheetgrid.Set(0, 1, tk::CellValue("JAMES"));
	w.worksheetgrid.SetModified();
	// Yes does not save in place here: it leads to the export question, and the menu action
	// returns while that dialog is still open.
	screen.AnswerPrompt("Do you want to save it?", "Yes");
	w.recentworksheets.push_back(Write("b.csv", "\"Forename\"\n\"x\"\n"));
	ASSERT_TRUE(Run(RecentMenu(), "b.csv"));
	// The Save As CSV question is up over the sheet it belongs to; nothing was replaced.
	EXPECT_TRUE(w.exportmsgdialog.IsOpen());
	EXPECT_EQ(w.worksheetpath, bmd);
	EXPECT_EQ(w.worksheetgrid.GetText(0, 1), "JAMES");
	EXPECT_TRUE(w.worksheetgrid.IsModified());
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(UnsavedWork, RefusedFilesLeaveTheOpenSheetAsItWas)
{
	Start();
	OpenEditedSheetThatCannotBeSaved();
	const std::string title = app->GetTitle();
	struct Case {
		std::string name, text, message;
	};
	// Fields are one more than commas: the header of wide.csv has 1 + 2400 commas, so 2402
	// columns. In widerow.csv the header is fine with 2, but its row of 3000 commas has 3001, so
	// the limit holds for rows too.
	const Case cases[] = {
		{"bad.ged", "hello\n", "This is NOT a GEDCOM file"},
		{"bad.qdx", "A,B\n1,2\n", "is not a QDX file"},
		{"wide.csv", "\"A\"," + std::string(2400, ',') + "\n1\n", "has 2402 columns; at most 2000 can be opened"},
		{"widerow.csv", "\"A\",\"B\"\n" + std::string(3000, ',') + "\n", "has 3001 columns"},
	};
	for(const Case& c : cases) {
		app->recentworksheets = {Write(c.name, c.text)};
		// No gives up the edit only if the new file opens. Each refusal leaves the sheet modified,
		// so the question comes again in the next case.
		screen.AnswerPrompt("Do you want to save it?", "No");
		screen.AnswerPrompt(c.message, "OK");
		ASSERT_TRUE(Run(RecentMenu(), c.name)) << c.name;
		EXPECT_EQ(app->GetTitle(), title) << c.name;
		ExpectSheetKept();
	}
}

TEST_F(UnsavedWork, ClassicMacLineEndsOpenAsRowsAndSaveAsLines)
{
	vellumark& w = Start();
	// A bare CR ends a line, but inside quotes it belongs to the cell: "a\rb" stays in one row,
	// which gives two rows and not three.
	std::string path = Write("mac.csv", "\"Surname\",\"Notes\"\r\"Smith\",\"a\rb\"\r\"Jones\",\"c\"\r");
	w.recentworksheets = {path};
	ASSERT_TRUE(Run(RecentMenu(), "mac.csv"));
	ASSERT_EQ(w.worksheetgrid.GetColumnCount(), 2);
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), 2);
	// A line break within a cell is held as "¬n¬". The literal is split before b because b is a
	// hex digit and would be read as part of the \xAC escape.
	EXPECT_EQ(w.worksheetgrid.GetText(0, 1), "a\xC2\xACn\xC2\xAC" "b");
	EXPECT_EQ(w.worksheetgrid.GetText(1, 0), "Jones");
	EXPECT_TRUE(w.Key(tk::K_CTRL | tk::K_S, 1));
	EXPECT_EQ(tk::LoadFile(path), "\"Surname\",\"Notes\"\n\"Smith\",\"a\nb\"\n\"Jones\",\"c\"\n");
}

TEST_F(UnsavedWork, Windows1252FileIsShownAndSavedInItsOwnSet)
{
	vellumark& w = Start();
	w.settings.charset = tk::CHARSET_UTF8;
	// FC followed by a plain letter is not valid UTF-8, so the file is read as Windows-1252
	// despite the UTF-8 setting. There FC is ü (C3 BC in the grid) and 80 is the euro sign (E2 82
	// AC).
	std::string path = Write("old.csv", "\"Surname\",\"Place\"\n\"M\xFCller\",\"Z\xFCrich \x80 5\"\n");
	w.recentworksheets = {path};
	ASSERT_TRUE(Run(RecentMenu(), "old.csv"));
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "M\xC3\xBCller");
	EXPECT_EQ(w.worksheetgrid.GetText(0, 1), "Z\xC3\xBCrich \xE2\x82\xAC 5");
	EXPECT_NE(w.statuslabel.GetText().find("Windows-1252"), std::string::npos) << w.statuslabel.GetText();
	w.worksheetgrid.Set(0, 0, tk::CellValue("Gr\xC3\xA9goire"));
	w.worksheetgrid.SetModified();
	EXPECT_TRUE(w.Key(tk::K_CTRL | tk::K_S, 1));
	const std::string saved = tk::LoadFile(path);
	// The typed é goes in as C3 A9 and comes out as the single byte E9; the untouched cell gets
	// its old bytes back.
	EXPECT_EQ(saved, "\"Surname\",\"Place\"\n\"Gr\xE9goire\",\"Z\xFCrich \x80 5\"\n");
	EXPECT_FALSE(tk::CheckUtf8(saved));
	EXPECT_NE(w.statuslabel.GetText().find("Windows-1252"), std::string::npos);
}

TEST_F(UnsavedWork, LongColumnErrorListIsCutToACount)
{
	vellumark& w = Start();
	std::string text = "\"Surname\",\"Age\"\n";
	// Each row has one field under a two-column header, so all 5000 rows are errors.
	for(int i = 0; i < 5000; i++)
		text += "\"x\"\n";
	std::string path = Write("short.csv", text);
	w.recentworksheets = {path};
	screen.AnswerPrompt("The following column errors were found", "OK");
	ASSERT_TRUE(Run(RecentMenu(), "short.csv"));
	ASSERT_FALSE(screen.GetPrompts().empty());
	const std::string& shown = screen.GetPrompts().back().text;
	EXPECT_NE(shown.find("Error at row 1, expected 2, found 1"), std::string::npos);
	EXPECT_EQ(shown.find("Error at row 100,"), std::string::npos);
	// The rest is counted with a thousands comma. Fewer than 100 errors are listed, so the count
	// left over lies in the 4,900s.
	EXPECT_NE(shown.find("\xE2\x80\xA6 and 4,9"), std::string::npos) << shown.substr(shown.size() - 80);
	EXPECT_NE(shown.find("more lines"), std::string::npos);
	// Short rows are reported but still loaded.
	EXPECT_EQ(w.worksheetgrid.GetRowCount(), 5000);
}

TEST_F(UnsavedWork, QdxFormShowsTheLabelSettings)
{
	vellumark& w = Start();
	w.settings.qdxlabel1 = "Transcriber";
	w.settings.qdxlabel10 = "Checked by";
	w.QdxInfo();
	// Labels are numbered from 1 and fields from 0: qdxlabel1 is field 0 and qdxlabel10 is field
	// 9. A label that is not set leaves its title empty.
	EXPECT_EQ(w.infodialog.FieldTitle(0).GetText(), "Transcriber");
	EXPECT_EQ(w.infodialog.FieldTitle(1).GetText(), "");
	EXPECT_EQ(w.infodialog.FieldTitle(9).GetText(), "Checked by");
}

} // namespace
