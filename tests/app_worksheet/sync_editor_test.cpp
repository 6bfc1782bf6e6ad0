/*
 * Checks how sync offsets are set, listed and cleared per column, and how opening and closing the
 * sync editor switches sync editing. Each test starts from the same small opened sheet with the
 * image marker at a known place, then calls the window's handlers directly. Offsets are read back
 * from field 14 of the column's row in the column control, where 0 means no sync.
 */
#include "tests/app_worksheet/worksheet_fixture.h"

namespace {

class SyncEditorTest : public WorksheetTest {
protected:
	vellumark& Synced()
	{
		vellumark& w = Sheet({"A", "B", "C"}, {{"a", "b", "c"}, {"", "", ""}});
		w.worksheetloaded = true;
		w.imagemarker.SetRect(tk::Rect(30, 0, 40, 10));
		w.Open();
		return w;
	}
	static std::vector<std::string> Listed(vellumark& w)
	{
		std::vector<std::string> out;
		for(int i = 0; i < w.synccolumnlist.GetCount(); i++)
			out.push_back(w.synccolumnlist.GetText(i));
		return out;
	}
};

TEST_F(SyncEditorTest, OpenAndCloseSwitchSyncEditing)
{
	vellumark& w = Synced();
	// Start values differ from what opening and closing must leave, so each reset below shows.
	w.imageview.insync = true;
	w.synccoloffset = 7;
	w.syncstartrow = 1;
	w.OpenSyncEditor();
	EXPECT_TRUE(w.syncdialog.IsOpen());
	EXPECT_EQ(w.syncdialog.GetTitle(), "Sync Editor");
	EXPECT_FALSE(w.imageview.insync);
	w.OpenSyncEditor(); // opened again, not twice
	EXPECT_TRUE(w.syncdialog.IsOpen());
	w.CloseSyncEditor();
	EXPECT_FALSE(w.syncdialog.IsOpen());
	EXPECT_TRUE(w.imageview.insync);
	EXPECT_EQ(w.synccoloffset, 0);
	EXPECT_EQ(w.syncstartrow, 0);
}

TEST_F(SyncEditorTest, ColumnSyncButtonsAndTheColumnList)
{
	vellumark& w = Synced();
	w.columncontrol.Set(2, 1, 0); // C hidden
	w.OpenSyncEditor();
	EXPECT_TRUE(Listed(w).empty());
	for(int c : {1, 2}) {
		w.worksheetgrid.SetCursor(0, c);
		w.AddColumnSync();
	}
	// The image at offset 0 lies left of the marker at 30.
	EXPECT_EQ(w.columncontrol.Get(1, 14).ToInt(), -30);
	EXPECT_EQ(w.columncontrol.Get(2, 14).ToInt(), -30);
	EXPECT_EQ(w.synccoloffset, -30);
	// C took its offset too, but a hidden column is left out of the list.
	EXPECT_EQ(Listed(w), (std::vector<std::string>{"B"}));

	// Picking an entry puts the worksheet cursor in that column's first row.
	w.worksheetgrid.SetCursor(1, 0);
	w.synccolumnlist.SetCursor(0);
	w.OnSyncColumnSelect();
	EXPECT_EQ(w.worksheetgrid.GetCursorRow(), 0);
	EXPECT_EQ(w.worksheetgrid.GetCursorColumn(), 1);

	// Works on the cursor's column, B since the pick above; C keeps its -30 for the prompts below.
	w.RemoveColumnSync();
	EXPECT_EQ(w.columncontrol.Get(1, 14).ToInt(), 0);
	EXPECT_TRUE(Listed(w).empty());

	screen.AnswerPrompt("Remove ALL column syncronization?", "No");
	w.RemoveAllColumnSync();
	EXPECT_EQ(w.columncontrol.Get(2, 14).ToInt(), -30);
	screen.AnswerPrompt("Remove ALL column syncronization?", "Yes");
	w.RemoveAllColumnSync();
	EXPECT_EQ(w.columncontrol.Get(2, 14).ToInt(), 0);
	EXPECT_EQ(w.synccoloffset, 0);
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(SyncEditorTest, SyncCommandsNeedACursorColumn)
{
	vellumark& w = Synced();
	w.synccoloffset = 5;
	// No cursor has been set on this sheet; an add that went through would turn the 5 into -30.
	w.AddColumnSync();
	w.RemoveColumnSync();
	EXPECT_EQ(w.synccoloffset, 5);
	// Closed, the editor asks nothing before removing every column sync.
	w.columncontrol.Set(0, 14, 9);
	w.RemoveAllColumnSync();
	EXPECT_EQ(w.columncontrol.Get(0, 14).ToInt(), 0);
	EXPECT_FALSE(PromptSeen("Remove ALL"));
}

} // namespace
