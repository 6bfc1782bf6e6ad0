/*
 * Fills the worksheet's cell and grid context menus into a plain tk::Bar, without a popup on
 * screen, and compares the item labels with what the settings, the cursor cell and the loaded flag
 * allow. The helpers build a new menu on each call and pass it through one list of labels, so the
 * state set on the worksheet just before a call decides its result. Two tests go further: one runs
 * an item's action directly, the other picks row commands from the real popup and reads the status
 * line after each.
 */
#include "tests/app_worksheet/worksheet_fixture.h"

#include "toolkit/gui/bar.h"

#include <algorithm>

namespace {

using Labels = std::vector<std::string>;

class MenuTest : public WorksheetTest {
protected:
	// The item labels of a menu, separators and the toolkit's own items left out.
	static Labels Ours(const tk::Bar& bar)
	{
		// This list only filters: the result keeps the order of the bar. A label that is not here
		// is dropped without notice, so a new menu item must be added before any check for its
		// presence or absence means something.
		static const Labels own = {"Get value from cell above", "Increment from cell above", "Edit This Note", "Start New Note",
		                           "Link To Note", "Link To Media", "View This Link", "Set Column as Hyperlink",
		                           "Special Sort", "Find and Replace", "Split and Merge", "Copy ALL Worksheet",
		                           "Set current row as start,and turn sync ON", "Turn sync OFF", "Set column offset"};
		Labels out;
		for(const tk::BarItem& i : bar.GetItems())
			if(std::find(own.begin(), own.end(), i.text) != own.end())
				out.push_back(i.text);
		return out;
	}
	static Labels CellMenu(vellumark& w)
	{
		tk::Bar bar;
		w.CellMenu(bar);
		return Ours(bar);
	}
	static Labels GridMenu(vellumark& w)
	{
		tk::Bar bar;
		w.GridMenu(bar);
		return Ours(bar);
	}
	static bool Has(const Labels& l, const std::string& item) { return std::find(l.begin(), l.end(), item) != l.end(); }
};

TEST_F(MenuTest, CellMenuOffersNoteAndLinkItemsOnlyInLinkCells)
{
	vellumark& w = Sheet({"A"}, {{"notes.txt"}, {""}, {"notes.TXT"}});
	// With sorting and image sync off their items stay out, so the whole list can be compared
	// exactly.
	w.settings.sorting = 0;
	w.settings.enable_imagesync = 0;
	w.worksheetgrid.SetCursor(0, 0);
	EXPECT_EQ(CellMenu(w), (Labels{"Get value from cell above", "Increment from cell above", "Set Column as Hyperlink",
	                               "Find and Replace", "Split and Merge"}));
	// Cell 12 of a column's row in the column control is its hyperlink flag. The next menu built
	// already follows it, with no UpdateColumns in between.
	w.columncontrol.Set(0, 12, 1);
	EXPECT_EQ(CellMenu(w), (Labels{"Get value from cell above", "Increment from cell above", "Edit This Note",
	                               "Start New Note", "Link To Note", "Link To Media", "View This Link",
	                               "Find and Replace", "Split and Merge"}));
	w.worksheetgrid.SetCursor(1, 0); // empty: nothing to view
	Labels empty = CellMenu(w);
	EXPECT_TRUE(Has(empty, "Start New Note"));
	EXPECT_FALSE(Has(empty, "View This Link"));
	// The ending is compared with case: "notes.txt" in row 0 got the item, "notes.TXT" does not.
	w.worksheetgrid.SetCursor(2, 0);
	EXPECT_FALSE(Has(CellMenu(w), "Edit This Note"));
}

TEST_F(MenuTest, AutoHyperlinkJudgesTheText)
{
	struct Case {
		const char* text;
		bool link;
	};
	const Case cases[] = {{"/records/1861", true}, {"notes.txt", true}, {"HTTP://x", true}, {"https://x", false}, {"Leeds", false}};
	for(const Case& k : cases) {
		// The column's hyperlink flag is not set here, so the text alone decides.
		vellumark& w = Sheet({"A"}, {{k.text}});
		w.settings.autohyperlink = true;
		w.worksheetgrid.SetCursor(0, 0);
		EXPECT_EQ(Has(CellMenu(w), "Link To Media"), k.link) << k.text;
		EXPECT_EQ(Has(GridMenu(w), "View This Link"), k.link) << k.text;
	}
}

TEST_F(MenuTest, SortAndSyncItemsFollowTheOptions)
{
	vellumark& w = Sheet({"A", "B"}, {{"a", "b"}});
	w.worksheetloaded = false; // the grid holds columns, but no worksheet was built for them yet
	w.settings.sorting = 1;
	w.settings.enable_imagesync = 1;
	w.imageview.insync = false;
	w.worksheetgrid.SetCursor(0, 1);
	EXPECT_FALSE(Has(GridMenu(w), "Special Sort")); // the grid menu waits for a loaded worksheet
	EXPECT_TRUE(Has(CellMenu(w), "Special Sort"));
	EXPECT_FALSE(Has(CellMenu(w), "Set column offset"));
	EXPECT_FALSE(Has(GridMenu(w), "Turn sync OFF"));
	w.worksheetloaded = true;
	w.imageview.insync = true;
	w.worksheetgrid.SetCursor(0, 0);
	Labels grid = GridMenu(w);
	EXPECT_TRUE(Has(grid, "Special Sort"));
	EXPECT_TRUE(Has(grid, "Turn sync OFF"));
	EXPECT_TRUE(Has(grid, "Set column offset"));
	// The sync is still marked as running, yet with the option off the item is left out.
	w.settings.enable_imagesync = 0;
	EXPECT_FALSE(Has(CellMenu(w), "Set current row as start,and turn sync ON"));
}

TEST_F(MenuTest, NoCursorNoMenu)
{
	vellumark& w = Sheet({"A"}, {{"a"}});
	tk::Bar bar;
	// Sheet leaves the grid without a cursor. Both menus go into the same bar, so one check covers
	// them.
	w.GridMenu(bar);
	w.CellMenu(bar);
	EXPECT_TRUE(bar.IsEmpty());
}

TEST_F(MenuTest, SetColumnAsHyperlinkTurnsTheCellIntoALinkCell)
{
	vellumark& w = Sheet({"A"}, {{"Leeds"}});
	w.worksheetgrid.SetCursor(0, 0);
	tk::Bar bar;
	w.CellMenu(bar);
	for(const tk::BarItem& i : bar.GetItems())
		if(i.text == "Set Column as Hyperlink")
			i.action();
	EXPECT_TRUE(Has(CellMenu(w), "View This Link"));
}

TEST_F(MenuTest, TheGridsOwnRowCommandsKeepTheRecordCountOnTheStatusLine)
{
	vellumark& w = Sheet({"Name", "Place"}, {{"Ann", "Leeds"}, {"Bob", "York"}, {"Cy", "Hull"}});
	w.worksheetloaded = true;
	w.SetRecordsSegment();
	w.Open();
	struct Step {
		const char* item;
		const char* count;
	};
	// The steps build on each other: 3 rows become 4, 5 and 6, then 5 again.
	for(const Step& s : {Step{"Insert row before", " [records:4] "}, Step{"Insert row after", " [records:5] "},
	                     Step{"Append row", " [records:6] "}, Step{"Delete row", " [records:5] "}}) {
		if(std::string(s.item) == "Delete row")
			screen.AnswerPrompt("Delete the selected row?", "Yes");
		std::vector<std::string> items = Menu(w.worksheetgrid, CellPoint(w, 1, 0), s.item);
		EXPECT_TRUE(Has(items, s.item)) << s.item;
		EXPECT_EQ(w.statusrecords, s.count) << s.item;
		EXPECT_NE(w.statuslabel.GetText().find(s.count), std::string::npos) << w.statuslabel.GetText();
	}
}

} // namespace
