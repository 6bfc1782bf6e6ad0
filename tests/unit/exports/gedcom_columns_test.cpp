/*
 * Checks how worksheet titles are turned into GEDCOM column positions, and how a sheet lacking the
 * required columns is reported.
 */
#include <gtest/gtest.h>

#include "exports/gedcom_columns.h"

namespace {

using vm::RecognizeGedcomColumns;

TEST(GedcomColumns, TitlesAreNormalisedAndTheRightmostWins)
{
	// Letters are uppercased and blanks, tabs and punctuation dropped, while digits stay because
	// they number the spouse.
	EXPECT_EQ(vm::NormalizeGedcomTitle("Spouse_Id 2 \t"), "SPOUSEID2");
	EXPECT_EQ(vm::NormalizeGedcomTitle("Birth.Place"), "BIRTHPLACE");
	EXPECT_EQ(vm::NormalizeGedcomTitle(" Father/Id"), "FATHERID");
	vm::GedcomColumns c = RecognizeGedcomColumns(
		{"Surname", "Last Name", "Given Name(s)", "Gender", "ID", "MARRIAGE3", "MARRIAGE9", "SPOUSE ID 2", "Spouse"});
	// Columns 0 and 1 both name the surname; the later one replaces the earlier.
	EXPECT_EQ(c.surname, 1);
	// -1 marks a column not found: "Given Name(s)" is no accepted spelling.
	EXPECT_EQ(c.given, -1);
	EXPECT_EQ(c.sex, 3);
	EXPECT_EQ(c.id, 4);
	// Numbered titles fill zero-based slots, so MARRIAGE3 goes to index 2; an unnumbered "Spouse"
	// takes index 0.
	EXPECT_EQ(c.marrdate[2], 5);
	EXPECT_EQ(c.spouse[1], 7);
	EXPECT_EQ(c.spouse[0], 8);
	// MARRIAGE9, at position 6, must not land in any slot.
	for(int k = 0; k < vm::kGedcomSpouses; k++)
		EXPECT_NE(c.marrdate[static_cast<size_t>(k)], 6);
}

TEST(GedcomColumns, MinimumAndRefusalText)
{
	vm::GedcomColumns only_id = RecognizeGedcomColumns({"Surname", "Given", "Gender"});
	EXPECT_TRUE(only_id.OnlyIdMissing());
	EXPECT_FALSE(only_id.HasMinimum());
	vm::GedcomColumns c = RecognizeGedcomColumns({"Given", "Person"});
	EXPECT_FALSE(c.OnlyIdMissing());
	// "Person" counts as the id, so only Surname and Sex are listed as missing.
	EXPECT_EQ(vm::GedcomRefusalText(c),
	          "This worksheet is not suitable for gedcom creation. &Please read the help files."
	          "&&Minimum required is: Person_Id, Surname, Given_Name, Sex.&"
	          "&Surname: NOT FOUND!&Sex: NOT FOUND!&&");
	std::string none = vm::GedcomRefusalText(RecognizeGedcomColumns({}));
	EXPECT_LT(none.find("&Person_Id: "), none.find("&Given_Name: "));
	EXPECT_LT(none.find("&Given_Name: "), none.find("&Surname: "));
	EXPECT_LT(none.find("&Surname: "), none.find("&Sex: "));
}

} // namespace
