#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "exports/gedcom_writer.h"
#include "tests/support/temp_folder.h"
#include "toolkit/core/files.h"

namespace {

vm::ExportTable Table(std::vector<std::string> titles, std::vector<std::vector<std::string>> rows)
{
	vm::ExportTable t;
	for(std::string& title : titles)
		t.columns.push_back({title});
	t.rows = std::move(rows);
	return t;
}

struct Maps {
	vm::GedcomMap famkeys, fammembers, indifams;
	vm::GedcomMaps Get() { return {famkeys, fammembers, indifams}; }
};

const vm::GedcomHeader kHeader{"2.7.2", "Dec 5 2024", "family.ged", "EN-GB"};

std::string Build(const vm::ExportTable& t, Maps& maps)
{
	return vm::BuildGedcom(t, vm::RecognizeGedcomColumns(t.Titles()), kHeader, maps.Get());
}

// The records of a GEDCOM text by their ids, each with its lines after the first.
std::map<std::string, std::vector<std::string>> Records(const std::string& ged)
{
	std::map<std::string, std::vector<std::string>> records;
	std::vector<std::string>* current = nullptr;
	size_t at = 0;
	while(at < ged.size()) {
		size_t end = ged.find("\r\n", at);
		std::string line = ged.substr(at, end - at);
		at = end + 2;
		if(line.starts_with("0 @")) {
			std::string id = line.substr(2, line.find('@', 3) - 1);
			EXPECT_FALSE(records.count(id)) << "two records " << id;
			current = &records[id];
		}
		else if(line.starts_with("0 "))
			current = nullptr;
		else if(current)
			current->push_back(line);
	}
	return records;
}

bool Holds(const std::vector<std::string>& lines, const std::string& line)
{
	return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(GedcomWriter, IdFormsGiveOnePointerForTheRecordAndEveryLink)
{
	const std::pair<const char*, const char*> clean[] = {
		{"I 14", "%2014"}, {"@I15@", "%40I15%40"}, {"A B", "A%20B"}, {"A%20B", "A%2520B"}, {"x\x01y", "x%01y"},
		{"x\ty", "x%09y"}, {"I12 ", "12"}, {"[I 14]", "%2014"}, {"caf\xC3\xA9", "caf\xC3\xA9"}};
	for(const auto& [id, expected] : clean)
		EXPECT_EQ(vm::GedcomCleanId(id), expected) << id;

	testing_support::TempFolder temp;
	std::string source = temp.File("source.txt"), note = temp.File("note.txt");
	ASSERT_TRUE(tk::SaveFile(source, "Parish book"));
	ASSERT_TRUE(tk::SaveFile(note, "A note"));
	vm::ExportTable t = Table({"ID", "Surname", "Given", "Sex", "Father", "Mother", "Spouse", "Source", "Notes"},
	                          {{"I 14", "Smith", "John", "M", "", "", "@I15@ ", source, ""},
	                           {"@I15@", "Smith", "Mary", "F", "", "", "I 14", "", note},
	                           {"I 16", "Smith", "Ann", "F", "I 14 ", "@I15@", "", source, ""},
	                           {"x@y", "Smith", "Tom", "M", "I 14", "@I15@", "", "", ""},
	                           {"A B", "Brown", "Bob", "M", "", "", "", "", note},
	                           {"A%20B", "Brown", "Sue", "F", "A B", "", "", "", ""},
	                           {"A_B", "Brown", "Joe", "M", "A B", "", "", "", ""},
	                           {"x\x01y", "Grey", "Kim", "F", "", "x@y", "", "", ""}});
	Maps maps;
	std::string ged = Build(t, maps);
	std::map<std::string, std::vector<std::string>> records = Records(ged);
	std::set<std::string> persons;
	for(const auto& [id, lines] : records)
		if(id.starts_with("@I"))
			persons.insert(id);
	EXPECT_EQ(persons.size(), t.rows.size()) << ged; // different ids stay different
	// Every pointer names a record; no pointer holds a blank, an "@" or a control character.
	for(const auto& [id, lines] : records) {
		EXPECT_EQ(id.substr(1, id.size() - 2).find_first_of(" @\x01\t"), std::string::npos) << id;
		for(const std::string& line : lines) {
			size_t a = line.find('@');
			if(a == std::string::npos)
				continue;
			std::string pointer = line.substr(a);
			EXPECT_TRUE(records.count(pointer)) << id << ": " << line << "\n" << ged;
			EXPECT_EQ(std::count(pointer.begin(), pointer.end(), '@'), 2) << line;
		}
	}
	// Each child is in the family its FAMC names, and each family's children point back.
	int children = 0;
	for(const auto& [id, lines] : records)
		for(const std::string& line : lines) {
			if(line.starts_with("1 FAMC ")) {
				EXPECT_TRUE(Holds(records[line.substr(7)], "1 CHIL " + id)) << id << "\n" << ged;
				children++;
			}
			if(line.starts_with("1 CHIL ")) {
				EXPECT_TRUE(Holds(records[line.substr(7)], "1 FAMC " + id)) << id << "\n" << ged;
			}
		}
	EXPECT_EQ(children, 5) << ged;
	EXPECT_TRUE(Holds(records["@I%2014@"], "1 SOUR @S1@"));
	EXPECT_TRUE(Holds(records["@I%40I15%40@"], "1 NOTE @N1@"));
}

TEST(GedcomWriter, IdsAndMediaForms)
{
	for(const char* id : {"I12", "12", "[I12]", "[12]", "I12 ", " [I12] ", "[ I12 ]", "\tI12\r\n"})
		EXPECT_EQ(vm::GedcomCleanId(id), "12") << id;
	EXPECT_EQ(vm::GedcomCleanId("12I"), "12I");
	EXPECT_EQ(vm::GedcomMediaForm("scans/page 01.JPG"), "jpeg");
	EXPECT_EQ(vm::GedcomMediaForm("a.tif"), "tiff");
	EXPECT_EQ(vm::GedcomMediaForm("a.HTM"), "html");
	EXPECT_EQ(vm::GedcomMediaForm("a.txt"), "text");
	EXPECT_EQ(vm::GedcomMediaForm("x.png"), "png");
	EXPECT_EQ(vm::GedcomMediaForm("noext"), "");
}

TEST(GedcomWriter, FamilyWorksheetGivesCouplesSingleParentsNotesAndMedia)
{
	testing_support::TempFolder temp;
	std::string note = temp.File("note1.txt");
	ASSERT_TRUE(tk::SaveFile(note, "Born at sea.\nBaptised later."));
	std::string missing = temp.File("missing.txt");
	vm::ExportTable t = Table({"ID", "Surname", "Given", "Sex", "Father", "Mother", "Spouse", "Notes", "Image", "Birth Place",
	                           "Death Cause"},
	                          {{"I5", "Smith", "John", "M", "", "", "I7", "", "", "", ""},
	                           {"I7", "Smith", "Mary", "F", "", "", "I5", note, "", "", ""},
	                           {"I8", "", "Ann", "F", "I5", "I7", "", "", "scans/page 01.JPG", "Leeds", ""},
	                           {"I9", "Smith", "Tom", "m ", "[I5]", "", "", missing, "x.png", "", "fever"},
	                           {"", "Nobody", "X", "M", "", "", "", "", "", "", ""},
	                           {"I10", "Brown", "", "", "", "", "", note, "", "", ""}});
	Maps maps;
	std::string ged = Build(t, maps);
	const std::string expected =
		"0 HEAD\r\n1 SOUR Vellumark\r\n2 VERS 2.7.2\r\n2 CORP Tollarby\r\n1 DATE Dec 5 2024\r\n1 FILE family.ged\r\n"
		"1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR UTF-8\r\n1 LANG EN-GB\r\n"
		// Mary opens the couple's family in the person pass.
		"0 @I7@ INDI\r\n1 NAME Mary/Smith/\r\n2 GIVN Mary\r\n2 SURN Smith\r\n1 SEX F\r\n1 NOTE @N1@\r\n1 FAMS @F2@\r\n"
		// The third note file gets number 3: the missing second one keeps its number.
		"0 @I10@ INDI\r\n1 NAME ?/Brown/\r\n2 GIVN ?\r\n2 SURN Brown\r\n1 SEX \r\n1 NOTE @N3@\r\n"
		// John, the single parent of Tom, is linked to the couple in the family pass and moves on.
		"0 @I5@ INDI\r\n1 NAME John/Smith/\r\n2 GIVN John\r\n2 SURN Smith\r\n1 SEX M\r\n1 FAMS @F1@\r\n1 FAMS @F2@\r\n"
		"0 @I8@ INDI\r\n1 NAME Ann/?/\r\n2 GIVN Ann\r\n2 SURN ?\r\n1 SEX F\r\n1 BIRT \r\n2 PLAC Leeds\r\n"
		"1 OBJE\r\n2 FORM jpeg\r\n2 TITL page 01\r\n2 FILE scans/page 01.JPG\r\n1 FAMC @F2@\r\n"
		"0 @I9@ INDI\r\n1 NAME Tom/Smith/\r\n2 GIVN Tom\r\n2 SURN Smith\r\n1 SEX M\r\n1 DEAT \r\n2 CAUS fever\r\n"
		"1 OBJE\r\n2 FORM png\r\n2 TITL x\r\n2 FILE x.png\r\n1 FAMC @F1@\r\n"
		"0 @F1@ FAM\r\n1 HUSB @I5@\r\n1 CHIL @I9@\r\n"
		"0 @F2@ FAM\r\n1 HUSB @I5@\r\n1 WIFE @I7@\r\n1 CHIL @I8@\r\n"
		"0 @N1@ NOTE Born at sea.\r\n1 CONT Baptised later.\r\n"
		"0 @N3@ NOTE Born at sea.\r\n1 CONT Baptised later.\r\n"
		"0 TRLR\r\n";
	EXPECT_EQ(ged, expected);
	EXPECT_EQ(maps.famkeys.GetCount(), 5);
}

TEST(GedcomWriter, IdsWithBlanksAndBracketsGivePointersToTheRecords)
{
	vm::ExportTable t = Table({"ID", "Surname", "Given", "Sex", "Father", "Mother", "Spouse"},
	                          {{"I5 ", "Smith", "John", "M", "", "", "[I7] "},
	                           {"[I7]", "Smith", "Mary", "F", "", "", "I5 "},
	                           {"[I12]", "Smith", "Ann", "F", " I5", "[I7 ]", ""}});
	Maps maps;
	std::string ged = Build(t, maps);
	EXPECT_NE(ged.find("0 @F1@ FAM\r\n1 HUSB @I5@\r\n1 WIFE @I7@\r\n1 CHIL @I12@\r\n"), std::string::npos) << ged;
	EXPECT_NE(ged.find("0 @I12@ INDI"), std::string::npos);
	EXPECT_NE(ged.find("1 SEX F\r\n1 FAMC @F1@"), std::string::npos) << ged;
	EXPECT_NE(ged.find("1 SEX M\r\n1 FAMS @F1@"), std::string::npos) << ged;
	// No pointer anywhere carries a blank or a bracket.
	for(size_t a = ged.find('@'); a != std::string::npos; a = ged.find('@', a + 1)) {
		size_t b = ged.find('@', a + 1);
		ASSERT_NE(b, std::string::npos);
		EXPECT_EQ(ged.substr(a, b - a).find_first_of(" []\r\n"), std::string::npos) << ged.substr(a, b - a + 1);
		a = b;
	}
}

TEST(GedcomWriter, WithoutAMotherColumnNoChildLinksAreWritten)
{
	vm::ExportTable t = Table({"ID", "Surname", "Given", "Sex", "Father"},
	                          {{"I5", "Smith", "John", "M", ""}, {"I9", "Smith", "Tom", "M", "I5"}});
	Maps maps;
	std::string ged = Build(t, maps);
	EXPECT_EQ(ged.find("CHIL"), std::string::npos);
	EXPECT_EQ(ged.find("FAMC"), std::string::npos);
	EXPECT_EQ(ged.find("@F"), std::string::npos);
}

TEST(GedcomWriter, MarriageAndInlineSourcesGoUnderTheirEvents)
{
	vm::ExportTable t = Table({"ID", "Surname", "Given", "Sex", "Spouse2", "Married2", "MarriagePlace2", "Birth", "Birth Source",
	                           "Source"},
	                          {{"I7", "Smith", "Mary", "F", "I5", "1850", "Leeds", "1830", "Parish book", "Census 1851"},
	                           {"I5", "Smith", "John", "M", "I7", "", "", "", "", ""},
	                           {"I12", "Smith", "Ann", "F", "I5", "", "", "", "", ""},
	                           {"I12", "Smith", "Ann", "F", "", "", "", "", "", ""}});
	Maps maps;
	std::string ged = Build(t, maps);
	EXPECT_NE(ged.find("1 BIRT \r\n2 DATE 1830\r\n2 SOUR Parish book\r\n1 SOUR Census 1851\r\n1 FAMS @F1@"), std::string::npos);
	EXPECT_NE(ged.find("0 @F1@ FAM\r\n1 HUSB @I5@\r\n1 WIFE @I7@\r\n1 MARR\r\n2 DATE 1850\r\n2 PLAC Leeds\r\n"),
	          std::string::npos);
	// John's spouse column names Mary: his record gets her family in the family pass.
	EXPECT_NE(ged.find("1 SEX M\r\n1 FAMS @F1@\r\n"), std::string::npos);
	// Two rows with id 12: both records are written until a link is added for the id; here
	// Ann opens a family of her own as a wife in the person pass, so both records stay.
	size_t first = ged.find("0 @I12@ INDI");
	ASSERT_NE(first, std::string::npos);
	EXPECT_NE(ged.find("0 @I12@ INDI", first + 1), std::string::npos);
}

} // namespace
