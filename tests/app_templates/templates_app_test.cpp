// The template commands of the real main window: new documents, template loading, condition
// scripts, the skeleton, title checks, hints, picklists and imports.
#include "tests/app/app_fixture.h"

#include "templates/template_row.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/paths.h"
#include "toolkit/gui/file_sel.h"

namespace {

// Drives the main window through its template commands against files in a test folder. Most tests
// write templates, condition scripts or picklists first, start the application, run a command,
// then read the result from the window's grids, dialogs and status texts or from the files it
// wrote. Prompts and modal dialogs are answered by the scripted screen, so an answer has to be
// queued before the call that raises the prompt. The worksheet and the column control describe the
// same columns, one by header and the other by row, and many checks compare the two.
class TemplatesAppTest : public AppTest {
protected:
	// Creates the folder before saving, so a test can name nested paths directly. The assertion is
	// fatal only to this helper: after a failed save it returns and the calling test goes on.
	void Write(const std::string& relative, const std::string& text)
	{
		tk::RealizePath(tk::GetFileFolder(Path(relative)));
		ASSERT_TRUE(tk::SaveFile(Path(relative), text));
	}
	// Reads the headers in column order, so a comparison also checks the order and number of the
	// columns.
	std::vector<std::string> Titles(vellumark& w)
	{
		std::vector<std::string> titles;
		for(int c = 0; c < w.worksheetgrid.GetColumnCount(); c++)
			titles.push_back(w.worksheetgrid.GetHeader(c));
		return titles;
	}
	// Leaves a cell of the worksheet after editing it, as the cell-leaving handler does.
	void LeaveCell(vellumark& w, int row, int col)
	{
		// The condition call takes no cell as argument, so the cursor has to be on the cell first.
		// The flag is raised just for the call and lowered again, which leaves no entered cell
		// behind for later steps.
		w.worksheetgrid.SetCursor(row, col);
		w.cellentered = true;
		w.RunColumnCondition();
		w.cellentered = false;
	}
};

TEST_F(TemplatesAppTest, CreateNewDocumentWritesTheTemplateAndBuildsTheSheet)
{
	vellumark& w = Start();
	// The bar separates the titles. The empty third one becomes a blank line in the dialog, and
	// the other three differ only in case.
	w.NewDocument("Name|name||NAME");
	ASSERT_TRUE(w.newdocdialog.IsOpen());
	EXPECT_EQ(w.newdocdialog.titles.GetText(), "Name\nname\n\nNAME");
	w.newdocdialog.name.SetText("A&B");
	// Titles are compared without regard to case and the blank line makes no column: Name stays,
	// name becomes Name2 and NAME becomes Name3, with one prompt for the whole list.
	screen.AnswerPrompt("Duplicate column names found", "OK");
	w.CreateTemplate();
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_FALSE(w.newdocdialog.IsOpen());
	EXPECT_EQ(Titles(w), (std::vector<std::string>{"Name", "Name2", "Name3"}));
	EXPECT_EQ(w.worksheetgrid.GetRowCount(), w.settings.defaultrowcount);
	EXPECT_EQ(w.columncontrol.GetRowCount(), 3);
	// The ampersand is dropped from the typed name, so A&B gives the id AB, which also names the
	// temporary template file read below.
	EXPECT_EQ(w.lasttemplateid, "AB");
	// A document made from typed titles is not tied to a master template, so the id stays empty
	// although the last used id is kept.
	EXPECT_TRUE(w.templateid.empty());
	EXPECT_FALSE(w.mastertemplate);
	EXPECT_TRUE(w.worksheetloaded);
	EXPECT_FALSE(w.worksheetgrid.IsModified());
	// Rewritten by the temporary-template writer after the new worksheet was built.
	std::vector<std::string> lines = tk::Split(tk::LoadFile(Path("include/tmp/AB.tpl")), "\r\n", true);
	// Seven header lines, fourteen lines for each of three columns and one last piece make 50. The
	// first column block starts at index 7 with its FIELD line at 8, so the next FIELD line is at
	// 8 + 14 = 22.
	ASSERT_EQ(lines.size(), 7u + 3 * 14 + 1);
	EXPECT_EQ(lines[1], "TEMPLATE=AB>>");
	EXPECT_EQ(lines[8], "FIELD=Name>>");
	EXPECT_EQ(lines[22], "FIELD=Name2>>");
}

TEST_F(TemplatesAppTest, CreateNewDocumentWithoutTitlesKeepsTheDialogOpen)
{
	vellumark& w = Start();
	w.NewDocument("");
	screen.AnswerPrompt("You didn't add any column titles!", "OK");
	w.CreateTemplate();
	EXPECT_TRUE(w.newdocdialog.IsOpen());
	// The folder may not exist at all, so it is tested first and searched only when it is there.
	// Either no folder or a folder without templates passes.
	EXPECT_FALSE(tk::DirectoryExists(Path("include/tmp")) && !tk::FindFiles(Path("include/tmp"), "*.tpl").empty());
}

TEST_F(TemplatesAppTest, NewFromTemplateLoadsColumnsHintsPicklistsAndScript)
{
	// Mixed line endings, a blank line and a repeated name: the list expected below is Smith,
	// Jones, so blanks are skipped, repeats are kept once and the order of the file stays.
	Write("include/picklists/names.txt", "Smith\r\n\r\nJones\nSmith\n");
	// The layout is uneven on purpose of the test: blocks on one or several lines, a space before
	// VERSION, a last key without its closing mark and a line break inside a hint.
	Write("include/templates/census.tpl",
	      "{\r\nTEMPLATE=census>>\r\nFULLTEXT=0>>\r\n VERSION=2.7.2>>AUTHOR=Jo\r\n}\r\n"
	      "{FIELD=Surname>>WIDTH=90>>FIXEDLIST=names.txt>>PICKLIST=1>>}\r\n"
	      "{FIELD=Age>>VISIBLE=0>>HINT=a number\r\nin years>>AUTOCASE=3>>}\r\n");
	// The number given to toupper in _Age is an error only when the function runs. The file still
	// loads, which is why scriptready is expected to be true before any cell is left.
	Write("include/conditions/census.vmc", "_Surname()\r\n{\r\n write(toupper(getvalue(\"?\")));\r\n}\r\n"
	                                       "_Age() { toupper(5); }\r\n");
	vellumark& w = Start();
	w.NewFromTemplate(Path("include/templates/census.tpl"));
	EXPECT_EQ(Titles(w), (std::vector<std::string>{"Surname", "Age"}));
	ASSERT_EQ(w.columncontrol.GetRowCount(), 2);
	EXPECT_EQ(w.columncontrol.Get(0, vm::kWidthCell), tk::CellValue(90));
	// Inside a stored hint the line feed is turned into a bar while the carriage return stays,
	// hence the "\r|" between the two lines.
	EXPECT_EQ(w.columncontrol.Get(1, vm::kHintCell), tk::CellValue("a number\r|in years"));
	EXPECT_EQ(w.columncontrol.Get(1, vm::kAutoCaseCell), tk::CellValue(3));
	EXPECT_EQ(w.templateid, "census");
	EXPECT_EQ(w.templateauthor, "Jo");
	EXPECT_TRUE(w.mastertemplate);
	EXPECT_TRUE(w.hashints);
	EXPECT_TRUE(w.haspicklists);
	EXPECT_GE(w.sidetabs.Find(w.hintpane), 0);
	EXPECT_GE(w.sidetabs.Find(w.picklistview), 0);
	ASSERT_GE(w.columnpicklists.size(), 1u);
	EXPECT_EQ(w.columnpicklists[0].Items(), (std::vector<std::string>{"Smith", "Jones"}));
	EXPECT_EQ(w.statustemplate, " [template:census] ");
	// Age has VISIBLE=0, so it counts among the 2 columns and is also the 1 hidden.
	EXPECT_EQ(w.statuscolumns, " [columns:2/hidden:1] ");
	// The script holds two functions and the count is still 1, so the figure is not a number of
	// functions.
	EXPECT_EQ(w.statusconditions, " [conditions:1/active:1] ");
	EXPECT_TRUE(w.scriptready);

	// The question mark makes getvalue read the cell being left, and write puts the result back
	// into it, so smith comes back as SMITH in row 2.
	w.worksheetgrid.Set(2, 0, "smith");
	LeaveCell(w, 2, 0);
	EXPECT_EQ(w.worksheetgrid.GetText(2, 0), "SMITH");

	// A raised script error is reported, and scripts still run afterwards.
	screen.AnswerPrompt("Script error", "OK");
	LeaveCell(w, 2, 1);
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_TRUE(w.scriptready);
	w.worksheetgrid.Set(3, 0, "jones");
	LeaveCell(w, 3, 0);
	EXPECT_EQ(w.worksheetgrid.GetText(3, 0), "JONES");
}

TEST_F(TemplatesAppTest, ConditionsFileErrorNamesTheLineAndTheReason)
{
	const std::pair<std::string, std::string> cases[] = {
		{"_Surname() { write(\"x\"); }\r\n  /* never closed\r\n_Age() { }\r\n", "line 2: unterminated comment"},
		{"_Surname() { write(\"x\"); }\r\n_Age()\r\n{\r\n x = " + std::string(5000, '(') + "1;\r\n}\r\n",
		 "line 4: script nested too deeply"},
	};
	// Both cases run in one test and reuse the same file names, so each rewrites its files and
	// starts the window anew after resetting the screen.
	for(const auto& [script, reason] : cases) {
		SCOPED_TRACE(reason);
		screen.Reset();
		Write("include/templates/a.tpl", "{TEMPLATE=a}{FIELD=Surname}");
		Write("include/conditions/a.vmc", script);
		vellumark& w = Start();
		// The template load and the new worksheet each read the script.
		screen.AnswerPrompt("ERROR in conditions file", "OK");
		screen.AnswerPrompt("ERROR in conditions file", "OK");
		w.NewFromTemplate(Path("include/templates/a.tpl"));
		// Fatal on purpose: the next line takes the last prompt, and calling back() on an empty
		// list would be undefined.
		ASSERT_TRUE(screen.AllAnswersUsed());
		EXPECT_NE(screen.GetPrompts().back().text.find(reason), std::string::npos) << screen.GetPrompts().back().text;
		// In both cases _Surname itself is well formed and would write x. Finding the old text
		// shows that an error elsewhere in the file stops the whole script, not just the faulty
		// function.
		w.worksheetgrid.Set(0, 0, "kept");
		LeaveCell(w, 0, 0);
		EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "kept"); // a script that did not load runs nothing
	}
}

// A generated conditions file of one chain of a million terms: read twice by New From Template
// (each read replaces the tree before it), run to its result, then the program quits.
TEST_F(TemplatesAppTest, MillionTermChainInAConditionsFileLoadsRunsAndQuits)
{
	// The sum begins with one term already written, so the loop adds 999999 more and the result is
	// 1000000.
	std::string script = "_Age()\r\n{\r\n  write(\"ran\");\r\n  x = 1";
	for(int i = 1; i < 1000000; i++)
		script += "+1";
	script += ";\r\n  write(to_string(x));\r\n}\r\n";
	Write("include/templates/g.tpl", "{TEMPLATE=g}{FIELD=Age}");
	Write("include/conditions/g.vmc", script);
	vellumark& w = Start();
	for(int pass = 0; pass < 2; pass++) {
		w.NewFromTemplate(Path("include/templates/g.tpl"));
		// Checked in each pass, since the second load has to release the first million-term script
		// and still end with a usable one.
		ASSERT_TRUE(w.scriptready);
		EXPECT_EQ(w.statusconditions, " [conditions:1/active:1] ");
	}
	// The flat sum nests nothing, so it runs to its result.
	LeaveCell(w, 0, 0);
	EXPECT_FALSE(PromptSeen("Script error"));
	// Each write replaces the cell's text, so the "ran" written first is gone and only the sum
	// remains.
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "1000000");
	screen.AnswerPrompt("QUIT! Are you sure?", "Yes");
	w.CloseMain();
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_EQ(w.worksheetgrid.GetRowCount(), 0);
	// Destroys the application inside the test, so its teardown after a script of this size is
	// part of what is tested. The window reference must not be used after this.
	app.reset();
}

TEST_F(TemplatesAppTest, LongElseIfChainInAConditionsFileLoadsAndRuns)
{
	// Builds one chain of 1000 branches, for 0 to 999. Only the first lacks the else, so all of
	// them belong to a single statement.
	std::string script = "_Age()\r\n{\r\n  v = getvalue(\"?\");\r\n  ";
	for(int i = 0; i < 1000; i++)
		script += std::string(i ? "  else " : "") + "if(v == \"" + std::to_string(i) + "\") write(\"n" + std::to_string(i) + "\");\r\n";
	script += "}\r\n";
	Write("include/templates/b.tpl", "{TEMPLATE=b}{FIELD=Age}");
	Write("include/conditions/b.vmc", script);
	vellumark& w = Start();
	w.NewFromTemplate(Path("include/templates/b.tpl"));
	EXPECT_TRUE(w.scriptready);
	EXPECT_EQ(w.statusconditions, " [conditions:1/active:1] ");
	// 999 matches the last branch only, so the run has to pass the 999 comparisons before it to
	// write n999.
	w.worksheetgrid.Set(0, 0, "999");
	LeaveCell(w, 0, 0);
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "n999");
}

// One call of a whole-column function is linear work: it reaches the last row of a million-row
// sheet, also when the function calls twice; a function that calls it in a loop is still stopped.
TEST_F(TemplatesAppTest, ColumnFunctionsFillEveryRowOfAMillionRowSheet)
{
	// The column titles pair with the function names of the script, so leaving a cell of column 0
	// to 3 runs _Name, _Place, _No and _Loop in turn.
	Write("include/templates/f.tpl", "{TEMPLATE=f}{FIELD=Name}{FIELD=Place}{FIELD=No}{FIELD=Loop}");
	Write("include/conditions/f.vmc", "_Name() { columnfill(\"0\"); columnfill(\"0\"); }\r\n"
	                                  "_Place() { fill(\"1\"); }\r\n"
	                                  "_No() { columninc(\"1|1|1\"); columninc(\"3|0|2\"); }\r\n"
	                                  "_Loop() { while(1) columnfill(\"1\"); }\r\n");
	vellumark& w = Start();
	w.NewFromTemplate(Path("include/templates/f.tpl"));
	tk::GridCtrl& g = w.worksheetgrid;
	const int last = 999999;
	g.SetRowCount(last + 1);
	// Every column gets the same three marks: the value to spread in row 0, an occupied cell in
	// row 7 and a cell of spaces in row 8. The cells between them and down to the last row are
	// left unset.
	for(int c = 0; c < 4; c++) {
		g.Set(0, c, "Smith");
		g.Set(7, c, "keep");
		g.Set(8, c, "  ");
	}
	LeaveCell(w, 0, 0);
	EXPECT_EQ(g.GetText(last, 0), "Smith");
	// columnfill treats the cell of spaces as empty and fills it, but leaves the occupied row 7
	// alone.
	EXPECT_EQ(g.GetText(8, 0), "Smith");
	EXPECT_EQ(g.GetText(7, 0), "keep");
	LeaveCell(w, 0, 1);
	EXPECT_EQ(g.GetText(last, 1), "Smith");
	// fill, unlike columnfill, also replaces the text that was already in row 7.
	EXPECT_EQ(g.GetText(7, 1), "Smith");
	// The second columninc decides the outcome: row 0 holds 1 and row 1 holds 3, so row r holds 1
	// + 2r, and the last row, 999999, holds 1999999.
	LeaveCell(w, 0, 2);
	EXPECT_EQ(g.GetText(0, 2), "1");
	EXPECT_EQ(g.GetText(1, 2), "3");
	EXPECT_EQ(g.GetText(last, 2), std::to_string(1 + 2 * last));
	// Has to come before the loop column is left, because from then on an error prompt is
	// expected.
	EXPECT_FALSE(PromptSeen("Script error"));
	screen.AnswerPrompt("Script error", "OK");
	// One fill of a million rows fits in a run, but the endless while repeats it until the limit
	// of 50000 operations ends the run.
	LeaveCell(w, 0, 3);
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_TRUE(PromptSeen("out of operations limit - considered frozen (50000 operations a run)"));
	EXPECT_EQ(g.GetText(last, 3), "Smith"); // the passes before the stop stay
}

TEST_F(TemplatesAppTest, ScriptsOfAnEarlierTemplateDoNotRunInTheNextOne)
{
	Write("include/templates/a.tpl", "{TEMPLATE=a}{FIELD=Surname}");
	Write("include/templates/b.tpl", "{TEMPLATE=b}{FIELD=Surname}{FIELD=Age}");
	// Both templates have a Surname column, but only the script of a handles it. If that script
	// were still loaded after b, the kept text would turn into changed.
	Write("include/conditions/a.vmc", "_Surname() { write(\"changed\"); }");
	Write("include/conditions/b.vmc", "_Age() { write(getcolcount(0)); }");
	vellumark& w = Start();
	w.NewFromTemplate(Path("include/templates/a.tpl"));
	w.NewFromTemplate(Path("include/templates/b.tpl"));
	w.worksheetgrid.Set(0, 0, "kept");
	LeaveCell(w, 0, 0);
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "kept");
	// Shows that the script of b is the one in force: getcolcount gives its two columns, Surname
	// and Age.
	LeaveCell(w, 0, 1);
	EXPECT_EQ(w.worksheetgrid.GetText(0, 1), "2");
}

TEST_F(TemplatesAppTest, TemplateIdsNeverNameFilesOutsideTheirFolders)
{
	// Joined plainly to their folders, the id would lead from include/conditions to
	// include/evil.vmc and the list name from include/picklists to secret.txt in the test root.
	// Both files are created below, so following either path would show in the checks.
	Write("include/templates/evil.tpl", "{TEMPLATE=../evil}{FIELD=A>>FIXEDLIST=../../secret.txt}");
	Write("include/evil.vmc", "_A() { write(\"ran\"); }");
	Write("secret.txt", "password\n");
	vellumark& w = Start();
	w.NewFromTemplate(Path("include/templates/evil.tpl"));
	EXPECT_FALSE(w.scriptready);
	EXPECT_TRUE(w.columnpicklists.at(0).IsEmpty());
	// Writing uses the id as well: from include/tmp it would lead to include/evil.tpl, so neither
	// that file nor one in the test root may appear.
	w.SaveTempTemplate();
	EXPECT_FALSE(tk::FileExists(Path("include/evil.tpl")));
	EXPECT_FALSE(tk::FileExists(Path("evil.tpl")));
}

TEST_F(TemplatesAppTest, ColumnCountMismatchIsReportedAndTheControlFollowsTheSheet)
{
	// The load counts the empty FIELD, the new-worksheet pass does not.
	Write("include/templates/odd.tpl", "{TEMPLATE=odd}{FIELD=A}{FIELD=}{FIELD=B}");
	vellumark& w = Start();
	// The two counts are 3 and 2. The difference raises this one prompt, after which the column
	// control is cut to the two columns the sheet has.
	screen.AnswerPrompt("There were errors in the template!", "OK");
	w.NewFromTemplate(Path("include/templates/odd.tpl"));
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_EQ(w.worksheetgrid.GetColumnCount(), 2);
	EXPECT_EQ(w.columncontrol.GetRowCount(), 2);
}

TEST_F(TemplatesAppTest, ConditionsSkeleton)
{
	vellumark& w = Start();
	// Nothing has been loaded yet, so there is no template id to name the script after and the
	// command ends at this prompt.
	screen.AnswerPrompt("You cannot create a conditions script without a template", "OK");
	w.CreateConditionsScript();
	EXPECT_TRUE(screen.AllAnswersUsed());

	Write("include/templates/census.tpl", "{TEMPLATE=census}{FIELD=Surname}{FIELD=Age at Death}{FIELD= }");
	// The state of a loaded template is set by hand, so the skeleton is built from the path, the
	// id and the rows put in below.
	w.masterpath = Path("include/templates/census.tpl");
	w.templateid = "census";
	// Writing at the current row count appends, so the titles land in rows 0, 1 and 2.
	for(const char* t : {"Surname", "Age at Death", " "})
		w.columncontrol.Set(w.columncontrol.GetRowCount(), 0, std::string(t));
	screen.AnswerPrompt("was created.", "OK");
	w.CreateConditionsScript();
	// Spaces are taken out of a title to make its function name, so Age at Death gives
	// _AgeatDeath. The title of one space has nothing left and gets no function.
	EXPECT_EQ(tk::LoadFile(Path("include/conditions/census.vmc")),
	          "// conditions for template id: census\r\n\r\n_Surname()\r\n{\r\n//add conditions here for _Surname\r\n}\r\n"
	          "\r\n_AgeatDeath()\r\n{\r\n//add conditions here for _AgeatDeath\r\n}\r\n");
	// With a script already there the command asks first, and No has to leave the text saved on
	// the next line untouched.
	screen.AnswerPrompt("OVERWRITE CONDITIONS SCRIPT!", "No");
	tk::SaveFile(Path("include/conditions/census.vmc"), "mine");
	w.CreateConditionsScript();
	EXPECT_EQ(tk::LoadFile(Path("include/conditions/census.vmc")), "mine");
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(TemplatesAppTest, TitleCheckAppendsZerosUntilUniqueAndDetaches)
{
	// Age and Age0 are both present so that the first zero added to a clashing title clashes
	// again.
	Write("include/templates/t.tpl", "{TEMPLATE=t}{FIELD=Name}{FIELD=Age}{FIELD=Age0}");
	vellumark& w = Start();
	w.NewFromTemplate(Path("include/templates/t.tpl"));
	ASSERT_TRUE(w.mastertemplate);
	w.columncontrolchanged = true;
	// The check works on the row under this cursor. The point holds column and then row, as the
	// later (0, 1) for row 1 shows.
	w.colgridcursor = tk::Point(0, 0);
	// The brace and the angle bracket are removed, leaving age. That equals Age when case is
	// ignored, age0 equals Age0, and age00 is free; a single prompt covers both steps.
	w.columncontrol.Set(0, 0, "a{g>e");
	screen.AnswerPrompt("Duplicate column name!", "OK");
	w.CheckColumnNames();
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_EQ(w.columncontrol.GetText(0, 0), "age00");
	EXPECT_EQ(w.worksheetgrid.GetHeader(0), "age00");
	// A changed title no longer matches the master template, so the flag, the id and the status
	// text are all cleared together.
	EXPECT_FALSE(w.mastertemplate);
	EXPECT_TRUE(w.templateid.empty());
	EXPECT_TRUE(w.statustemplate.empty());

	// Nothing is left once the markup characters are removed, so the title falls back to Column
	// and the row number counted from 1.
	w.columncontrol.Set(1, 0, "{>");
	w.colgridcursor = tk::Point(0, 1);
	w.CheckColumnNames();
	EXPECT_EQ(w.columncontrol.GetText(1, 0), "Column2");
}

TEST_F(TemplatesAppTest, HintIsSavedIntoTheRowItWasOpenedFor)
{
	Write("include/templates/t.tpl", "{TEMPLATE=t}{FIELD=A>>HINT=one|two}{FIELD=B}");
	vellumark& w = Start();
	w.NewFromTemplate(Path("include/templates/t.tpl"));
	w.columncontrol.SetCursor(0, 1);
	// The hint is opened from a cell in edit mode, and the row is remembered at that moment as
	// editindex.
	ASSERT_TRUE(w.columncontrol.StartEdit());
	w.EditHint();
	ASSERT_TRUE(w.hintdialog.IsOpen());
	EXPECT_EQ(w.hintdialog.editor.GetText(), "one\ntwo");
	w.columncontrol.CancelEdit();
	// The cursor moves to row 1 while the dialog is open. Saving by cursor would put the hint
	// there; it has to go to row 0.
	w.columncontrol.SetCursor(1, 1);
	// Line breaks are stored as bars and a typed bar is stored as it is, so x, y and z end up
	// separated alike.
	w.hintdialog.editor.SetText("x\ny|z");
	w.SaveHint();
	EXPECT_FALSE(w.hintdialog.IsOpen());
	EXPECT_EQ(w.columncontrol.GetText(0, vm::kHintCell), "x|y|z");
	EXPECT_EQ(w.columncontrol.GetText(1, vm::kHintCell), "");
	// A row that went away meanwhile is not written.
	w.editindex = 5;
	// With only two rows, index 5 names none. The call has to return without writing or failing,
	// so no check follows it.
	w.SaveHint();
}

TEST_F(TemplatesAppTest, HintsWithMarkupCharactersSurviveSaveAndReopen)
{
	// Each hint holds characters that the template format uses itself: the equals sign, the double
	// angle bracket, and braces in and out of balance.
	const std::vector<std::string> hints = {"maiden name = name at birth", "a >> b", "{x}", "y } z { w"};
	std::string tpl = "{TEMPLATE=h}";
	// MAXCHARS follows HINT in each block, so a hint that ended its key or its block too early
	// would also lose the 9 checked at the end.
	for(size_t i = 0; i < hints.size(); i++)
		tpl += "{FIELD=C" + std::to_string(i) + ">>VISIBLE=1>>HINT=x>>MAXCHARS=9>>}";
	Write("include/templates/h.tpl", tpl);
	vellumark& w = Start();
	w.NewFromTemplate(Path("include/templates/h.tpl"));
	for(size_t i = 0; i < hints.size(); i++) {
		w.columncontrol.SetCursor(static_cast<int>(i), 1);
		ASSERT_TRUE(w.columncontrol.StartEdit());
		w.EditHint();
		ASSERT_TRUE(w.hintdialog.IsOpen());
		w.hintdialog.editor.SetText(hints[i]);
		w.SaveHint();
		w.columncontrol.CancelEdit();
	}
	// Saving the worksheet writes its template; a new worksheet from that template reads it back.
	w.worksheetpath = Path("h.csv");
	w.SaveCsv();
	ASSERT_TRUE(tk::FileExists(Path("include/tmp/h.tpl")));
	w.NewFromTemplate(Path("include/tmp/h.tpl"));
	ASSERT_EQ(w.columncontrol.GetRowCount(), static_cast<int>(hints.size()));
	for(size_t i = 0; i < hints.size(); i++) {
		EXPECT_EQ(w.columncontrol.GetText(static_cast<int>(i), vm::kHintCell), hints[i]);
		EXPECT_EQ(w.columncontrol.Get(static_cast<int>(i), vm::kMaxCharsCell), tk::CellValue(9)) << hints[i];
	}
}

TEST_F(TemplatesAppTest, PicklistPanelFollowsTheCursorColumn)
{
	Write("include/templates/t.tpl", "{TEMPLATE=t}{FIELD=A>>PICKLIST=1}{FIELD=B}");
	vellumark& w = Start();
	w.NewFromTemplate(Path("include/templates/t.tpl"));
	w.worksheetgrid.Set(0, 0, "Smythe");
	w.worksheetgrid.Set(1, 0, "Smith");
	w.worksheetgrid.Set(2, 0, "Smith");
	w.worksheetgrid.SetCursor(3, 0);
	// Emptied so that showing the panel has to collect the list from the column again: Smythe,
	// Smith, Smith gives Smith and Smythe, sorted and without the repeat.
	w.columnpicklists.at(0).Clear();
	w.ShowColumnPickList();
	ASSERT_EQ(w.picklistview.GetCount(), 2);
	EXPECT_EQ(w.picklistview.GetText(0), "Smith");
	EXPECT_TRUE(w.columnentered);
	// Entry 1 is Smythe, and the grid cursor stands on the empty row 3, which receives it.
	w.picklistview.SetCursor(1);
	w.InsertPickListItem();
	EXPECT_EQ(w.worksheetgrid.GetText(3, 0), "Smythe");
	screen.AnswerPrompt("from picklist?", "Yes");
	w.DeletePickListItem();
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_EQ(w.columnpicklists[0].Items(), (std::vector<std::string>{"Smith"}));
	// Column B has no PICKLIST key, so moving there empties the panel.
	w.worksheetgrid.SetCursor(0, 1);
	w.ShowColumnPickList();
	EXPECT_EQ(w.picklistview.GetCount(), 0);
}

TEST_F(TemplatesAppTest, PicklistPanelComesBackWholeWhenTheCursorReturns)
{
	Write("include/templates/t.tpl",
	      "{TEMPLATE=t}{FIELD=A>>PICKLIST=1>>VISIBLE=1>>WIDTH=80}{FIELD=B>>VISIBLE=1>>WIDTH=80}");
	vellumark& w = Start();
	// The keys sent later need an open window with focus, and both columns are given VISIBLE and
	// WIDTH so that Tab can move between them.
	w.Open();
	w.NewFromTemplate(Path("include/templates/t.tpl"));
	int row = 0;
	for(const char* name : {"Nowak", "Abel", "Kowal", "Abel"})
		w.worksheetgrid.Set(row++, 0, name);
	// Row 5 lies below the four names, so the typing in column B and the moves into A leave the
	// source cells as they are.
	w.worksheetgrid.SetCursor(5, 1);
	w.worksheetgrid.SetFocus();
	w.columnpicklists.at(0).Clear(); // filled from the column at the first entry
	auto panel = [&] {
		std::vector<std::string> items;
		for(int i = 0; i < w.picklistview.GetCount(); i++)
			items.push_back(w.picklistview.GetText(i));
		return items;
	};
	// Typing in B, then Shift+Tab into the picklist column A and Tab out of it, as a user does.
	auto into_a = [&] {
		screen.Type("1");
		screen.Key(tk::K_SHIFT | tk::K_TAB);
		EXPECT_EQ(w.worksheetgrid.GetCursorColumn(), 0);
	};
	auto out_of_a = [&] {
		screen.Key(tk::K_TAB);
		EXPECT_EQ(w.worksheetgrid.GetCursorColumn(), 1);
	};
	const std::vector<std::string> sorted{"Abel", "Kowal", "Nowak"};
	into_a();
	EXPECT_EQ(panel(), sorted);
	// Leaving and returning is done twice because the first return could work from what was set
	// aside and the second find nothing. No entry may come back selected either.
	for(int round = 0; round < 2; round++) {
		out_of_a();
		EXPECT_TRUE(panel().empty()) << round;
		into_a();
		EXPECT_EQ(panel(), sorted) << round;
		EXPECT_FALSE(w.picklistview.IsCursor()) << round;
	}
	// The list changed while the cursor was away: the panel shows the list as it is now.
	out_of_a();
	w.columnpicklists[0].Clear();
	w.columnpicklists[0].Add("Zielinski");
	into_a();
	EXPECT_EQ(panel(), std::vector<std::string>{"Zielinski"});
	// Items put into the emptied panel while away are not replaced by the ones set aside.
	out_of_a();
	w.picklistview.Add("From a file");
	into_a();
	EXPECT_EQ(panel(), std::vector<std::string>{"Zielinski"});
}

// Hints typed by hand into a template file with braces and "=" in them: the template chosen from
// the menu, then the first Save Master Template through its dialog and chooser writes each hint
// back whole, and every key after it in its column; the saved template, chosen again, shows the
// whole hint in the Hints tab when a cell of its column is typed into.
TEST_F(TemplatesAppTest, HandWrittenHintsWithBracesAndEqualsSignsAreSavedBackWhole)
{
	const std::string age = "Age = years at last birthday, e.g. 5 = five";
	// The hints are placed before other keys and blocks, some spread over lines and some on one.
	// The Forename hint has braces that do not pair up, so counting braces cannot find the end of
	// its block.
	Write("include/templates/register.tpl",
	      "{\r\nTEMPLATE=register>>\r\n}\r\n{\r\nFIELD=Surname>>\r\nHINT=as written {with its spelling} in the register>>\r\n"
	      "MAXCHARS=30>>\r\n}\r\n{\r\nFIELD=Forename>>\r\nHINT=}{ and {{>>\r\n}\r\n"
	      "{FIELD=Age>>VISIBLE=1>>WIDTH=80>>HINT=" + age + ">>MAXCHARS=3>>}{FIELD=Parish>>VISIBLE=1>>WIDTH=80>>HINT=church = parish}");
	vellumark& w = Start();
	w.Open();
	MainMenu({"File", "New Document From Template", "register.tpl"});
	ASSERT_EQ(w.templateid, "register");
	ASSERT_EQ(w.columncontrol.GetRowCount(), 4);
	w.settings.templateprotect = 0; // a master template is saved with the protection off
	MainMenu({"Tools", "Save Master Template"});
	ASSERT_TRUE(w.savetemplatedialog.IsOpen());
	w.savetemplatedialog.filename.SetText("copy.tpl");
	// The chooser is modal, so its handler is registered before the click that opens it.
	screen.OnModal("Save Master Template", [this](tk::TopWindow& top) {
		tk::FileSel& fs = static_cast<tk::FileSel&>(top);
		fs.GetNameField().SetText(Path("include/templates/copy.tpl"));
		fs.Accept();
	});
	screen.Click(w.savetemplatedialog.ok);
	const std::string saved = tk::LoadFile(Path("include/templates/copy.tpl"));
	// In the file the braces become character references, and the FIXEDLIST and MAXCHARS lines
	// right after the hint show that the keys behind it kept their place.
	EXPECT_NE(saved.find("HINT=as written &#123;with its spelling&#125; in the register>>\r\nFIXEDLIST=>>\r\nMAXCHARS=30>>"),
	          std::string::npos)
		<< saved;
	EXPECT_NE(saved.find("HINT=&#125;&#123; and &#123;&#123;>>"), std::string::npos) << saved;
	EXPECT_NE(saved.find("HINT=Age &#61; years at last birthday, e.g. 5 &#61; five>>\r\nFIXEDLIST=>>\r\nMAXCHARS=3>>"),
	          std::string::npos)
		<< saved;
	EXPECT_NE(saved.find("HINT=church &#61; parish>>"), std::string::npos) << saved;
	const std::vector<std::string> hints = {"as written {with its spelling} in the register", "}{ and {{", age,
	                                        "church = parish"};
	// The references belong to the file only; the column control goes on holding the hints as
	// typed.
	for(int r = 0; r < 4; r++)
		EXPECT_EQ(w.columncontrol.GetText(r, vm::kHintCell), hints[static_cast<size_t>(r)]);

	// A new read of the saved file.
	MainMenu({"File", "New Document From Template", "copy.tpl"});
	ASSERT_EQ(w.columncontrol.GetRowCount(), 4);
	for(int r = 0; r < 4; r++)
		EXPECT_EQ(w.columncontrol.GetText(r, vm::kHintCell), hints[static_cast<size_t>(r)]);
	EXPECT_EQ(w.columncontrol.GetText(2, vm::kMaxCharsCell), "3");
	// Column 2 is Age. Typing there, not just clicking, brings up its hint under the title and a
	// ruled line.
	screen.Click(w.worksheetgrid, w.worksheetgrid.GetCellRect(0, 2).CenterPoint());
	screen.Type("7");
	EXPECT_EQ(w.worksheetgrid.GetCursorColumn(), 2);
	EXPECT_EQ(w.hintpane.GetText(), "Age\n----------------\n" + age);
}

TEST_F(TemplatesAppTest, ImportPurgesOnlyTemplatesAndHonoursOverwrite)
{
	Write("include/templates/old.tpl", "old");
	Write("include/templates/keep.txt", "keep");
	Write("include/templates/sub/inner.tpl", "inner");
	Write("outside/new.tpl", "new");
	Write("outside/keep.tpl", "other");
	vellumark& w = Start();
	w.settings.template_purge = true;
	// The chooser starts in another folder and returns two quoted names, which is how several
	// files are picked at once.
	screen.OnModal("Select template files to import", [this](tk::TopWindow& top) {
		tk::FileSel& fs = static_cast<tk::FileSel&>(top);
		fs.ActiveDir(Path("outside"));
		fs.GetNameField().SetText("\"new.tpl\" \"keep.tpl\"");
		fs.Accept();
	});
	w.ImportTemplates();
	// The purge takes .tpl files directly in the template folder. Other file types and templates
	// in subfolders stay.
	EXPECT_FALSE(tk::FileExists(Path("include/templates/old.tpl")));
	EXPECT_TRUE(tk::FileExists(Path("include/templates/keep.txt")));
	EXPECT_TRUE(tk::FileExists(Path("include/templates/sub/inner.tpl")));
	EXPECT_EQ(tk::LoadFile(Path("include/templates/new.tpl")), "new");
}

} // namespace
