// GEDCOM, XML, HTML and per-record exports run from the main window into a temporary folder.
#include <algorithm>

#include "exports_fixture.h"
#include "tests/support/user_text_fixtures.h"
#include "tests/support/full_disk.h"
#include "toolkit/core/save_limits.h"
#include "toolkit/core/utf8.h"
#include "toolkit/core/process.h"

namespace {

using FileExports = ExportsTest;

TEST_F(FileExports, GedcomAsksBeforeOverwritingAndWritesCrLf)
{
	vellumark& w = Start();
	Load(w, {{"ID", 80}, {"Surname", 100}, {"Given", 100}, {"Sex", 40}}, {{"I5", "Smith", "John", "m"}});
	w.worksheetpath = Path("people.csv");
	// The typed .txt is replaced by .ged: the file read back is people.ged, and its FILE line
	// holds that name without the folder.
	Choose("Export to gedcom", Path("out/people.txt"));
	tk::RealizeDirectory(Path("out"));
	w.ExportGedcom();
	std::string ged = tk::LoadFile(Path("out/people.ged"));
	EXPECT_EQ(ged.substr(0, 8), "0 HEAD\r\n");
	EXPECT_NE(ged.find("1 FILE people.ged\r\n"), std::string::npos);
	// The ID cell I5 becomes the record's pointer @I5@, and the lower-case m of the Sex cell is
	// written as a capital.
	EXPECT_NE(ged.find("0 @I5@ INDI\r\n1 NAME John/Smith/\r\n2 GIVN John\r\n2 SURN Smith\r\n1 SEX M\r\n0 TRLR\r\n"),
	          std::string::npos);
	EXPECT_TRUE(w.gedfamkeys.IsEmpty());
	// No to the overwrite question leaves the file as it was.
	tk::SaveFile(Path("out/people.ged"), "old");
	Choose("Export to gedcom", Path("out/people.ged"));
	screen.AnswerPrompt("A file with that name already exists!", "No");
	w.ExportGedcom();
	EXPECT_EQ(tk::LoadFile(Path("out/people.ged")), "old");
	// This shows that the question really came up; an export that silently did nothing would also
	// leave "old" in the file.
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(FileExports, GedcomOffersAPersonIdColumnOrRefuses)
{
	vellumark& w = Start();
	// The third row holds only empty cells and a space. It gets no id and uses up no number, so
	// Brown in the fourth row becomes I3 and not I4.
	Load(w, {{"Surname", 100}, {"Given", 100}, {"Gender", 40}},
	     {{"Smith", "John", "M"}, {"Smith", "Mary", "F"}, {"", " ", ""}, {"Brown", "Ann", "F"}});
	Choose("Export to gedcom", Path("a.ged"));
	screen.AnswerPrompt("A 'Person_Id' column was not found!", "Yes");
	w.ExportGedcom();
	// Saying Yes adds the column to the worksheet itself, behind the three loaded ones, so it
	// stands at index 3.
	ASSERT_EQ(w.worksheetgrid.GetColumnCount(), 4);
	EXPECT_EQ(w.worksheetgrid.GetHeader(3), "Person_Id");
	std::vector<std::string> ids;
	for(int r = 0; r < 4; r++)
		ids.push_back(w.worksheetgrid.GetText(r, 3));
	EXPECT_EQ(ids, (std::vector<std::string>{"I1", "I2", "", "I3"}));
	EXPECT_NE(tk::LoadFile(Path("a.ged")).find("0 @I3@ INDI\r\n1 NAME Ann/Brown/"), std::string::npos);

	// A sheet with nothing but Given is refused with a message, and no file is left behind.
	Load(w, {{"Given", 100}}, {{"John"}});
	Choose("Export to gedcom", Path("b.ged"));
	screen.AnswerPrompt("This worksheet is not suitable for gedcom creation.", "OK");
	w.ExportGedcom();
	EXPECT_FALSE(tk::FileExists(Path("b.ged")));
	EXPECT_TRUE(screen.AllAnswersUsed());
}

// A baptism exported through the menu is the BAPM of GEDCOM 5.5.1, which the GEDCOM import opened
// from the menu reads back into the baptism columns; an older file's BAPT still reads there too.
TEST_F(FileExports, BaptismsGoOutAsBapmAndComeBackIntoTheBaptismColumns)
{
	// The literal is split before the d because a hex escape takes in every hex digit that follows
	// it; unsplit, \xB3d would be read as one escape.
	const std::string lodz = "\xC5\x81\xC3\xB3" "d\xC5\xBA";
	vellumark& w = Start();
	w.settings.exportged = 1;
	// With this set, 12/05/1820 is read day first and goes out as 12 MAY 1820.
	w.settings.ukdate = 1;
	w.settings.gedlog = 0;
	Load(w, {{"ID", 60}, {"Surname", 80}, {"Given", 80}, {"Sex", 40}, {"Baptism", 90}, {"Baptism Place", 90},
	         {"Baptism Source", 90}},
	     {{"I1", "Nowak", "Jan", "M", "12/05/1820", lodz, "Parish book"}});
	w.Open();
	Choose("Export to gedcom", Path("new.ged"));
	MainMenu({"File", "Export", "Gedcom"});
	const std::string ged = tk::LoadFile(Path("new.ged"));
	EXPECT_NE(ged.find("1 BAPM \r\n2 DATE 12 MAY 1820\r\n2 PLAC " + lodz + "\r\n2 SOUR Parish book\r\n"), std::string::npos)
		<< ged;
	EXPECT_EQ(ged.find("BAPT"), std::string::npos) << ged;
	// Written by hand with the same person and the same baptism, so that both files must give the
	// same cells and only the tag differs.
	ASSERT_TRUE(tk::SaveFile(Path("old.ged"), "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Jan /Nowak/\r\n1 SEX M\r\n"
	                                          "1 BAPT\r\n2 DATE 12 MAY 1820\r\n2 PLAC " + lodz +
	                                          "\r\n2 SOUR Parish book\r\n0 TRLR\r\n"));
	for(const char* name : {"new.ged", "old.ged"}) {
		SCOPED_TRACE(name);
		w.worksheetgrid.ClearModified();
		Choose("Open", Path(name));
		MainMenu({"File", "Open Document File"});
		const std::vector<std::vector<std::string>> cells = SheetCells(w);
		ASSERT_EQ(cells.size(), 2u);
		// Finds a cell of the one imported person by its column title: row 0 of the cells holds
		// the titles, row 1 the person. A title that is not there gives a text such as "(no
		// Bapt_Date)", so the failure names the column and nothing is read past the end.
		auto cell = [&cells](const std::string& title) {
			auto at = std::find(cells[0].begin(), cells[0].end(), title);
			return at == cells[0].end() ? "(no " + title + ")" : cells[1][static_cast<size_t>(at - cells[0].begin())];
		};
		EXPECT_EQ(cell("Bapt_Date"), "12 MAY 1820");
		EXPECT_EQ(cell("Bapt_Place"), lodz);
		// The source reaches a linked file of its own, as every imported source does.
		w.FinishGedcomFiles();
		// The cell holds the path of the linked file and not the source text, hence the load.
		EXPECT_NE(tk::LoadFile(cell("Bapt_Source")).find("Parish book"), std::string::npos) << cell("Bapt_Source");
		// The baptism date must not be taken for a birth date.
		EXPECT_EQ(cell("Birth_Date"), "");
	}
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(FileExports, XmlWithMixedLineEndsAndEscapes)
{
	vellumark& w = Start();
	// The space and the slash in the first title both become underscores in the tag name, since
	// neither may stand in an XML name. The second row is empty to show what is written for cells
	// without text.
	Load(w, {{"Birth Date/Place", 100}, {"Name", 100}}, {{"1850, Leeds", "Smith & Sons"}, {"", ""}});
	Hide(w, 1); // hidden columns are written too
	// A name without an extension gets .xml, and the root tag is made from it with the space and
	// the hyphen turned into underscores.
	Choose("Export to Xml", Path("my census-1851"));
	w.ExportXml();
	std::string xml = tk::LoadFile(Path("my census-1851.xml"));
	size_t body = xml.find("<my_census_1851>\n");
	ASSERT_NE(body, std::string::npos);
	// Only the part before the first comment and the part from the root tag on are compared; what
	// lies between them is left open.
	EXPECT_EQ(xml.substr(0, xml.find("<!--")), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
	// The line ends are part of the expected text: CR LF follows the opening record tag and each
	// field but the last, a bare LF follows the root tags, the last field and the closing record
	// tag. An empty cell is written as one space.
	EXPECT_EQ(xml.substr(body),
	          "<my_census_1851>\n   <record>\r\n      <Birth_Date_Place>1850&#44; Leeds</Birth_Date_Place>\r\n"
	          "      <Name>Smith &amp; Sons</Name>\n   </record>\n   <record>\r\n      <Birth_Date_Place> </Birth_Date_Place>\r\n"
	          "      <Name> </Name>\n   </record>\n</my_census_1851>\n");
}

TEST_F(FileExports, HtmlPagesInAFolderNamedAfterTheFile)
{
	vellumark& w = Start();
	std::vector<std::vector<std::string>> rows;
	// One row more than a page of twenty holds, so a second page is needed.
	for(int i = 0; i < 21; i++)
		rows.push_back({"Name" + std::to_string(i), i == 0 ? "12/05/1850" : "12/05/1851", "", "x"});
	Load(w, {{"Name", 100}, {"Date", 100}, {"Blank", 100}, {"Hidden", 100}}, rows);
	Hide(w, 3);
	// Below the least page length: the export raises it to 20 and leaves that value in the
	// settings, as checked further down.
	w.settings.htmlrows = 5;
	w.settings.showrownumbers = 0;
	w.settings.ukdate = 1;
	w.settings.htmlcssfile = 0;
	w.settings.usetablesorter = 1;
	w.settings.charset = 0;
	tk::RealizeDirectory(Path("include/web/tablesorter"));
	// Just two of the plug-in's files are put here. The others, asc.gif among them, are passed
	// over without a message.
	tk::SaveFile(Path("include/web/tablesorter/tablesorter.css"), "th {}");
	tk::SaveFile(Path("include/web/tablesorter/jquery.js"), "//");
	w.worksheetgrid.SetModified();
	Choose("Export to Html", Path("census.html"));
	// The message comes twice because there are two pages; the sorting test further down has one
	// page and gets it once.
	screen.AnswerPrompt("Cannot find tablestyle.css!", "OK");
	screen.AnswerPrompt("Cannot find tablestyle.css!", "OK");
	w.ExportHtml();
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_EQ(w.settings.htmlrows, 20);
	// The chosen name serves only as a pattern: census.html gives the folder census_html with
	// census-1.html and census-2.html in it.
	EXPECT_FALSE(tk::FileExists(Path("census.html")));
	std::string page1 = tk::LoadFile(Path("census_html/census-1.html"));
	std::string page2 = tk::LoadFile(Path("census_html/census-2.html"));
	EXPECT_FALSE(page1.empty());
	EXPECT_NE(page2.find("Page 2 of 2"), std::string::npos);
	EXPECT_EQ(page1.find("Hidden"), std::string::npos);
	// A column without any text is left out just as a hidden one is.
	EXPECT_EQ(page1.find("Blank"), std::string::npos);
	// Columns count from 0, so 1 is Date, and ukdate makes its order ddmmyy.
	EXPECT_NE(page1.find(").tablesorter({ headers: {  1: {sorter:\"shortDate\", dateFormat:\"ddmmyy\"}} }); \n"),
	          std::string::npos);
	EXPECT_TRUE(tk::FileExists(Path("census_html/tablesorter/jquery.js")));
	EXPECT_FALSE(tk::FileExists(Path("census_html/tablesorter/asc.gif")));
	// A finished export counts as saving the worksheet; the mark was set before the export so that
	// this can be seen.
	EXPECT_FALSE(w.worksheetgrid.IsModified());
	EXPECT_EQ(page1.find('\r'), std::string::npos);
}

// The page header the user keeps in include/web, in every set a user's file may come in, reaches
// the pages with its letters (a stray byte as the screen shows it).
TEST_F(FileExports, HtmlHeaderInEverySetReachesThePagesWithItsLetters)
{
	vellumark& w = Start();
	Load(w, {{"Name", 140}}, {{"Smith"}});
	w.settings.htmlheader = 1;
	w.settings.charset = 0;
	tk::RealizeDirectory(Path("include/web"));
	// With the style sheet in place, no message about a missing one interrupts the loop.
	tk::SaveFile(Path("include/web/tablestyle.css"), "td {}");
	const std::string name = "Fran\xC3\xA7ois M\xC3\xBCller";
	for(const testing_support::TextKind& kind : testing_support::kTextKinds) {
		SCOPED_TRACE(kind.name);
		tk::SaveFile(Path("include/web/header.html"), testing_support::Encoded("<h1>" + name + "</h1>", kind));
		// Pages left from the previous pass would bring up the overwrite question, for which no
		// answer is prepared.
		tk::DeleteFolderDeep(Path("p_html"));
		Choose("Export to Html", Path("p.html"));
		w.ExportHtml();
		const std::string shown = kind.stray ? testing_support::WithStrayShown("<h1>" + name + "</h1>") : "<h1>" + name + "</h1>";
		EXPECT_NE(tk::LoadFile(Path("p_html/p-1.html")).find(shown), std::string::npos) << tk::LoadFile(Path("p_html/p-1.html"));
	}
}

TEST_F(FileExports, HtmlStyleSheetFileAndTheOverwriteQuestion)
{
	vellumark& w = Start();
	Load(w, {{"Name", 140}}, {{"Smith"}});
	w.settings.htmlcssfile = 1;
	w.settings.tdfixwidth = 1;
	w.settings.showrownumbers = 0;
	tk::RealizeDirectory(Path("include/web"));
	tk::SaveFile(Path("include/web/tablestyle.css"), "td { /*COLUMNWIDTH_PLACEHOLDER*/ }");
	Choose("Export to Html", Path("c.html"));
	w.ExportHtml();
	// The placeholder comment is replaced by one rule per column, numbered from 1, and the text
	// around it stays. The grid width 140 comes out as 90pt.
	EXPECT_EQ(tk::LoadFile(Path("c_html/tablestyle.css")), "td { .vmcol1{ width: 90pt; }\n }");
	tk::SaveFile(Path("c_html/c-1.html"), "old");
	w.worksheetgrid.SetModified();
	Choose("Export to Html", Path("c.html"));
	screen.AnswerPrompt("Html file(s) with that name already exists!", "No");
	w.ExportHtml();
	EXPECT_EQ(tk::LoadFile(Path("c_html/c-1.html")), "old");
	// After No nothing was saved, so the worksheet keeps its changed mark.
	EXPECT_TRUE(w.worksheetgrid.IsModified());
}

// A style sheet too large for the room left on the disk: the export says which file it could not
// write, and the worksheet still counts as changed.
TEST_F(FileExports, HtmlStyleSheetThatCannotBeWrittenIsNamed)
{
	vellumark& w = Start();
	Load(w, {{"Name", 140}}, {{"Smith"}});
	w.settings.htmlcssfile = 1;
	tk::RealizeDirectory(Path("include/web"));
	// The 200000 spaces are far more than the 64k of the target disk, while the small page still
	// fits. The source lies outside that disk and can be written whole.
	tk::SaveFile(Path("include/web/tablestyle.css"), "td { color: black; }\n" + std::string(200000, ' '));
	testing_support::FullDisk out(Path("out"), "64k");
	w.worksheetgrid.SetModified();
	Choose("Export to Html", out.File("c.html"));
	screen.AnswerPrompt("tablestyle.css could not be saved: the disk is full.", "OK");
	w.ExportHtml();
	EXPECT_TRUE(screen.AllAnswersUsed()) << screen.GetPrompts().back().text;
	// The page is written even though its style sheet fails, and no cut-off style sheet is left
	// beside it.
	EXPECT_TRUE(tk::FileExists(out.File("c_html/c-1.html")));
	EXPECT_FALSE(tk::FileExists(out.File("c_html/tablestyle.css")));
	EXPECT_TRUE(w.worksheetgrid.IsModified());
}

// The sorting plug-in's files on a full disk: the export names the first it could not copy and
// stops there, leaving the worksheet unsaved.
TEST_F(FileExports, HtmlSortingFileThatCannotBeWrittenIsNamed)
{
	vellumark& w = Start();
	Load(w, {{"Name", 140}}, {{"Smith"}});
	w.settings.htmlcssfile = 0;
	w.settings.usetablesorter = 1;
	tk::RealizeDirectory(Path("include/web/tablesorter"));
	tk::SaveFile(Path("include/web/tablesorter/tablesorter.css"), "th {}");
	// The small tablesorter.css gets through and jquery.js, padded beyond 64k, does not, so the
	// copy fails partway through the set.
	tk::SaveFile(Path("include/web/tablesorter/jquery.js"), "//" + std::string(200000, ' '));
	testing_support::FullDisk out(Path("out"), "64k");
	w.worksheetgrid.SetModified();
	Choose("Export to Html", out.File("s.html"));
	screen.AnswerPrompt("Cannot find tablestyle.css!", "OK");
	screen.AnswerPrompt("jquery.js could not be saved: the disk is full.", "OK");
	w.ExportHtml();
	EXPECT_TRUE(screen.AllAnswersUsed()) << screen.GetPrompts().back().text;
	EXPECT_TRUE(tk::FileExists(out.File("s_html/tablesorter/tablesorter.css")));
	EXPECT_FALSE(tk::FileExists(out.File("s_html/tablesorter/jquery.js")));
	EXPECT_TRUE(w.worksheetgrid.IsModified());
}

// "Export records as separate files" into `target`, confirmed.
void ExportRecordsInto(vellumark& w, const std::string& target)
{
	// A free function has no access to the fixture's screen member, so it takes the headless
	// screen itself. All answers are queued before the export starts, because the export runs its
	// dialogs inside the one call.
	tk::Headless& screen = tk::Headless::Get();
	tk::RealizeDirectory(target);
	screen.AnswerPrompt("Are you sure?", "Yes");
	screen.OnModal("Select Target Folder", [target](tk::TopWindow& win) {
		tk::FileSel& fs = static_cast<tk::FileSel&>(win);
		fs.GetNameField().SetText(target);
		fs.Accept(); // goes into the folder
		fs.Accept(); // and chooses it
	});
	screen.AnswerPrompt("Files were saved to", "OK");
	w.ExportRecordsAsText();
}

TEST_F(FileExports, RecordsAsTextFiles)
{
	vellumark& w = Start();
	// The first cell has characters that the file name must lose, and the \xC2\xAC n \xC2\xAC
	// sequence in the second is a line break within the cell, written as CR LF. The record whose
	// first cell is a space takes no number, so Jones is 2 and not 3.
	Load(w, {{"Name", 100}, {"Occupation", 100}}, {{"O'Brien / Kelly?", "a\xC2\xACn\xC2\xAC" "b"}, {" ", "x"}, {"Jones", ""}});
	w.settings.ftfseparator = ":- ";
	// Titles are padded on the left to the longest one: Occupation has ten letters, so Name gets
	// six spaces.
	w.settings.ftfjustify = true;
	// The folder is named after the part before the first dot, so census.1851.csv gives census.
	w.worksheetpath = Path("census.1851.csv");
	ExportRecordsInto(w, Path("target"));
	EXPECT_TRUE(screen.AllAnswersUsed());
	// The apostrophe, the slash and the question mark are dropped from the name, which leaves two
	// spaces between OBrien and Kelly. Inside the file the cell keeps them all.
	EXPECT_EQ(tk::LoadFile(Path("target/census/1-OBrien  Kelly.txt")), "      Name:- O'Brien / Kelly?\nOccupation:- a\r\nb\n");
	EXPECT_EQ(tk::LoadFile(Path("target/census/2-Jones.txt")), "      Name:- Jones\nOccupation:- \n");
}

// First cells longer than a file name may be: each file's name is cut to the file system's limit,
// the record number keeps two cut names apart, and the records after them are written too.
TEST_F(FileExports, RecordsWithLongFirstCellsGetShortenedNames)
{
	std::string bardzo;
	// Fifty times six letters makes 300, and both long cells start with them, so the cut names
	// differ only in the record number.
	for(int i = 0; i < 50; i++)
		bardzo += "Bardzo";
	const std::string first = bardzo + " Zaż\xC3\xB3łć gęślą jaźń, Łódź";
	const std::string second = bardzo + " Bardzo długa nazwa";
	vellumark& w = Start();
	Load(w, {{"Name", 100}, {"Place", 100}}, {{"Smith", "a"}, {first, "b"}, {second, "c"}, {"Jones", "d"}});
	w.settings.ftfseparator = ":- ";
	w.settings.ftfjustify = false;
	w.worksheetpath = Path("parafia.csv");
	ExportRecordsInto(w, Path("target"));
	EXPECT_TRUE(screen.AllAnswersUsed()) << screen.GetPrompts().back().text;
	std::vector<std::string> names = tk::FindFiles(Path("target/parafia"), "*");
	// Sorting puts the names in record order, since each begins with its number; names[i] then
	// belongs to record i + 1.
	std::sort(names.begin(), names.end());
	ASSERT_EQ(names.size(), 4u);
	EXPECT_EQ(names[0], "1-Smith.txt");
	EXPECT_EQ(names[3], "4-Jones.txt");
	for(int i : {1, 2}) {
		EXPECT_EQ(names[i].size(), tk::SaveFileNameMax(Path("target/parafia"))) << names[i];
		// A floor beside the exact comparison: were the limit itself far too small, the line above
		// would still pass.
		EXPECT_GE(names[i].size(), 240u) << names[i];
		EXPECT_TRUE(names[i].starts_with(std::to_string(i + 1) + "-BardzoBardzo")) << names[i];
		EXPECT_TRUE(tk::CheckUtf8(names[i]));
	}
	// The cell itself is written whole.
	EXPECT_EQ(tk::LoadFile(Path("target/parafia/" + names[1])), "Name:- " + first + "\nPlace:- b\n");
	EXPECT_EQ(tk::LoadFile(Path("target/parafia/" + names[2])), "Name:- " + second + "\nPlace:- c\n");
	EXPECT_EQ(tk::LoadFile(Path("target/parafia/4-Jones.txt")), "Name:- Jones\nPlace:- d\n");
}

TEST_F(FileExports, RecordsNeedAWorksheetFileName)
{
	vellumark& w = Start();
	Load(w, {{"Name", 100}}, {{"Smith"}});
	// The folder for the records takes its name from the worksheet file. Without one the export
	// stops after the confirmation, so no folder selector is prepared.
	w.worksheetpath.clear();
	screen.AnswerPrompt("Are you sure?", "Yes");
	screen.AnswerPrompt("This document does not have a filename!", "OK");
	w.ExportRecordsAsText();
	EXPECT_TRUE(screen.AllAnswersUsed());
}

} // namespace
