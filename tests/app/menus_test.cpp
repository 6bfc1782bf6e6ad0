/*
 * Builds the menus and the toolbar from the window's present state and compares them with the
 * expected texts, then checks keys, the status line, the image splitter and tab changes. State is
 * mostly set straight on the window's members, without opening a document. Menus are built anew
 * for each check, because a built bar does not follow later changes. Some builders also change the
 * window, so tests look at its members after a build too.
 */
#include "app_fixture.h"

#include "toolkit/gui/bar.h"

namespace {

using Menus = AppTest;

// Separators become "-", so one list comparison covers the items, their order and their grouping.
std::vector<std::string> Texts(const tk::BarCollector& bar)
{
	std::vector<std::string> texts;
	for(const tk::BarItem& item : bar.GetItems())
		texts.push_back(item.kind == tk::BarItem::SEPARATOR ? "-" : item.text);
	return texts;
}

// Returns the first item with exactly this text, or nullptr. The pointer leads into the given bar,
// so keep that bar in a variable if the item is to be read later.
const tk::BarItem* Find(const tk::BarCollector& bar, const std::string& text)
{
	for(const tk::BarItem& item : bar.GetItems())
		if(item.text == text)
			return &item;
	return nullptr;
}

TEST_F(Menus, MenuBarHasTheSixMenus)
{
	vellumark& w = Start();
	tk::BarCollector bar = tk::BuildBar([&w](tk::Bar& b) { w.MainMenu(b); });
	EXPECT_EQ(Texts(bar), (std::vector<std::string>{"File", "Edit", "Image", "Tools", "Applications", "Help"}));
}

TEST_F(Menus, FileMenuPerPageAndState)
{
	vellumark& w = Start();
	// Runs the builder at every call, so each result shows the flags and the page as they are at
	// that moment.
	auto file = [&w] { return tk::BuildBar([&w](tk::Bar& b) { w.FileMenu(b); }); };
	// No worksheet: no Save, Save As or Print, but Export.
	EXPECT_EQ(Texts(file()), (std::vector<std::string>{"Open Document File", "Create New Document",
	                                                   "New Document From Template", "-", "Export",
	                                                   "Choose Image Folder", "-", "Quit"}));
	w.worksheetloaded = true;
	w.inzipfolder = true;
	tk::BarCollector loaded = file();
	ASSERT_NE(Find(loaded, "Save"), nullptr);
	EXPECT_EQ(Find(loaded, "Save")->key, tk::K_CTRL | tk::K_S);
	EXPECT_NE(Find(loaded, "Print"), nullptr);
	EXPECT_NE(Find(loaded, "Return to Image Folder"), nullptr);
	// The Column Options page has the worksheet's menus.
	w.tabview.EnableTab(1);
	w.tabview.Set(1);
	EXPECT_NE(Find(file(), "Open Document File"), nullptr);
	// The TextPad page brings its own File menu, but "Return to Image Folder" stays because
	// inzipfolder is still true.
	w.tabview.Set(2);
	EXPECT_EQ(Texts(file()), (std::vector<std::string>{"Open Text File", "New Text Document", "-", "Save", "-", "Print",
	                                                   "Export to Pdf", "Export to Html", "Choose Image Folder",
	                                                   "Return to Image Folder", "-", "Quit"}));
}

TEST_F(Menus, ToolsMenuSetsScriptReadyAndKeepsSaveTemplateDisabledWithoutWorksheet)
{
	vellumark& w = Start();
	w.templateid = "census";
	tk::SaveFile(Path("include/conditions/census.vmc"), "");
	tk::BarCollector tools = tk::BuildBar([&w](tk::Bar& b) { w.ToolsMenu(b); });
	// Nothing here sets this flag directly; building the menu does it, with the template's
	// conditions file in place.
	EXPECT_TRUE(w.scriptready);
	const tk::BarItem* save = Find(tools, "Save Master Template");
	ASSERT_NE(save, nullptr);
	EXPECT_FALSE(save->enabled);
	EXPECT_EQ(tools.GetItems().back().text, "Preferences");
	// Only the TextPad page: imports, separator and Preferences.
	w.tabview.Remove(1);
	// The higher index goes first. Removing 0 first would move TextPad from 2 to 1, and the second
	// call would then remove it instead of Column Options.
	w.tabview.Remove(0);
	tools = tk::BuildBar([&w](tk::Bar& b) { w.ToolsMenu(b); });
	EXPECT_EQ(Find(tools, "Save Master Template"), nullptr);
	EXPECT_EQ(tools.GetItems().back().text, "Preferences");
}

TEST_F(Menus, RecentDocumentsDropVanishedFiles)
{
	vellumark& w = Start();
	tk::SaveFile(Path("a.csv"), "x");
	tk::SaveFile(Path("c.csv"), "x");
	w.recentworksheets = {Path("a.csv"), Path("gone.csv"), Path("c.csv")};
	tk::BarCollector sub = tk::BuildBar([&w](tk::Bar& b) { w.RecentWorksheetsMenu(b); });
	// Numbers are given after the vanished file is dropped, so c.csv, third in the list, shows as
	// 2.
	EXPECT_EQ(Texts(sub), (std::vector<std::string>{"1. a.csv", "2. c.csv", "-", "Clear List"}));
	// Building the submenu also prunes the stored list itself, not just what is shown.
	EXPECT_EQ(w.recentworksheets, (std::vector<std::string>{Path("a.csv"), Path("c.csv")}));
	// All gone: only the separator and "Clear List", and the list is empty afterwards.
	tk::DeleteFile(Path("a.csv"));
	tk::DeleteFile(Path("c.csv"));
	sub = tk::BuildBar([&w](tk::Bar& b) { w.RecentWorksheetsMenu(b); });
	EXPECT_EQ(Texts(sub), (std::vector<std::string>{"-", "Clear List"}));
	EXPECT_TRUE(w.recentworksheets.empty());
	// With the list now empty, the File menu leaves out the whole submenu.
	EXPECT_EQ(Find(tk::BuildBar([&w](tk::Bar& b) { w.FileMenu(b); }), "Recent Documents"), nullptr);
}

TEST_F(Menus, KeysMatchModifiersExactly)
{
	vellumark& w = Start();
	w.imageinc = 5;
	// Ctrl+Shift+S must not pass for Ctrl+S, yet even a key that is not taken raises imageinc,
	// here from 5 to 10.
	EXPECT_FALSE(w.Key(tk::K_CTRL | tk::K_SHIFT | tk::K_S, 1));
	EXPECT_EQ(w.imageinc, 10); // raised at every key
	// Cancels the chooser that Ctrl+S may open; the key still counts as taken.
	screen.OnModal("Save As csv file", [](tk::TopWindow& win) { win.Break(tk::IDCANCEL); });
	EXPECT_TRUE(w.Key(tk::K_CTRL | tk::K_S, 1));
	EXPECT_TRUE(w.Key(tk::K_CTRL | tk::K_H, 1));
	EXPECT_TRUE(w.holdautoedit);
	// Starts from a value other than 0, so the 0 below can only come from the key.
	w.returncolumn = 4;
	EXPECT_TRUE(w.Key(tk::K_CTRL | tk::K_COMMA, 1));
	EXPECT_EQ(w.returncolumn, 0);
	// Image keys off: Alt+Down hides the marker box and is passed on; Escape is still taken.
	w.settings.ctrlkeys = 0;
	w.markermsgbox.Show();
	EXPECT_FALSE(w.Key(tk::K_ALT | tk::K_DOWN, 1));
	EXPECT_FALSE(w.markermsgbox.IsShown());
	EXPECT_TRUE(w.Key(27, 1));
	// Image keys on: Alt+Escape cycles the marker modes and turns the marker on once.
	w.settings.ctrlkeys = 1;
	w.settings.enable_marker = false;
	std::vector<std::string> shown;
	for(int i = 0; i < 3; i++) {
		w.Key(tk::K_ALT | 27, 1);
		shown.push_back(w.markermsglabel.GetText());
	}
	// The first press already moves on to "Move Marker"; the third arrives at "Move Image".
	EXPECT_EQ(shown, (std::vector<std::string>{"Move Marker", "Size Marker", "Move Image"}));
	EXPECT_TRUE(w.settings.enable_marker);
}

TEST_F(Menus, StatusLineSegments)
{
	vellumark& w = Start();
	w.UpdateStatusLabel();
	EXPECT_EQ(w.statuslabel.GetText(), "  ");
	w.statusfile = " [datafile:a.csv] ";
	w.statusrecords = " [records:3] ";
	w.statuscolumns = " [columns:20/hidden:0] ";
	w.UpdateStatusLabel();
	// The segments follow a base of two blanks and bring their own: 2 + 1 gives three before the
	// first, 1 + 1 gives two between neighbours.
	EXPECT_EQ(w.statuslabel.GetText(), "   [datafile:a.csv]  [records:3]  [columns:20/hidden:0] ");
}

// Positions close to an end jump back to a usable one, while the extreme ends such as 2 and 9998
// stay. Stacked, both 3 and 9001 go to 1500. Side by side, 9770 stays but 9771 goes to 3000 with
// the image on the left and to 7000 with it on the right.
TEST_F(Menus, ImageSplitterSnaps)
{
	vellumark& w = Start();
	struct Case {
		bool sidebyside, imageleft;
		int pos, after;
	} cases[] = {
		{false, false, 3, 1500}, {false, false, 299, 1500}, {false, false, 2, 2}, {false, false, 9001, 1500},
		{false, false, 9998, 9998}, {false, false, 5000, 5000}, {true, true, 9771, 3000}, {true, false, 9771, 7000},
		{true, true, 9770, 9770},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.pos);
		w.settings.sidebyside = c.sidebyside;
		w.settings.imageleft = c.imageleft;
		w.imagesplitter.SetPos(c.pos);
		w.CheckImageSplitter();
		EXPECT_EQ(w.imagesplitter.GetPos(), c.after);
	}
}

TEST_F(Menus, ToolBarWithoutDocument)
{
	vellumark& w = Start();
	w.settings.clipcopypastebuttons = 1;
	w.UpdateToolBar();
	std::vector<std::string> tips;
	// The buttons are told apart by their tips.
	for(const tk::BarItem& item : w.worksheetbar.GetItems())
		tips.push_back(item.tip);
	EXPECT_EQ(tips, (std::vector<std::string>{"Open Document", "New Document from Template", "Create New Document",
	                                          "paste to current row from clipboard", "lock worksheet"}));
	w.ToggleWorksheetLock();
	EXPECT_FALSE(w.worksheetgrid.IsEditingAllowed());
	// UpdateToolBar is not called again here: toggling the lock must itself refresh the bar.
	EXPECT_EQ(w.worksheetbar.GetItems().back().tip, "unlock worksheet");
	// No document: Column Options is disabled and WorkSheet selected.
	EXPECT_FALSE(w.tabview.IsTabEnabled(1));
}

} // namespace

namespace {

using Tabs = AppTest;

TEST_F(Tabs, PageChangeKeepsCurrentTabAndTheSearchButton)
{
	vellumark& w = Start();
	// Without a document this tab starts disabled, so it is enabled before it is selected.
	w.tabview.EnableTab(1);
	w.tabview.Set(1);
	EXPECT_EQ(w.currenttab, 1);
	w.tabview.Set(2);
	EXPECT_EQ(w.currenttab, 2);
	EXPECT_FALSE(w.opensearchbutton.IsShown());
	w.tabview.Set(0);
	EXPECT_EQ(w.currenttab, 0);
	EXPECT_TRUE(w.opensearchbutton.IsShown());
}

TEST_F(Tabs, ImageCaptionShowsTheCurrentImage)
{
	vellumark& w = Start();
	w.currentimage = "/scans/page 7.jpg";
	w.LayoutImageCaption();
	// Only the file name is shown, without its folder, and no blank follows the colon.
	EXPECT_EQ(w.currentimagelabel.GetText(), "Current Image:page 7.jpg");
	w.currentimage.clear();
	w.LayoutImageCaption();
	EXPECT_EQ(w.currentimagelabel.GetText(), "Current Image:page 7.jpg"); // keeps its text
}

TEST_F(Tabs, TextPadOnlyHasTheTextPadMenus)
{
	tk::SaveFile(Path("include/vellumark.ini"), "");
	// Both files must be there before Start, as the work type decides which pages are built.
	tk::SaveFile(Path("include/user.ini"), "WORKTYPE=TEXTPAD\r\n");
	vellumark& w = Start();
	ASSERT_EQ(w.tabview.GetCount(), 1);
	EXPECT_EQ(w.tabview.GetText(0), "TextPad");
	tk::BarCollector file = tk::BuildBar([&w](tk::Bar& b) { w.FileMenu(b); });
	// TextPad now has index 0, where WorkSheet otherwise stands, so the menus must follow the page
	// and not its index.
	EXPECT_EQ(file.GetItems().front().text, "Open Text File");
	tk::BarCollector edit = tk::BuildBar([&w](tk::Bar& b) { w.EditMenu(b); });
	EXPECT_EQ(edit.GetItems().front().text, "Select All");
}

} // namespace
