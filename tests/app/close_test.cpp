/*
 * Closes the main window with scripted prompt answers and checks what survives, then opens and
 * closes dialogs, the full text pane and a settings page. Answers are queued before the call that
 * raises the question, because the call runs to its end before the test continues. Results are
 * read from what the close leaves behind: the window state file, the worksheet rows and the ini
 * file.
 */
#include "app_fixture.h"

#include "toolkit/core/ini.h"

namespace {

using CloseQuit = AppTest;

// Each row: what is modified, the answers given in order, whether the close went through (the
// window state is written only then) and whether the worksheet kept its rows.
TEST_F(CloseQuit, QuestionsWithEachAnswer)
{
	struct Case {
		const char* name;
		bool worksheet_modified;
		bool textpad_modified;
		// Prompt text and button, in the order the questions must come; "close" stands for the
		// close box.
		std::vector<std::pair<std::string, std::string>> answers;
		bool closes;
	} cases[] = {
		{"nothing, yes", false, false, {{"QUIT! Are you sure?", "Yes"}}, true},
		{"nothing, no", false, false, {{"QUIT! Are you sure?", "No"}}, false},
		{"nothing, close box", false, false, {{"QUIT! Are you sure?", "close"}}, false},
		{"worksheet, cancel", true, false, {{"Worksheet was modified", "Cancel"}}, false},
		{"worksheet, no", true, false, {{"Worksheet was modified", "No"}}, true},
		// The save did not happen (no writer yet, or a cancelled chooser): nothing is lost.
		{"worksheet, yes but not saved", true, false, {{"Worksheet was modified", "Yes"}}, false},
		{"textpad, cancel", false, true, {{"Textpad was modified", "Cancel"}}, false},
		{"textpad, yes but not saved", false, true, {{"Textpad was modified", "Yes"}}, false},
		{"both, no then cancel", true, true, {{"Worksheet was modified", "No"}, {"Textpad was modified", "Cancel"}}, false},
		{"both, no and no", true, true, {{"Worksheet was modified", "No"}, {"Textpad was modified", "No"}}, true},
	};
	// One window serves all the rows, so each pass rebuilds whatever the previous one may have
	// changed.
	vellumark& w = Start();
	for(const Case& c : cases) {
		SCOPED_TRACE(c.name);
		screen.Reset();
		// A row that closes leaves this file behind. Without the delete, "nothing, no" would find
		// the one written by "nothing, yes" and fail.
		tk::DeleteFile(w.WindowStatePath());
		w.worksheetgrid.SetRowCount(30);
		w.worksheetgrid.Set(0, 0, "Smith");
		// Filling the grid may itself count as a change, so the flag is cleared before the row
		// sets its own.
		w.worksheetgrid.ClearModified();
		if(c.worksheet_modified)
			w.worksheetgrid.SetModified();
		w.textpad.SetModified(c.textpad_modified);
		for(const auto& [text, button] : c.answers)
			screen.AnswerPrompt(text, button);
		// A Yes whose chooser is cancelled saves nothing.
		screen.OnModal("Save As csv file", [](tk::TopWindow& win) { win.Break(tk::IDCANCEL); });
		screen.OnModal("Save as", [](tk::TopWindow& win) { win.Break(tk::IDCANCEL); });
		w.CloseMain();
		EXPECT_TRUE(screen.AllAnswersUsed());
		// Used-up answers only show that no expected question was missed; the equal count also
		// rules out an extra one.
		EXPECT_EQ(screen.GetPrompts().size(), c.answers.size());
		EXPECT_EQ(tk::FileExists(w.WindowStatePath()), c.closes);
		if(c.closes)
			EXPECT_EQ(w.worksheetgrid.GetRowCount(), 0);
		else {
			EXPECT_EQ(w.worksheetgrid.GetRowCount(), 30);
			EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "Smith");
		}
	}
}

TEST_F(CloseQuit, AdminModeQuestion)
{
	for(const char* answer : {"No", "Yes"}) {
		SCOPED_TRACE(answer);
		screen.Reset();
		// Written before Start, since the program takes the mode from the ini file as it starts.
		tk::SaveFile(Path("include/vellumark.ini"), "ADMINMODE=1\r\nROWHEIGHT=26\r\n");
		vellumark& w = Start();
		ASSERT_GT(w.settings.adminmode, 0);
		screen.AnswerPrompt("QUIT! Are you sure?", "Yes");
		screen.AnswerPrompt("You are still in ADMIN MODE!", answer);
		w.CloseMain();
		EXPECT_TRUE(screen.AllAnswersUsed());
		// Reads the file back rather than the setting in memory: Yes must have stored 0, while No
		// leaves the 1.
		std::string admin = tk::LoadIniFile(Path("include/vellumark.ini")).Get("ADMINMODE");
		EXPECT_EQ(admin, std::string(answer) == "Yes" ? "0" : "1");
		// Ends this program so that the next answer gets a new one, started from the rewritten ini
		// file.
		app.reset();
	}
}

} // namespace

namespace {

using Dialogs = AppTest;

TEST_F(Dialogs, CloseHandlersHideAndForgetPendingNames)
{
	vellumark& w = Start();
	w.newpicklistdialog.Open(&w);
	w.newpicklistdialog.EventCloseRequest(); // the close box does what "Cancel" does
	EXPECT_FALSE(w.newpicklistdialog.IsOpen() && w.newpicklistdialog.IsShown());
	// Closing the dialog must not have created a picklist.
	EXPECT_TRUE(tk::FindFiles(Path("include/tp_picklists"), "*").empty());
	w.notefile = "/notes/a.txt";
	w.notedialog.Open(&w);
	screen.Click(w.notedialog.cancel);
	EXPECT_TRUE(w.notefile.empty());
	w.templatefile = "census.tpl";
	w.CloseSaveTemplateDialog();
	EXPECT_TRUE(w.templatefile.empty());
}

TEST_F(Dialogs, FullTextPaneOpensAndCloses)
{
	vellumark& w = Start();
	w.fulltextcol = 3;
	w.UpdateFullTextPane();
	EXPECT_EQ(w.worksheetsplitter.GetPaneCount(), 2);
	EXPECT_EQ(w.worksheetsplitter.GetPos(), 5000);
	// Column 0 still counts as a chosen column, so the pane stays; only the -1 below takes it
	// away.
	w.fulltextcol = 0; // no change
	w.UpdateFullTextPane();
	EXPECT_EQ(w.worksheetsplitter.GetPos(), 5000);
	w.fulltextcol = -1;
	w.UpdateFullTextPane();
	EXPECT_EQ(w.worksheetsplitter.GetPaneCount(), 1);
	EXPECT_EQ(w.worksheetsplitter.GetPos(), 10000);
}

TEST_F(Dialogs, RowHeightMessageAtMostOnce)
{
	vellumark& w = Start();
	w.documentloaded = true;
	w.tabview.EnableTab(1);
	w.tabview.Set(1);
	w.rowheight_edit.SetData(30);
	screen.AnswerPrompt("The row height setting will be applied on the next file load", "OK");
	w.tabview.Set(0);
	EXPECT_EQ(w.settings.rowheight, 30);
	// A second visit without an edit must not ask again.
	w.tabview.Set(1);
	w.tabview.Set(0);
	EXPECT_TRUE(screen.AllAnswersUsed());
	int shown = 0;
	for(const tk::HeadlessPrompt& p : screen.GetPrompts())
		shown += p.text.find("row height setting") != std::string::npos;
	EXPECT_EQ(shown, 1);
}

} // namespace
