// "Reset columns options to defaults" in the real main window: the settings files read again,
// the fixed look, and the column options from the matching master template or the defaults.
#include "tests/app/app_fixture.h"

#include "templates/template_row.h"
#include "toolkit/core/paths.h"

namespace {

// Each test writes its files, opens a sheet with OpenSheet, changes some state by hand and calls
// Reset. What it checks afterwards is therefore the work of the real tool bar button.
class ResetOptionsTest : public AppTest {
protected:
	void Write(const std::string& relative, const std::string& text)
	{
		// The parent folder is made first, so a path such as include/templates/census.tpl works
		// even where that folder is not there yet.
		tk::RealizeDirectory(tk::GetFileFolder(Path(relative)));
		tk::SaveFile(Path(relative), text);
	}
	// Starts the program and opens a worksheet of two columns with the given titles.
	vellumark& OpenSheet(const std::string& titles)
	{
		vellumark& w = Start();
		// A template has to be on disk before OpenSheet is called, because the templates are
		// indexed here.
		w.IndexTemplates();
		// The titles go in as they are, so the caller supplies the quotes and the comma. The one
		// data row gives the tests a row 0 to type in.
		Write("sheet.csv", titles + "\n\"Smith\",\"John\"\n");
		w.pendingworksheet = Path("sheet.csv");
		w.OpenWorksheet();
		EXPECT_EQ(w.worksheetgrid.GetColumnCount(), 2);
		return w;
	}
	// The button of the "Column Options" page's tool bar, pressed.
	void Reset(vellumark& w)
	{
		// The answer is queued before the push because the box comes up while PushItem runs.
		screen.AnswerPrompt("OPTION RESET", "OK");
		tk::ToolBar& bar = w.columnoptionsbar;
		int item = -1;
		// The button is found by its tip, so the test does not depend on its position. Without a
		// match, item stays -1 and the check below fails.
		for(int i = 0; i < bar.GetItemCount(); i++)
			if(bar.GetItems()[static_cast<size_t>(i)].tip == "Reset columns options to defaults")
				item = i;
		ASSERT_GE(item, 0);
		bar.PushItem(item);
		EXPECT_TRUE(screen.AllAnswersUsed());
	}
	const std::string kTemplate = "{TEMPLATE=census>>AUTHOR=Jo}\r\n{FIELD=surname>>WIDTH=90}\r\n{FIELD=first_name}\r\n";
};

TEST_F(ResetOptionsTest, MasterTemplateMatchedUpToCaseBlanksAndUnderscores)
{
	Write("include/templates/census.tpl", kTemplate);
	vellumark& w = OpenSheet("\"Surname\",\" FIRST NAME \"");
	w.columncontrol.Set(0, vm::kWidthCell, tk::CellValue(33));
	w.worksheetgrid.Set(0, 0, tk::CellValue("Brown"));
	Reset(w);
	// Case, blanks and underscores drop out of the key: "Surname" and " FIRST NAME " give
	// "surname" + "firstname", as do the template's surname and first_name.
	EXPECT_EQ(w.titlekey, "surnamefirstname");
	// The 33 set above differs from the template's 90, so reading 90 shows that the template was
	// applied again.
	EXPECT_EQ(w.columncontrol.Get(0, vm::kWidthCell), tk::CellValue(90));
	EXPECT_EQ(w.templateid, "census");
	EXPECT_TRUE(w.mastertemplate);
	EXPECT_FALSE(w.usertemplate);
	EXPECT_EQ(w.worksheetpath, Path("sheet.csv"));
	EXPECT_EQ(w.GetTitle(), "sheet.csv - Jo Vellumark " + w.versionstring + "  (using template 'census' )");
	EXPECT_EQ(w.statustemplate, " [template:census] ");
}

// The rows typed before the reset are still unsaved: quitting asks to save them.
TEST_F(ResetOptionsTest, TypedWorkStaysUnsavedAndTheQuitAsks)
{
	Write("include/templates/census.tpl", kTemplate);
	// The first round resets from the template, the second from the defaults; neither may clear
	// the modified flag.
	for(bool match : {true, false}) {
		SCOPED_TRACE(match);
		vellumark& w = OpenSheet(match ? "\"surname\",\"first_name\"" : "\"Surname\",\"Age\"");
		EXPECT_FALSE(w.worksheetgrid.IsModified());
		// A typed cell: its value and the flag the grid's editor sets.
		w.worksheetgrid.Set(0, 0, tk::CellValue("Brown"));
		w.worksheetgrid.SetModified();
		Reset(w);
		EXPECT_TRUE(w.worksheetgrid.IsModified());
		screen.AnswerPrompt("Worksheet was modified", "Cancel");
		w.CloseMain();
		EXPECT_TRUE(screen.AllAnswersUsed());
		// The next round calls Start again, so this program and its screen state are dropped
		// first. The reference w must not be used after this.
		app.reset();
		screen.Reset();
	}
}

TEST_F(ResetOptionsTest, NoMatchingTemplateGivesDefaultsAndUntiesTheFile)
{
	vellumark& w = OpenSheet("\"Surname\",\"Age\"");
	// The default width is taken from the freshly opened sheet, where no template matches, so no
	// number is fixed here.
	const tk::CellValue width = w.columncontrol.Get(0, vm::kWidthCell);
	w.columncontrol.Set(0, vm::kWidthCell, tk::CellValue(33));
	Reset(w);
	EXPECT_EQ(w.columncontrol.Get(0, vm::kWidthCell), width);
	EXPECT_EQ(w.worksheetpath, "");
	EXPECT_EQ(w.statustemplate, "");
	EXPECT_EQ(w.GetTitle(), " -  Vellumark " + w.versionstring);
}

TEST_F(ResetOptionsTest, DeletedMasterTemplateLeavesTheColumnOptions)
{
	Write("include/templates/census.tpl", kTemplate);
	vellumark& w = OpenSheet("\"surname\",\"first_name\"");
	// The file goes after it was indexed, so the titles still match a template that can no longer
	// be read. The reset then applies neither template nor defaults: the 33 and the worksheet path
	// stay.
	tk::DeleteFile(Path("include/templates/census.tpl"));
	w.columncontrol.Set(0, vm::kWidthCell, tk::CellValue(33));
	w.usertemplate = true;
	Reset(w);
	EXPECT_FALSE(w.usertemplate);
	EXPECT_EQ(w.columncontrol.Get(0, vm::kWidthCell), tk::CellValue(33));
	EXPECT_EQ(w.worksheetpath, Path("sheet.csv"));
	// The title the main settings reading composes.
	EXPECT_EQ(w.GetTitle().find("using template"), std::string::npos);
}

TEST_F(ResetOptionsTest, FixedLookWhateverTheFilesSayAndNoMainFileWritten)
{
	vellumark& w = OpenSheet("\"Surname\",\"Age\"");
	tk::DeleteFile(Path("include/vellumark.ini"));
	// The first three values contradict the fixed look and must lose to it. PREDICT is not part of
	// that look, so its 0 must come through.
	Write("include/user.ini", "GRIDFONTSIZE=14\r\nGRIDFONTBOLD=1\r\nSHOWROWNUMBERS=1\r\nPREDICT=0\r\n");
	w.gridcolour.SetData(tk::Color(1, 2, 3));
	w.fontcolour.SetData(tk::Color(4, 5, 6));
	w.cellbgcolour.SetData(tk::Color(7, 8, 9));
	Reset(w);
	EXPECT_FALSE(tk::FileExists(Path("include/vellumark.ini")));
	EXPECT_EQ(w.settings.gridfontsize, w.StdFontHeight());
	EXPECT_EQ(w.settings.gridfontbold, 0);
	EXPECT_EQ(w.settings.showrownumbers, 0);
	EXPECT_EQ(w.prefpages.gridfontbold.Get(), 0);
	EXPECT_EQ(w.prefpages.showrownumbers.Get(), 0);
	EXPECT_EQ(w.GridFont().GetHeight(), w.StdFontHeight());
	EXPECT_FALSE(w.GridFont().IsBold());
	EXPECT_EQ(w.gridcolour.GetData(), tk::Color(128, 128, 128));
	EXPECT_EQ(w.fontcolour.GetData(), tk::Black());
	EXPECT_EQ(w.cellbgcolour.GetData(), tk::White());
	// The user file still counts, and its values reach the controls.
	EXPECT_EQ(w.settings.predict, 0);
	EXPECT_EQ(w.prefpages.predict.Get(), 0);
	EXPECT_FALSE(w.prefpages.autocomplete.IsEnabled());
}

TEST_F(ResetOptionsTest, AdminModeFromTheMainFileComesBackInTheTitle)
{
	Write("include/templates/census.tpl", kTemplate);
	vellumark& w = OpenSheet("\"surname\",\"first_name\"");
	std::string ini = tk::LoadFile(Path("include/vellumark.ini"));
	// The line is added after the program started, so only the reset's own reading of the main
	// file can bring admin mode into the title.
	Write("include/vellumark.ini", "ADMINMODE=1\r\n" + ini);
	Reset(w);
	EXPECT_EQ(w.GetTitle(), "sheet.csv -  ADMIN MODE!  Jo Vellumark " + w.versionstring + "  (using template 'census' )");
	EXPECT_EQ(w.settings.templateprotect, 0);
	EXPECT_FALSE(w.columnoptionslocked);
}

} // namespace
