/*
 * Runs the copy, cut, paste, drop and take-from-above commands on small sheets and compares the
 * clipboard, the cells and the open editor with what is expected. Some tests call the commands
 * directly; those about a refused clipboard go through the Edit menu or the keys, so that the
 * message to the user is covered too. The clipboard and the modifier keys are shared state that
 * lasts beyond a command, so a test sets them to a known value before it relies on them.
 */
#include "tests/app_worksheet/worksheet_fixture.h"

#include "toolkit/backend/headless/headless.h"
#include "toolkit/gui/clip.h"

namespace {

// The modifier keys a command reads are those of the last input event.
void HoldModifiers(vellumark& w, tk::dword flags)
{
	// The move itself does not matter, only the flags it carries. They hold until the next input
	// event, so a caller sends 0 when the keys are to count as released.
	tk::Headless::Get().Mouse(w.worksheetgrid, tk::TopWindow::MOUSE_MOVE, tk::Point(1, 1), flags);
}

TEST_F(WorksheetTest, CopyCutAndPasteTheCursorCell)
{
	vellumark& w = Sheet({"Name", "Place"}, {{"Ann", "Leeds"}, {"", ""}});
	w.worksheetgrid.SetCursor(0, 1);
	w.CopyCell();
	EXPECT_EQ(tk::ReadClipboardText(), "Leeds");
	// Checked between copy and cut, so that the flag found set later can only come from the cut.
	EXPECT_FALSE(w.worksheetgrid.IsModified());
	w.worksheetgrid.SetCursor(0, 0);
	w.CutCell();
	EXPECT_EQ(tk::ReadClipboardText(), "Ann");
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "");
	EXPECT_TRUE(w.worksheetgrid.IsModified());

	w.worksheetgrid.SetCursor(1, 1);
	w.PasteToCell();
	// The paste goes through the cell's editor; ending the edit puts the text into the grid, where
	// the next line reads it. The text is "Ann", left on the clipboard by the cut.
	w.worksheetgrid.EndEdit();
	EXPECT_EQ(w.worksheetgrid.GetText(1, 1), "Ann");
}

TEST_F(WorksheetTest, PasteReplacesTheEditorSelection)
{
	vellumark& w = Sheet({"Name"}, {{"Smith"}});
	w.worksheetgrid.SetCursor(0, 0);
	w.worksheetgrid.StartEdit();
	// The end is exclusive: 1 to 3 selects "mi", and "XY" in its place gives "SXYth".
	w.celleditors[0]->SetSelection(1, 3);
	tk::ClearClipboard();
	tk::AppendClipboardText("XY");
	w.PasteToCell();
	w.worksheetgrid.EndEdit();
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "SXYth");
}

TEST_F(WorksheetTest, CommandsWithoutCursorRowChangeNothing)
{
	// The cursor is not set in this test, so none of the five commands has a row to work on; the
	// text "keep" shows that the copying ones did not even clear the clipboard.
	vellumark& w = Sheet({"Name"}, {{"Ann"}});
	tk::ClearClipboard();
	tk::AppendClipboardText("keep");
	w.CopyCell();
	w.CutCell();
	w.GetValueFromAbove();
	w.IncrementFromAbove();
	w.CopyRowToClipboard();
	EXPECT_EQ(tk::ReadClipboardText(), "keep");
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "Ann");
	EXPECT_FALSE(w.clipdialog.IsOpen());
}

TEST_F(WorksheetTest, ValuesFromTheCellAbove)
{
	struct Case {
		const char* above;
		const char* was;
		// The cell after the increment; it equals `was` where the text above is refused.
		const char* incremented;
	};
	// Spaces around a number are ignored, so " 0 " gives 1, but a negative number, trailing
	// letters or a result beyond the integer range leave the cell as it was.
	const Case cases[] = {
		{"41", "x", "42"},
		{" 0 ", "", "1"},
		{"-3", "x", "x"},
		{"12a", "x", "x"},
		{"2147483647", "x", "x"}, // one more is beyond the integer range
	};
	for(const Case& k : cases) {
		vellumark& w = Sheet({"No"}, {{k.above}, {k.was}});
		w.worksheetgrid.SetCursor(1, 0);
		w.IncrementFromAbove();
		EXPECT_EQ(w.worksheetgrid.GetText(1, 0), k.incremented) << k.above;
		w.GetValueFromAbove();
		// The plain copy takes any text as it stands, even the spaces of " 0 " that the increment
		// skips.
		EXPECT_EQ(w.worksheetgrid.GetText(1, 0), k.above);
		// The top row has no cell above it, so the command must leave its text alone.
		w.worksheetgrid.SetCursor(0, 0);
		w.GetValueFromAbove();
		EXPECT_EQ(w.worksheetgrid.GetText(0, 0), k.above);
	}
}

TEST_F(WorksheetTest, RowCopyAsLabelledLinesAndAsCsv)
{
	// Each cell has its own edge case: a title with spaces around it, which are trimmed in the
	// label; a value of blanks only, whose line is left out; a backslash and n as two characters;
	// and quotes, which labelled lines keep as they are.
	vellumark& w = Sheet({" Name ", "Born", "Note", "Place"}, {{"Ann", "  ", "a\\nb", "Leeds \"W\""}});
	w.Open(); // the modifier keys come with mouse input, which needs an open window
	w.worksheetgrid.SetCursor(0, 0);
	w.CopyRowToClipboard();
	EXPECT_EQ(tk::ReadClipboardText(), "Name: Ann\r\nNote: a\\nb\r\nPlace: Leeds \"W\"\r\n");
	EXPECT_TRUE(w.clipdialog.IsOpen());
	// The editor keeps line feeds only.
	EXPECT_EQ(w.clipdialog.text.GetText(), "Name: Ann\nNote: a\\nb\nPlace: Leeds \"W\"\n");

	// With the box ticked, the two characters backslash and n in the note become a real line end,
	// so the note takes two lines.
	w.clipdialog.convertlf.Set(1);
	w.CopyRowToClipboard();
	EXPECT_EQ(tk::ReadClipboardText(), "Name: Ann\r\nNote: a\r\nb\r\nPlace: Leeds \"W\"\r\n");

	// With Shift the copy stops at the cursor's column: Place, to the right of Note, is missing.
	w.worksheetgrid.SetCursor(0, 2);
	HoldModifiers(w, tk::K_SHIFT);
	w.CopyRowToClipboard();
	EXPECT_EQ(tk::ReadClipboardText(), "Name: Ann\r\nNote: a\r\nb\r\n");

	w.clipdialog.convertlf.Set(0);
	w.columncontrol.Set(3, 1, 0); // Place hidden: left out of the CSV lines
	w.worksheetgrid.SetCursor(0, 0);
	HoldModifiers(w, tk::K_CTRL);
	w.CopyRowToClipboard();
	// With Ctrl the titles come unquoted and the values quoted, with no line end after the last.
	// Born is missing because it is blank, and Place because it is hidden.
	EXPECT_EQ(tk::ReadClipboardText(), "Name,Note\r\n\"Ann\",\"a\\nb\"");
	// Releases Ctrl, which the last event would otherwise keep held for the next command that
	// reads the modifiers.
	HoldModifiers(w, 0);
}

TEST_F(WorksheetTest, DropGoesIntoTheFocusedCellEditorAndTheMarkerShowsUntilTheDrop)
{
	vellumark& w = Sheet({"Name", "Place"}, {{"Ann", "Leeds"}});
	w.worksheetloaded = true;
	w.Open();
	tk::ClipData text{{tk::kTextFormat, "York"}};
	w.worksheetgrid.SetCursor(0, 1);
	// The editor is closed: the drop is refused and no marker shows.
	EXPECT_FALSE(tk::Headless::Get().DropFromOutside(w, tk::Point(40, 50), text));
	EXPECT_EQ(w.worksheetgrid.GetText(0, 1), "Leeds");
	EXPECT_FALSE(w.dropshown);

	// The same drop that was refused above is taken once the cell's editor is open and has the
	// focus.
	w.worksheetgrid.StartEdit();
	w.celleditors[1]->SetFocus();
	const tk::RGBA blue = tk::ToRGBA(tk::Color(0, 0, 255));
	// Over the window the marker shows where the drop would land.
	tk::PasteClip over({tk::kTextFormat}, [](const std::string&) { return std::string("York"); }, false);
	w.EventDrag(tk::Point(40, 50) + w.GetView().TopLeft(), over);
	ASSERT_TRUE(w.dropshown);
	// droppos counts from the window's view, the rendered picture from the window's corner, so the
	// view's origin is added before pixels are read.
	tk::Point at = w.droppos + w.GetView().TopLeft();
	tk::Image shot = tk::Headless::Get().Render(w);
	EXPECT_EQ(shot.GetPixel(at.x, at.y), blue);
	EXPECT_EQ(shot.GetPixel(at.x + 1, at.y + 1), blue);
	// The marker begins at the drop point and is two pixels wide there, so the third is free of
	// its colour.
	EXPECT_NE(shot.GetPixel(at.x + 2, at.y), blue);

	// The drop ends the drag: the text is in the editor and the marker is gone from the screen.
	EXPECT_TRUE(tk::Headless::Get().DropFromOutside(w, tk::Point(40, 50), text));
	EXPECT_EQ(w.dragtext, "York");
	EXPECT_EQ(w.celleditors[1]->GetText(), "York");
	EXPECT_FALSE(w.dropshown);
	shot = tk::Headless::Get().Render(w);
	EXPECT_NE(shot.GetPixel(at.x, at.y), blue);
	EXPECT_NE(shot.GetPixel(at.x + 1, at.y + 1), blue);

	// A drag that leaves takes its marker along too.
	w.EventDrag(tk::Point(40, 50) + w.GetView().TopLeft(), over);
	ASSERT_TRUE(w.dropshown);
	w.EventDragLeave();
	EXPECT_FALSE(w.dropshown);
	// The text of the earlier drop is still offered after the drag has left: with four FF bytes in
	// front under the first name, plain under the second.
	EXPECT_EQ(w.GetSelectionData("MyAppData"), std::string("\xFF\xFF\xFF\xFF" "York"));
	EXPECT_EQ(w.GetSelectionData("text"), "York");
}

// Opens the Edit menu with Alt+E and clicks `item` in it.
void ChooseFromEditMenu(const std::string& item)
{
	tk::Headless& screen = tk::Headless::Get();
	bool found = false;
	// The handler is queued before Alt+E, because the menu takes over input as soon as it opens. A
	// failed ASSERT in here leaves only the handler; `found` then stays false and the check at the
	// end reports it.
	screen.QueueModal([&](tk::TopWindow& m) {
		auto* menu = dynamic_cast<tk::PopupMenu*>(&m);
		ASSERT_NE(menu, nullptr);
		const std::vector<tk::BarItem>& items = menu->GetBar().GetItems();
		for(size_t i = 0; i < items.size(); i++)
			if(items[i].text == item) {
				found = true;
				screen.Click(*menu, menu->GetItemRect(static_cast<int>(i)).CenterPoint());
				// The click can close the menu that owns `items`, so the loop must not go on.
				return;
			}
		// Without a matching item the menu has to be closed by hand, or it would go on waiting for
		// input.
		m.EventKey(tk::K_ESCAPE);
	});
	screen.Key(tk::K_ALT | tk::K_E);
	screen.Key(tk::K_ALT | tk::K_E | tk::K_KEYUP);
	EXPECT_TRUE(found) << item;
}

TEST_F(WorksheetTest, ACopyThatCannotTakeTheClipboardSaysSoAndCutKeepsTheCell)
{
	const char* kRefused = "The clipboard could not be taken, so nothing was copied.";
	vellumark& w = Sheet({"Name", "Place"}, {{"Ann", "Leeds"}});
	w.worksheetloaded = true;
	w.Open();
	w.worksheetgrid.SetCursor(0, 1);
	for(const char* item : {"Copy cell contents", "Cut cell contents", "Copy ALL worksheet data"}) {
		tk::WriteClipboardText("before");
		screen.RefuseClipboard(true);
		// Prompts add up over the loop, so the count is taken anew for each item and must grow by
		// exactly one.
		size_t prompts = screen.GetPrompts().size();
		screen.AnswerPrompt(kRefused, "OK");
		ChooseFromEditMenu(item);
		ASSERT_EQ(screen.GetPrompts().size(), prompts + 1) << item;
		EXPECT_NE(screen.GetPrompts().back().text.find(kRefused), std::string::npos) << item;
		// The earlier text "before" is gone as well: a refused copy leaves the clipboard empty,
		// not as it was.
		EXPECT_TRUE(screen.Clipboard().empty()) << item;
		EXPECT_EQ(w.worksheetgrid.GetText(0, 1), "Leeds") << item;
		screen.RefuseClipboard(false);
	}
	EXPECT_TRUE(screen.AllAnswersUsed());

	// Once the clipboard can be taken again, the same item copies and says nothing.
	size_t prompts = screen.GetPrompts().size();
	ChooseFromEditMenu("Cut cell contents");
	EXPECT_EQ(tk::ReadClipboardText(), "Leeds");
	EXPECT_EQ(w.worksheetgrid.GetText(0, 1), "");
	EXPECT_EQ(screen.GetPrompts().size(), prompts);
}

TEST_F(WorksheetTest, CtrlCInTheCellEditorSaysSoWhenTheClipboardIsRefused)
{
	vellumark& w = Sheet({"Name"}, {{"Smith"}});
	w.worksheetloaded = true;
	w.Open();
	ClickCell(w, 0, 0);
	w.worksheetgrid.StartEdit();
	Editor(w).SetSelection(0, 3);
	screen.RefuseClipboard(true);
	screen.AnswerPrompt("nothing was copied", "OK");
	// Cut is the stricter key to refuse: besides showing the message it must not delete the
	// selected "Smi".
	Press(tk::K_CTRL | tk::K_X);
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_EQ(Editor(w).GetText(), "Smith");
	screen.RefuseClipboard(false);
	// The selection has outlived the refused cut and its message, so the copy takes the same three
	// letters.
	Press(tk::K_CTRL | tk::K_C);
	EXPECT_EQ(tk::ReadClipboardText(), "Smi");
}

} // namespace
