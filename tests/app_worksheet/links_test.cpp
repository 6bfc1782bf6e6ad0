/*
 * Calls the window's link, note, go-to and next-image commands directly instead of through keys or
 * menus. Each test builds a small sheet and puts the grid cursor on a cell first, because the link
 * and note commands take their text from the cursor's cell. Results are read from the launches and
 * prompts that the test screen records, or from the window's own state.
 */
#include "tests/app_worksheet/worksheet_fixture.h"

#include "toolkit/core/files.h"

namespace {

using Launches = std::vector<std::vector<std::string>>;

TEST_F(WorksheetTest, SingleLinksGoToTheDesktopOpener)
{
	// Five rows give three launches: outer blanks are dropped, commas do not split these texts,
	// and a cell of blanks launches nothing.
	vellumark& w = Sheet({"Link"}, {{" http://x.org/a,b "}, {"/data/letters/1851.txt"}, {"#p,1,2"}, {"-x"}, {"  "}});
	// Without this setting on the column, OpenCellLinks launches nothing unless autohyperlink is
	// on, as the next test shows.
	w.columncontrol.Set(0, 12, 1);
	for(int r = 0; r < 5; r++) {
		w.worksheetgrid.SetCursor(r, 0);
		w.OpenCellLinks();
	}
	// A text that begins with "-" would be an option of the opener: it is not launched.
	EXPECT_EQ(screen.GetLaunches(), (Launches{{"xdg-open", "http://x.org/a,b"}, {"xdg-open", "/data/letters/1851.txt"}, {"xdg-open", "#p,1,2"}}));
	EXPECT_FALSE(PromptSeen("Click a link"));
}

TEST_F(WorksheetTest, LinksOnlyInLinkColumnsOrWithAutoHyperlink)
{
	vellumark& w = Sheet({"Link"}, {{"http://x.org"}});
	w.worksheetgrid.SetCursor(0, 0);
	w.OpenCellLinks();
	EXPECT_TRUE(screen.GetLaunches().empty());
	w.settings.autohyperlink = true;
	w.OpenCellLinks();
	EXPECT_EQ(screen.GetLaunches().size(), 1u);
}

TEST_F(WorksheetTest, LinkTemplateOffersOneLinkPerPart)
{
	// The text before the first comma is a pattern whose # is replaced by each later part,
	// trimmed: " 12 " gives p12.htm and "13" gives p13.htm.
	vellumark& w = Sheet({"Link"}, {{"http://x.org/p#.htm, 12 ,13"}});
	w.columncontrol.Set(0, 12, 1);
	w.worksheetgrid.SetCursor(0, 0);
	// Queued before the call, since the prompt opens and is answered inside OpenCellLinks.
	screen.AnswerPrompt("Click a link to view", "OK");
	w.OpenCellLinks();
	ASSERT_TRUE(PromptSeen("Click a link to view"));
	const std::string& m = screen.GetPrompts().back().markup;
	// The markup puts a backquote before each slash of the target, so a search for the plain
	// address would fail.
	EXPECT_NE(m.find("[^http:`/`/x.org`/p12.htm^ 12]"), std::string::npos) << m;
	EXPECT_NE(m.find("[^http:`/`/x.org`/p13.htm^ 13]"), std::string::npos) << m;
	EXPECT_TRUE(screen.GetLaunches().empty());
}

TEST_F(WorksheetTest, EditNoteLoadsTheNamedFile)
{
	std::string note = Path("family.txt");
	ASSERT_TRUE(tk::SaveFile(note, "born 1851\n"));
	vellumark& w = Sheet({"Note"}, {{" " + note + " "}, {Path("missing.txt")}});
	w.worksheetgrid.SetCursor(0, 0);
	w.EditNote();
	EXPECT_TRUE(w.notedialog.IsOpen());
	EXPECT_EQ(w.notedialog.GetTitle(), "View/Edit Note (family) ");
	EXPECT_EQ(w.notefile, note);
	EXPECT_EQ(w.notedialog.editor.GetText(), "born 1851\n");

	// Opening another note replaces the first; an unreadable one opens empty.
	w.worksheetgrid.SetCursor(1, 0);
	w.EditNote();
	EXPECT_TRUE(w.notedialog.IsOpen());
	EXPECT_EQ(w.notedialog.GetTitle(), "View/Edit Note (missing) ");
	EXPECT_EQ(w.notedialog.editor.GetText(), "");
}

TEST_F(WorksheetTest, EditNoteTurnsBackslashesIntoSlashes)
{
	// The title is the cell's text less its extension, backslashes kept; only the path in notefile
	// is converted.
	vellumark& w = Sheet({"Note"}, {{"C:\\notes\\family.txt"}});
	w.worksheetgrid.SetCursor(0, 0);
	w.EditNote();
	EXPECT_EQ(w.notedialog.GetTitle(), "View/Edit Note (C:\\notes\\family) ");
	EXPECT_EQ(w.notefile, "C:/notes/family.txt");
}

TEST_F(WorksheetTest, GoToCommandsKeepScriptsReady)
{
	vellumark& w = Sheet({"A", "B", "C"}, {{"1", "2", "3"}, {"", "", ""}, {"", "", ""}});
	w.scriptready = true;
	w.worksheetgrid.SetCursor(1, 1);
	w.GoLastRow();
	EXPECT_EQ(w.worksheetgrid.GetCursorRow(), 2);
	EXPECT_EQ(w.worksheetgrid.GetCursorColumn(), 1);
	w.GoFirstRow();
	EXPECT_EQ(w.worksheetgrid.GetCursorRow(), 0);
	w.columncontrol.Set(2, 1, 0);
	w.GoLastVisibleColumn();
	EXPECT_EQ(w.worksheetgrid.GetCursorColumn(), 1);
	w.GoFirstColumn();
	EXPECT_EQ(w.worksheetgrid.GetCursorColumn(), 0);
	for(int c = 0; c < 3; c++)
		w.columncontrol.Set(c, 1, 0);
	// Starts away from column 0, so that the fallback with no column visible shows as a move.
	w.worksheetgrid.SetCursor(0, 2);
	w.GoLastVisibleColumn();
	EXPECT_EQ(w.worksheetgrid.GetCursorColumn(), 0);
	EXPECT_TRUE(w.scriptready);
}

TEST_F(WorksheetTest, NextImageStopsOnTheLastEntry)
{
	vellumark& w = Sheet({"A"}, {{"1"}});
	int shown = 0;
	w.filepanel.WhenSel = [&] { shown++; };
	w.filepanel.Add("p001.tif");
	w.filepanel.Add("p002.tif");
	w.filepanel.SetCursor(0);
	// Placing the panel's cursor may already have called WhenSel; from here only NextImage counts.
	shown = 0;
	w.worksheetgrid.SetCursor(0, 0);
	w.NextImage();
	EXPECT_EQ(w.filepanel.GetCursor(), 1);
	EXPECT_EQ(shown, 1);
	EXPECT_TRUE(w.worksheetgrid.IsEditing());
	// Already on the last entry, so the cursor must neither wrap to 0 nor run past the end.
	w.NextImage();
	EXPECT_EQ(w.filepanel.GetCursor(), 1);
}

} // namespace
