/*
 * Starts the program over differently prepared program folders and checks the window, prompts,
 * exit status and files that result. Some tests build the window themselves, while those about a
 * refused start or a full run go through AppMain under GuardedExecute, which hands back the exit
 * status. Files, arguments and prompt answers have to be in place before the start, because the
 * constructor or AppMain already uses them.
 */
#include "app_fixture.h"

#include "toolkit/core/ini.h"

namespace {

using Startup = AppTest;

TEST_F(Startup, FirstStartCreatesFoldersIniAndTheEmptyWorksheet)
{
	vellumark& w = Start();
	EXPECT_TRUE(PromptSeen("The vellumark.ini file is missing! A new one will be created."));
	for(const char* sub : {"templates", "tmp", "conditions", "picklists", "tp_picklists", "help", "language", "web"})
		EXPECT_TRUE(tk::DirectoryExists(Path(std::string("include/") + sub))) << sub;
	EXPECT_TRUE(tk::FileExists(Path("include/vellumark.ini")));
	EXPECT_EQ(w.GetTitle(), "  Vellumark 2.7.2");
	EXPECT_EQ(w.GetMinSize(), tk::Size(668, 300));
	ASSERT_EQ(w.worksheetgrid.GetColumnCount(), 20);
	for(int i = 0; i < 20; i++) {
		// The headers run from "A" at i = 0 to "T" at i = 19; the ASSERT above keeps the loop
		// within the existing columns.
		EXPECT_EQ(w.worksheetgrid.GetHeader(i), std::string(1, static_cast<char>('A' + i)));
		EXPECT_EQ(w.worksheetgrid.GetColumnWidth(i), 100);
	}
	EXPECT_EQ(w.worksheetgrid.GetRowCount(), 30);
	EXPECT_FALSE(w.worksheetgrid.IsEnabled());
	ASSERT_EQ(w.tabview.GetCount(), 3);
	EXPECT_EQ(w.tabview.GetText(0), "WorkSheet");
	EXPECT_EQ(w.tabview.GetText(1), "Column Options");
	EXPECT_EQ(w.tabview.GetText(2), "TextPad");
	EXPECT_EQ(w.columncontrol.GetColumnCount(), 15);
	EXPECT_EQ(w.buildid, "LINUX64:272");
	EXPECT_TRUE(w.windowready);
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(Startup, LaterStartTouchesNoFolderAndAsksNothing)
{
	Start();
	app.reset();
	tk::DeleteFolderDeep(Path("include/web"));
	tk::RealizeDirectory(Path("include/web"));
	// Taken after the first start and just before the second, so a difference can only come from
	// the second.
	int64_t before = tk::GetFileTime(Path("include/templates"));
	Start();
	EXPECT_EQ(tk::GetFileTime(Path("include/templates")), before);
	// The prompts are not reset between the starts, so a second notice would make this 2.
	EXPECT_EQ(screen.GetPrompts().size(), 1u); // only the first start's
}

TEST_F(Startup, MissingIncludeFolderEndsWithTheMessageAndStatusZero)
{
	tk::DeleteFolderDeep(Path("include"));
	screen.AnswerPrompt("'include' folder is missing", "OK");
	int code = tk::GuardedExecute(AppMain);
	EXPECT_EQ(code, 0);
	EXPECT_TRUE(screen.AllAnswersUsed());
	// The refused start must not create the folder it complained about.
	EXPECT_FALSE(tk::DirectoryExists(Path("include")));
}

// The special edition checks only the name of the program folder.
TEST_F(Startup, SpecialEditionNeedsItsFolderName)
{
	struct Case {
		const char* name;
		bool starts;
	} cases[] = {{"VellumarkSE", true}, {"vellumarkse", true}, {"Vellumark", false}};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// Drops the previous case's prompts; the count of exactly one below relies on it.
		screen.Reset();
		std::string edition = folder + "/" + c.name;
		tk::RealizePath(edition + "/include");
		tk::SaveFile(edition + "/include/coord.ini", "PROJECT=test\n");
		// An empty file is enough to keep the notice about a missing vellumark.ini away, for which
		// no answer is queued here.
		tk::SaveFile(edition + "/include/vellumark.ini", "");
		tk::SetProgramFolderForTest(edition);
		if(c.starts) {
			vellumark w;
			EXPECT_EQ(w.editionsuffix, "-se");
			EXPECT_NE(w.GetTitle().find("Vellumark-se 2.7.2"), std::string::npos) << w.GetTitle();
		}
		else {
			screen.AnswerPrompt("must be called 'VellumarkSE'", "OK");
			EXPECT_EQ(tk::GuardedExecute(AppMain), 0);
			ASSERT_EQ(screen.GetPrompts().size(), 1u);
			EXPECT_NE(screen.GetPrompts()[0].text.find("from a folder named Vellumark."), std::string::npos);
			EXPECT_FALSE(tk::DirectoryExists(edition + "/include/templates"));
		}
		EXPECT_TRUE(screen.AllAnswersUsed());
	}
}

TEST_F(Startup, AppMainRunsUntilQuitAndLeavesTheStateFiles)
{
	screen.AnswerPrompt("vellumark.ini file is missing", "OK");
	screen.AnswerPrompt("QUIT! Are you sure?", "Yes");
	// Queued beforehand because AppMain returns only once the window has closed; the close request
	// brings up the QUIT question answered above.
	screen.Queue([] { tk::TopWindow::GetActiveWindow()->EventCloseRequest(); });
	EXPECT_EQ(tk::GuardedExecute(AppMain), 0);
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_TRUE(tk::FileExists(Path("include/user.ini")));
	EXPECT_TRUE(tk::FileExists(Path("include/vellumark.cfg")));
}

TEST_F(Startup, CommandLineRules)
{
	struct Case {
		std::string arg;
		std::string worktype; // in user.ini
		std::string worktype_after;
		// Follows from worktype_after: 1 for TEXTPAD, 2 for WORKSHEET, 3 for BOTH.
		int pages;
	} cases[] = {
		{"notes.TXT", "TEXTPAD", "TEXTPAD", 1}, // the extension test counts case
		{"  list.csv ", "TEXTPAD", "BOTH", 3},
		{"notes.rtf", "WORKSHEET", "BOTH", 3},
		{"picture.png", "WORKSHEET", "WORKSHEET", 2},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.arg);
		screen.Reset();
		// The files do not exist: only the tab rules are checked, not what opening them says.
		screen.WhenFailure = [](const std::string&) {};
		tk::SaveFile(Path("include/vellumark.ini"), "");
		// Written anew each round, so a worktype changed to BOTH in one case does not reach the
		// next.
		tk::SaveFile(Path("include/user.ini"), "WORKTYPE=" + c.worktype + "\r\n");
		SetArgs({c.arg});
		app = std::make_unique<vellumark>();
		EXPECT_EQ(app->settings.worktype, c.worktype_after);
		EXPECT_EQ(app->tabview.GetCount(), c.pages);
		EXPECT_TRUE(app->commandlinefile.empty());
		app.reset();
	}
}

} // namespace
