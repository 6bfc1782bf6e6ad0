// Commands that put a text into the cursor cell while its editor is open (a clicked cell is being
// edited with one-click editing on): picklist inserts, notes and media links; the value must
// survive leaving the cell and reach the exports.
#include "tests/app_worksheet/input_fixture.h"

#include "toolkit/gui/file_sel.h"

namespace {

class CursorCell : public InputTest {
protected:
	// The list file is written first, so that it exists when the template naming it is loaded. The
	// picklist's side tab is then brought to the front, because the tests click on items in it.
	vellumark& WithPickList()
	{
		Write("include/picklists/names.txt", "Smith\r\nJones\r\n");
		vellumark& w = Loaded("", {"FIELD=Surname>>WIDTH=90>>FIXEDLIST=names.txt>>PICKLIST=1>>", "FIELD=Age>>VISIBLE=1>>WIDTH=50>>"});
		int tab = w.sidetabs.Find(w.picklistview);
		// ASSERT_GE would not compile here, since it returns without a value and this method
		// returns a reference.
		EXPECT_GE(tab, 0);
		screen.Click(w.sidetabs, w.sidetabs.GetTabRect(tab).CenterPoint());
		return w;
	}
	// Opens row `row` of the picklist column for typing and types "x".
	void Edit(vellumark& w, int row)
	{
		// The typed "x" leaves unsaved text in the open editor, so a later "Jones" in the cell
		// proves that the item replaced the text and was not added to it. A failed ASSERT leaves
		// only this helper, not the test that called it.
		ClickCell(w, row, 0);
		ASSERT_TRUE(w.worksheetgrid.IsEditing());
		screen.Type("x");
		ASSERT_GE(w.picklistview.Find("Jones"), 0);
	}
	// Prepares the answer to a file dialog and has to be called before the command that opens it,
	// as that dialog is modal. The name is captured by copy because the handler runs after this
	// method has returned. The title must be that of a tk::FileSel, which the cast takes for
	// granted.
	void Choose(const std::string& title, const std::string& name)
	{
		screen.OnModal(title, [name](tk::TopWindow& win) {
			tk::FileSel& fs = static_cast<tk::FileSel&>(win);
			fs.GetNameField().SetText(name);
			fs.Accept();
		});
	}
};

TEST_F(CursorCell, PickListDoubleClickWritesIntoTheOpenEditor)
{
	vellumark& w = WithPickList();
	Edit(w, 0);
	int item = w.picklistview.Find("Jones");
	screen.DoubleClick(w.picklistview, w.picklistview.GetItemRect(item).CenterPoint());
	// Leaving the cell closes its editor and takes the text into the grid. An insert that had
	// reached only the cell, and not the open editor, would be overwritten here with "x".
	ClickCell(w, 1, 1);
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "Jones");
	EXPECT_TRUE(w.worksheetgrid.IsModified());
}

TEST_F(CursorCell, PasteIntoCurrentCellFromThePickListMenu)
{
	vellumark& w = WithPickList();
	Edit(w, 0);
	int item = w.picklistview.Find("Smith");
	Menu(w.picklistview, w.picklistview.GetItemRect(item).CenterPoint(), "Paste Into Current Cell");
	ClickCell(w, 1, 1);
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "Smith");
}

TEST_F(CursorCell, CtrlKInsertsTheSelectedPickListItem)
{
	vellumark& w = WithPickList();
	w.picklistview.SetCursor(w.picklistview.Find("Smith"));
	ClickCell(w, 2, 0);
	ASSERT_TRUE(w.worksheetgrid.IsEditing());
	// The selection changes from Smith to Jones while the editor is open, so the result shows that
	// Ctrl+K reads it at the key press. The "q" typed before is replaced.
	w.picklistview.SetCursor(w.picklistview.Find("Jones"));
	screen.Type("q");
	Press(tk::K_CTRL | tk::K_K);
	EXPECT_EQ(Editor(w).GetText(), "Jones");
	Press(tk::K_ENTER);
	EXPECT_EQ(w.worksheetgrid.GetText(2, 0), "Jones");
}

TEST_F(CursorCell, NoteAndMediaLinksFromTheCellMenuReachTheCellAndTheExports)
{
	vellumark& w = Loaded("", {"FIELD=ID>>WIDTH=50>>", "FIELD=Surname>>VISIBLE=1>>WIDTH=90>>",
	                           "FIELD=Given>>VISIBLE=1>>WIDTH=90>>", "FIELD=Note>>VISIBLE=1>>WIDTH=200>>HYPERLINK=1>>",
	                           "FIELD=Sex>>VISIBLE=1>>WIDTH=40>>"});
	w.worksheetgrid.SetRowCount(3);
	const std::vector<std::vector<std::string>> people = {{"I1", "Smith", "John", "M"}, {"I2", "Brown", "Ann", "F"},
	                                                      {"I3", "Hall", "Ed", "M"}};
	// Column 3, the note link, stays empty. Each person has only four values, so column 4 takes
	// index 3: row 1, column 4 gets people[1][3], "F".
	for(int r = 0; r < 3; r++)
		for(int c : {0, 1, 2, 4})
			w.worksheetgrid.Set(r, c, people[static_cast<size_t>(r)][static_cast<size_t>(c == 4 ? 3 : c)]);
	w.notefolder = folder;
	w.mediafolder = folder;

	// Start New Note in an editor that holds typed text: the link replaces it and stays.
	ClickCell(w, 0, 3);
	screen.Type("old");
	Choose("Save as", "john.txt");
	Menu(Editor(w), tk::Point(5, 5), "Start New Note");
	ASSERT_TRUE(w.notedialog.IsOpen());
	screen.Click(w.notedialog.editor);
	screen.Type("Born at sea");
	screen.Click(w.notedialog.save);
	EXPECT_EQ(tk::LoadFile(Path("john.txt")), "Born at sea");
	ClickCell(w, 1, 2);
	EXPECT_EQ(w.worksheetgrid.GetText(0, 3), Path("john.txt"));

	// The two link commands: an existing note, a media file, each chosen in the open editor.
	ASSERT_TRUE(tk::SaveFile(Path("ann.txt"), "Twin"));
	ASSERT_TRUE(tk::SaveFile(Path("ed.jpg"), "x"));
	const std::pair<const char*, const char*> links[] = {{"Link To Note", "ann.txt"}, {"Link To Media", "ed.jpg"}};
	// The first pass links ann.txt in row 1, the second ed.jpg in row 2. Clicking row 0 afterwards
	// takes the open editor's text into the grid before it is read.
	for(int k = 0; k < 2; k++) {
		ClickCell(w, k + 1, 3);
		Choose("Open", links[k].second);
		Menu(Editor(w), tk::Point(5, 5), links[k].first);
		ClickCell(w, 0, 1);
		EXPECT_EQ(w.worksheetgrid.GetText(k + 1, 3), Path(links[k].second)) << links[k].first;
	}

	Choose("Export to gedcom", Path("people.ged"));
	w.ExportGedcom();
	std::string ged = tk::LoadFile(Path("people.ged"));
	// The name is put together from two columns, Given and Surname. The notes below are numbered
	// in row order and hold the text of the linked files, not their paths.
	EXPECT_NE(ged.find("0 @I1@ INDI\r\n1 NAME John/Smith/"), std::string::npos) << ged;
	EXPECT_NE(ged.find("1 NOTE @N1@"), std::string::npos) << ged;
	EXPECT_NE(ged.find("0 @N1@ NOTE Born at sea"), std::string::npos) << ged;
	EXPECT_NE(ged.find("0 @N2@ NOTE Twin"), std::string::npos) << ged;

	w.settings.htmlcssfile = 0;
	w.settings.usetablesorter = 0;
	Choose("Export to Html", Path("people.html"));
	screen.AnswerPrompt("Cannot find tablestyle.css!", "OK");
	screen.AnswerPrompt("Cannot find tablestyle.css!", "OK");
	w.ExportHtml();
	std::string html;
	// The pages are joined, so it does not matter which one holds a link. If the folder has none,
	// the single file is read instead.
	for(const std::string& f : tk::FindFiles(Path("people_html"), "*.html"))
		html += tk::LoadFile(Path("people_html/" + tk::GetFileName(f)));
	if(html.empty())
		html = tk::LoadFile(Path("people.html"));
	EXPECT_NE(html.find(Path("john.txt")), std::string::npos) << html;
	EXPECT_NE(html.find("ed.jpg"), std::string::npos) << html;
}

// Start New Note on the name of a note that exists: the question says what happens, Yes opens
// the note as it is and links it, No leaves the choice open.
TEST_F(CursorCell, StartNewNoteOnAnExistingNoteAsksToOpenAndLinkIt)
{
	vellumark& w = Loaded("", {"FIELD=Name>>VISIBLE=1>>WIDTH=90>>", "FIELD=Note>>VISIBLE=1>>WIDTH=200>>HYPERLINK=1>>"});
	w.worksheetgrid.SetRowCount(2);
	w.notefolder = folder;
	ASSERT_TRUE(tk::SaveFile(Path("john.txt"), "Born at sea\r\n"));
	const std::string question = "john.txt already exists. Open it and link it to this cell?";

	ClickCell(w, 0, 1);
	screen.AnswerPrompt(question, "No");
	// Starts as false, so the test also fails if the dialog never appears.
	bool still_open = false;
	screen.OnModal("Save as", [&](tk::TopWindow& win) {
		tk::FileSel& fs = static_cast<tk::FileSel&>(win);
		fs.GetNameField().SetText("john.txt");
		fs.Accept();
		// After the "No" the dialog must still be there for another name. The handler then closes
		// it itself, or the modal loop would keep waiting.
		still_open = win.IsOpen();
		win.EventCloseRequest();
	});
	Menu(Editor(w), tk::Point(5, 5), "Start New Note");
	EXPECT_TRUE(still_open);
	EXPECT_FALSE(w.notedialog.IsOpen());

	screen.AnswerPrompt(question, "Yes");
	Choose("Save as", "john.txt");
	Menu(Editor(w), tk::Point(5, 5), "Start New Note");
	ASSERT_TRUE(w.notedialog.IsOpen());
	EXPECT_NE(w.notedialog.editor.GetText().find("Born at sea"), std::string::npos);
	// Compared on disk with its line break, to show that opening the note neither emptied nor
	// rewrote it.
	EXPECT_EQ(tk::LoadFile(Path("john.txt")), "Born at sea\r\n");
	ClickCell(w, 1, 0);
	EXPECT_EQ(w.worksheetgrid.GetText(0, 1), Path("john.txt"));
	EXPECT_TRUE(screen.AllAnswersUsed());
	// The file dialog must not ask its own question about replacing the file on top of this one.
	EXPECT_FALSE(PromptSeen("replace"));
}

} // namespace
