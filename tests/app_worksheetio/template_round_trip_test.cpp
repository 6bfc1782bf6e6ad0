// A worksheet opened from the command line that matches a master template: the template's rules
// act on typing, and the sheet survives saving as CSV and as QDX and opening again.
#include "tests/app/app_fixture.h"

#include "templates/template_row.h"
#include "toolkit/core/paths.h"
#include "toolkit/gui/file_sel.h"

namespace {

class TemplateRoundTrip : public AppTest {
protected:
	void Write(const std::string& relative, const std::string& text)
	{
		tk::RealizePath(tk::GetFileFolder(Path(relative)));
		ASSERT_TRUE(tk::SaveFile(Path(relative), text));
	}
	std::vector<std::vector<std::string>> Cells(vellumark& w)
	{
		std::vector<std::vector<std::string>> rows;
		for(int r = 0; r < w.worksheetgrid.GetRowCount(); r++) {
			rows.emplace_back();
			for(int c = 0; c < w.worksheetgrid.GetColumnCount(); c++)
				rows.back().push_back(w.worksheetgrid.GetText(r, c));
		}
		return rows;
	}
	std::vector<std::string> Titles(vellumark& w)
	{
		std::vector<std::string> titles;
		for(int c = 0; c < w.worksheetgrid.GetColumnCount(); c++)
			titles.push_back(w.worksheetgrid.GetHeader(c));
		return titles;
	}
	void Open(vellumark& w, const std::string& path)
	{
		w.pendingworksheet = path;
		w.OpenWorksheet();
	}
};

// A title retyped in the column control and left in its open editor is the sheet's once the user
// goes back to the WorkSheet tab: Ctrl+S then writes the sheet and its template alike, and the
// sheet opened again keeps the column's rules.
TEST_F(TemplateRoundTrip, ATitleLeftInItsEditorIsTheSheetsOnTheWorksheetTabAndSavedAlike)
{
	Write("include/templates/notes.tpl", "{\r\nTEMPLATE=notes>>\r\n}\r\n"
	                                     "{FIELD=Name>>VISIBLE=1>>}\r\n"
	                                     "{FIELD=Note>>VISIBLE=1>>AUTOCASE=5>>MAXCHARS=5>>}\r\n");
	Write("sheet.csv", "\"Name\",\"Note\"\n\"Ann\",\"AB\"\n");
	Write("include/vellumark.ini", "ADMINMODE=1\r\n"); // titles of a master template may be changed
	SetArgs({Path("sheet.csv")});
	vellumark& w = Start();
	w.Open();
	ASSERT_EQ(w.templateid, "notes");
	tk::GridCtrl& cc = w.columncontrol;
	const tk::CellValue autocase = cc.Get(1, vm::kAutoCaseCell), maxchars = cc.Get(1, vm::kMaxCharsCell);
	ASSERT_FALSE(autocase.IsNull() || maxchars.IsNull());
	screen.Click(w.tabview, w.tabview.GetTabRect(1).CenterPoint());
	ASSERT_EQ(w.tabview.Get(), 1);
	screen.Click(cc, cc.GetCellRect(1, vm::kTitleCell).CenterPoint());
	screen.Key(tk::K_ENTER);
	ASSERT_TRUE(cc.IsEditing());
	screen.Type("Remark");
	ASSERT_EQ(w.coltitleedit.GetText(), "NoteRemark");
	screen.Click(w.tabview, w.tabview.GetTabRect(0).CenterPoint());
	ASSERT_EQ(w.tabview.Get(), 0);
	EXPECT_EQ(Titles(w), (std::vector<std::string>{"Name", "NoteRemark"}));

	// A master template's title changed, the sheet is a new one of its own: saved under a name.
	screen.OnModal("Save As csv file", [&](tk::TopWindow& win) {
		auto& fs = static_cast<tk::FileSel&>(win);
		fs.GetNameField().SetText(Path("sheet.csv"));
		fs.Accept();
	});
	screen.AnswerPrompt("already exists", "Yes");
	screen.Key(tk::K_CTRL | tk::K_S);
	EXPECT_EQ(tk::LoadFile(Path("sheet.csv")), "\"Name\",\"NoteRemark\"\n\"Ann\",\"AB\"\n");
	const std::string saved = tk::LoadFile(Path("include/tmp/notes.tpl"));
	EXPECT_NE(saved.find("FIELD=NoteRemark"), std::string::npos) << saved;
	EXPECT_EQ(saved.find("FIELD=Note>"), std::string::npos) << saved;

	Open(w, Path("sheet.csv"));
	EXPECT_EQ(Titles(w), (std::vector<std::string>{"Name", "NoteRemark"}));
	ASSERT_EQ(w.columncontrol.GetRowCount(), 2);
	EXPECT_EQ(w.columncontrol.Get(1, vm::kAutoCaseCell), autocase);
	EXPECT_EQ(w.columncontrol.Get(1, vm::kMaxCharsCell), maxchars);
}

TEST_F(TemplateRoundTrip, CommandLineCsvMatchesTheTemplateAndSurvivesSaveAndQdx)
{
	Write("include/templates/census.tpl", "{\r\nTEMPLATE=census>>\r\nAUTHOR=Jo\r\n}\r\n"
	                                      "{FIELD=Surname>>WIDTH=90>>}\r\n"
	                                      "{FIELD=No>>AUTOINC=1>>}\r\n"
	                                      "{FIELD=Place>>AUTOCOPY=1>>PICKLIST=1>>}\r\n");
	Write("include/conditions/census.vmc", "_Surname()\r\n{\r\n write(toupper(getvalue(\"?\")));\r\n}\r\n");
	// Titles differ from the template's only in case and blanks, and take the template's spelling;
	// the second row is still to type.
	Write("sheet.csv", "\"surname\",\"N o\",\"PLACE\"\n\"SMITH\",\"12\",\"Leeds\"\n\"\",\"\",\"\"\n");
	SetArgs({Path("sheet.csv")});
	vellumark& w = Start();

	ASSERT_EQ(w.worksheetpath, Path("sheet.csv"));
	EXPECT_EQ(Titles(w), (std::vector<std::string>{"Surname", "No", "Place"}));
	EXPECT_EQ(w.templateid, "census");
	EXPECT_TRUE(w.mastertemplate);
	EXPECT_FALSE(w.usertemplate);
	EXPECT_EQ(w.statustemplate, " [template:census] ");
	ASSERT_EQ(w.columncontrol.GetRowCount(), 3);
	EXPECT_EQ(w.columncontrol.Get(0, vm::kWidthCell), tk::CellValue(90));
	EXPECT_EQ(w.columnpicklists.size(), 3u);
	EXPECT_TRUE(w.scriptready);

	// Typing a surname in the second row, then moving along it: the condition, AutoInc and
	// AutoCopy of the cells left apply, and the place joins its column's picklist.
	w.worksheetgrid.SetCursor(1, 0);
	w.worksheetgrid.StartEdit();
	w.celleditors[0]->SetText("jones");
	w.worksheetgrid.EndEdit();
	w.worksheetgrid.SetCursor(1, 1);
	w.worksheetgrid.SetCursor(1, 2);
	w.worksheetgrid.SetCursor(0, 0);
	const std::vector<std::vector<std::string>> typed{{"SMITH", "12", "Leeds"}, {"JONES", "13", "Leeds"}};
	EXPECT_EQ(Cells(w), typed);
	EXPECT_TRUE(w.columnpicklists[2].Contains("Leeds"));
	EXPECT_TRUE(w.worksheetgrid.IsModified());

	w.SaveCsv();
	EXPECT_EQ(tk::LoadFile(Path("sheet.csv")),
	          "\"Surname\",\"No\",\"Place\"\n\"SMITH\",\"12\",\"Leeds\"\n\"JONES\",\"13\",\"Leeds\"\n");
	EXPECT_FALSE(w.worksheetgrid.IsModified());
	EXPECT_TRUE(tk::FileExists(Path("include/tmp/census.tpl")));

	// Opened again, the saved copy of the template brings the user's options too.
	Open(w, Path("sheet.csv"));
	EXPECT_EQ(Cells(w), typed);
	EXPECT_EQ(Titles(w), (std::vector<std::string>{"Surname", "No", "Place"}));
	EXPECT_TRUE(w.mastertemplate);
	EXPECT_TRUE(w.usertemplate);
	EXPECT_EQ(w.statustemplate, " [template:census, with your options] ");
	EXPECT_EQ(w.columncontrol.Get(1, vm::kAutoIncCell), tk::CellValue(1));

	// The same sheet as QDX with an information block, and back.
	w.infodialog.Value(0).SetText("John Smith, Kent");
	w.infodialog.Value(3).SetText("fourth");
	screen.OnModal("Save in QDX format", [&](tk::TopWindow& win) {
		auto& fs = static_cast<tk::FileSel&>(win);
		fs.GetNameField().SetText(Path("sheet.qdx"));
		fs.Accept();
	});
	w.SaveQdx();
	ASSERT_TRUE(tk::FileExists(Path("sheet.qdx")));
	w.ClearQdxInfo();
	Open(w, Path("sheet.qdx"));
	EXPECT_EQ(w.filetype, "QDX");
	EXPECT_EQ(w.worksheetpath, Path("sheet.qdx"));
	EXPECT_EQ(Cells(w), typed);
	EXPECT_EQ(Titles(w), (std::vector<std::string>{"Surname", "No", "Place"}));
	EXPECT_EQ(w.templateid, "census");
	EXPECT_EQ(w.infodialog.GetValue(0), "John Smith Kent");
	EXPECT_EQ(w.infodialog.GetValue(3), "fourth");
	EXPECT_TRUE(screen.AllAnswersUsed());
}

} // namespace
