#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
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
	for(const std::string& line : tk::Split(s.result.csv, "\r\n"))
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
	EXPECT_EQ(s.result.csv.substr(s.result.csv.size() - 2), "\r\n");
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
