// Opening worksheet files into the real main window, merging them, and saving them again.
#include "tests/app/app_fixture.h"

#include <cstdlib>

#include "toolkit/core/paths.h"

namespace {

// Open and Cell reach the window through app, so a case calls Start before either of them. Answers
// to prompts and choosers are laid down before the call that raises them, because an open or a
// save runs to its end inside that one call.
class WorksheetFiles : public AppTest {
protected:
	std::string Write(const std::string& name, const std::string& text)
	{
		std::string path = Path(name);
		tk::SaveFile(path, text);
		return path;
	}
	// Opens as a choice in the running program does: the path is left in pendingworksheet and
	// OpenWorksheet takes it from there. The sheet can be read as soon as this returns.
	void Open(const std::string& path)
	{
		app->pendingworksheet = path;
		app->OpenWorksheet();
	}
	std::string Cell(int r, int c) { return app->worksheetgrid.GetText(r, c); }
};

TEST_F(WorksheetFiles, OpensCsvReportsShortRowsAndSavesItBack)
{
	vellumark& w = Start();
	std::string path = Write("people.csv", "\"Surname\",\"Age\"\n\"Smith\",\"34\"\n\"Jones\"\n");
	// The row in the message counts data rows from 1, without the title: "Jones" stands in the
	// third line of the file but is row 2, with one field where the title has two.
	screen.AnswerPrompt("Error at row 2, expected 2, found 1", "OK");
	Open(path);
	ASSERT_EQ(w.worksheetgrid.GetColumnCount(), 2);
	EXPECT_EQ(w.worksheetgrid.GetHeader(0), "Surname");
	EXPECT_EQ(w.worksheetgrid.GetRowCount(), 2);
	EXPECT_EQ(Cell(0, 0), "Smith");
	EXPECT_EQ(Cell(1, 1), "");
	// The key is the titles run together in lower case: "Surname" and "Age" give "surnameage".
	EXPECT_EQ(w.titlekey, "surnameage");
	EXPECT_EQ(w.statusrecords, " [records:2] ");
	// Sixteen characters reach just to the V, so the text after it may change without breaking
	// this check.
	EXPECT_EQ(w.GetTitle().substr(0, 16), "people.csv -   V");
	EXPECT_FALSE(w.worksheetgrid.IsModified());
	EXPECT_TRUE(screen.AllAnswersUsed());

	// Fills the cell the short row lacked; the saved row then has both its fields.
	w.worksheetgrid.Set(1, 1, tk::CellValue("40"));
	w.SaveCsv();
	EXPECT_EQ(tk::LoadFile(path), "\"Surname\",\"Age\"\n\"Smith\",\"34\"\n\"Jones\",\"40\"\n");
	EXPECT_EQ(w.recentworksheets.front(), path);
}

// A file big enough to be given back in whole huge pages behind the reader: every row is read
// before its bytes go, and the sheet saves back as it was.
TEST_F(WorksheetFiles, ABigCsvOpensWholeAndSavesBackTheSame)
{
	vellumark& w = Start();
	std::string text = "\"Name\",\"Number\"\n";
	const std::string filler(200, 'x');
	int rows = 0;
	// 66 MiB at a little over 200 bytes a row comes to about 318,000 rows. The number stands in
	// both fields, so a row that is lost, doubled or moved shows up in the cells checked below.
	for(; text.size() < (size_t(66) << 20); rows++)
		text += "\"" + std::to_string(rows) + filler + "\",\"" + std::to_string(rows) + "\"\n";
	const std::string path = Write("big.csv", text);
	Open(path);
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), rows);
	for(int r : {0, 1, 9999, rows / 2, rows - 2, rows - 1}) {
		EXPECT_EQ(Cell(r, 0), std::to_string(r) + filler) << r;
		EXPECT_EQ(Cell(r, 1), std::to_string(r)) << r;
	}
	w.worksheetgrid.SetModified();
	w.SaveCsv();
	// Compared inside EXPECT_TRUE so that a failure does not print two texts of 66 MiB each.
	EXPECT_TRUE(tk::LoadFile(path) == text);
}

TEST_F(WorksheetFiles, MergesFilesOfTheSameTitlesAndSkipsOthers)
{
	vellumark& w = Start();
	std::string a = Write("a.csv", "\"Surname\",\"Age\"\n\"Smith\",\"34\"\n");
	// These titles differ from those of a.csv in letter case and in the spaces after the last
	// quote, and still count as the same; c.csv differs in a title itself.
	std::string b = Write("b.csv", "\"SURNAME\",\"age\"  \n\"Jones\",\"5\"\n");
	std::string c = Write("c.csv", "\"Other\",\"Age\"\n\"X\",\"1\"\n");
	screen.AnswerPrompt("was not merged", "OK");
	// A merge is asked for by the list; commandlinefile names its first file and is empty again
	// after the open.
	w.commandlinefile = a;
	w.commandlinefiles = {a, b, c};
	w.OpenWorksheet();
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), 2);
	EXPECT_EQ(Cell(1, 0), "Jones");
	// The merged sheet takes its path from the first file, a.csv giving a.new.csv, but nothing is
	// written there until a save.
	EXPECT_EQ(w.worksheetpath, Path("a.new.csv"));
	EXPECT_EQ(w.statusrecords, " [merged records:2] ");
	EXPECT_TRUE(w.commandlinefile.empty());
	EXPECT_FALSE(tk::FileExists(Path("a.new.csv")));
	EXPECT_TRUE(PromptSeen("c was not merged"));

	// Save may not replace a file at a path the user never chose without asking.
	Write("a.new.csv", "keep");
	screen.AnswerPrompt("a.new.csv already exists", "No");
	w.SaveCsv();
	EXPECT_EQ(tk::LoadFile(Path("a.new.csv")), "keep");
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(WorksheetFiles, UntitledFirstRowGetsLetterNames)
{
	vellumark& w = Start();
	std::string path = Write("data.csv", "Smith,John,34\nJones,Mary,5\n");
	// With "No" the first line stays data: two lines give two rows, and the columns are named by
	// letters, the third being "C".
	screen.AnswerPrompt("Does the first row have titles?", "No");
	Open(path);
	ASSERT_EQ(w.worksheetgrid.GetColumnCount(), 3);
	EXPECT_EQ(w.worksheetgrid.GetHeader(2), "C");
	EXPECT_EQ(w.worksheetgrid.GetRowCount(), 2);
	EXPECT_EQ(Cell(0, 0), "Smith");
}

TEST_F(WorksheetFiles, FullTextMarkAndErrorColumns)
{
	vellumark& w = Start();
	// The bytes C2 AC at the end of a title mark the full text column and are taken off its
	// header. The row has five fields for three titles, so two columns are added, named by their
	// position from 1: index 4 is "error5".
	std::string path = Write("notes.csv", "\"Name\",\"Place\",\"Notes\xC2\xAC\"\n\"a\",\"b\",\"c\",\"d\",\"e\"\n");
	screen.AnswerPrompt("found 5", "OK");
	Open(path);
	EXPECT_EQ(w.fulltextcol, 2);
	EXPECT_EQ(w.worksheetgrid.GetHeader(2), "Notes");
	ASSERT_EQ(w.worksheetgrid.GetColumnCount(), 5);
	EXPECT_EQ(w.worksheetgrid.GetHeader(4), "error5");
	EXPECT_EQ(Cell(0, 4), "e");
	// The column list has a row for the added columns too.
	EXPECT_EQ(w.columncontrol.GetRowCount(), 5);
}

TEST_F(WorksheetFiles, RefusedFilesLeaveNoWorksheetPath)
{
	vellumark& w = Start();
	// Each file fails a different check: x.qdx by its content, missing.xyz because it does not
	// exist, x.xyz by its extension.
	screen.AnswerPrompt("is not a QDX file", "OK");
	Open(Write("x.qdx", "A,B\n1,2\n"));
	EXPECT_TRUE(w.worksheetpath.empty());
	screen.AnswerPrompt("Cannot open file", "OK");
	Open(Path("missing.xyz"));
	screen.AnswerPrompt("is not a compatible file", "OK");
	Open(Write("x.xyz", "A\n"));
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(WorksheetFiles, QdxOpensIntoTheInfoFormAndSavesAgain)
{
	vellumark& w = Start();
	// Ten lines stand between the INFO marks, one for each value, empty ones included: three here
	// and seven from the loop. The save must write all ten again to give the same text.
	std::string text = "<INFO>,\nJohn Smith Kent,\n,\nthird,\n";
	for(int i = 0; i < 7; i++)
		text += ",\n";
	// The literal is split before the b because a hex escape takes in every hex digit that
	// follows, and b is one.
	text += "</INFO>,\n\"Surname\",\"Notes\"\n\"O\"\"Brien\",\"a\xC2\xACn\xC2\xAC" "b\"\n";
	std::string path = Write("t.qdx", text);
	Open(path);
	EXPECT_EQ(w.filetype, "QDX");
	EXPECT_EQ(w.infodialog.GetValue(0), "John Smith Kent");
	EXPECT_EQ(w.infodialog.GetValue(2), "third");
	EXPECT_EQ(w.settings.exportqdx, 1);
	EXPECT_EQ(Cell(0, 0), "O\"Brien");

	// The name is given with .txt, and the writer puts .qdx in its place; the sheet's path then
	// follows the file written.
	std::string target = Path("out.txt");
	screen.OnModal("Save in QDX format", [&](tk::TopWindow& win) {
		auto& fs = static_cast<tk::FileSel&>(win);
		fs.GetNameField().SetText(target);
		fs.Accept();
	});
	w.SaveQdx();
	EXPECT_EQ(tk::LoadFile(Path("out.qdx")), text);
	EXPECT_EQ(w.worksheetpath, Path("out.qdx"));
}

TEST_F(WorksheetFiles, UploadWritersAskForTheirHeaders)
{
	vellumark& w = Start();
	Open(Write("b.bmd", "+INFO,me@x.org,kestrels,S,B,UTF-8\n+FORMAT,Surname,Forename\n\"Smith\",\"John\"\n"));
	EXPECT_EQ(w.filetype, "BMD");
	EXPECT_EQ(w.freebmdinfo[1], "me@x.org");
	// Spaces alone count as no value, so this save opens the header form instead of a file
	// chooser.
	w.freebmdinfo[1] = "  ";
	screen.AnswerPrompt("FreeBMD Headers required", "OK");
	w.SaveFreeBmd();
	EXPECT_TRUE(w.freebmddialog.IsOpen());
	EXPECT_EQ(w.freebmddialog.sequenced.GetKeyString(), "S");
	w.freebmddialog.email.SetText("you@x.org");
	// OK copies the form back into freebmdinfo and closes it. The entry not edited here,
	// "kestrels", comes through unchanged.
	w.freebmddialog.ok.Action();
	EXPECT_FALSE(w.freebmddialog.IsOpen());
	EXPECT_EQ(w.freebmdinfo[1], "you@x.org");
	EXPECT_EQ(w.freebmdinfo[2], "kestrels");
	screen.OnModal("Save in FreeBMD 'Flat' format", [&](tk::TopWindow& win) {
		auto& fs = static_cast<tk::FileSel&>(win);
		fs.GetNameField().SetText(Path("new.bmd"));
		fs.Accept();
	});
	// The same call as before, now with its headers complete, gets as far as the chooser.
	w.SaveFreeBmd();
	EXPECT_EQ(tk::LoadFile(Path("new.bmd")), "+INFO,you@x.org,kestrels,S,B,UTF-8\n+FORMAT,Surname,Forename\n\"Smith\",\"John\"\n");
}

TEST_F(WorksheetFiles, FreeBmdDialogReadsWordsAndLetters)
{
	vellumark& w = Start();
	// Entries 3 and 4 may be whole words, of which the form takes the letter: "random" is R,
	// "deaths" is D. An empty entry 5 shows as UTF-8.
	w.freebmdinfo = {"", "", "", "random", "deaths", ""};
	w.FreeBmdInfo();
	EXPECT_EQ(w.freebmddialog.sequenced.GetKeyString(), "R");
	EXPECT_EQ(w.freebmddialog.recordtype.GetKeyString(), "D");
	EXPECT_EQ(w.freebmddialog.charset.GetText(), "UTF-8");
	w.freereginfo.assign(15, std::string());
	w.freereginfo[7] = "parish.txt";
	// The mark is read as a ticked box, and OK writes it back as "1"; OK also fills the empty
	// entry 0 with "+INFO".
	w.freereginfo[14] = "+LDS";
	w.FreeRegInfo();
	EXPECT_EQ(w.freeregdialog.filename.GetText(), "PARISH.TXT");
	EXPECT_EQ(w.freeregdialog.lds.Get(), 1);
	w.freeregdialog.ok.Action();
	EXPECT_EQ(w.freereginfo[14], "1");
	EXPECT_EQ(w.freereginfo[0], "+INFO");
}

TEST_F(WorksheetFiles, InfoFormKeepsItsValuesAndWidensItsColumns)
{
	vellumark& w = Start();
	w.QdxInfo();
	EXPECT_TRUE(w.infodialog.IsOpen());
	w.infodialog.Value(3).SetText("typed");
	// Cancel closes the form without taking back what was typed.
	w.infodialog.cancel.Action();
	EXPECT_FALSE(w.infodialog.IsOpen());
	EXPECT_EQ(w.infodialog.GetValue(3), "typed");
	w.QdxInfo();
	w.infodialog.SetRect(tk::RectC(0, 0, 1000, 340));
	EXPECT_EQ(w.infodialog.Value(0).GetRect().Width(), 490);
	EXPECT_EQ(w.infodialog.Value(5).GetRect().right, 995);
}

TEST_F(WorksheetFiles, SearchResultTextIsImported)
{
	vellumark& w = Start();
	// Neither the lines down to "Results 1-2" nor the closing "Page" become rows; "Type,Surname"
	// gives the titles.
	std::string path = Write("search.txt", "  Crown copyright\nx\nResults 1-2\nType,Surname\nBirths,Smith\nMarriages,Jones\nPage\n");
	Open(path);
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), 2);
	EXPECT_EQ(Cell(1, 1), "Jones");
	EXPECT_EQ(w.worksheetpath, Path("search.csv"));
}

// An import's intermediate file lies in a private folder of the temporary folder, gone once the
// sheet is open: the user's files of the names such files had beside the source stay as they are.
TEST_F(WorksheetFiles, ImportsLeaveTheUsersFilesOfTheirIntermediatesNames)
{
	vellumark& w = Start();
	const std::string temp = Path("temp");
	tk::RealizeDirectory(temp);
	const char* oldtemp = getenv("TMPDIR");
	// Copied before setenv, which may make the pointer from getenv stale. Afterwards oldtemp only
	// tells whether the variable was set at all, so that an unset one is unset again.
	const std::string kepttemp = oldtemp ? oldtemp : "";
	setenv("TMPDIR", temp.c_str(), 1);
	// A stand-in for unoconv that converts by copying the source.
	tk::RealizeDirectory(Path("bin"));
	// The loop keeps the last two arguments: at its end prev is the source and last, the one
	// before it, is the output file.
	tk::SaveFile(Path("bin/unoconv"), "#!/bin/sh\nfor a in \"$@\"; do last=$prev; prev=$a; done\ncp \"$prev\" \"$last\"\n");
	tk::ChangeMode(Path("bin/unoconv"), 0755);
	const std::string oldpath = getenv("PATH");
	setenv("PATH", (Path("bin") + ":" + oldpath).c_str(), 1);
	const std::string search = "  Crown copyright\nResults 1-1\nType,Surname\nBirths,Smith\n";
	for(const char* source : {"search.txt", "parish.ods"}) {
		SCOPED_TRACE(source);
		const std::string title = tk::GetFileTitle(source);
		// The last name is the very path the opened sheet gets; opening only sets that path and
		// must not write to it.
		const std::vector<std::string> mine = {title + "~tmp.csv", title + "~tmp.csv.bak", "." + title + ".csv", title + ".csv"};
		for(const std::string& name : mine)
			Write(name, "mine: " + name);
		Open(Write(source, std::string(source) == "search.txt" ? search : "\"Type\",\"Surname\"\n\"Births\",\"Smith\"\n"));
		ASSERT_EQ(w.worksheetgrid.GetRowCount(), 1);
		EXPECT_EQ(Cell(0, 1), "Smith");
		EXPECT_EQ(w.worksheetpath, Path(title + ".csv"));
		for(const std::string& name : mine)
			EXPECT_EQ(tk::LoadFile(Path(name)), "mine: " + name);
		EXPECT_TRUE(tk::FindFiles(temp, "*").empty());
		EXPECT_TRUE(tk::FindFolders(temp).empty());
	}
	// The environment belongs to the whole process, so later cases would inherit these changes.
	setenv("PATH", oldpath.c_str(), 1);
	if(oldtemp)
		setenv("TMPDIR", kepttemp.c_str(), 1);
	else
		unsetenv("TMPDIR");
	EXPECT_TRUE(screen.AllAnswersUsed()) << screen.GetPrompts().back().text;
}

TEST_F(WorksheetFiles, SpreadsheetsGoThroughUnoconvWithAnArgumentVector)
{
	vellumark& w = Start();
	// A stand-in for unoconv that writes its arguments, one a line, as the converted file.
	tk::RealizeDirectory(Path("bin"));
	std::string fake = Path("bin/unoconv");
	// The twelfth argument is the output file; without the braces the shell would read $12 as $1
	// followed by a 2. Each argument is quoted, so one with commas stays in a single cell.
	tk::SaveFile(fake, "#!/bin/sh\nout=\"${12}\"\nprintf '\"Name\"\\n' > \"$out\"\nfor a in \"$@\"; do printf '\"%s\"\\n' \"$a\" >> \"$out\"; done\n");
	tk::ChangeMode(fake, 0755);
	std::string oldpath = getenv("PATH");
	setenv("PATH", (Path("bin") + ":" + oldpath).c_str(), 1);
	// A shell would split this name at its spaces and run the $(x). It has to arrive whole, as the
	// thirteenth argument.
	std::string sheet = Write("my $(x) 'sheet'.ods", "data");
	Open(sheet);
	setenv("PATH", oldpath.c_str(), 1);
	// One row for each argument, so row r holds argument r + 1.
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), 13);
	EXPECT_EQ(Cell(0, 0), "--pipe");
	EXPECT_EQ(Cell(1, 0), w.unoconv.PipeName());
	EXPECT_EQ(Cell(4, 0), "-i");
	EXPECT_EQ(Cell(5, 0), "FilterOptions=44,34,76,1,1/2");
	// The intermediate file, in a private folder of its own.
	const std::string temp = Cell(11, 0);
	EXPECT_TRUE(temp.ends_with("/my $(x) 'sheet'.csv")) << temp;
	EXPECT_NE(tk::GetFileName(tk::GetFileFolder(temp)).find(".vellumark-"), std::string::npos) << temp;
	EXPECT_EQ(Cell(12, 0), sheet);
	EXPECT_EQ(w.worksheetpath, Path("my $(x) 'sheet'.csv"));
	EXPECT_FALSE(tk::PathExists(tk::GetFileFolder(temp)));

	// A failed conversion names unoconv's reason, or that there is no unoconv.
	tk::SaveFile(fake, "#!/bin/sh\necho 'Traceback (most recent call last):' >&2\n"
	                   "echo '  File \"/usr/bin/unoconv\", line 1037, in convert' >&2\n"
	                   "echo 'Error: Unable to connect or start own listener. Aborting.' >&2\nexit 251\n");
	setenv("PATH", (Path("bin") + ":" + oldpath).c_str(), 1);
	// The expected reason is the last line of the error output, after the lines of the traceback.
	screen.AnswerPrompt("Error: Unable to connect or start own listener. Aborting.", "OK");
	EXPECT_FALSE(w.ConvertImportFile(sheet));
	screen.AnswerPrompt("unoconv was not found.", "OK");
	setenv("PATH", "/nonexistent", 1);
	EXPECT_FALSE(w.ConvertImportFile(sheet));
	setenv("PATH", oldpath.c_str(), 1);
	EXPECT_TRUE(screen.AllAnswersUsed()) << screen.GetPrompts().back().text;
}

} // namespace

namespace {

TEST_F(AppTest, GedcomFileOpensAsTheFixedWorksheet)
{
	vellumark& w = Start();
	std::string ged = Path("tree.ged");
	// The EVEN record is there for the log, which must list its "2 TYPE x" line.
	tk::SaveFile(ged, "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME John /Smith/\n1 EVEN\n2 TYPE x\n0 TRLR\n");
	w.settings.gedlog = 1;
	screen.AnswerPrompt("Open log in textpad?", "No");
	w.pendingworksheet = ged;
	w.OpenWorksheet();
	// The column count is fixed, however few fields the file fills.
	ASSERT_EQ(w.worksheetgrid.GetColumnCount(), 73);
	EXPECT_EQ(w.worksheetgrid.GetText(0, 1), "Smith");
	EXPECT_EQ(w.worksheetpath, Path("tree.csv"));
	EXPECT_FALSE(tk::FileExists(Path("tree~tmp.csv")));
	EXPECT_NE(tk::LoadFile(Path("tree.log")).find("2 TYPE x"), std::string::npos);
	// Columns without data are hidden once loaded.
	EXPECT_EQ(w.columncontrol.Get(3, 1).ToInt(), 0);
	EXPECT_EQ(w.columncontrol.Get(1, 1).ToInt(), 1);
	// The request to hide empty columns holds for one load and is off again after it.
	EXPECT_FALSE(w.hideemptyonload);
	// With GEDLOG off the same sheet comes, and no log is written or offered.
	const std::vector<std::vector<std::string>> logged = SheetCells(w);
	ASSERT_TRUE(tk::DeleteFile(Path("tree.log")));
	w.settings.gedlog = 0;
	// Opening over a modified sheet asks about saving it first; cleared, the sheet is replaced
	// without a prompt.
	w.worksheetgrid.ClearModified();
	w.pendingworksheet = ged;
	w.OpenWorksheet();
	EXPECT_EQ(SheetCells(w), logged);
	EXPECT_FALSE(tk::FileExists(Path("tree.log")));

	screen.AnswerPrompt("This is NOT a GEDCOM file", "OK");
	tk::SaveFile(Path("bad.ged"), "hello\n");
	EXPECT_FALSE(w.ConvertImportFile(Path("bad.ged")));
	EXPECT_TRUE(screen.AllAnswersUsed());
}

} // namespace
