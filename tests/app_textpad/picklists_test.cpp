// TextPad picklists in the picklist window: loading, pasting, editing, saving and creating.
#include "tests/app_textpad/textpad_fixture.h"

// Picklists are text files in include/tp_picklists, and these tests follow them from the menu
// through the grid and back to disk. The files are laid down before Start(). Edits and copied text
// gather in the grid, and the file is compared once the window has closed.
TEST_F(TextPadTest, ListOpensEditsAndIsWrittenOnClose)
{
	tk::RealizePath(Path("include/tp_picklists"));
	ASSERT_TRUE(tk::SaveFile(Path("include/tp_picklists/places.txt"), "Leeds\v\nYork\xC2\xACHull\v\n"));
	ASSERT_TRUE(tk::SaveFile(Path("include/tp_picklists/B.txt"), ""));
	vellumark& w = Start();
	tk::Bar menu;
	w.TextPadPicklistMenu(menu);
	ASSERT_EQ(menu.GetItems().size(), 2u);
	EXPECT_EQ(menu.GetItems()[0].text, "B.txt"); // byte order
	// "B" sorts before "p" by byte value, so places.txt is the second entry.
	menu.GetItems()[1].action();
	EXPECT_TRUE(w.textpickdialog.IsOpen());
	EXPECT_EQ(w.textpickdialog.GetTitle(), "places.txt");
	// The marker inside "York\xC2\xACHull" splits that line, so two lines give three rows: Leeds,
	// York, Hull.
	ASSERT_EQ(w.textpickgrid.GetRowCount(), 3);
	EXPECT_EQ(w.textpickgrid.GetText(2, 0), "Hull");

	w.textpickgrid.SetCursor(1, 0);
	w.EditPickItem();
	EXPECT_EQ(w.pickeditdialog.editor.GetText(), "York");
	w.pickeditdialog.editor.SetText("  York Minster ");
	w.SavePickEdit();
	EXPECT_FALSE(w.pickeditdialog.IsOpen());

	w.textpad.SetPlainText("");
	SetClipboard("x");
	w.PasteToDocument();
	// The current row is inserted, not the clipboard's "x", and the edit has lost its outer
	// spaces.
	EXPECT_EQ(w.textpad.GetDocumentText(), "York Minster\r\n");
	w.textpad.SelectAll();
	// The selection is appended as a new last row, even though the same text is already listed.
	w.CopyToPickList();
	w.ClosePickListWindow();
	EXPECT_FALSE(w.textpickdialog.IsOpen());
	EXPECT_EQ(tk::LoadFile(Path("include/tp_picklists/places.txt")), "Leeds\v\nYork Minster\v\nHull\v\nYork Minster\v\n");
}

TEST_F(TextPadTest, EmptyFileOpensAsOneEmptyRowAndNothingToCopyIsSaid)
{
	tk::RealizePath(Path("include/tp_picklists"));
	ASSERT_TRUE(tk::SaveFile(Path("include/tp_picklists/e.txt"), ""));
	vellumark& w = Start();
	w.OpenTextPadPickList("e.txt");
	EXPECT_EQ(w.textpickgrid.GetRowCount(), 1);
	screen.AnswerPrompt("Nothing to copy.", "OK");
	w.CopyToPickList();
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(TextPadTest, NewListNamesStayInTheFolderAndKeepExistingLists)
{
	tk::RealizePath(Path("include/tp_picklists"));
	ASSERT_TRUE(tk::SaveFile(Path("include/tp_picklists/kept.txt"), "a\v\n"));
	vellumark& w = Start();
	w.ShowCreatePickList();
	// Both the folder part and the extension are discarded, leaving outside.txt inside the list
	// folder.
	w.newpicklistdialog.name.SetText("../../outside.csv");
	w.CreateTextPadPickList();
	EXPECT_TRUE(tk::FileExists(Path("include/tp_picklists/outside.txt")));
	EXPECT_FALSE(tk::FileExists(Path("outside.txt")));
	EXPECT_FALSE(w.newpicklistdialog.IsOpen());
	w.ShowCreatePickList();
	// This resolves to the existing kept.txt, whose item must survive.
	w.newpicklistdialog.name.SetText("kept");
	w.CreateTextPadPickList();
	EXPECT_EQ(tk::LoadFile(Path("include/tp_picklists/kept.txt")), "a\v\n");
}
