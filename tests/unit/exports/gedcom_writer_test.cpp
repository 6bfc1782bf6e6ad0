#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "exports/gedcom_date.h"
#include "exports/gedcom_ids.h"
#include "exports/gedcom_writer.h"
#include "tests/support/temp_folder.h"
#include "toolkit/core/bytes.h"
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
	return vm::BuildGedcom(t, vm::RecognizeGedcomColumns(t.Titles()), kHeader, maps.Get(), true);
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

void ExpectEveryPointerNamesARecord(const std::map<std::string, std::vector<std::string>>& records, const std::string& ged)
{
	for(const auto& [id, lines] : records)
		for(const std::string& line : lines) {
			size_t a = line.find('@');
			if(a != std::string::npos) {
				EXPECT_TRUE(records.count(line.substr(a))) << id << ": " << line << "\n" << ged;
			}
		}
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
	std::string other = temp.File("note3.txt");
	ASSERT_TRUE(tk::SaveFile(other, "Emigrated."));
	vm::ExportTable t = Table({"ID", "Surname", "Given", "Sex", "Father", "Mother", "Spouse", "Notes", "Image", "Birth Place",
	                           "Death Cause"},
	                          {{"I5", "Smith", "John", "M", "", "", "I7", "", "", "", ""},
	                           {"I7", "Smith", "Mary", "F", "", "", "I5", note, "", "", ""},
	                           {"I8", "", "Ann", "F", "I5", "I7", "", "", "scans/page 01.JPG", "Leeds", ""},
	                           {"I9", "Smith", "Tom", "m ", "[I5]", "", "", missing, "x.png", "", "fever"},
	                           {"", "Nobody", "X", "M", "", "", "", "", "", "", ""},
	                           {"I10", "Brown", "", "", "", "", "", other, "", "", ""},
	                           {"", "", "", "", "", "", "", "", "", "", ""},
	                           {"I11", "Brown", "Ida", "F", "", "", "", tk::ReplaceAll(note, "/note1", "/./note1"), "", "", ""}});
	Maps maps;
	std::string ged = Build(t, maps);
	const std::string expected =
		"0 HEAD\r\n1 SOUR Vellumark\r\n2 VERS 2.7.2\r\n2 CORP Tollarby\r\n1 DATE Dec 5 2024\r\n1 FILE family.ged\r\n"
		"1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR UTF-8\r\n1 LANG EN-GB\r\n"
		// Mary opens the couple's family in the person pass.
		"0 @I7@ INDI\r\n1 NAME Mary/Smith/\r\n2 GIVN Mary\r\n2 SURN Smith\r\n1 SEX F\r\n1 NOTE @N1@\r\n1 FAMS @F2@\r\n"
		// A row with a name but no id yet is a person with a new one; a row with nothing is none.
		"0 @I12@ INDI\r\n1 NAME X/Nobody/\r\n2 GIVN X\r\n2 SURN Nobody\r\n1 SEX M\r\n"
		// The third note file gets number 3: the missing second one keeps its number.
		"0 @I10@ INDI\r\n1 NAME ?/Brown/\r\n2 GIVN ?\r\n2 SURN Brown\r\n1 SEX \r\n1 NOTE @N3@\r\n"
		// The first file again, its path spelled otherwise: the same record.
		"0 @I11@ INDI\r\n1 NAME Ida/Brown/\r\n2 GIVN Ida\r\n2 SURN Brown\r\n1 SEX F\r\n1 NOTE @N1@\r\n"
		// John, the single parent of Tom, is linked to the couple in the family pass and moves on.
		"0 @I5@ INDI\r\n1 NAME John/Smith/\r\n2 GIVN John\r\n2 SURN Smith\r\n1 SEX M\r\n1 FAMS @F1@\r\n1 FAMS @F2@\r\n"
		"0 @I8@ INDI\r\n1 NAME Ann/?/\r\n2 GIVN Ann\r\n2 SURN ?\r\n1 SEX F\r\n1 BIRT \r\n2 PLAC Leeds\r\n"
		"1 OBJE\r\n2 FORM jpeg\r\n2 TITL page 01\r\n2 FILE scans/page 01.JPG\r\n1 FAMC @F2@\r\n"
		"0 @I9@ INDI\r\n1 NAME Tom/Smith/\r\n2 GIVN Tom\r\n2 SURN Smith\r\n1 SEX M\r\n1 DEAT \r\n2 CAUS fever\r\n"
		"1 OBJE\r\n2 FORM png\r\n2 TITL x\r\n2 FILE x.png\r\n1 FAMC @F1@\r\n"
		"0 @F1@ FAM\r\n1 HUSB @I5@\r\n1 CHIL @I9@\r\n"
		"0 @F2@ FAM\r\n1 HUSB @I5@\r\n1 WIFE @I7@\r\n1 CHIL @I8@\r\n"
		"0 @N1@ NOTE Born at sea.\r\n1 CONT Baptised later.\r\n"
		"0 @N3@ NOTE Emigrated.\r\n"
		"0 TRLR\r\n";
	EXPECT_EQ(ged, expected);
	EXPECT_EQ(maps.famkeys.GetCount(), 7);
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
	// Two rows with id 12: each is a person of its own, the later one with a new id, and only the
	// first row's own spouse cell opens a family.
	std::map<std::string, std::vector<std::string>> records = Records(ged);
	EXPECT_TRUE(Holds(records["@I12@"], "1 FAMS @F2@")) << ged;
	EXPECT_TRUE(records.count("@I13@")) << ged;
	EXPECT_FALSE(Holds(records["@I13@"], "1 FAMS @F2@")) << ged;
}

} // namespace

namespace {

// Couples named from both sides, with second marriages, single parents, a wife whose husband has
// no row and a man whose wife has none, and dates of every kind that are no numeric day and month.
vm::ExportTable BothSidesSheet()
{
	return Table({"ID", "Surname", "Given", "Sex", "Father", "Mother", "Spouse", "Married", "Spouse2", "Married2",
	              "Birth", "Death", "Census Date"},
	             {{"I1", "Nowak", "Jan", "M", "", "", "I2", "abt 1840", "I6", "1850", "1815", "", ""},
	              {"I2", "Nowak", "Anna", "F", "", "", "I1", "abt 1840", "", "", "Q1 1820", "12 MAY 1849", ""},
	              {"I3", "Nowak", "Piotr", "M", "I1", "I2", "", "", "", "", "1842", "", "1851"},
	              {"I4", "Nowak", "Ewa", "F", "I1", "I2", "I10", "", "", "", "bef 1845", "", ""},
	              {"I6", "Kowal", "Zofia", "F", "", "", "I1", "1850", "", "", "", "", ""},
	              {"I7", "Nowak", "Adam", "M", "I1", "I6", "", "", "", "", "1851", "", ""},
	              {"I8", "Lis", "Marek", "M", "", "", "I11", "", "", "", "", "", ""},
	              {"I9", "Nowak", "Ola", "F", "I1", "", "", "", "", "", "1838", "", ""},
	              {"I12", "Lis", "Iza", "F", "", "I6", "", "", "", "", "", "", "Jun 1851"}});
}

} // namespace

// A sheet whose couples are named from both sides, with the same marriage on both rows: one
// marriage and no note; a husband (I10) or a wife (I11) without a row gets no family.
TEST(GedcomWriter, CouplesNamedFromBothSidesGiveTheKnownFile)
{
	Maps maps;
	std::string ged = Build(BothSidesSheet(), maps);
	const std::string expected =
		vm::GedcomHeaderText(kHeader) + "\r\n" +
		"0 @I2@ INDI\r\n1 NAME Anna/Nowak/\r\n2 GIVN Anna\r\n2 SURN Nowak\r\n1 SEX F\r\n1 BIRT \r\n2 DATE Q1 1820\r\n1 DEAT \r\n2 DATE 12 MAY 1849\r\n1 FAMS @F2@\r\n"
		"0 @I6@ INDI\r\n1 NAME Zofia/Kowal/\r\n2 GIVN Zofia\r\n2 SURN Kowal\r\n1 SEX F\r\n1 FAMS @F3@\r\n1 FAMS @F4@\r\n"
		"0 @I8@ INDI\r\n1 NAME Marek/Lis/\r\n2 GIVN Marek\r\n2 SURN Lis\r\n1 SEX M\r\n"
		"0 @I1@ INDI\r\n1 NAME Jan/Nowak/\r\n2 GIVN Jan\r\n2 SURN Nowak\r\n1 SEX M\r\n1 BIRT \r\n2 DATE 1815\r\n1 FAMS @F1@\r\n1 FAMS @F2@\r\n1 FAMS @F3@\r\n"
		"0 @I3@ INDI\r\n1 NAME Piotr/Nowak/\r\n2 GIVN Piotr\r\n2 SURN Nowak\r\n1 SEX M\r\n1 BIRT \r\n2 DATE 1842\r\n1 CENS \r\n2 DATE 1851\r\n1 FAMC @F2@\r\n"
		"0 @I4@ INDI\r\n1 NAME Ewa/Nowak/\r\n2 GIVN Ewa\r\n2 SURN Nowak\r\n1 SEX F\r\n1 BIRT \r\n2 DATE BEF 1845\r\n1 FAMC @F2@\r\n"
		"0 @I7@ INDI\r\n1 NAME Adam/Nowak/\r\n2 GIVN Adam\r\n2 SURN Nowak\r\n1 SEX M\r\n1 BIRT \r\n2 DATE 1851\r\n1 FAMC @F3@\r\n"
		"0 @I9@ INDI\r\n1 NAME Ola/Nowak/\r\n2 GIVN Ola\r\n2 SURN Nowak\r\n1 SEX F\r\n1 BIRT \r\n2 DATE 1838\r\n1 FAMC @F1@\r\n"
		"0 @I12@ INDI\r\n1 NAME Iza/Lis/\r\n2 GIVN Iza\r\n2 SURN Lis\r\n1 SEX F\r\n1 CENS \r\n2 DATE Jun 1851\r\n1 FAMC @F4@\r\n"
		"0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 CHIL @I9@\r\n"
		"0 @F2@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 MARR\r\n2 DATE ABT 1840\r\n1 CHIL @I3@\r\n1 CHIL @I4@\r\n"
		"0 @F3@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I6@\r\n1 MARR\r\n2 DATE 1850\r\n1 CHIL @I7@\r\n"
		"0 @F4@ FAM\r\n1 WIFE @I6@\r\n1 CHIL @I12@\r\n"
		"0 TRLR\r\n";
	EXPECT_EQ(ged, expected) << ged;
}

struct CoupleCase {
	const char* name;
	const char* jan_spouse;
	const char* anna_spouse;
};

// A couple named on one side only, or only by their child, is one family with both partners,
// each with its FAMS and the child with its FAMC and CHIL; every pointer names a record.
TEST(GedcomWriter, ACoupleNamedFromEitherSideOrByTheirChildIsOneFamily)
{
	const CoupleCase cases[] = {{"husband's row only", "I2", ""}, {"wife's row only", "", "I1"},
	                            {"child's row only", "", ""}, {"both rows", "I2", "I1"}};
	for(const CoupleCase& c : cases) {
		vm::ExportTable t = Table({"ID", "Surname", "Given", "Sex", "Father", "Mother", "Spouse", "Married"},
		                          {{"I1", "Nowak", "Jan", "M", "", "", c.jan_spouse, "1841"},
		                           {"I2", "Nowak", "Anna", "F", "", "", c.anna_spouse, ""},
		                           {"I3", "Nowak", "Piotr", "M", "I1", "I2", "", ""}});
		Maps maps;
		std::string ged = Build(t, maps);
		std::map<std::string, std::vector<std::string>> records = Records(ged);
		EXPECT_EQ(records.count("@F1@"), 1u) << c.name << "\n" << ged;
		EXPECT_EQ(records.count("@F2@"), 0u) << c.name << "\n" << ged;
		const std::vector<std::string>& family = records["@F1@"];
		for(const char* line : {"1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@"})
			EXPECT_TRUE(Holds(family, line)) << c.name << ": " << line << "\n" << ged;
		EXPECT_EQ(std::count(family.begin(), family.end(), "1 CHIL @I3@"), 1) << c.name;
		EXPECT_TRUE(Holds(records["@I1@"], "1 FAMS @F1@")) << c.name << "\n" << ged;
		EXPECT_TRUE(Holds(records["@I2@"], "1 FAMS @F1@")) << c.name << "\n" << ged;
		EXPECT_TRUE(Holds(records["@I3@"], "1 FAMC @F1@")) << c.name << "\n" << ged;
		// The marriage date typed on the husband's row reaches the family, whichever row names the
		// couple, also when his row names nobody.
		EXPECT_TRUE(Holds(family, "1 MARR")) << c.name << "\n" << ged;
	}
}

// Partners whose sex is not given, named from both sides, and a child who names them the other
// way round; a man whose wife has no row and a child whose parents have none stay without family.
TEST(GedcomWriter, UnknownSexesAndRowlessPartnersGiveNoDoubleOrDanglingFamily)
{
	vm::ExportTable t = Table({"ID", "Surname", "Given", "Sex", "Father", "Mother", "Spouse"},
	                          {{"I1", "Nowak", "Jan", "", "", "", "I2"},
	                           {"I2", "Nowak", "Anna", "", "", "", "I1"},
	                           {"I3", "Nowak", "Piotr", "M", "I2", "I1", ""},
	                           {"I4", "Lis", "Marek", "M", "", "", "I40"},
	                           {"I5", "Lis", "Iza", "F", "I50", "I51", ""}});
	Maps maps;
	std::string ged = Build(t, maps);
	std::map<std::string, std::vector<std::string>> records = Records(ged);
	EXPECT_EQ(records.count("@F2@"), 0u) << ged;
	EXPECT_TRUE(Holds(records["@F1@"], "1 CHIL @I3@")) << ged;
	EXPECT_TRUE(Holds(records["@I3@"], "1 FAMC @F1@")) << ged;
	EXPECT_TRUE(Holds(records["@I1@"], "1 FAMS @F1@")) << ged;
	EXPECT_TRUE(Holds(records["@I2@"], "1 FAMS @F1@")) << ged;
	ExpectEveryPointerNamesARecord(records, ged);
}

// Numeric dates reach every DATE line in the GEDCOM form, in the order the setting gives.
TEST(GedcomWriter, NumericDatesAreWrittenInTheGedcomForm)
{
	vm::ExportTable t = Table({"ID", "Surname", "Given", "Sex", "Spouse", "Married", "Birth", "Baptism", "Death", "Burial",
	                           "Census Date"},
	                          {{"I1", "Nowak", "Anna", "F", "I2", "03/04/1841", "12/05/1820", "13.05.1820", "1-2-1890",
	                            "abt 1890", "06/07/1851"},
	                           {"I2", "Nowak", "Jan", "M", "", "", "", "", "", "", ""}});
	Maps day_maps, month_maps;
	std::string day_first = vm::BuildGedcom(t, vm::RecognizeGedcomColumns(t.Titles()), kHeader, day_maps.Get(), true);
	std::string month_first = vm::BuildGedcom(t, vm::RecognizeGedcomColumns(t.Titles()), kHeader, month_maps.Get(), false);
	for(const char* date : {"2 DATE 12 MAY 1820\r\n", "2 DATE 13 MAY 1820\r\n", "2 DATE 1 FEB 1890\r\n",
	                        "2 DATE ABT 1890\r\n", "2 DATE 6 JUL 1851\r\n", "1 MARR\r\n2 DATE 3 APR 1841\r\n"})
		EXPECT_NE(day_first.find(date), std::string::npos) << date << day_first;
	for(const char* date : {"2 DATE 5 DEC 1820\r\n", "2 DATE 13 MAY 1820\r\n", "2 DATE 2 JAN 1890\r\n",
	                        "2 DATE 7 JUN 1851\r\n", "1 MARR\r\n2 DATE 4 MAR 1841\r\n"})
		EXPECT_NE(month_first.find(date), std::string::npos) << date << month_first;
}

TEST(GedcomDate, OnlyRealNumericDatesChangeForm)
{
	struct Case {
		const char* typed;
		const char* day_first;
		const char* month_first;
	};
	const Case cases[] = {
		{"12/05/1820", "12 MAY 1820", "5 DEC 1820"},
		{"05/13/1820", "13 MAY 1820", "13 MAY 1820"}, // only one order is a date
		{" 1.2.1890 ", "1 FEB 1890", "2 JAN 1890"},
		{"29-02-1840", "29 FEB 1840", "29 FEB 1840"},
		// A numeric date no order makes real is a phrase, which no reader takes month first.
		{"29/02/1900", "(29/02/1900)", "(29/02/1900)"}, // no leap day that year
		{"13/13/1820", "(13/13/1820)", "(13/13/1820)"},
		{"31/04/1820", "(31/04/1820)", "(31/04/1820)"},
		{"00/05/1820", "(00/05/1820)", "(00/05/1820)"},
		{"12/05/20", "(12/05/20)", "(12/05/20)"},   // the century is not known
		{"12/05-1820", "12/05-1820", "12/05-1820"}, // two kinds of separator
		{"12/05/1820 ?", "(12/05/1820 ?)", "(12/05/1820 ?)"},
		{"abt 1850", "ABT 1850", "ABT 1850"},
		{"Q1 1850", "Q1 1850", "Q1 1850"},
		{"1850", "1850", "1850"},
		{"12 MAY 1820", "12 MAY 1820", "12 MAY 1820"},
		{"", "", ""},
		// A qualified numeric date: the date inside is converted as a plain one is.
		{"bef 12/05/1820", "BEF 12 MAY 1820", "BEF 5 DEC 1820"},
		{"Aft  1.2.1890 ", "AFT 1 FEB 1890", "AFT 2 JAN 1890"},
		{"abt 12/05/1820", "ABT 12 MAY 1820", "ABT 5 DEC 1820"},
		{"EST 12/05/1820", "EST 12 MAY 1820", "EST 5 DEC 1820"},
		{"cal 12/05/1820", "CAL 12 MAY 1820", "CAL 5 DEC 1820"},
		{"bet 12/05/1820 and 03/04/1821", "BET 12 MAY 1820 AND 3 APR 1821", "BET 5 DEC 1820 AND 4 MAR 1821"},
		{"bet 12/05/1820 AND 1821", "BET 12 MAY 1820 AND 1821", "BET 5 DEC 1820 AND 1821"},
		{"from 12/05/1820 to 03/04/1821", "FROM 12 MAY 1820 TO 3 APR 1821", "FROM 5 DEC 1820 TO 4 MAR 1821"},
		{"to 12/05/1820", "TO 12 MAY 1820", "TO 5 DEC 1820"},
		{"bet 1820 and 1821", "BET 1820 AND 1821", "BET 1820 AND 1821"},
		{"bef 31/02/1820", "(bef 31/02/1820)", "(bef 31/02/1820)"},
		{"bet 12/05/1820 and 31/02/1821", "(bet 12/05/1820 and 31/02/1821)", "(bet 12/05/1820 and 31/02/1821)"},
		{"bet 12/05/1820", "(bet 12/05/1820)", "(bet 12/05/1820)"},
		// The register's own words, in any case, with or without their dots.
		{"before 12/05/1820", "BEF 12 MAY 1820", "BEF 5 DEC 1820"},
		{"Bef. 12/05/1820", "BEF 12 MAY 1820", "BEF 5 DEC 1820"},
		{"ABT. 12.05.1820", "ABT 12 MAY 1820", "ABT 5 DEC 1820"},
		{"c.1850", "ABT 1850", "ABT 1850"},
		{"Circa 12 may 1820", "ABT 12 MAY 1820", "ABT 12 MAY 1820"},
		{"about May 1850", "ABT MAY 1850", "ABT MAY 1850"},
		{"between 12/05/1820 And 03/04/1821", "BET 12 MAY 1820 AND 3 APR 1821", "BET 5 DEC 1820 AND 4 MAR 1821"},
		{"From 1820 TO 12-05-1821", "FROM 1820 TO 12 MAY 1821", "FROM 1820 TO 5 DEC 1821"},
		// A qualifier not known, or a date after one that is no date: a phrase when a numeric date
		// is in it, else the text as typed.
		{"ok. 12/05/1820", "(ok. 12/05/1820)", "(ok. 12/05/1820)"},
		{"approx 12/05/1820", "(approx 12/05/1820)", "(approx 12/05/1820)"},
		{"abt spring 1850", "abt spring 1850", "abt spring 1850"},
		{"abt 12/05/1820 or 1821", "(abt 12/05/1820 or 1821)", "(abt 12/05/1820 or 1821)"},
		{"ok. 1850", "ok. 1850", "ok. 1850"},
		{"abt", "abt", "abt"},
		{"bef.", "bef.", "bef."},
	};
	for(const Case& c : cases) {
		EXPECT_EQ(vm::GedcomDate(c.typed, true), c.day_first) << c.typed;
		EXPECT_EQ(vm::GedcomDate(c.typed, false), c.month_first) << c.typed;
	}
}

namespace {

// Jan and Anna's children Piotr and Maria both typed as I3, and I5 typed on three rows: the
// last of them names I3 as father, and Marek names I5 as wife.
vm::ExportTable RepeatedIdsSheet()
{
	return Table({"ID", "Surname", "Given", "Sex", "Father", "Mother", "Spouse", "Married", "Spouse2"},
	             {{"I1", "Nowak", "Jan", "M", "", "", "I2", "", ""},
	              {"I2", "Nowak", "Anna", "F", "", "", "I1", "", ""},
	              {"I3", "Nowak", "Piotr", "M", "I1", "I2", "", "", ""},
	              {"I3", "Nowak", "Maria", "F", "I1", "I2", "", "", ""},
	              {"I5", "Lis", "Ola", "F", "", "", "I98", "1850", ""},
	              {"", "", "", "", "", "", "", "", ""},
	              {"I5", "Lis", "Ewa", "F", "", "", "", "", ""},
	              {"[I5]", "Lis", "Kasia", "F", "I3", "", "", "", ""},
	              {"I7", "Lis", "Marek", "M", "", "I96", "I5", "", "I97"}});
}

} // namespace

TEST(GedcomIds, LaterRowsOfARepeatedIdGetNewIdsAndLinksToNoRowAreNamed)
{
	vm::ExportTable t = RepeatedIdsSheet();
	vm::GedcomIdCheck check = vm::CheckGedcomIds(t, vm::RecognizeGedcomColumns(t.Titles()));
	// The new ids come after every id a cell holds, links included.
	EXPECT_EQ(check.row_ids, (std::vector<std::string>{"1", "2", "3", "99", "5", "", "100", "101", "7"}));
	ASSERT_EQ(check.repeated.size(), 2u);
	EXPECT_EQ(check.repeated[0].rows, (std::vector<int>{2, 3}));
	EXPECT_EQ(check.repeated[1].rows, (std::vector<int>{4, 6, 7}));
	EXPECT_EQ(vm::GedcomIdQuestion(check),
	          "Some person ids need a look before the GEDCOM file is written.\n\n"
	          "These ids are used on more than one row. Each row is written as a person of its own; a later row "
	          "gets a new id:\n"
	          "I3: rows 3, 4 \xE2\x86\x92 I3, I99\n"
	          "I5: rows 5, 7, 8 \xE2\x86\x92 I5, I100, I101\n\n"
	          "These spouse or parent ids name no row, so no link to them is written:\n"
	          "I98: row 5\nI97: row 9\nI96: row 9\n\n"
	          "Write the GEDCOM file?");
	vm::ExportTable clean = Table({"ID", "Surname", "Given", "Sex", "Spouse"},
	                              {{"I1", "Nowak", "Jan", "M", "I2"}, {"I2", "Nowak", "Anna", "F", "I1"}});
	EXPECT_TRUE(vm::CheckGedcomIds(clean, vm::RecognizeGedcomColumns(clean.Titles())).Clean());
}

// A child added before its id was typed, a row holding only a sex beside an id of a lone "I",
// and a row of remarks only; ids typed with a blank inside.
vm::ExportTable MissingIdsSheet()
{
	return Table({"ID", "Surname", "Given", "Sex", "Father", "Mother", "Birth", "Remarks"},
	             {{"I1", "Kowalski", "Jan", "M", "", "", "1820", ""},
	              {"I2", "Kowalska", "Anna", "F", "", "", "1822", ""},
	              {"I 3", "Kowalski", "Piotr", "M", "I1", "I2", "1845", ""},
	              {"I 3", "Kowalska", "Maria", "F", "I1", "I2", "1847", ""},
	              {"I5", "Kowalski", "Adam", "M", "I1", "I2", "1848", ""},
	              {"", "Kowalski", "Bez Id", "M", "I1", "I2", "1850", ""},
	              {"  ", "", " ", "", "", "", "", "page 12"},
	              {"[I9]", "Kowalska", "Ewa", "F", "I 3", "", "1870", ""},
	              {"I", "", "", "F", "", "", "", ""}});
}

TEST(GedcomIds, ARowWithAPersonButNoIdGetsANewOneAndTheQuestionShowsIdsAsTyped)
{
	vm::ExportTable t = MissingIdsSheet();
	vm::GedcomIdCheck check = vm::CheckGedcomIds(t, vm::RecognizeGedcomColumns(t.Titles()));
	EXPECT_EQ(check.row_ids, (std::vector<std::string>{"1", "2", "%203", "10", "5", "11", "", "9", "12"}));
	EXPECT_EQ(vm::GedcomIdQuestion(check),
	          "Some person ids need a look before the GEDCOM file is written.\n\n"
	          "These ids are used on more than one row. Each row is written as a person of its own; a later row "
	          "gets a new id:\n"
	          "I 3: rows 3, 4 \xE2\x86\x92 I 3, I10\n\n"
	          "These rows hold a person but no id. Each is written as a person with a new id:\n"
	          "row 6 has no id \xE2\x86\x92 I11\n"
	          "row 9 has no id \xE2\x86\x92 I12\n\n"
	          "Write the GEDCOM file?");
	// Without slips of either kind the sheet needs no question.
	t.rows.resize(3);
	EXPECT_TRUE(vm::CheckGedcomIds(t, vm::RecognizeGedcomColumns(t.Titles())).Clean());
}

// The child without an id is written, in its parents' family like its siblings; the row of
// remarks is no person.
TEST(GedcomWriter, ARowWithoutAnIdIsAPersonLinkedLikeEveryOther)
{
	Maps maps;
	const std::string ged = Build(MissingIdsSheet(), maps);
	std::map<std::string, std::vector<std::string>> records = Records(ged);
	size_t persons = 0;
	for(const auto& [id, lines] : records)
		persons += id.starts_with("@I");
	EXPECT_EQ(persons, 8u) << ged;
	EXPECT_EQ(records["@I11@"], (std::vector<std::string>{"1 NAME Bez Id/Kowalski/", "2 GIVN Bez Id", "2 SURN Kowalski",
	                                                       "1 SEX M", "1 BIRT ", "2 DATE 1850", "1 FAMC @F2@"}))
		<< ged;
	// Piotr's single-parent family of Ewa comes first.
	EXPECT_EQ(records["@F2@"], (std::vector<std::string>{"1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I%203@", "1 CHIL @I10@",
	                                                      "1 CHIL @I5@", "1 CHIL @I11@"}))
		<< ged;
	EXPECT_EQ(records["@I12@"], (std::vector<std::string>{"1 NAME ?/?/", "2 GIVN ?", "2 SURN ?", "1 SEX F"})) << ged;
	ExpectEveryPointerNamesARecord(records, ged);
}

// One linked file named by many events, under any spelling of its path, is one source record
// that each of them cites; a missing file still leaves no trace and uses its number.
TEST(GedcomWriter, OneSourceRecordForEachLinkedFileCitedByEveryEventThatLinksIt)
{
	testing_support::TempFolder temp;
	const std::string file = temp.File("src_long.txt"), other = temp.File("other.txt"), gone = temp.File("gone.txt");
	ASSERT_TRUE(tk::SaveFile(file, "Parish register\nbaptisms 1820-1850\n"));
	ASSERT_TRUE(tk::SaveFile(other, "Civil register"));
	const std::string dotted = tk::ReplaceAll(file, "/src_long", "/./src_long");
	const std::string doubled = tk::ReplaceAll(file, "/src_long", "//src_long");
	vm::ExportTable t = Table({"ID", "Surname", "Given", "Sex", "Spouse", "Married", "Marriage Source", "Birth",
	                           "Birth Source", "Baptism", "Baptism Source", "Death", "Death Source", "Source"},
	                          {{"I1", "Nowak", "Jan", "M", "I2", "1845", file, "1820", file, "1820", dotted, "1880", gone,
	                            other},
	                           {"I2", "Nowak", "Anna", "F", "I1", "1845", doubled, "1822", gone, "", "", "1890", file + " ",
	                            file}});
	Maps maps;
	const std::string ged = Build(t, maps);
	std::map<std::string, std::vector<std::string>> records = Records(ged);
	EXPECT_EQ(records["@S1@"], (std::vector<std::string>{"1 TITL Parish register", "1 TEXT Parish register",
	                                                      "2 CONT baptisms 1820-1850"}))
		<< ged;
	EXPECT_EQ(records["@S3@"], (std::vector<std::string>{"1 TITL Civil register", "1 TEXT Civil register"})) << ged;
	size_t sources = 0;
	for(const auto& [id, lines] : records)
		sources += id.starts_with("@S");
	EXPECT_EQ(sources, 2u) << ged;
	EXPECT_EQ(records["@I1@"], (std::vector<std::string>{"1 NAME Jan/Nowak/", "2 GIVN Jan", "2 SURN Nowak", "1 SEX M",
	                                                      "1 BIRT ", "2 DATE 1820", "2 SOUR @S1@", "1 BAPM ",
	                                                      "2 DATE 1820", "2 SOUR @S1@", "1 DEAT ", "2 DATE 1880",
	                                                      "1 SOUR @S3@", "1 FAMS @F1@"}))
		<< ged;
	EXPECT_EQ(records["@I2@"], (std::vector<std::string>{"1 NAME Anna/Nowak/", "2 GIVN Anna", "2 SURN Nowak", "1 SEX F",
	                                                      "1 BIRT ", "2 DATE 1822", "1 DEAT ", "2 DATE 1890",
	                                                      "2 SOUR @S1@", "1 SOUR @S1@", "1 FAMS @F1@"}))
		<< ged;
	// Both rows' marriage sources name the one file: it is cited once.
	EXPECT_EQ(records["@F1@"], (std::vector<std::string>{"1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 1845",
	                                                      "2 SOUR @S1@"}))
		<< ged;
	EXPECT_EQ(ged.find("BAPT"), std::string::npos) << ged;
}

// Every row is a person of its own; a row's own links go with its person, a link naming a
// repeated id goes to its first row, and no pointer names an id no row holds.
TEST(GedcomWriter, EveryRowIsAPersonAndItsLinksGoWithIt)
{
	Maps maps;
	const std::string ged = Build(RepeatedIdsSheet(), maps);
	std::map<std::string, std::vector<std::string>> records = Records(ged);
	for(const char* id : {"@I1@", "@I2@", "@I3@", "@I99@", "@I5@", "@I100@", "@I101@", "@I7@"})
		EXPECT_TRUE(records.count(id)) << id << "\n" << ged;
	const std::vector<std::string>& parents = records["@F1@"];
	EXPECT_EQ(std::count(parents.begin(), parents.end(), "1 CHIL @I3@"), 1) << ged;
	EXPECT_EQ(std::count(parents.begin(), parents.end(), "1 CHIL @I99@"), 1) << ged;
	EXPECT_EQ(std::count(records["@I3@"].begin(), records["@I3@"].end(), "1 FAMC @F1@"), 1) << ged;
	EXPECT_TRUE(Holds(records["@I99@"], "1 FAMC @F1@")) << ged;
	ExpectEveryPointerNamesARecord(records, ged);
	// Kasia's father is Piotr, the first I3; Marek's wife is Ola, the first I5. Ola's marriage to
	// a husband without a row is kept in a family of her own.
	auto family_of = [&records](const std::string& person, const char* tag) {
		for(const std::string& line : records[person])
			if(line.starts_with(tag))
				for(const std::string& member : records[line.substr(7)])
					if(member == "1 HUSB @I3@" || member == "1 HUSB @I7@" || member == "1 WIFE @I5@")
						return records[line.substr(7)];
		return std::vector<std::string>();
	};
	EXPECT_EQ(family_of("@I101@", "1 FAMC "), (std::vector<std::string>{"1 HUSB @I3@", "1 CHIL @I101@"})) << ged;
	EXPECT_EQ(family_of("@I7@", "1 FAMS "), (std::vector<std::string>{"1 HUSB @I7@", "1 WIFE @I5@"})) << ged;
	std::vector<std::string> olas;
	for(const std::string& line : records["@I5@"])
		if(line.starts_with("1 FAMS "))
			olas.push_back(line.substr(7));
	ASSERT_EQ(olas.size(), 2u) << ged;
	EXPECT_EQ(records[olas[0]], (std::vector<std::string>{"1 WIFE @I5@", "1 MARR", "2 DATE 1850"})) << ged;
}

// The marriage of a couple named on both rows, typed on either or both.
TEST(GedcomWriter, TheMarriageComesFromEitherRowAndTheHusbandsOtherOneIntoANote)
{
	struct Case {
		const char* name;
		std::vector<std::string> jan, anna; // married, place, source
		std::vector<std::string> family;    // the lines after HUSB and WIFE
		bool noticed;
	};
	const Case cases[] = {
		{"on the husband's row", {"12/05/1845", "\xC5\x81\xC3\xB3" "d\xC5\xBA", "Parish book"}, {"", "", ""},
		 {"1 MARR", "2 DATE 12 MAY 1845", "2 PLAC \xC5\x81\xC3\xB3" "d\xC5\xBA", "2 SOUR Parish book"}, false},
		{"on the wife's row", {"", "", ""}, {"1845", "Lodz", ""}, {"1 MARR", "2 DATE 1845", "2 PLAC Lodz"}, false},
		{"split over both", {"1845", "", "Parish book"}, {"", "Lodz", ""},
		 {"1 MARR", "2 DATE 1845", "2 PLAC Lodz", "2 SOUR Parish book"}, false},
		{"the same on both", {"12/05/1845", "Lodz ", "Parish book"}, {"12 MAY 1845", "Lodz", "Parish book"},
		 {"1 MARR", "2 DATE 12 MAY 1845", "2 PLAC Lodz", "2 SOUR Parish book"}, false},
		{"different on both", {"1846", "Warsaw", "Civil register"}, {"1845", "Lodz", "Parish book"},
		 {"1 MARR", "2 DATE 1845", "2 PLAC Lodz", "2 SOUR Parish book", "2 SOUR Civil register",
		  "1 NOTE The husband's row gives another marriage:", "2 CONT Date: 1846", "2 CONT Place: Warsaw"},
		 true},
	};
	for(const Case& c : cases) {
		vm::ExportTable t = Table({"ID", "Surname", "Given", "Sex", "Spouse", "Married", "Marriage Place", "Marriage Source",
		                           "Spouse2", "Married2"},
		                          {{"I1", "Nowak", "Jan", "M", "I2", c.jan[0], c.jan[1], c.jan[2], "I3", "1850"},
		                           {"I2", "Nowak", "Anna", "F", "I1", c.anna[0], c.anna[1], c.anna[2], "", ""},
		                           {"I3", "Kowal", "Zofia", "F", "", "", "", "", "", ""}});
		Maps maps;
		vm::GedcomNotices notices;
		const std::string ged = vm::BuildGedcom(t, vm::RecognizeGedcomColumns(t.Titles()), kHeader, maps.Get(), true,
		                                        vm::GedcomProgress(), &notices);
		std::map<std::string, std::vector<std::string>> records = Records(ged);
		std::vector<std::string> expected{"1 HUSB @I1@", "1 WIFE @I2@"};
		expected.insert(expected.end(), c.family.begin(), c.family.end());
		EXPECT_EQ(records["@F1@"], expected) << c.name << "\n" << ged;
		// His second marriage, named on his row only, keeps its date.
		EXPECT_EQ(records["@F2@"], (std::vector<std::string>{"1 HUSB @I1@", "1 WIFE @I3@", "1 MARR", "2 DATE 1850"}))
			<< c.name << "\n" << ged;
		ASSERT_EQ(notices.differing_marriages.size(), c.noticed ? 1u : 0u) << c.name;
		if(c.noticed) {
			const vm::GedcomNotices::Differing& d = notices.differing_marriages[0];
			EXPECT_EQ(d.husband + " " + d.wife + " " + d.other, "I1 I2 Date: 1846\nPlace: Warsaw");
		}
	}
}

// A marriage typed on a row whose spouse cell is empty: it belongs to the one family of a row
// that names this person as spouse, or else to a family of the person alone; two different
// marriages of one couple keep the wife's row's and name the other; a person named by several
// rows keeps the marriage alone and is named.
TEST(GedcomWriter, AMarriageWithoutASpouseIdGoesToTheFamilyNamingThePersonOrToOneOfItsOwn)
{
	const std::string lodz = "\xC5\x81\xC3\xB3" "d\xC5\xBA";
	struct Case {
		const char* name;
		std::vector<std::vector<std::string>> rows; // id, given, sex, spouse, married, place, spouse2, married2
		std::vector<std::vector<std::string>> families; // each family's lines after its first
		std::vector<std::string> fams; // per row, its FAMS pointers
		std::string notices;
	};
	const Case cases[] = {
		{"on the husband's row",
		 {{"I1", "Jan", "M", "", "12/05/1845", lodz, "", ""}, {"I2", "Anna", "F", "I1", "", "", "", ""}},
		 {{"1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 12 MAY 1845", "2 PLAC " + lodz}},
		 {"@F1@", "@F1@"}, ""},
		{"on the wife's row",
		 {{"I1", "Jan", "M", "I2", "", "", "", ""}, {"I2", "Anna", "F", "", "12/05/1845", lodz, "", ""}},
		 {{"1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 12 MAY 1845", "2 PLAC " + lodz}},
		 {"@F1@", "@F1@"}, ""},
		{"no spouse anywhere",
		 {{"I4", "Adam", "M", "", "1860", "Krak\xC3\xB3w", "", ""}, {"I5", "Ewa", "F", "", "1861", "Gda\xC5\x84sk", "", ""},
		  {"I6", "Ola", "", "", "", "", "", "1870"}},
		 {{"1 HUSB @I4@", "1 MARR", "2 DATE 1860", "2 PLAC Krak\xC3\xB3w"},
		  {"1 WIFE @I5@", "1 MARR", "2 DATE 1861", "2 PLAC Gda\xC5\x84sk"},
		  {"1 HUSB @I6@", "1 MARR", "2 DATE 1870"}},
		 {"@F1@", "@F2@", "@F3@"}, ""},
		{"different on the rows",
		 {{"I1", "Jan", "M", "", "1846", "Warsaw", "", ""}, {"I2", "Anna", "F", "I1", "1845", "Lodz", "", ""}},
		 {{"1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 1845", "2 PLAC Lodz",
		   "1 NOTE The husband's row gives another marriage:", "2 CONT Date: 1846", "2 CONT Place: Warsaw"}},
		 {"@F1@", "@F1@"}, "I1 I2 Date: 1846\nPlace: Warsaw"},
		{"named by two rows",
		 {{"I1", "Jan", "M", "", "1845", "", "", ""}, {"I2", "Anna", "F", "I1", "", "", "", ""},
		  {"I3", "Maria", "F", "I1", "", "", "", ""}},
		 {{"1 HUSB @I1@", "1 MARR", "2 DATE 1845"}, {"1 HUSB @I1@", "1 WIFE @I2@"}, {"1 HUSB @I1@", "1 WIFE @I3@"}},
		 {"@F1@ @F2@ @F3@", "@F2@", "@F3@"}, "row 1 I1 I2,I3"},
		{"a second marriage without its spouse id",
		 {{"I1", "Jan", "M", "I2", "1845", "", "", "1850"}, {"I2", "Anna", "F", "I1", "", "", "", ""},
		  {"I3", "Zofia", "F", "I1", "", "", "", ""}},
		 {{"1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 1845"}, {"1 HUSB @I1@", "1 WIFE @I3@", "1 MARR", "2 DATE 1850"}},
		 {"@F1@ @F2@", "@F1@", "@F2@"}, ""},
	};
	for(const Case& c : cases) {
		std::vector<std::vector<std::string>> rows;
		for(const std::vector<std::string>& r : c.rows)
			rows.push_back({r[0], "Nowak", r[1], r[2], r[3], r[4], r[5], r[6], r[7]});
		vm::ExportTable t =
			Table({"ID", "Surname", "Given", "Sex", "Spouse", "Married", "Marriage Place", "Spouse2", "Married2"}, rows);
		Maps maps;
		vm::GedcomNotices notices;
		const std::string ged = vm::BuildGedcom(t, vm::RecognizeGedcomColumns(t.Titles()), kHeader, maps.Get(), true,
		                                        vm::GedcomProgress(), &notices);
		std::map<std::string, std::vector<std::string>> records = Records(ged);
		ExpectEveryPointerNamesARecord(records, ged);
		for(size_t f = 0; f < c.families.size(); f++)
			EXPECT_EQ(records["@F" + std::to_string(f + 1) + "@"], c.families[f]) << c.name << "\n" << ged;
		EXPECT_FALSE(records.count("@F" + std::to_string(c.families.size() + 1) + "@")) << c.name << "\n" << ged;
		for(size_t r = 0; r < c.rows.size(); r++) {
			std::string fams;
			for(const std::string& line : records["@" + c.rows[r][0] + "@"])
				if(line.starts_with("1 FAMS "))
					fams += (fams.empty() ? "" : " ") + line.substr(7);
			EXPECT_EQ(fams, c.fams[r]) << c.name << " row " << r << "\n" << ged;
		}
		std::string told;
		for(const vm::GedcomNotices::Differing& d : notices.differing_marriages)
			told += d.husband + " " + d.wife + " " + d.other;
		for(const vm::GedcomNotices::Unplaced& u : notices.unplaced_marriages) {
			told += "row " + std::to_string(u.row + 1) + " " + u.id + " ";
			for(size_t i = 0; i < u.partners.size(); i++)
				told += (i ? "," : "") + u.partners[i];
		}
		EXPECT_EQ(told, c.notices) << c.name;
	}
}

// A source kept in a text file is a record with a title and the whole text; an inline source
// stays on its line; a census relationship is a note of the census.
TEST(GedcomWriter, LinkedSourcesHaveATitleAndTheirTextAndTheCensusRelationshipANote)
{
	testing_support::TempFolder temp;
	const std::string register_file = temp.File("register.txt");
	const std::string long_line(70, 'x');
	ASSERT_TRUE(tk::SaveFile(register_file, "\r\nParish register of Saint-\xC3\x89tienne, 1820\r\n" + long_line + "\r\n"));
	const std::string empty_file = temp.File("blank.txt");
	ASSERT_TRUE(tk::SaveFile(empty_file, "\n"));
	vm::ExportTable t = Table({"ID", "Surname", "Given", "Sex", "Birth", "Birth Source", "Source", "Census Date",
	                           "Census Relationship"},
	                          {{"I1", "Nowak", "Jan", "M", "1820", register_file, empty_file, "1851", "Head"},
	                           {"I2", "Nowak", "Anna", "F", "1822", "Parish book", "", "1851", "Wife"}});
	Maps maps;
	std::map<std::string, std::vector<std::string>> records = Records(Build(t, maps));
	EXPECT_EQ(records["@S1@"], (std::vector<std::string>{"1 TITL Parish register of Saint-\xC3\x89tienne, 1820",
	                                                      "1 TEXT Parish register of Saint-\xC3\x89tienne, 1820",
	                                                      "2 CONT " + long_line.substr(0, 61),
	                                                      "2 CONC " + long_line.substr(61)}));
	EXPECT_EQ(records["@S2@"], (std::vector<std::string>{"1 TITL blank"}));
	EXPECT_EQ(records["@I1@"],
	          (std::vector<std::string>{"1 NAME Jan/Nowak/", "2 GIVN Jan", "2 SURN Nowak", "1 SEX M", "1 BIRT ",
	                                    "2 DATE 1820", "2 SOUR @S1@", "1 SOUR @S2@", "1 CENS ", "2 DATE 1851",
	                                    "2 NOTE Relationship to head: Head"}));
	EXPECT_TRUE(Holds(records["@I2@"], "2 SOUR Parish book"));
	EXPECT_TRUE(Holds(records["@I2@"], "2 NOTE Relationship to head: Wife"));
}
