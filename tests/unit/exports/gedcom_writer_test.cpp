#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "exports/gedcom_date.h"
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

// A sheet whose couples are named from both sides is written as it always was.
TEST(GedcomWriter, CouplesNamedFromBothSidesGiveTheKnownFile)
{
	Maps maps;
	std::string ged = Build(BothSidesSheet(), maps);
	const std::string expected =
		vm::GedcomHeaderText(kHeader) + "\r\n" +
		"0 @I2@ INDI\r\n1 NAME Anna/Nowak/\r\n2 GIVN Anna\r\n2 SURN Nowak\r\n1 SEX F\r\n1 BIRT \r\n2 DATE Q1 1820\r\n1 DEAT \r\n2 DATE 12 MAY 1849\r\n1 FAMS @F2@\r\n"
		"0 @I6@ INDI\r\n1 NAME Zofia/Kowal/\r\n2 GIVN Zofia\r\n2 SURN Kowal\r\n1 SEX F\r\n1 FAMS @F4@\r\n1 FAMS @F5@\r\n"
		"0 @I8@ INDI\r\n1 NAME Marek/Lis/\r\n2 GIVN Marek\r\n2 SURN Lis\r\n1 SEX M\r\n"
		"0 @I1@ INDI\r\n1 NAME Jan/Nowak/\r\n2 GIVN Jan\r\n2 SURN Nowak\r\n1 SEX M\r\n1 BIRT \r\n2 DATE 1815\r\n1 FAMS @F1@\r\n1 FAMS @F2@\r\n1 FAMS @F4@\r\n"
		"0 @I3@ INDI\r\n1 NAME Piotr/Nowak/\r\n2 GIVN Piotr\r\n2 SURN Nowak\r\n1 SEX M\r\n1 BIRT \r\n2 DATE 1842\r\n1 CENS \r\n2 DATE 1851\r\n1 FAMC @F2@\r\n"
		"0 @I4@ INDI\r\n1 NAME Ewa/Nowak/\r\n2 GIVN Ewa\r\n2 SURN Nowak\r\n1 SEX F\r\n1 BIRT \r\n2 DATE bef 1845\r\n1 FAMS @F3@\r\n1 FAMC @F2@\r\n"
		"0 @I7@ INDI\r\n1 NAME Adam/Nowak/\r\n2 GIVN Adam\r\n2 SURN Nowak\r\n1 SEX M\r\n1 BIRT \r\n2 DATE 1851\r\n1 FAMC @F4@\r\n"
		"0 @I9@ INDI\r\n1 NAME Ola/Nowak/\r\n2 GIVN Ola\r\n2 SURN Nowak\r\n1 SEX F\r\n1 BIRT \r\n2 DATE 1838\r\n1 FAMC @F1@\r\n"
		"0 @I12@ INDI\r\n1 NAME Iza/Lis/\r\n2 GIVN Iza\r\n2 SURN Lis\r\n1 SEX F\r\n1 CENS \r\n2 DATE Jun 1851\r\n1 FAMC @F5@\r\n"
		"0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 CHIL @I9@\r\n"
		"0 @F2@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 MARR\r\n2 DATE abt 1840\r\n1 CHIL @I3@\r\n1 CHIL @I4@\r\n"
		"0 @F3@ FAM\r\n1 HUSB @I10@\r\n1 WIFE @I4@\r\n"
		"0 @F4@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I6@\r\n1 MARR\r\n2 DATE 1850\r\n1 CHIL @I7@\r\n"
		"0 @F5@ FAM\r\n1 WIFE @I6@\r\n1 CHIL @I12@\r\n"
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
		// The marriage date of the spouse cell that names the couple goes with it.
		EXPECT_EQ(Holds(family, "1 MARR"), std::string(c.jan_spouse) == "I2" && std::string(c.anna_spouse).empty())
			<< c.name << "\n" << ged;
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
	for(const auto& [id, lines] : records)
		for(const std::string& line : lines) {
			size_t a = line.find('@');
			if(a != std::string::npos) {
				EXPECT_TRUE(records.count(line.substr(a))) << id << ": " << line << "\n" << ged;
			}
		}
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
	                        "2 DATE abt 1890\r\n", "2 DATE 6 JUL 1851\r\n", "1 MARR\r\n2 DATE 3 APR 1841\r\n"})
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
		{"29/02/1900", "29/02/1900", "29/02/1900"}, // no leap day that year
		{"13/13/1820", "13/13/1820", "13/13/1820"},
		{"31/04/1820", "31/04/1820", "31/04/1820"},
		{"00/05/1820", "00/05/1820", "00/05/1820"},
		{"12/05/20", "12/05/20", "12/05/20"},       // the century is not known
		{"12/05-1820", "12/05-1820", "12/05-1820"}, // two kinds of separator
		{"12/05/1820 ?", "12/05/1820 ?", "12/05/1820 ?"},
		{"abt 1850", "abt 1850", "abt 1850"},
		{"Q1 1850", "Q1 1850", "Q1 1850"},
		{"1850", "1850", "1850"},
		{"12 MAY 1820", "12 MAY 1820", "12 MAY 1820"},
		{"", "", ""},
	};
	for(const Case& c : cases) {
		EXPECT_EQ(vm::GedcomDate(c.typed, true), c.day_first) << c.typed;
		EXPECT_EQ(vm::GedcomDate(c.typed, false), c.month_first) << c.typed;
	}
}
