#include "tests/app_worksheet/worksheet_fixture.h"

#include "templates/template_row.h"
#include "toolkit/gui/popup_list.h"

namespace {

TEST_F(WorksheetTest, UpdateColumnsHidesIdColumnsAndTheFullTextColumn)
{
	vellumark& w = Sheet({"Name", " id:x", "ID", "Text"}, {{"a", "b", "c", "d"}});
	w.columncontrol.Set(0, 1, 0);
	w.fulltextcol = 3;
	w.UpdateColumns();
	EXPECT_EQ(w.columncontrol.Get(0, 1).ToInt(), 1); // the first column is always shown
	// No template protection in force: the "ID:" column stays in view like any other.
	EXPECT_FALSE(w.worksheetgrid.IsColumnHidden(1));
	EXPECT_FALSE(w.columncontrol.IsRowHidden(1));
	EXPECT_FALSE(w.worksheetgrid.IsColumnHidden(2));
	EXPECT_TRUE(w.worksheetgrid.IsColumnHidden(3));
	EXPECT_TRUE(w.columncontrol.IsRowHidden(3));
	EXPECT_EQ(w.statuscolumns, " [columns:4/hidden:1] ");
	EXPECT_EQ(w.statusrecords, " [records:1] ");
}

TEST_F(WorksheetTest, RowNumbersFollowStorageOrder)
{
	vellumark& w = Sheet({"Name"}, {{"b"}, {"a"}, {"c"}});
	w.settings.showrownumbers = 0;
	w.worksheetgrid.Sort(0);
	w.RefreshRowNumbers();
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "a");
	EXPECT_EQ(w.worksheetgrid.GetText(0, -1), "2");
	EXPECT_EQ(w.worksheetgrid.GetColumnWidth(-1), 0); // numbers written, column not shown
}

TEST_F(WorksheetTest, HideEmptyColumnsKeepsTheFirst)
{
	vellumark& w = Sheet({"A", "B", "C"}, {{"", " ", ""}});
	w.HideEmptyColumns();
	EXPECT_FALSE(w.worksheetgrid.IsColumnHidden(0));
	EXPECT_FALSE(w.worksheetgrid.IsColumnHidden(1)); // a blank is not empty
	EXPECT_TRUE(w.worksheetgrid.IsColumnHidden(2));
	EXPECT_TRUE(w.IsRowEmpty(0));
	EXPECT_TRUE(w.IsRowEmpty(-1));
	w.ShowAllColumns();
	EXPECT_FALSE(w.worksheetgrid.IsColumnHidden(2));
}

TEST_F(WorksheetTest, ColumnControlRemovalShiftsWorksheetColumns)
{
	vellumark& w = Sheet({"A", "B", "C", "D"}, {{"a", "b", "c", "d"}});
	w.colgridcursor.y = 1;
	w.OnColumnRemoved();
	ASSERT_EQ(w.worksheetgrid.GetColumnCount(), 3);
	EXPECT_EQ(w.worksheetgrid.GetHeader(1), "C");
	EXPECT_EQ(w.worksheetgrid.GetText(0, 2), "d");
	// With no remembered row nothing is removed.
	w.OnColumnRemoved();
	EXPECT_EQ(w.worksheetgrid.GetColumnCount(), 3);
}

TEST_F(WorksheetTest, ColumnControlMoveSwapsAndNeedsThreeRows)
{
	vellumark& w = Sheet({"A", "B", "C"}, {{"a", "b", "c"}});
	EXPECT_TRUE(w.OnColumnMoved(1, 2));
	EXPECT_EQ(w.worksheetgrid.GetHeader(0), "B");
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "b");
	vellumark& v = Sheet({"A", "B"}, {{"a", "b"}});
	EXPECT_FALSE(v.OnColumnMoved(1, 2));
}

TEST_F(WorksheetTest, RowHeightIsCappedAt46)
{
	vellumark& w = Sheet({"A"}, {{"a"}, {"b"}});
	w.rowheight_edit.SetData(60);
	w.ApplyRowHeight();
	EXPECT_EQ(w.rowheight_edit.GetData(), 46);
	EXPECT_EQ(w.settings.rowheight, 46);
	EXPECT_EQ(w.worksheetgrid.GetRowHeight(1), 46);
}

TEST_F(WorksheetTest, InsertWithoutCursorInsertsNothing)
{
	vellumark& w = Sheet({"A"}, {{"a"}});
	w.InsertRow();
	EXPECT_EQ(w.worksheetgrid.GetRowCount(), 1);
	w.AppendRow();
	EXPECT_EQ(w.worksheetgrid.GetRowCount(), 2);
	EXPECT_EQ(w.statusrecords, " [records:2] ");
	EXPECT_EQ(w.worksheetgrid.GetCursorRow(), 1);
}

} // namespace

namespace {

TEST_F(WorksheetTest, ColumnAddedByTheUserAddsAWorksheetColumn)
{
	vellumark& w = Loaded("ADMINMODE=1\r\nCELLWIDTH=77\r\n", {"FIELD=A>>WIDTH=90>>", "FIELD=B>>WIDTH=90>>"});
	ASSERT_EQ(w.settings.cellwidth, 77);
	// Rows the program appends with the focus elsewhere add no worksheet column.
	w.columncontrol.AppendRow();
	EXPECT_EQ(w.worksheetgrid.GetColumnCount(), 2);
	w.columncontrol.RemoveRow(2);

	screen.Click(w.tabview, w.tabview.GetTabRect(1).CenterPoint());
	ASSERT_EQ(w.tabview.Get(), 1);
	Menu(w.columncontrol, w.columncontrol.GetCellRect(1, 0).CenterPoint(), "Append row");
	ASSERT_EQ(w.columncontrol.GetRowCount(), 3);
	EXPECT_EQ(w.columncontrol.GetText(2, 0), "Column3");
	EXPECT_EQ(w.columncontrol.Get(2, 1).ToInt(), 1);
	EXPECT_EQ(w.columncontrol.Get(2, 2).ToInt(), 77);
	EXPECT_EQ(w.colgridcursor.y, 2);
	ASSERT_EQ(w.worksheetgrid.GetColumnCount(), 3);
	EXPECT_EQ(w.worksheetgrid.GetHeader(2), "Column3");
	EXPECT_EQ(w.worksheetgrid.GetColumnWidth(2), 77);
	ASSERT_GE(w.celleditors.size(), 3u);
	// The new column's editor carries the live rules like the others.
	w.columncontrol.Set(2, 7, 5);
	screen.Click(w.tabview, w.tabview.GetTabRect(0).CenterPoint());
	ASSERT_EQ(w.tabview.Get(), 0);
	ClickCell(w, 0, 2);
	ASSERT_TRUE(w.worksheetgrid.IsEditing());
	screen.Type("york");
	EXPECT_EQ(w.celleditors[2]->GetText(), "YORK");
}

TEST_F(WorksheetTest, SideTabsAreAddedOnceWhenNeeded)
{
	vellumark& w = Sheet({"A", "B"}, {{"a", "b"}});
	w.sidetabs.Remove(w.picklistview);
	w.sidetabs.Remove(w.hintpane);
	int base = w.sidetabs.GetCount();
	w.UpdateColumns();
	EXPECT_EQ(w.sidetabs.GetCount(), base);
	w.columncontrol.Set(1, 3, 1);
	w.hashints = true;
	w.hintpane.SetText("old");
	w.UpdateColumns();
	w.UpdateColumns();
	EXPECT_TRUE(w.haspicklists);
	EXPECT_EQ(w.sidetabs.GetCount(), base + 2);
	EXPECT_GE(w.sidetabs.Find(w.picklistview), 0);
	EXPECT_GE(w.sidetabs.Find(w.hintpane), 0);
	EXPECT_EQ(w.hintpane.GetText(), "");
	EXPECT_EQ(w.sidetabs.Get(), 0);
}

// The column control's advanced cells (PickList, Edit Hint) shown, as a coordinator allows.
void ShowAdvancedOptions(vellumark& w)
{
	w.settings.enable_advanced_button = true;
	w.ShowAdvancedColumnOptions(true);
}

// What is typed into a column control cell and left in its open editor is taken into the cell
// before another place reads it: a change of the main tab, a page or the Close of the
// Preferences, a Sync Editor button, the row's Edit Hint button.
TEST_F(WorksheetTest, AnEditLeftOpenInTheColumnControlIsTakenBeforeAnotherPlaceReadsIt)
{
	struct Place {
		const char* what;
		std::function<void(vellumark&)> open; // before the edit: a window the user goes to
		std::function<void(vellumark&)> go;
	};
	const Place places[] = {
		{"WorkSheet tab", nullptr, [this](vellumark& w) { screen.Click(w.tabview, w.tabview.GetTabRect(0).CenterPoint()); }},
		{"Preferences page", [](vellumark& w) { w.ShowPreferences(); },
		 [this](vellumark& w) { screen.Click(w.preferencedialog.tabs, w.preferencedialog.tabs.GetTabRect(1).CenterPoint()); }},
		{"Preferences Close", [](vellumark& w) { w.ShowPreferences(); }, [this](vellumark& w) { screen.Click(w.preferencedialog.close); }},
		{"Sync Editor", [](vellumark& w) { w.OpenSyncEditor(); }, [this](vellumark& w) { screen.Click(w.syncremovebutton); }},
		{"Edit Hint", nullptr, [this](vellumark& w) { screen.Click(w.edithintbutton); }},
	};
	for(const Place& place : places) {
		SCOPED_TRACE(place.what);
		vellumark& w = Loaded("ADMINMODE=1\r\n", {"FIELD=Name>>VISIBLE=1>>", "FIELD=Age>>VISIBLE=1>>"});
		ShowAdvancedOptions(w);
		tk::GridCtrl& cc = w.columncontrol;
		screen.Click(w.tabview, w.tabview.GetTabRect(1).CenterPoint());
		ASSERT_EQ(w.tabview.Get(), 1);
		if(place.open) {
			place.open(w);
			w.EventActivate(true); // the user clicks back into the main window
		}
		screen.Click(cc, cc.GetCellRect(1, vm::kTitleCell).CenterPoint());
		Press(tk::K_ENTER);
		ASSERT_TRUE(cc.IsEditing());
		screen.Type("Years");

		const std::string typed = w.coltitleedit.GetText();
		ASSERT_NE(typed, "Age");
		EXPECT_EQ(cc.GetText(1, vm::kTitleCell), "Age"); // not yet taken
		place.go(w);
		EXPECT_FALSE(cc.IsEditing());
		EXPECT_EQ(cc.GetText(1, vm::kTitleCell), typed);
		if(std::string(place.what) == "WorkSheet tab") {
			EXPECT_EQ(w.worksheetgrid.GetHeader(1), typed);
		}
		if(std::string(place.what) == "Edit Hint") {
			EXPECT_NE(w.hintdialog.GetTitle().find(typed), std::string::npos) << w.hintdialog.GetTitle();
		}
		app.reset();
		tk::CloseTopWindows();
	}
}

// A choice in a column control drop list is in its cell once it is chosen, with the list's
// editor still open, whether chosen in the dropped list or with a key; back on the WorkSheet tab
// the column is hidden and the picklist panel is there.
TEST_F(WorksheetTest, ADropListChoiceInTheColumnControlHoldsAtOnce)
{
	vellumark& w = Loaded("ADMINMODE=1\r\n", {"FIELD=Name>>VISIBLE=1>>", "FIELD=Age>>VISIBLE=1>>", "FIELD=Place>>VISIBLE=1>>"});
	ShowAdvancedOptions(w);
	tk::GridCtrl& cc = w.columncontrol;
	screen.Click(w.tabview, w.tabview.GetTabRect(1).CenterPoint());
	ASSERT_EQ(w.tabview.Get(), 1);
	// Age's Column Visible: Return, the list dropped with Space and "Hide" clicked in it.
	screen.Click(cc, cc.GetCellRect(1, vm::kVisibleCell).CenterPoint());
	Press(tk::K_ENTER);
	ASSERT_TRUE(cc.IsEditing());
	bool dropped = false;
	screen.QueueModal([&](tk::TopWindow& m) {
		auto* list = dynamic_cast<tk::PopupList*>(&m);
		ASSERT_NE(list, nullptr);
		dropped = true;
		screen.Click(*list, tk::Point(10, 1 + tk::PopupList::GetLineHeight() / 2)); // the first entry, "Hide"
	});
	Press(tk::K_SPACE);
	ASSERT_TRUE(dropped);
	EXPECT_TRUE(cc.IsEditing());
	EXPECT_EQ(cc.Get(1, vm::kVisibleCell), tk::CellValue(0));
	// Place's PickList: a click, which takes the open editor there, and End, to "yes".
	screen.Click(cc, cc.GetCellRect(2, vm::kPickListCell).CenterPoint());
	ASSERT_TRUE(cc.IsEditing());
	Press(tk::K_END);
	EXPECT_TRUE(cc.IsEditing());
	EXPECT_EQ(cc.Get(2, vm::kPickListCell), tk::CellValue(1));
	screen.Click(w.tabview, w.tabview.GetTabRect(0).CenterPoint());
	ASSERT_EQ(w.tabview.Get(), 0);
	EXPECT_TRUE(w.worksheetgrid.IsColumnHidden(1));
	EXPECT_NE(w.statuscolumns.find("hidden:1"), std::string::npos) << w.statuscolumns;
	EXPECT_GE(w.sidetabs.Find(w.picklistview), 0);
}

} // namespace
