#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/ansel.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/utf8.h"
#include "worksheetio/csv_text.h"
#include "worksheetio/gedcom_import.h"

namespace {

struct Sheet {
	std::vector<std::vector<std::string>> rows;
	vm::GedcomResult result;
};

Sheet Import(const std::string& ged, const std::string& path, vm::GedcomOptions o = {})
{
	Sheet s;
	s.result = vm::ImportGedcomText(ged, path, o);
	for(const std::string& line : tk::Split(s.result.sheet.Text(), "\r\n"))
		s.rows.push_back(vm::SplitCsv(line, ','));
	return s;
}

} // namespace

TEST(GedcomImport, IndividualsFamiliesAndEvents)
{
	const std::string ged = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 BIRT\n2 DATE 1 JAN 1850\n"
	                        "2 PLAC Kent\n1 FAMS @F1@\n0 @I2@ INDI\n1 NAME /Jones/ Mary\n1 SEX F\n1 FAMS @F1@\n"
	                        "1 CHR\n2 DATE 1851\n1 DEAT\n2 CAUS heart failure\n1 CHAN\n2 DATE 1 JAN 2000\n3 TIME 10:00\n"
	                        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1870\n2 PLAC Dover\n1 DIV Y\n0 TRLR\n";
	Sheet s = Import(ged, "/nonexistent/x.ged");
	ASSERT_EQ(s.rows.size(), 3u);
	ASSERT_EQ(s.rows[0].size(), 73u);
	EXPECT_EQ(s.rows[0][0], "PersonId");
	EXPECT_EQ(s.rows[0][72], "Last_Change");
	const auto& a = s.rows[1];
	EXPECT_EQ(a[0], "I1");
	EXPECT_EQ(a[1], "Smith");
	EXPECT_EQ(a[2], "John");
	EXPECT_EQ(a[4], "M");
	EXPECT_EQ(a[5], "1 JAN 1850");
	EXPECT_EQ(a[6], "Kent");
	EXPECT_EQ(a[25], "I2");
	EXPECT_EQ(a[26], "1870");
	EXPECT_EQ(a[27], "Dover");
	EXPECT_EQ(a[29], "Divorced");
	const auto& b = s.rows[2];
	EXPECT_EQ(b[1], "Jones");
	EXPECT_EQ(b[2], "Mary");
	EXPECT_EQ(b[8], "1851");
	EXPECT_EQ(b[15], "heart failure");
	EXPECT_EQ(b[72], "1 JAN 2000-10:00");
	EXPECT_EQ(b[25], "I1");
	EXPECT_EQ(s.result.individuals, 2);
	EXPECT_EQ(tk::TrimBoth(s.result.log), "");
	EXPECT_EQ(s.result.sheet.Text().substr(s.result.sheet.Text().size() - 2), "\r\n");
}

TEST(GedcomImport, RecordsBeforeIndividualsAndTaggedIdsAreLinked)
{
	testing_support::TempFolder temp;
	const std::string path = temp.Path() + "/tree.ged";
	const std::string ged = "0 HEAD\n0 @NOTE3@ NOTE first line\n1 CONT second | line\n0 @SOUR1@ SOUR\n1 TITL Parish book\n"
	                        "0 @I1@ INDI\n1 NAME John\n1 NOTE @NOTE3@\n1 SOUR @SOUR1@\n1 FAMS @FAM12@\n"
	                        "1 NOTE in place\n2 CONT more\n1 NOTE again\n1 EVEN\n2 TYPE Emigration\n"
	                        "0 @FAM12@ FAM\n1 HUSB @I1@\n1 MARR\n2 DATE 1900\n0 TRLR\n";
	Sheet s = Import(ged, path);
	ASSERT_EQ(s.rows.size(), 2u);
	const auto& a = s.rows[1];
	EXPECT_EQ(a[2], "John");
	EXPECT_EQ(a[26], "1900");
	const std::string folder = temp.Path() + "/tree_ged_files";
	EXPECT_EQ(a[19], folder + "/source/sour_SOUR1.txt");
	EXPECT_EQ(tk::LoadFile(a[19]), "Parish book");
	EXPECT_EQ(tk::LoadFile(folder + "/notes/note_NOTE3.txt"), "first line\r\nsecond  line");
	// Two notes given in place both stay in the one file.
	EXPECT_EQ(a[18], folder + "/notes/enote_N1.txt");
	EXPECT_EQ(tk::LoadFile(a[18]), "in place\r\nmore\r\n\r\nagain");
	EXPECT_NE(s.result.log.find(" 0 I1 INDI > 1 EVEN >2 TYPE Emigration\r\n"), std::string::npos) << s.result.log;
}

TEST(GedcomImport, NoIndividualsGivesOneEmptyRow)
{
	Sheet s = Import("0 HEAD\n0 TRLR\n", "/nonexistent/x.ged");
	ASSERT_EQ(s.rows.size(), 2u);
	EXPECT_EQ(s.rows[1], std::vector<std::string>(73));
}

TEST(GedcomImport, CharacterSets)
{
	EXPECT_EQ(vm::ReorderAnselMarks("Jos\xE2" "e"), "Jose\xE2");
	EXPECT_EQ(vm::GedcomCleanText("a\xC3\xA9\tb"), "a...b");
	vm::GedcomOptions o;
	Sheet s = Import("0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\n1 NAME Ren\xE9 /X/\n", "/nonexistent/x.ged", o);
	EXPECT_EQ(s.rows[1][2], "Ren\xC3\xA9");
}

TEST(GedcomImport, FirstNameAndFirstFamilyOfParentsWin)
{
	const std::string ged = "0 HEAD\n0 @I1@ INDI\n1 NAME John William /Smith/\n2 GIVN John William\n1 NAME Jack\n2 GIVN Jack\n"
	                        "1 FAMC @F1@\n1 FAMC @F2@\n0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n0 @F2@ FAM\n1 HUSB @I3@\n"
	                        "1 WIFE @I4@\n0 TRLR\n";
	Sheet s = Import(ged, "/nonexistent/x.ged");
	const auto& a = s.rows[1];
	EXPECT_EQ(a[1], "Smith");
	EXPECT_EQ(a[2], "John William");
	// The first family has no mother: she is not taken from the second.
	EXPECT_EQ(a[23], "I2");
	EXPECT_EQ(a[24], "");
	EXPECT_NE(s.result.log.find("1 NAME Jack"), std::string::npos);
}

TEST(GedcomImport, EmptyRepeatedFactKeepsTheFilledOne)
{
	Sheet s = Import("0 HEAD\n0 @I1@ INDI\n1 OCCU Carpenter\n1 OCCU\n1 BIRT\n2 DATE 1850\n1 BIRT\n2 DATE\n0 TRLR\n",
	                 "/nonexistent/x.ged");
	EXPECT_EQ(s.rows[1][20], "Carpenter");
	EXPECT_EQ(s.rows[1][5], "1850");
}

TEST(GedcomImport, ConcValuesJoinAsTheyStand)
{
	testing_support::TempFolder temp;
	const std::string path = temp.Path() + "/tree.ged";
	const std::string ged = "0 HEAD\n0 @N1@ NOTE The quick \n1 CONC brown fox\n1 CONC  jumps\n1 CONT over\n"
	                        "0 @I1@ INDI\n1 NOTE @N1@\n1 NOTE In place \n2 CONC note\n2 CONC  here\n0 TRLR\n";
	Sheet s = Import(ged, path);
	EXPECT_EQ(tk::LoadFile(temp.Path() + "/tree_ged_files/notes/note_N1.txt"), "The quick brown fox jumps\r\nover");
	EXPECT_EQ(tk::LoadFile(s.rows[1][18]), "In place note here");
}

TEST(GedcomImport, LineEndsAndEncodings)
{
	// Classic Mac line ends.
	Sheet cr = Import("0 HEAD\r1 CHAR UTF-8\r0 @I1@ INDI\r1 NAME Ann /Lee/\r0 @I2@ INDI\r1 NAME Bo /Ek/\r0 TRLR\r",
	                  "/nonexistent/x.ged");
	ASSERT_EQ(cr.rows.size(), 3u);
	EXPECT_EQ(cr.rows[2][1], "Ek");
	// UTF-16 little and big endian with their byte-order marks.
	const std::string text = "0 HEAD\r\n1 CHAR UNICODE\r\n0 @I1@ INDI\r\n1 NAME Ren\xC3\xA9 /M\xC3\xBCller/\r\n0 TRLR\r\n";
	std::u32string wide = tk::ToUtf32(text);
	for(bool little : {true, false}) {
		std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
		for(char32_t c : wide) {
			char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
			bytes += little ? std::string{lo, hi} : std::string{hi, lo};
		}
		EXPECT_EQ(vm::GedcomText(bytes), text);
		Sheet u = Import(bytes, "/nonexistent/x.ged");
		ASSERT_EQ(u.rows.size(), 2u) << little;
		EXPECT_EQ(u.rows[1][1], "M\xC3\xBCller");
		EXPECT_EQ(u.rows[1][2], "Ren\xC3\xA9");
	}
	// IBMPC is code page 437: 0x81 is ü, 0x82 é.
	Sheet pc = Import("0 HEAD\n1 CHAR IBMPC\n0 @I1@ INDI\n1 NAME Ren\x82 /M\x81ller/\n0 TRLR\n", "/nonexistent/x.ged");
	EXPECT_EQ(pc.rows[1][1], "M\xC3\xBCller");
	EXPECT_EQ(pc.rows[1][2], "Ren\xC3\xA9");
	// ANSEL 0xF7 is the comma below (U+0326), 0xF8 the right cedilla (U+031C).
	vm::GedcomOptions o;
	o.anselcharset = tk::AddAnselCharset();
	Sheet an = Import("0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME \xF7s\xF8t /X/\n0 TRLR\n", "/nonexistent/x.ged", o);
	EXPECT_EQ(an.rows[1][2], "s\xCC\xA6t\xCC\x9C");
}

TEST(GedcomImport, LinesReadAlikeWhereverTheyStandInTheText)
{
	// The lines are cut and classified many bytes at a time: every line end, tab, "|", "1 CHAR" and
	// "@ INDI" must be found whatever its place, so the same records shifted byte by byte give the
	// same sheet and log.
	const std::string records = "1 CHAR ANSI\r\n0 @I1@ INDI\n1 NAME J\xE9r\xF4me /Du|pont/\r1 SEX\tM\n1 _FOO a\tb\n"
	                            "0 @I2@ INDI\r\n1 NAME Ann /Lee/\n1 OCCU Mason\n0 TRLR";
	std::string sheet, log;
	for(size_t shift = 0; shift < 40; shift++) {
		Sheet s = Import("0 HEAD\n1 NOTE " + std::string(shift, 'x') + "\n" + records, "/nonexistent/x.ged");
		ASSERT_EQ(s.rows.size(), 3u) << shift;
		EXPECT_EQ(s.result.charsetname, "ANSI") << shift;
		EXPECT_EQ(s.rows[1][1], "Dupont") << shift;
		EXPECT_EQ(s.rows[1][2], "J\xC3\xA9r\xC3\xB4me") << shift;
		EXPECT_EQ(s.rows[1][4], "M") << shift;
		EXPECT_EQ(s.rows[2][20], "Mason") << shift;
		if(shift == 0) {
			sheet = s.result.sheet.Text();
			log = s.result.log;
		}
		EXPECT_EQ(s.result.sheet.Text(), sheet) << shift;
		EXPECT_EQ(s.result.log, log) << shift;
	}
	EXPECT_NE(log.find("1 _FOO a  b"), std::string::npos) << log;
}

// A byte outside printable ASCII in a field is seen wherever it stands in the text, and so is one
// in the folder of the linked files that the cells name: the sheet then reads only as the file would.
TEST(GedcomImport, EveryOddByteOfAFieldIsSeen)
{
	const std::string head = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME ";
	for(const char* odd : {"\x7F", "\x01", "\xC3\xA9", "\xE9"})
		for(size_t at = 0; at < 40; at++) {
			std::string name(40, 'a');
			name.insert(at, odd);
			const Sheet s = Import(head + name + "\n0 TRLR\n", "/nonexistent/x.ged");
			EXPECT_FALSE(s.result.sheet.PrintableAscii()) << at << " " << int(odd[0]);
			EXPECT_FALSE(s.result.sheet.Readable(false)) << at << " " << int(odd[0]);
		}
	const std::string ged = head + "Ann /Lee/\n1 NOTE a note\n0 TRLR\n";
	EXPECT_TRUE(Import(ged, "/nonexistent/x.ged").result.sheet.PrintableAscii());
	const Sheet letters = Import(ged, "/nonexistent/M\xC3\xBCller/x.ged");
	EXPECT_FALSE(letters.result.sheet.PrintableAscii());
	EXPECT_TRUE(letters.result.sheet.Straight(true));
}

TEST(GedcomImport, RecordIdsNeverLeaveTheLinkedFilesFolder)
{
	testing_support::TempFolder temp;
	tk::RealizeDirectory(temp.Path() + "/in");
	const std::string path = temp.Path() + "/in/tree.ged";
	const std::string ged = "0 HEAD\n0 @S/../../x@ SOUR\n1 TITL evil\n0 @N\\..\\y\x01@ NOTE bad\n"
	                        "0 @I/../../z@ INDI\n1 SOUR @S/../../x@\n1 NOTE @N\\..\\y\x01@\n1 NOTE in place\n0 TRLR\n";
	Sheet s = Import(ged, path);
	const std::string folder = temp.Path() + "/in/tree_ged_files/";
	const auto& a = s.rows[1];
	EXPECT_EQ(a[19], folder + "source/sour_S_______x.txt");
	EXPECT_EQ(tk::LoadFile(a[19]), "evil");
	EXPECT_EQ(a[18], folder + "notes/enote_N_______z.txt");
	EXPECT_TRUE(tk::FileExists(folder + "notes/note_N____y_.txt"));
	EXPECT_FALSE(tk::FileExists(temp.Path() + "/x.txt"));
	EXPECT_FALSE(tk::FileExists(temp.Path() + "/sour_S/../../x.txt"));
	const std::pair<const char*, const char*> names[] = {
		{"a/b", "a_b.txt"}, {"..", "__.txt"}, {"...", "__..txt"}, {"a\\b", "a_b.txt"}, {"\x7F\n", "__.txt"}, {"", "_.txt"}};
	for(const auto& [stem, name] : names)
		EXPECT_EQ(vm::GedcomFileName(stem), name) << stem;
}

TEST(GedcomImport, NotesGetTheirProgressLabel)
{
	std::vector<std::string> labels;
	vm::GedcomOptions o;
	o.progress = [&](const std::string& label, int, int) {
		if(!label.empty())
			labels.push_back(label);
	};
	Import("0 HEAD\n0 @I1@ INDI\n1 NAME A\n0 TRLR\n", "/nonexistent/x.ged", o);
	EXPECT_EQ(labels, (std::vector<std::string>{"Importing Notes...", "Processing Individuals..."}));
}

// Ids that clean to the same file name still get files of their own; a record cited again, or a
// person's second text in place, keeps to its one file. The worksheet's own text is not written.
TEST(GedcomImport, IdsThatCleanAlikeGetFilesOfTheirOwn)
{
	testing_support::TempFolder temp;
	const std::string path = temp.Path() + "/tree.ged";
	ASSERT_TRUE(tk::RealizePath(temp.Path() + "/tree_ged_files/source"));
	ASSERT_TRUE(tk::SaveFile(temp.Path() + "/tree_ged_files/source/sour_S_1.txt", "left from an earlier import"));
	const std::string ged = "0 HEAD\n0 @S/1@ SOUR\n1 TITL slash\n0 @S_1@ SOUR\n1 TITL underscore\n"
	                        "0 @S_1_2@ SOUR\n1 TITL numbered\n0 @N.1@ NOTE dot\n0 @N/1@ NOTE slash\n"
	                        "0 @I12@ INDI\n1 SOUR @S/1@\n1 NOTE @N/1@\n1 BIRT\n2 SOUR first in place\n1 SOUR second in place\n"
	                        "0 @12@ INDI\n1 SOUR @S_1@\n1 NOTE @N.1@\n1 SOUR own in place\n"
	                        "0 @I3@ INDI\n1 SOUR @S_1_2@\n1 BIRT\n2 SOUR @S/1@\n0 TRLR\n";
	Sheet s = Import(ged, path, vm::GedcomOptions());
	ASSERT_EQ(s.rows.size(), 4u);
	const std::string folder = temp.Path() + "/tree_ged_files/";
	const auto& a = s.rows[1];
	const auto& b = s.rows[2];
	const auto& c = s.rows[3];
	EXPECT_EQ(a[19], folder + "source/esour_S12.txt");
	EXPECT_EQ(a[7], folder + "source/ebi_S12.txt");
	EXPECT_EQ(a[18], folder + "notes/note_N_1.txt");
	EXPECT_EQ(b[19], folder + "source/esour_S12_2.txt");
	EXPECT_EQ(b[18], folder + "notes/note_N.1.txt");
	// @S_1@ came second to sour_S_1 and took sour_S_1_2, so the id S_1_2 takes a number again.
	EXPECT_EQ(c[19], folder + "source/sour_S_1_2_2.txt");
	EXPECT_EQ(c[7], folder + "source/bi_S_1.txt");
	const std::pair<std::string, std::string> files[] = {
		{"source/sour_S_1.txt", "slash"}, {"source/sour_S_1_2.txt", "underscore"},
		{"source/sour_S_1_2_2.txt", "numbered"}, {"source/esour_S12.txt", "second in place"},
		{"source/esour_S12_2.txt", "own in place"}, {"source/ebi_S12.txt", "first in place"},
		{"source/bi_S_1.txt", "slash"}, {"notes/note_N_1.txt", "slash"}, {"notes/note_N.1.txt", "dot"}};
	std::vector<std::string> sources, notes;
	for(const auto& [file, text] : files) {
		EXPECT_EQ(tk::LoadFile(folder + file), text) << file;
		(file.starts_with("notes/") ? notes : sources).push_back(tk::GetFileName(file));
	}
	EXPECT_TRUE(s.result.unwritten.empty());
	// Nothing else beside them: no temporaries of the saves.
	std::sort(sources.begin(), sources.end());
	std::sort(notes.begin(), notes.end());
	EXPECT_EQ(tk::FindFiles(folder + "source", "*"), sources);
	EXPECT_EQ(tk::FindFiles(folder + "notes", "*"), notes);
	EXPECT_EQ(tk::FindFiles(temp.Path(), "*"), std::vector<std::string>());
}

// A file that takes every rule, some twice: the whole worksheet and the whole log as they must come
// out, so that no rule can change a cell unnoticed.
TEST(GedcomImport, EveryRuleGivesTheKnownSheetAndLog)
{
	const std::string fixtures = testing_support::FixturesDir() + "/gedcom/";
	vm::GedcomOptions o;
	o.linkfiles = false;
	vm::GedcomResult r = vm::ImportGedcomText(tk::LoadFile(fixtures + "every_rule.ged"), "/nonexistent/tree.ged", o);
	EXPECT_EQ(r.sheet.Text(), tk::LoadFile(fixtures + "every_rule.csv"));
	EXPECT_EQ(r.log, tk::LoadFile(fixtures + "every_rule.log"));
	EXPECT_EQ(r.individuals, 4);
}

namespace {

// A tree whose kinds of lines come round person by person, so that wherever its individuals are
// cut into parts, each side of a cut has them all: logged lines of a person (first and last) and
// of its families, a note or source in place whose continuations end the person, a header of no
// id, a header inside a person, cited sources and notes, missing families. Ids repeat every
// `repeat` persons (never at 0); `alike` gives the last person an id whose note in place cleans
// like the eighth's.
std::string Tree(int persons, int repeat, bool alike)
{
	std::string g = "0 HEAD\n1 CHAR UTF-8\n";
	for(int s = 1; s <= 3; s++)
		g += "0 @S" + std::to_string(s) + "@ SOUR\n1 TITL Register " + std::to_string(s) + "\n";
	g += "0 @N1@ NOTE shared note\n";
	for(int f = 1; f <= 20; f++)
		g += "0 @F" + std::to_string(f) + "@ FAM\n1 HUSB @I" + std::to_string(2 * f) + "@\n1 WIFE @I" +
		     std::to_string(2 * f + 1) + "@\n1 MARR\n2 DATE " + std::to_string(1800 + f) + "\n2 _MREL odd " +
		     std::to_string(f % 3) + "\n1 SOUR @S2@\n";
	for(int i = 0; i < persons; i++) {
		const std::string id = alike && i == persons - 1 ? "7" : "I" + std::to_string(repeat ? i % repeat : i);
		g += "0 @" + id + "@ INDI\n";
		if(i % 3 == 0)
			g += "1 _FOO first " + std::to_string(i) + "\n";
		g += "1 NAME Given /Sur" + std::to_string(i % 13) + "/\n1 BIRT\n2 DATE " + std::to_string(1800 + i % 90) +
		     "\n2 SOUR @S" + std::to_string(i % 3 + 1) + "@\n";
		if(i % 4 == 0)
			g += "1 FAMS @F" + std::to_string(i / 8 % 20 + 1) + "@\n"; // two in turn: a family's log lines run on
		if(i % 4 == 1)
			g += "1 FAMC @F" + std::to_string(i % 25 + 1) + "@\n"; // F21 to F25 are missing
		if(i % 5 == 0)
			g += "1 NOTE @N1@\n";
		switch(i % 7) {
		case 0: g += "1 NOTE in place " + std::to_string(i) + "\n2 CONT more\n2 CONC  joined \n"; break;
		case 1: g += "1 SOUR in place\n2 CONC " + std::to_string(i) + "\n"; break;
		case 2: g += "1 _BAR last\n"; break;
		case 3: g += "1 DEAT\n2 _BAZ deeper\n"; break;
		case 4: g += "1 NOTE x @ INDI\n1 SEX F\n"; break;
		case 5: g += "0 @@ INDI\n1 OCCU Nobody's\n"; break;
		default: break;
		}
	}
	return g + "0 TRLR\n";
}

} // namespace

// The individuals read in parts at once give what they give read as one, byte for byte: where the
// parts meet, the log's separators and its family lines, and the files named and written there.
TEST(GedcomImport, IndividualsReadInPartsGiveWhatTheyGiveReadAsOne)
{
	testing_support::TempFolder temp;
	const std::string path = temp.Path() + "/tree.ged";
	struct Case {
		int persons, repeat;
		bool alike;
	};
	const Case cases[] = {{400, 0, false}, {400, 37, false}, {400, 0, true}, {400, 2, false}, {9, 0, false}};
	for(const Case& c : cases) {
		const std::string ged = Tree(c.persons, c.repeat, c.alike);
		vm::GedcomResult results[2];
		for(int k = 0; k < 2; k++) {
			vm::GedcomOptions o;
			o.background = true; // the files stay in the result, to be compared
			o.threads = k ? 4 : 1;
			results[k] = vm::ImportGedcomText(ged, path, o);
		}
		const vm::GedcomResult &one = results[0], &parts = results[1];
		const std::string what = std::to_string(c.persons) + " " + std::to_string(c.repeat) + " " + std::to_string(c.alike);
		EXPECT_EQ(parts.sheet.Text(), one.sheet.Text()) << what;
		EXPECT_EQ(parts.sheet.RowCount(), one.sheet.RowCount()) << what;
		EXPECT_TRUE(parts.sheet.Readable(false)) << what;
		EXPECT_EQ(parts.log, one.log) << what;
		EXPECT_EQ(parts.individuals, one.individuals) << what;
		EXPECT_EQ(parts.linked, one.linked) << what;
		EXPECT_NE(one.log.find("_BAR"), std::string::npos) << what;
		EXPECT_NE(one.log.find("_MREL"), std::string::npos) << what;
	}
}

namespace {

std::vector<std::pair<std::string, std::string>> Entries(const tk::VectorMap<std::string, std::string>& map)
{
	std::vector<std::pair<std::string, std::string>> entries;
	for(const auto& e : map)
		entries.emplace_back(e.key, e.value);
	return entries;
}

// Both imports gave the same sheet, files, records and set, and the same log unless `log` is false.
void ExpectAlike(const vm::GedcomResult& a, const vm::GedcomResult& b, bool log = true)
{
	EXPECT_EQ(a.individuals, b.individuals);
	EXPECT_EQ(a.sheet.Text(), b.sheet.Text());
	if(log) {
		EXPECT_EQ(a.log, b.log);
	}
	EXPECT_EQ(a.linked, b.linked);
	EXPECT_EQ(a.charsetname, b.charsetname);
	EXPECT_EQ(Entries(a.families), Entries(b.families));
	EXPECT_EQ(Entries(a.notes), Entries(b.notes));
	EXPECT_EQ(Entries(a.sources), Entries(b.sources));
}

} // namespace

// The text read in parts at once gives what it gives read as one, wherever the parts meet: among
// the persons, the families, notes and sources written after them, in a set named at the top (the
// later parts read in it too) or named again late, with any line ends and a byte-order mark.
TEST(GedcomImport, TheTextReadInPartsGivesWhatItGivesReadAsOne)
{
	testing_support::TempFolder temp;
	const std::string path = temp.Path() + "/tree.ged";
	auto tree = [](const std::string& head, const std::string& eol, const std::string& late) {
		std::string g = head;
		for(int i = 1; i <= 60; i++)
			g += "0 @I" + std::to_string(i) + "@ INDI" + eol + "1 NAME Jos\xE2" "e|" + std::to_string(i) + " /M\xFC\tller/" + eol +
			     "1 NOTE @N" + std::to_string(i % 7 + 1) + "@" + eol + "1 SOUR @S" + std::to_string(i % 5 + 1) + "@" + eol +
			     "1 FAMS @F" + std::to_string(i % 9 + 1) + "@" + eol + "1 _ODD " + std::to_string(i) + eol +
			     (i == 40 ? late : "");
		for(int f = 1; f <= 9; f++)
			g += "0 @F" + std::to_string(f) + "@ FAM" + eol + "1 HUSB @I" + std::to_string(f) + "@" + eol + "1 MARR" + eol +
			     "2 PLAC Le\xE9" "ds" + eol + "2 _MREL x" + eol;
		for(int n = 1; n <= 7; n++)
			g += "0 @N" + std::to_string(n) + "@ NOTE shared " + std::to_string(n) + eol + "1 CONC  more" + eol;
		for(int s = 1; s <= 5; s++)
			g += "0 @S" + std::to_string(s) + "@ SOUR" + eol + "1 TITL Register \xA5" + std::to_string(s) + eol;
		return g + "0 TRLR" + eol;
	};
	const struct {
		const char* what;
		std::string ged;
	} cases[] = {
		{"UTF-8", tree("0 HEAD\n1 CHAR UTF-8\n", "\n", "")},
		{"ANSEL, CR LF", tree("0 HEAD\r\n1 CHAR ANSEL\r\n", "\r\n", "")},
		{"ANSI with a mark and a tab", tree("\xEF\xBB\xBF" "0 HEAD\n1 CHAR\tANSI\n", "\n", "")},
		{"ANSI named again late", tree("0 HEAD\n1 CHAR ANSI\n", "\n", "1 NOTE as in 1 CHARTER\n")},
		{"no set named", tree("0 HEAD\n", "\n", "")},
	};
	for(const auto& c : cases) {
		vm::GedcomResult results[2];
		for(int k = 0; k < 2; k++) {
			vm::GedcomOptions o;
			o.anselcharset = tk::AddAnselCharset();
			o.background = true;
			o.threads = k ? 8 : 1;
			results[k] = vm::ImportGedcomText(c.ged, path, o);
		}
		const vm::GedcomResult &one = results[0], &parts = results[1];
		SCOPED_TRACE(c.what);
		ASSERT_EQ(one.individuals, 60);
		ExpectAlike(parts, one);
		EXPECT_EQ(one.families.GetCount(), 9);
		EXPECT_EQ(one.notes.GetCount(), 7);
		EXPECT_EQ(one.sources.GetCount(), 5);
	}
}

// The log is kept only when asked for; without it the import gives all else byte for byte, read
// as one or in parts.
TEST(GedcomImport, AnImportWithoutItsLogGivesAllElseAlike)
{
	testing_support::TempFolder temp;
	const std::string path = temp.Path() + "/tree.ged";
	const std::string fixtures = testing_support::FixturesDir() + "/gedcom/";
	for(const std::string& ged : {tk::LoadFile(fixtures + "every_rule.ged"), Tree(400, 37, false)})
		for(int threads : {1, 4}) {
			vm::GedcomResult results[2];
			for(int k = 0; k < 2; k++) {
				vm::GedcomOptions o;
				o.background = true;
				o.threads = threads;
				o.log = k == 0;
				results[k] = vm::ImportGedcomText(ged, path, o);
			}
			const vm::GedcomResult &logged = results[0], &unlogged = results[1];
			SCOPED_TRACE(std::to_string(ged.size()) + " bytes, " + std::to_string(threads) + " threads");
			EXPECT_FALSE(tk::TrimBoth(logged.log).empty());
			EXPECT_EQ(unlogged.log, "");
			ExpectAlike(unlogged, logged, false);
		}
}

// Ids with a blank inside, as some programs write them, keep their records: a note, a source and a
// family whose ids hold a blank are linked as those of plain ids are, and a person of such an id
// gets its row.
TEST(GedcomImport, IdsWithABlankInsideKeepTheirRecords)
{
	testing_support::TempFolder temp;
	const std::string path = temp.Path() + "/tree.ged";
	const std::string ged = "0 HEAD\n0 @N 1@ NOTE first note\n1 CONT more\n0 @S 1@ SOUR\n1 TITL Parish book\n"
	                        "0 @I 1@ INDI\n1 NAME Jan /Nowak/\n1 NOTE @N 1@\n1 SOUR @S 1@\n1 FAMS @F 1@\n"
	                        "0 @I 2@ INDI\n1 NAME Anna /Nowak/\n1 FAMS @F 1@\n"
	                        "0 @F 1@ FAM\n1 HUSB @I 1@\n1 WIFE @I 2@\n1 MARR\n2 DATE 1900\n0 TRLR\n";
	Sheet s = Import(ged, path);
	ASSERT_EQ(s.rows.size(), 3u);
	const std::string folder = temp.Path() + "/tree_ged_files";
	const auto& jan = s.rows[1];
	EXPECT_EQ(jan[0], "I 1");
	EXPECT_EQ(jan[2], "Jan");
	EXPECT_EQ(jan[18], folder + "/notes/note_N 1.txt");
	EXPECT_EQ(tk::LoadFile(jan[18]), "first note\r\nmore");
	EXPECT_EQ(jan[19], folder + "/source/sour_S 1.txt");
	EXPECT_EQ(tk::LoadFile(jan[19]), "Parish book");
	EXPECT_EQ(jan[25], "I 2");
	EXPECT_EQ(jan[26], "1900");
	EXPECT_EQ(s.rows[2][0], "I 2");
	EXPECT_EQ(s.rows[2][25], "I 1");
	EXPECT_EQ(s.result.individuals, 2);
	EXPECT_EQ(tk::TrimBoth(s.result.log), "");
}
