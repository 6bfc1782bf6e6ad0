// Exported files opened by the programs that read them: Gramps for GEDCOM, xmllint for XML, a
// headless browser for the sortable HTML pages.
#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>

#include "tests/app_exports/gramps_reading.h"
#include "tests/support/html_reader.h"
#include "tests/support/test_paths.h"
#include "tests/support/user_text_fixtures.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/process.h"
#include "toolkit/core/utf8.h"
#include "toolkit/gui/bar.h"

namespace {

using ReadingPrograms = ExportsTest;

// The note goes out through the GEDCOM export and comes back as Gramps' XML, so the comparison
// covers both the cutting of long lines and their joining by another program. A character cut in
// two at a line's end would show as a changed note.
TEST_F(GrampsReading, AccentedNotesArriveWhole)
{
	vellumark& w = Start();
	// Long runs without blanks, so that the cuts fall where 2-, 3- and 4-byte characters stand.
	const std::string first = "Zo\xC3\xAB Bront\xC3\xAB n\xC3\xA9" "e " + std::string(20, 'a');
	// Each round adds a 2-, a 3- and a 4-byte character, so thirty rounds make 270 bytes without a
	// blank. With the 38 bytes of the opening text the first line of the note has 308 bytes, more
	// than the 255 characters a GEDCOM line may have.
	std::string accents;
	for(int i = 0; i < 30; i++)
		accents += "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
	// The line break in the middle has to come back as well, next to the cuts inside each line.
	// The literal is closed after \xA9 because a hex escape takes in all hex digits that follow
	// it, and the "e" would be one of them.
	const std::string note = first + accents + "\n" + "baptis\xC3\xA9" "e " + accents + "x";
	Load(w, {{"ID", 80}, {"Surname", 100}, {"Given", 100}, {"Sex", 40}, {"Spouse", 80}, {"Notes", 300}},
	     {{"I5 ", "Bront\xC3\xAB", "Zo\xC3\xAB", "F", "I7 ", note}, {"[I7]", "Smith", "John", "M", "[I5] ", ""}});
	// The path is given ahead of the call, since the export needs it while it runs and the file is
	// loaded as soon as the call returns.
	Choose("Export to gedcom", Path("family.ged"));
	w.ExportGedcom();
	std::string ged = tk::LoadFile(Path("family.ged"));
	// CONC is the GEDCOM tag that continues a value without a line break. If the export had cut
	// nothing, the comparison below would pass without having tried a cut, so the test stops here.
	ASSERT_NE(ged.find(" CONC "), std::string::npos);

	const std::string xml = ReadCleanlyWithGramps("family.ged");
	// The note holds no "&" or "<", so its text in the XML can be compared byte for byte without
	// undoing escapes.
	EXPECT_EQ(Between(xml, "<text>", "</text>"), note);
	EXPECT_EQ(Between(xml, "<first>", "</first>"), "Zo\xC3\xAB");
	// The spouse ids with blanks and brackets point to the records: one family with both partners.
	EXPECT_NE(xml.find("<father hlink="), std::string::npos) << xml;
	EXPECT_NE(xml.find("<mother hlink="), std::string::npos);
}

// Linked note files in every set a user's file may come in reach Gramps with their letters; a
// stray byte as the sheet shows it.
TEST_F(GrampsReading, LinkedNotesInEverySetArriveWithTheirLetters)
{
	vellumark& w = Start();
	const std::string note = "Ojciec: Fran\xC3\xA7ois M\xC3\xBCller, ur. 1850";
	std::vector<std::vector<std::string>> rows;
	int n = 0;
	for(const testing_support::TextKind& kind : testing_support::kTextKinds) {
		// The file takes the number before the increment and the row's id the number after it: the
		// first kind gives note0.txt and person I1.
		const std::string file = "note" + std::to_string(n) + ".txt";
		ASSERT_TRUE(tk::SaveFile(Path(file), testing_support::Encoded(note, kind)));
		// The Notes cell holds the path of the file and not its text, so the letters can reach
		// Gramps only if the export opens the file and works out its set.
		rows.push_back({"I" + std::to_string(++n), "M\xC3\xBCller", "Zo\xC3\xAB", "F", Path(file)});
	}
	Load(w, {{"ID", 80}, {"Surname", 100}, {"Given", 100}, {"Sex", 40}, {"Notes", 300}}, rows);
	Choose("Export to gedcom", Path("notes.ged"));
	w.ExportGedcom();
	const std::string xml = ReadCleanlyWithGramps("notes.ged");
	// One kind carries a stray byte after the note, so all rows but one must match exactly. The
	// closing tag is part of the search text, which keeps the note with the extra character out of
	// this count.
	EXPECT_EQ(Count(xml, "<text>" + note + "</text>"), rows.size() - 1) << xml;
	// The stray byte comes out as U+FFFD at the end of the note, once in the whole file; the
	// letters before it stay as they are.
	EXPECT_EQ(Count(xml, "<text>" + note + "\xEF\xBF\xBD</text>"), 1u) << xml;
}

// Ids with inner blanks, "@", control characters and escapes: Gramps finds every person the
// pointers name and keeps every child in its family.
TEST_F(GrampsReading, OddIdsKeepEveryChildInItsFamily)
{
	vellumark& w = Start();
	// Pointers and ids differ in small ways here: Tom's father is typed "I 14 " with a blank at
	// the end. "A B", "A%20B" and "A_B" are three people, so whatever stands in for the blank in a
	// GEDCOM id must not make two of them the same.
	Load(w, {{"ID", 80}, {"Surname", 100}, {"Given", 100}, {"Sex", 40}, {"Father", 80}, {"Mother", 80}, {"Spouse", 80}},
	     {{"I 14", "Smith", "John", "M", "", "", "@I15@"},
	      {"@I15@", "Smith", "Mary", "F", "", "", "I 14"},
	      {"I 16", "Smith", "Ann", "F", "I 14", "@I15@", ""},
	      {"x@y", "Smith", "Tom", "M", "I 14 ", "@I15@", ""},
	      {"A B", "Brown", "Bob", "M", "", "", ""},
	      {"A%20B", "Brown", "Sue", "F", "A B", "", ""},
	      {"A_B", "Brown", "Joe", "M", "A B", "", ""}});
	Choose("Export to gedcom", Path("odd.ged"));
	w.ExportGedcom();
	GrampsRead read = ReadWithGramps("odd.ged");
	ASSERT_EQ(read.run.exit_code, 0) << read.messages;
	// Gramps reports with these words a pointer to a record the file does not hold. It can do so
	// and still end with exit code 0, which is why the messages are searched too.
	EXPECT_EQ(read.messages.find("not in input GEDCOM"), std::string::npos) << read.messages;
	ASSERT_EQ(read.xml.exit_code, 0);
	const std::string& xml = read.xml.output;
	// No person made up for a pointer that names none, and every child where it belongs.
	EXPECT_EQ(Count(xml, "<person handle="), 7u) << xml;
	// John and Mary form one family with Ann and Tom; Bob alone forms the other with Sue and Joe.
	// Two ids run together, or one split, would change this count or the one above.
	EXPECT_EQ(Count(xml, "<family handle="), 2u) << xml;
	// The link is counted from both ends, childref in the family and childof in the person. Two
	// children in each of the two families give four of either.
	EXPECT_EQ(Count(xml, "<childref hlink="), 4u) << xml;
	EXPECT_EQ(Count(xml, "<childof hlink="), 4u) << xml;
}

// One way of naming the couple. The two spouse fields go straight into the Spouse_Id cells of
// Jan's and Anna's rows, and an empty string leaves the cell blank.
struct Couple {
	// Becomes the last part of the test's name, so it must differ from case to case and hold only
	// letters, digits and underscores, as GoogleTest demands.
	const char* name;
	const char* jan_spouse;
	const char* anna_spouse;
};

// Joins the Gramps helpers with GetParam, so that one test body runs once for each Couple listed
// below.
class GrampsCouples : public GrampsReading, public ::testing::WithParamInterface<Couple> {};

// Jan and Anna named as a couple on one row only, or only as Piotr's father and mother: Gramps
// reads one family of the two with Piotr as its child, and has nothing to mend.
TEST_P(GrampsCouples, ParentsAreOneFamilyAndNoReferenceIsAdded)
{
	const Couple& c = GetParam();
	vellumark& w = Start();
	// Piotr's row names I1 and I2 as his parents in each case; only the two Spouse_Id cells
	// change. His parents must therefore come out as one family, whichever row speaks of the
	// marriage.
	Load(w, {{"ID", 80}, {"Surname", 100}, {"Given", 100}, {"Sex", 40}, {"Father_Id", 80}, {"Mother_Id", 80},
	         {"Spouse_Id", 80}, {"Birth", 100}},
	     {{"I1", "Nowak", "Jan", "M", "", "", c.jan_spouse, "1815"},
	      {"I2", "Nowak", "Anna", "F", "", "", c.anna_spouse, "1818"},
	      {"I3", "Nowak", "Piotr", "M", "I1", "I2", "", "12/05/1840"}});
	ExportGedcomThroughTheMenu(w, Path("family.ged"));
	GrampsRead read = ReadWithGramps("family.ged");
	ASSERT_EQ(read.run.exit_code, 0) << read.messages;
	EXPECT_NE(read.messages.find("No errors detected"), std::string::npos) << read.messages;
	// Gramps writes this when it has to add the other half of a link that the file gives on one
	// side only. Its absence shows that persons and families point at each other in the file
	// itself.
	EXPECT_EQ(read.messages.find("Reference added"), std::string::npos) << read.messages;
	ASSERT_EQ(read.xml.exit_code, 0);
	const std::string& xml = read.xml.output;
	// Stops here unless there is exactly one family, because the text cut out below is taken from
	// the first one found and would prove little if there were others.
	ASSERT_EQ(Count(xml, "<family handle="), 1u) << xml;
	const std::string family = Between(xml, "<family handle=", "</family>");
	// Finds the handle Gramps gave a person: it goes to the first name, then back to the nearest
	// person element that opens before it, and reads the handle from there. The given name must be
	// in the XML and belong to one person, as Jan, Anna and Piotr do.
	auto handle = [&xml](const std::string& given) {
		size_t at = xml.find("<first>" + given + "</first>");
		size_t person = xml.rfind("<person handle=\"", at);
		return Between(xml, "<person handle=\"", "\"", person);
	};
	// The closing quote belongs to the search text, so a handle that merely begins with the same
	// characters does not match.
	EXPECT_NE(family.find("<father hlink=\"" + handle("Jan") + "\""), std::string::npos) << xml;
	EXPECT_NE(family.find("<mother hlink=\"" + handle("Anna") + "\""), std::string::npos) << xml;
	EXPECT_NE(family.find("<childref hlink=\"" + handle("Piotr") + "\""), std::string::npos) << xml;
	// One parentin for each of the two parents and one childof for Piotr: these are the persons'
	// own links back to the family checked above.
	EXPECT_EQ(Count(xml, "<parentin hlink="), 2u) << xml;
	EXPECT_EQ(Count(xml, "<childof hlink="), 1u) << xml;
}

// The cases are I2 on Jan's row, I1 on Anna's row, and neither, where only Piotr's parent cells
// join the two. The lambda puts the case's name in the test name in place of a number.
INSTANTIATE_TEST_SUITE_P(NamedOnce, GrampsCouples,
                         ::testing::Values(Couple{"on_the_husbands_row", "I2", ""}, Couple{"on_the_wifes_row", "", "I1"},
                                           Couple{"by_the_child_only", "", ""}),
                         [](const ::testing::TestParamInfo<Couple>& info) { return std::string(info.param.name); });

// Dates typed day first, as the default setting reads them, and month first under the other:
// Gramps reads the day the transcriber meant; a numeric date that is no day keeps its text.
TEST_F(GrampsReading, NumericDatesArriveInTheOrderTheSettingGives)
{
	// One setting of the date order with the dates typed under it. Both settings write 12 May
	// 1820, as 12/05/1820 with ukdate 1 and as 05/12/1820 with 0, and both must give 1820-05-12.
	struct Case {
		int ukdate;
		std::vector<std::pair<const char*, const char*>> births; // typed, as Gramps reads it
	};
	// 31/02/1820 is no day in the calendar, so it travels as a GEDCOM date phrase, the typed text
	// in brackets, which Gramps keeps as a datestr. The brackets are part of the expected value.
	const Case cases[] = {{1,
	                       {{"12/05/1820", "<dateval val=\"1820-05-12\"/>"},
	                        {"abt 1850", "<dateval val=\"1850\" type=\"about\"/>"},
	                        {"31/02/1820", "<datestr val=\"(31/02/1820)\"/>"}}},
	                      {0, {{"05/12/1820", "<dateval val=\"1820-05-12\"/>"}}}};
	for(const Case& c : cases) {
		vellumark& w = Start();
		w.settings.ukdate = c.ukdate;
		std::vector<std::vector<std::string>> rows;
		// The id is built before the row is added, so the first row gets I1, the next I2, and so
		// on.
		for(const auto& [typed, read] : c.births)
			rows.push_back({"I" + std::to_string(rows.size() + 1), "Nowak", "Jan", "M", typed});
		Load(w, {{"ID", 80}, {"Surname", 100}, {"Given", 100}, {"Sex", 40}, {"Birth", 100}}, rows);
		// Both passes write to the same path. With the old file gone, the second pass can only
		// read what it has exported itself.
		tk::DeleteFile(Path("dates.ged"));
		ExportGedcomThroughTheMenu(w, Path("dates.ged"));
		GrampsRead read = ReadWithGramps("dates.ged");
		ASSERT_EQ(read.run.exit_code, 0) << read.messages;
		for(const auto& [typed, gramps] : c.births)
			EXPECT_NE(read.xml.output.find(gramps), std::string::npos) << typed << "\n" << read.xml.output;
		// Ends this pass's program before the next Start, so the date setting of one case does not
		// carry over to the next.
		app.reset();
	}
}

// Sheets holding what a transcriber types, each exported through the menu with its questions
// answered and read back by Gramps: every person, family, marriage, source and note arrives,
// and Gramps has nothing to report.
TEST_F(GrampsReading, EveryPersonMarriageSourceAndRelationshipArrives)
{
	// The sheets below link this text as a source. Its first line serves as the source's title and
	// the whole of it, without the last line break, as the source's text.
	const std::string register_text = "Parish register of Saint-\xC3\x89tienne, 1820\nbaptisms, folio 12\n";
	const std::string register_title = "Parish register of Saint-\xC3\x89tienne, 1820";
	const std::string lodz = "\xC5\x81\xC3\xB3" "d\xC5\xBA";
	// A sheet with the questions its export must ask and the tree Gramps must read. The loop below
	// takes each through the same steps, so a new case needs only data.
	struct Sheet {
		std::string name;
		std::vector<std::pair<std::string, int>> columns;
		std::vector<std::vector<std::string>> rows;
		std::vector<std::pair<std::string, std::string>> answers; // a prompt's text, its button
		// One line for each person, event, family, source or note, in any order, since the loop
		// sorts them. The comparison is exact, so a line too many in Gramps' tree fails as a lost
		// one does.
		std::vector<std::string> tree;                            // empty: no file is written
	};
	const std::vector<std::pair<std::string, int>> family_columns{
		{"ID", 60}, {"Surname", 80}, {"Given", 80}, {"Sex", 40}, {"Father", 60}, {"Mother", 60}, {"Spouse", 60}, {"Birth", 90}};
	// I3 stands on two rows and I5 on three, and other rows point at both. Such a pointer means
	// the first row with that id: Kasia's father I3 is Piotr, not Maria, and Marek's spouse I5 is
	// Ola.
	const std::vector<std::vector<std::string>> repeated_rows{
		{"I1", "Nowak", "Jan", "M", "", "", "I2", "1815"},
		{"I2", "Nowak", "Anna", "F", "", "", "I1", "1818"},
		{"I3", "Nowak", "Piotr", "M", "I1", "I2", "", "1840"},
		{"I3", "Nowak", "Maria", "F", "I1", "I2", "", "1842"},
		{"I5", "Lis", "Ola", "F", "", "", "", "1850"},
		{"I5", "Lis", "Ewa", "F", "", "", "", "1851"},
		{"I5", "Lis", "Kasia", "F", "I3", "", "", "1870"},
		{"I9", "Lis", "Marek", "M", "", "", "I5", "1849"}};
	// The first row keeps the repeated id and the later ones get new numbers after the highest in
	// use. I9 is the highest here, so I3's second row becomes I10 and I5's become I11 and I12; the
	// free I4 is not taken.
	const std::string repeated_question = "I3: rows 3, 4 \xE2\x86\x92 I3, I10\nI5: rows 5, 6, 7 \xE2\x86\x92 I5, I11, I12";
	// In the marriage sheet, 1860 and 1861 for I4 and I5 clash: the wife's date is the marriage
	// and the husband's goes into a note. "03/04/1870" and "3 APR 1870" are one day, so no
	// question comes. Tomasz names no spouse, but Helena's row names him, so his marriage joins
	// theirs. Where both Anna and Maria name Jan, the choice is open and the marriage stands in a
	// family "Jan+?".
	const Sheet sheets[] = {
		{"a repeated id",
		 family_columns,
		 repeated_rows,
		 {{repeated_question, "Continue"}},
		 {"Anna Birth dateval val=\"1818\"", "Ewa Birth dateval val=\"1851\"", "Jan Birth dateval val=\"1815\"",
		  "Kasia Birth dateval val=\"1870\"", "Maria Birth dateval val=\"1842\"", "Marek Birth dateval val=\"1849\"",
		  "Ola Birth dateval val=\"1850\"", "Piotr Birth dateval val=\"1840\"", "family Jan+Anna: Piotr, Maria",
		  "family Marek+Ola:", "family Piotr+?: Kasia", "person Anna", "person Ewa", "person Jan", "person Kasia",
		  "person Maria", "person Marek", "person Ola", "person Piotr"}},
		{"a repeated id, cancelled", family_columns, repeated_rows, {{repeated_question, "Cancel"}}, {}},
		{"marriages on either row",
		 {{"ID", 60}, {"Surname", 80}, {"Given", 80}, {"Sex", 40}, {"Spouse", 60}, {"Married", 90}, {"Marriage Place", 90},
		  {"Spouse2", 60}, {"Married2", 90}},
		 {{"I1", "Nowak", "Jan", "M", "I2", "12/05/1845", lodz, "I3", "1850"},
		  {"I2", "Nowak", "Anna", "F", "I1", "", "", "", ""},
		  {"I3", "Kowal", "Zofia", "F", "", "", "", "", ""},
		  {"I4", "Lis", "Adam", "M", "I5", "1860", "Krak\xC3\xB3w", "", ""},
		  {"I5", "Lis", "Ewa", "F", "I4", "1861", "Krak\xC3\xB3w", "", ""},
		  {"I6", "Wrona", "Piotr", "M", "I7", "03/04/1870", "Gda\xC5\x84sk", "", ""},
		  {"I7", "Wrona", "Maria", "F", "I6", "3 APR 1870", "Gda\xC5\x84sk", "", ""},
		  // The marriage on the row that does not name the spouse, and on rows naming no spouse.
		  {"I8", "Lis", "Tomasz", "M", "", "12/05/1880", "Pozna\xC5\x84", "", ""},
		  {"I9", "Lis", "Helena", "F", "I8", "", "", "", ""},
		  {"I10", "Sowa", "Kazimierz", "M", "", "1890", "Lublin", "", ""},
		  {"I11", "Sowa", "Jadwiga", "F", "", "", "", "", "03/04/1891"}},
		 {{"These couples' rows give different marriages. The file holds the wife's row's; a note of the family holds "
		   "the husband's:\nI4 \xE2\x80\x93 I5: Date: 1860",
		   "Continue"}},
		 {"Adam+Ewa Marriage dateval val=\"1861\" @Krak\xC3\xB3w",
		  "Adam+Ewa note: The husband's row gives another marriage:\nDate: 1860", "Jan+Anna Marriage dateval "
		  "val=\"1845-05-12\" @" + lodz, "Jan+Zofia Marriage dateval val=\"1850\"",
		  "Piotr+Maria Marriage dateval val=\"1870-04-03\" @Gda\xC5\x84sk",
		  "Tomasz+Helena Marriage dateval val=\"1880-05-12\" @Pozna\xC5\x84", "Kazimierz+? Marriage dateval val=\"1890\" @Lublin",
		  "?+Jadwiga Marriage dateval val=\"1891-04-03\"", "family Adam+Ewa:", "family Jan+Anna:",
		  "family Jan+Zofia:", "family Piotr+Maria:", "family Tomasz+Helena:", "family Kazimierz+?:", "family ?+Jadwiga:",
		  "person Adam", "person Anna", "person Ewa", "person Jan", "person Maria", "person Piotr", "person Zofia",
		  "person Tomasz", "person Helena", "person Kazimierz", "person Jadwiga"}},
		{"a marriage without a spouse id that two rows could take",
		 {{"ID", 60}, {"Surname", 80}, {"Given", 80}, {"Sex", 40}, {"Spouse", 60}, {"Married", 90}, {"Marriage Place", 90}},
		 {{"I1", "Nowak", "Jan", "M", "", "12/05/1845", lodz},
		  {"I2", "Nowak", "Anna", "F", "I1", "", ""},
		  {"I3", "Nowak", "Maria", "F", "I1", "", ""}},
		 {{"These rows give a marriage without a spouse id that more than one partner could take (a row naming the "
		   "person as spouse, or a child's other parent). Each such marriage is written in a family of the person "
		   "alone:\nrow 1 (I1): I2, I3",
		   "Continue"}},
		 {"Jan+? Marriage dateval val=\"1845-05-12\" @" + lodz, "family Jan+?:", "family Jan+Anna:", "family Jan+Maria:",
		  "person Anna", "person Jan", "person Maria"}},
		{"linked and inline sources, census relationships",
		 {{"ID", 60}, {"Surname", 80}, {"Given", 80}, {"Sex", 40}, {"Birth", 90}, {"Birth Source", 200}, {"Census Date", 90},
		  {"Census Place", 90}, {"Relationship", 90}},
		 {{"I1", "Nowak", "Jan", "M", "1820", Path("register.txt"), "1851", lodz, "Head"},
		  {"I2", "Nowak", "Anna", "F", "1822", "Parish book", "1851", lodz, "Wife"}},
		 {},
		 {"Anna Birth dateval val=\"1822\" source: Parish book",
		  "Anna Census dateval val=\"1851\" @" + lodz + " note: Relationship to head: Wife",
		  "Jan Birth dateval val=\"1820\" source: Parish register of Saint-\xC3\x89tienne, 1820",
		  "Jan Census dateval val=\"1851\" @" + lodz + " note: Relationship to head: Head", "person Anna", "person Jan",
		  "source Parish book",
		  "source Parish register of Saint-\xC3\x89tienne, 1820 text: Parish register of Saint-\xC3\x89tienne, "
		  "1820\nbaptisms, folio 12"}},
		{"spouses without a row, qualified dates",
		 {{"ID", 60}, {"Surname", 80}, {"Given", 80}, {"Sex", 40}, {"Spouse", 60}, {"Married", 90}, {"Birth", 200},
		  {"Death", 90}},
		 {{"I1", "Nowak", "Anna", "F", "I98", "bef 12/05/1845", "bet 12/05/1820 and 03/04/1821", "aft 03/04/1890"},
		  {"I2", "Nowak", "Jan", "M", "I99", "abt 03/04/1840", "est 12/05/1815", ""},
		  {"I3", "Nowak", "Ola", "F", "I97", "", "", ""}},
		 {{"I98: row 1\nI99: row 2\nI97: row 3", "Continue"}},
		 {"?+Anna Marriage dateval val=\"1845-05-12\" type=\"before\"",
		  "Anna Birth daterange start=\"1820-05-12\" stop=\"1821-04-03\"",
		  "Anna Death dateval val=\"1890-04-03\" type=\"after\"", "Jan Birth dateval val=\"1815-05-12\" quality=\"estimated\"",
		  "Jan+? Marriage dateval val=\"1840-04-03\" type=\"about\"", "family ?+Anna:", "family Jan+?:", "person Anna",
		  "person Jan", "person Ola"}},
		{"a child without an id yet, an id typed with a blank twice, one register cited by every event, baptisms",
		 {{"Person_Id", 60}, {"Surname", 80}, {"Given", 80}, {"Sex", 40}, {"Father", 60}, {"Mother", 60}, {"Birth", 90},
		  {"Birth_Source", 200}, {"Baptism", 90}, {"Baptism_Source", 200}, {"Death", 90}, {"Death_Source", 200}},
		 {{"I1", "Kowalski", "Jan", "M", "", "", "1820", Path("register.txt"), "", "", "1880", Path("./register.txt")},
		  {"I2", "Kowalska", "Anna", "F", "", "", "1822", "", "", "", "", ""},
		  {"I3", "Kowalski", "Piotr", "M", "I1", "I2", "", "", "12/05/1845", Path("register.txt"), "", ""},
		  {"I4", "Kowalska", "Maria", "F", "I1", "I2", "", "", "03/04/1847", Path("register.txt") + " ", "", ""},
		  {"I5", "Kowalski", "Adam", "M", "I1", "I2", "1848", "", "", "", "", ""},
		  {"", "Kowalski", "Bez Id", "M", "I1", "I2", "1850", "", "", "", "", ""},
		  {"I 8", "Kowalska", "Ewa", "F", "I1", "I2", "", "", "Bef. 12/05/1852", Path("register.txt"), "", ""},
		  {"I 8", "Kowalski", "J\xC3\xB3zef", "M", "I1", "I2", "", "", "", "", "", ""}},
		 {{"I 8: rows 7, 8 \xE2\x86\x92 I 8, I6\n\nThese rows hold a person but no id. Each is written as a person "
		   "with a new id:\nrow 6 has no id \xE2\x86\x92 I7",
		   "Continue"}},
		 {"Adam Birth dateval val=\"1848\"", "Anna Birth dateval val=\"1822\"", "Bez Id Birth dateval val=\"1850\"",
		  "Ewa Baptism dateval val=\"1852-05-12\" type=\"before\" source: " + register_title,
		  "Jan Birth dateval val=\"1820\" source: " + register_title,
		  "Jan Death dateval val=\"1880\" source: " + register_title,
		  "Maria Baptism dateval val=\"1847-04-03\" source: " + register_title,
		  "Piotr Baptism dateval val=\"1845-05-12\" source: " + register_title,
		  "family Jan+Anna: Piotr, Maria, Adam, Bez Id, Ewa, J\xC3\xB3zef", "person Adam", "person Anna", "person Bez Id",
		  "person Ewa", "person Jan", "person J\xC3\xB3zef", "person Maria", "person Piotr",
		  "source " + register_title + " text: " + register_title + "\nbaptisms, folio 12"}},
	};
	// Must exist before the sheets that link it are exported. The last sheet reaches it by its
	// plain path, through "./" and with a blank at the end, and still expects a single source
	// line: three spellings of one file make one source.
	ASSERT_TRUE(tk::SaveFile(Path("register.txt"), register_text));
	for(const Sheet& sheet : sheets) {
		// Adds the sheet's name to each failure in this pass; the line number alone would not tell
		// which sheet failed.
		SCOPED_TRACE(sheet.name);
		vellumark& w = Start();
		// The expected trees hold day-first readings, such as 12/05/1845 as 1845-05-12, so the
		// setting is made before the sheet is loaded and exported.
		w.settings.ukdate = 1;
		Load(w, sheet.columns, sheet.rows);
		// The answers are laid ready first, because the questions come up while the export is
		// running.
		for(const auto& [text, button] : sheet.answers)
			screen.AnswerPrompt(text, button);
		// The cancelled sheet follows one that does write sheet.ged. Were that file left in place,
		// the check that cancelling writes nothing would fail.
		tk::DeleteFile(Path("sheet.ged"));
		ExportGedcomThroughTheMenu(w, Path("sheet.ged"));
		// Shows that each expected question was really asked. An export that skipped one could
		// still write the right tree.
		EXPECT_TRUE(screen.AllAnswersUsed());
		if(sheet.tree.empty()) {
			EXPECT_FALSE(tk::FileExists(Path("sheet.ged")));
		}
		else {
			GrampsRead read = ReadWithGramps("sheet.ged");
			ASSERT_EQ(read.run.exit_code, 0) << read.messages;
			// Gramps' own report on the file, and nothing in it.
			EXPECT_EQ(tk::TrimBoth(Between(read.messages, "GEDCOM import report:", "Exporting:")), "No errors detected")
				<< read.messages;
			// The sheet is const and its lines stand in the order they were typed, so a copy is
			// sorted. Vectors compare item by item, and the order has to be that of the lines
			// GrampsTree gives.
			std::vector<std::string> expected = sheet.tree;
			std::sort(expected.begin(), expected.end());
			EXPECT_EQ(GrampsTree(read.xml.output).Lines(), expected) << read.xml.output;
		}
		// Both are cleared between sheets: the program first, then the screen with what it
		// recorded, so that no answer or message reaches the next sheet.
		app.reset();
		screen.Reset();
	}
}

// Every usual English qualifier, with and without its dot, in every case, before each form of a
// day-first date, exported through the menu: Gramps reads each as the day the transcriber meant,
// with the qualifier's meaning; a qualifier the program does not know keeps the text whole.
TEST_F(GrampsReading, QualifiedDatesInTheRegistersWordsArriveWithTheirDayAndMeaning)
{
	// How a word is typed and what Gramps makes of it. An empty joint marks a qualifier of a
	// single date, and the loop below chooses the kind of row by it.
	struct Qualifier {
		const char* typed;
		const char* meaning; // the attribute Gramps gives a single date, or the range's element
		const char* joint;   // the word between the two dates of a range
	};
	// Between two dates, "bet ... and" is a daterange, a day somewhere between them, while "from
	// ... to" is a datespan, a time that lasted from one to the other. The 21 words with five date
	// forms and three ways of casing make 315 rows.
	const Qualifier qualifiers[] = {
		{"abt", "type=\"about\"", ""},       {"abt.", "type=\"about\"", ""},      {"about", "type=\"about\"", ""},
		{"circa", "type=\"about\"", ""},     {"c.", "type=\"about\"", ""},        {"ca", "type=\"about\"", ""},
		{"ca.", "type=\"about\"", ""},       {"est", "quality=\"estimated\"", ""}, {"est.", "quality=\"estimated\"", ""},
		{"cal", "quality=\"calculated\"", ""}, {"cal.", "quality=\"calculated\"", ""}, {"bef", "type=\"before\"", ""},
		{"bef.", "type=\"before\"", ""},     {"before", "type=\"before\"", ""},   {"aft", "type=\"after\"", ""},
		{"aft.", "type=\"after\"", ""},      {"after", "type=\"after\"", ""},     {"bet", "daterange", "and"},
		{"bet.", "daterange", "and"},        {"between", "daterange", "and"},     {"from", "datespan", "to"},
	};
	// The same pair of dates in one style of typing, with the readings Gramps must give. The
	// second date is used only with qualifiers that take a range.
	struct Form {
		const char* first;
		const char* second;
		const char* first_read;
		const char* second_read;
	};
	// Day and month are both 12 or less in the all-number forms, so a reading in the wrong order
	// would still be a date, but another one. The last form has only years and must stay so,
	// without a day or month made up for it.
	const Form forms[] = {{"12/05/1820", "03/04/1821", "1820-05-12", "1821-04-03"},
	                      {"12.05.1820", "3.4.1821", "1820-05-12", "1821-04-03"},
	                      {"12-05-1820", "03-04-1821", "1820-05-12", "1821-04-03"},
	                      {"12 May 1820", "3 apr 1821", "1820-05-12", "1821-04-03"},
	                      {"1820", "1821", "1820", "1821"}};
	// Kind 0 leaves the word alone, 1 raises its first letter and 2 all of them: "abt.", "Abt.",
	// "ABT.". The word is passed by value, so the table's text stays as it is. The cast to
	// unsigned char is needed because toupper is undefined for negative values.
	auto cased = [](std::string word, int kind) {
		for(size_t i = 0; i < word.size(); i++)
			if(kind == 2 || (kind == 1 && i == 0))
				word[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[i])));
		return word;
	};
	std::vector<std::vector<std::string>> rows;
	std::vector<std::string> expected;
	// Gives each typed date a person of its own, so that a wrong reading can be traced to its
	// text. The first call makes row I1 with the name P1 and expects two lines, "person P1" and
	// "P1 Birth ...". The name is made before the row is added, which keeps both numbers equal.
	auto add = [&](const std::string& typed, const std::string& read) {
		const std::string given = "P" + std::to_string(rows.size() + 1);
		rows.push_back({"I" + std::to_string(rows.size() + 1), "Nowak", given, "M", typed});
		expected.push_back("person " + given);
		expected.push_back(given + " Birth " + read);
	};
	for(const Qualifier& q : qualifiers)
		for(const Form& f : forms)
			for(int kind : {0, 1, 2}) {
				const std::string word = cased(q.typed, kind);
				// Tests the first character, which ends the string at once where joint is empty.
				// "BET" with the first form is typed as "BET 12/05/1820 AND 03/04/1821" and
				// expected as a daterange from 1820-05-12 to 1821-04-03; "ABT" takes the first
				// date alone.
				if(*q.joint)
					add(word + " " + f.first + " " + cased(q.joint, kind) + " " + f.second,
					    std::string(q.meaning) + " start=\"" + f.first_read + "\" stop=\"" + f.second_read + "\"");
				else
					add(word + " " + f.first, std::string("dateval val=\"") + f.first_read + "\" " + q.meaning);
			}
	// A dot right before the date, and qualifiers the program does not know.
	add("c.12/05/1820", "dateval val=\"1820-05-12\" type=\"about\"");
	add("Bef.1820", "dateval val=\"1820\" type=\"before\"");
	// Each of these holds a date that could be read, yet none may be taken out of it: the unknown
	// word or the "?" would be lost. The whole text arrives in brackets as a datestr.
	for(const char* unknown : {"ok. 12/05/1820", "vers 12/05/1820", "approx. 12-05-1820", "12/05/1820 ?"})
		add(unknown, std::string("datestr val=\"(") + unknown + ")\"");
	vellumark& w = Start();
	w.settings.ukdate = 1;
	// All 321 rows go into one sheet, so the export and Gramps run once and not once for each
	// date.
	Load(w, {{"ID", 60}, {"Surname", 80}, {"Given", 80}, {"Sex", 40}, {"Birth", 200}}, rows);
	ExportGedcomThroughTheMenu(w, Path("dates.ged"));
	const std::string xml = ReadCleanlyWithGramps("dates.ged");
	// set_difference needs both ranges in the same order. The expected lines are sorted here;
	// those of the tree have to come sorted from Lines.
	std::sort(expected.begin(), expected.end());
	const std::vector<std::string> tree = GrampsTree(xml).Lines();
	std::vector<std::string> missed, instead;
	// First the lines that should have come and did not, then those that came unasked. Out of 642
	// expected lines a failure then shows only the few that differ, with the wrong reading listed
	// beside the lost one.
	std::set_difference(expected.begin(), expected.end(), tree.begin(), tree.end(), std::back_inserter(missed));
	std::set_difference(tree.begin(), tree.end(), expected.begin(), expected.end(), std::back_inserter(instead));
	auto listed = [](const std::vector<std::string>& lines) {
		std::string out;
		for(const std::string& line : lines)
			out += "\n  " + line;
		return out;
	};
	EXPECT_TRUE(missed.empty() && instead.empty()) << "not read:" << listed(missed) << "\nread instead:" << listed(instead);
}

TEST_F(ReadingPrograms, XmllintReadsAccentedTitlesAndAnyValues)
{
	vellumark& w = Start();
	// The titles become element names, so they hold what a name cannot: blanks, "&", quotes, "<"
	// and a control character. The values hold what must be escaped or, like \x0B and \x01, has no
	// place in XML 1.0 at all; the tab is allowed and stays.
	Load(w, {{"Pr\xC3\xA9nom", 100}, {"Nom & \"Titre\"", 100}, {"<Ort> \xC3\x89tat", 100}, {"Bemerkung\x0B", 100}},
	     {{"Zo\xC3\xAB", "Mary \"Polly\" Brown", "a < b & c > d", "x\x0By\x01z\tq"},
	      {"", "O'Brien, J/K!", "\\", "\xE2\x82\xAC 5"}});
	// The name is chosen without an ending; the export adds ".xml", as the path below shows. The
	// same name, its blank turned into "_", becomes the root element.
	Choose("Export to Xml", Path("Recensement \xC3\xA9t\xC3\xA9"));
	w.ExportXml();
	const std::string file = Path("Recensement \xC3\xA9t\xC3\xA9.xml");
	tk::RunResult lint = RunCaptured({"xmllint", "--noout", file});
	EXPECT_EQ(lint.exit_code, 0) << lint.error;
	// xmllint can print a warning and still return 0, so its error output must be empty as well.
	EXPECT_EQ(lint.error, "");
	struct Query {
		const char* xpath;
		std::string value;
	};
	// XPath's string() gives the text with its escapes undone, so "a < b & c > d" is expected as
	// it was typed. The title with "&" and quotes has two blanks, hence the two underscores in
	// Nom__Titre.
	const Query queries[] = {
		{"name(/*)", "Recensement_\xC3\xA9t\xC3\xA9"},
		{"string(//record[1]/Pr\xC3\xA9nom)", "Zo\xC3\xAB"},
		// Blanks become "_" before the symbols between them vanish.
		{"string(//record[1]/Nom__Titre)", "Mary \"Polly\" Brown"},
		{"string(//record[1]/Ort_\xC3\x89tat)", "a < b & c > d"},
		{"string(//record[1]/Bemerkung)", "xyz\tq"},
		{"string(//record[2]/Nom__Titre)", "O'Brien, J/K!"},
		{"string(//record[2]/Ort_\xC3\x89tat)", "\\"},
		{"string(//record[2]/Bemerkung)", "\xE2\x82\xAC 5"},
	};
	for(const Query& q : queries) {
		tk::RunResult r = RunCaptured({"xmllint", "--xpath", q.xpath, file});
		// xmllint ends the value with a line break, which is added to the expected text.
		EXPECT_EQ(r.output, q.value + "\n") << q.xpath << r.error;
	}
}

// A UTF-8 sheet with stray Latin-1 bytes, opened as a user opens it: the files that declare UTF-8
// show each stray byte as U+FFFD, as the screen does, and the worksheet's own save keeps it.
TEST_F(ReadingPrograms, StrayBytesReachDeclaredUtf8FilesAsReplacementCharacters)
{
	// The bytes E4, E9 and F6 stand alone here, which UTF-8 does not allow, next to letters that
	// are proper UTF-8. "K\xF6ln \xC3\xBC" has both in one cell, so the repair must work byte by
	// byte and not on whole cells.
	const std::string bytes = "\"ID\",\"Surname\",\"Given\",\"Sex\",\"Pl\xE4tze\"\n"
	                          "\"I1\",\"caf\xE9\",\"Zo\xC3\xAB\",\"F\",\"K\xF6ln \xC3\xBC\"\n"
	                          "\"I2\",\"M\xC3\xBCller\",\"J\xC3\xB6rg\",\"M\",\"Z\xC3\xBCrich\"\n";
	tk::SaveFile(Path("mixed.csv"), bytes);
	tk::SaveFile(Path("include/vellumark.ini"), "");
	vellumark& w = Start();
	w.settings.charset = tk::CHARSET_UTF8;
	w.settings.htmlcssfile = 0;
	w.settings.usetablesorter = 0;
	w.Open();
	// OpenWorksheet takes the path from this field, so it is set before the call.
	w.pendingworksheet = Path("mixed.csv");
	w.OpenWorksheet();
	// The sheet must hold the raw byte, not a repaired one. Otherwise the exports below would have
	// nothing to replace and the final save could not give the file back.
	ASSERT_EQ(w.worksheetgrid.GetText(0, 1), "caf\xE9");
	const std::string fffd = "\xEF\xBF\xBD";

	Choose("Export to Xml", Path("mixed.xml"));
	w.ExportXml();
	tk::RunResult lint = RunCaptured({"xmllint", "--noout", Path("mixed.xml")});
	EXPECT_EQ(lint.exit_code, 0) << lint.error;
	EXPECT_EQ(lint.error, "");
	tk::RunResult surname = RunCaptured({"xmllint", "--xpath", "string(//record[1]/Surname)", Path("mixed.xml")});
	EXPECT_EQ(surname.output, "caf" + fffd + "\n") << surname.error;
	tk::RunResult place = RunCaptured({"xmllint", "--xpath", "string(//record[1]/Pltze)", Path("mixed.xml")});
	EXPECT_EQ(place.output, "K" + fffd + "ln \xC3\xBC\n") << place.error;

	Choose("Export to Html", Path("mixed.html"));
	// The export stops to ask this, so the answer is ready before the call; the check at the end
	// of the test shows that it was used.
	screen.AnswerPrompt("Cannot find tablestyle.css!", "OK");
	w.ExportHtml();
	const std::string page = tk::LoadFile(Path("mixed_html/mixed-1.html"));
	EXPECT_TRUE(tk::CheckUtf8(page));
	EXPECT_NE(page.find("caf" + fffd), std::string::npos) << page;
	// On the page the title is ordinary text and not a name, so here its stray byte is shown as
	// U+FFFD and not dropped.
	EXPECT_NE(page.find("Pl" + fffd + "tze"), std::string::npos) << page;
	tk::RunResult tidy = RunCaptured({"tidy", "-q", "-e", "-utf8", Path("mixed_html/mixed-1.html")});
	// Only messages that speak of UTF-8 count. Tidy's other remarks about the page, and its exit
	// code, are left aside.
	EXPECT_EQ(tidy.error.find("UTF-8"), std::string::npos) << tidy.error;

	Choose("Export to gedcom", Path("mixed.ged"));
	w.ExportGedcom();
	const std::string ged = tk::LoadFile(Path("mixed.ged"));
	EXPECT_NE(ged.find("1 CHAR UTF-8\r\n"), std::string::npos);
	EXPECT_TRUE(tk::CheckUtf8(ged));
	// A GEDCOM name puts the surname between slashes after the given name, so the replaced byte
	// must stay inside the slashes.
	EXPECT_NE(ged.find("1 NAME Zo\xC3\xAB/caf" + fffd + "/\r\n"), std::string::npos) << ged;

	// The stray bytes are still in the sheet, and its save gives the file back as it was.
	EXPECT_EQ(w.worksheetgrid.GetText(0, 4), "K\xF6ln \xC3\xBC");
	// Saved after the three exports on purpose: had one of them repaired the cells themselves and
	// not a copy, the saved file would differ from the bytes it was opened with.
	w.SaveCsv();
	EXPECT_EQ(tk::LoadFile(Path("mixed.csv")), bytes);
	EXPECT_TRUE(screen.AllAnswersUsed());
}

// Names of which Windows-1252 holds only some letters.
const std::vector<std::string> kForeignNames = {
	"\xC5\x81ukasz",                                                                     // Łukasz
	"\xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCF\x8C\xCF\x80\xCE\xBF\xCF\x85\xCE\xBB\xCE\xBF\xCF\x82", // Παπαδόπουλος
	"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2",                                 // Иванов
	"Nguy\xE1\xBB\x85n",                                                                 // Nguyễn
	"Zo\xC3\xAB",                                                                        // Zoë, held
};
const std::string kLodz = "\xC5\x81\xC3\xB3" "d\xC5\xBA"; // Łódź

// File > Export > Html Pages and Xml(raw) with CHARSET Windows-1252, as a user exports: each
// file declares that set, and its reader gets every name whole.
TEST_F(ReadingPrograms, Windows1252PagesAndXmlGiveEveryLetterTheSetLacksToTheirReaders)
{
	vellumark& w = Start();
	std::vector<std::vector<std::string>> rows;
	for(const std::string& name : kForeignNames)
		rows.push_back({name, kLodz + " & York"});
	while(rows.size() < 21) // two pages, linked to each other
		rows.push_back({"Smith", "York"});
	Load(w, {{"Given", 100}, {"Ort " + kLodz, 100}}, rows);
	vm::Settings& s = w.settings;
	s.charset = tk::CHARSET_WIN1252;
	s.exportxml = 1;
	s.enable_htm = true;
	s.htmlcssfile = 1;
	s.usetablesorter = 0;
	s.htmlrows = 20;
	w.Open();
	// Turns each failure message the program shows into a test failure with its text; the menu
	// calls below check no result of their own.
	screen.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
	// The set's name comes from the program's own table, and the page and the XML declaration are
	// both held to it.
	const std::string set = tk::GetCharsetName(tk::CHARSET_WIN1252);

	Choose("Export to Html", Path(kLodz + ".html"));
	MainMenu({"File", "Export", "Html Pages"});
	const std::string page = Path(kLodz + "_html/" + kLodz + "-1.html");
	ASSERT_TRUE(tk::FileExists(page));
	tk::RunResult read = testing_support::ReadHtmlPage(page);
	ASSERT_EQ(read.exit_code, 0) << read.error;
	EXPECT_EQ(read.error, "");
	auto line = [&](const std::string& text) { return testing_support::HasLine(read.output, text); };
	// The reader's first line names the set it used, so the names below were decoded by what the
	// page declares.
	EXPECT_EQ(read.output.substr(0, read.output.find('\n')), "charset=" + set);
	for(const std::string& name : kForeignNames)
		EXPECT_TRUE(line(name)) << name << "\n" << read.output;
	EXPECT_TRUE(line("Ort " + kLodz)) << read.output;                  // a column title
	EXPECT_TRUE(line(kLodz + "-1")) << read.output;                    // the page title
	// References must work inside an attribute as well: the link has to lead to the second page's
	// real file name.
	EXPECT_TRUE(line("href=" + kLodz + "-2.html")) << read.output;    // an attribute value
	// Tidy is told the page's set, so a byte that does not belong to it would bring a message
	// about a character.
	tk::RunResult tidy = RunCaptured({"tidy", "-q", "-e", "-win1252", page});
	EXPECT_EQ(tidy.error.find("character"), std::string::npos) << tidy.error;
	// "&" in a cell is escaped as it always has been.
	EXPECT_NE(tk::LoadFile(page).find("<td>&#321;\xF3" "d&#378; &amp; York</td>"), std::string::npos) << tk::LoadFile(page);

	Choose("Export to Xml", Path("people.xml"));
	MainMenu({"File", "Export", "Xml(raw)"});
	const std::string xml = Path("people.xml");
	// rfind from position 0 can match only at the very start, so this asks whether the file begins
	// with the declaration. Nothing, not even a blank, may come before it in XML.
	EXPECT_EQ(tk::LoadFile(xml).rfind("<?xml version=\"1.0\" encoding=\"" + set + "\"?>\r\n", 0), 0u);
	tk::RunResult lint = RunCaptured({"xmllint", "--noout", xml});
	EXPECT_EQ(lint.exit_code, 0) << lint.error;
	EXPECT_EQ(lint.error, "");
	// A name holds the letters the set holds: the title Ort Łódź names its elements Ort_ód.
	const std::string place = "Ort_\xC3\xB3" "d";
	// XPath counts records from 1 and the vector from 0, hence the r + 1. The foreign names were
	// added first, so they are the first five records.
	for(size_t r = 0; r < kForeignNames.size(); r++) {
		const std::string record = "//record[" + std::to_string(r + 1) + "]/";
		tk::RunResult given = RunCaptured({"xmllint", "--xpath", "string(" + record + "Given)", xml});
		// xmllint prints the value in UTF-8 whatever set the file declares, so the names compare
		// directly with their UTF-8 literals.
		EXPECT_EQ(given.output, kForeignNames[r] + "\n") << given.error;
		tk::RunResult town = RunCaptured({"xmllint", "--xpath", "string(" + record + place + ")", xml});
		EXPECT_EQ(town.output, kLodz + " & York\n") << town.error;
	}
	EXPECT_TRUE(screen.AllAnswersUsed());
}

// Lets a real browser run the plug-in on an exported page. A script added to a copy of the page
// sorts it and writes the order into the page, and the browser prints the finished page for the
// comparison.
TEST_F(ReadingPrograms, BrowserSortsDateUrlAndTextColumnsWithTheShippedPlugin)
{
	// The sorting files as the build installs them beside the program.
	const std::string installed = testing_support::ProgramBinDir() + "/include/web/tablesorter/";
	ASSERT_TRUE(tk::RealizePath(Path("include/web/tablesorter")));
	// The page's scripts and styles are taken from this folder, so each file must be in place
	// before the browser opens the page. A failed copy stops the test and names the file.
	for(const char* f : {"tablesorter.css", "jquery.js", "tablesorter.js", "asc.gif", "dec.gif", "bg.gif"})
		ASSERT_TRUE(tk::CopyFile(installed + f, Path("include/web/tablesorter/") + f)) << f;
	vellumark& w = Start();
	// Day-first dates: read month-first, the order would differ.
	Load(w, {{"Name", 100}, {"Born", 100}, {"Web", 100}},
	     {{"Carter", "03/02/1851", "http://example.org/c"},
	      {"adams", "12/05/1850", "https://example.org/a"},
	      {"Baker", "01/12/1850", "ftp://example.org/b"},
	      {"Dunn", "25/03/1849", "file://example.org/d"}});
	// Keeps Name, Born and Web as columns 0, 1 and 2, the numbers that the sorter's options and
	// the added script both use.
	w.settings.showrownumbers = 0;
	w.settings.ukdate = 1;
	w.settings.htmlcssfile = 0;
	w.settings.usetablesorter = 1;
	w.settings.charset = 0;
	Choose("Export to Html", Path("people.html"));
	screen.AnswerPrompt("Cannot find tablestyle.css!", "OK");
	w.ExportHtml();
	std::string page = tk::LoadFile(Path("people_html/people-1.html"));
	// Column 1 gets the date sorter with the day-first format that ukdate 1 asks for, and column 2
	// the URL sorter. Column 0 is not listed and is left to the plug-in's own choice.
	ASSERT_NE(page.find("tablesorter({ headers: {  1: {sorter:\"shortDate\", dateFormat:\"ddmmyy\"},  2: {sorter:\"url\"}} })"),
	          std::string::npos)
		<< page;
	// A copy of the page that sorts each column in turn after load and writes down the names.
	const std::string probe = "<script type=\"text/javascript\">\n"
	                          "$(function() {\n"
	                          "  var t = $(\"#vmindex1\"), out = [];\n"
	                          "  [[1, \"date\"], [2, \"url\"], [0, \"text\"]].forEach(function(s) {\n"
	                          "    t.trigger(\"sorton\", [[[s[0], 0]]]);\n"
	                          "    out.push(s[1] + \":\" + t.find(\"tbody tr\").map(function() {\n"
	                          "      return $(this).children(\"td\").eq(0).text().trim(); }).get().join(\",\"));\n"
	                          "  });\n"
	                          "  $(\"body\").append($(\"<pre id='order'></pre>\").text(out.join(\";\")));\n"
	                          "});\n"
	                          "</script>\n";
	// The script goes in just before the last closing body tag, after the table and the page's own
	// scripts.
	size_t end = page.rfind("</body>");
	ASSERT_NE(end, std::string::npos);
	// The copy lies in the same folder as the page, so its relative links to the plug-in lead to
	// the same files.
	ASSERT_TRUE(tk::SaveFile(Path("people_html/probe.html"), page.substr(0, end) + probe + page.substr(end)));
	// With --dump-dom the browser prints the document as it stands after the scripts have run, so
	// the order written by the added script is in the output.
	tk::RunResult dom = RunCaptured({"chromium-headless-shell", "--no-sandbox", "--disable-gpu",
	                                 "--user-data-dir=" + Path("browser"), "--dump-dom",
	                                 "file://" + Path("people_html/probe.html")});
	ASSERT_EQ(dom.exit_code, 0) << dom.error;
	// Read month first, Baker's date would be 12 January and come before adams. Sorted with their
	// schemes, the addresses would begin with Dunn's "file"; without them they go by a, b, c, d.
	// In the text order adams comes before Baker, so case does not count. The browser writes the
	// id in double quotes, though the script used single ones.
	EXPECT_EQ(Between(dom.output, "<pre id=\"order\">", "</pre>"),
	          "date:Dunn,adams,Baker,Carter;url:adams,Baker,Carter,Dunn;text:adams,Baker,Carter,Dunn")
		<< dom.output;
	// The plug-in marked the headers.
	EXPECT_NE(dom.output.find("tablesorter-header"), std::string::npos);
}

} // namespace
