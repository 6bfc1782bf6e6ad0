#include "worksheet/live_rules.h"

#include <gtest/gtest.h>

namespace {

struct CaseRow {
	int mode;
	const char* in;
	const char* out;
};

TEST(AutoCase, ModesFollowTheirRules)
{
	const CaseRow rows[] = {
		{1, "mARY", "Mary"},
		{2, "mARY", "MARY"},
		{3, "john o'neil-smith", "John O'Neil-Smith"},
		{3, "O'BRIEN", "O'brien"},
		{3, "O'brien", "O'brien"},
		{3, "Mcdonald", "McDonald"},
		{3, "  Mcdonald", "  McDonald"},
		{4, "mary  o'neil", "Mary O'neil "},
		{4, "mary O'neil", "Mary O'Neil "},
		{4, "O'brien", "O'Brien "},
		{4, "mary Mcdonald", "Mary McDonald "},
		{4, "mary mcdonald", "Mary Mcdonald "},
		{4, "   ", ""},
		{5, "smith", "SMITH"},
		{6, "SMITH", "smith"},
		{0, "mary", "mary"},
		{7, "mary", "mary"},
		{1, "\xC3\xA9MILE", "\xC3\xA9mile"}, // a first character outside ASCII stays as typed
	};
	for(const CaseRow& r : rows)
		EXPECT_EQ(vm::ApplyAutoCase(r.in, r.mode), r.out) << r.mode << " " << r.in;
}

// The "Mc" and "O'" rules act on their own word: no word loses letters or moves.
TEST(AutoCase, PrefixRulesKeepEveryWord)
{
	const CaseRow rows[] = {
		{3, "McDonald McMillan", "McDonald McMillan"},
		{3, "mcdonald Mcmillan", "Mcdonald McMillan"},
		{3, "mary Mcdonald", "Mary McDonald"},
		{3, "McMcx", "McMcx"},
		{3, "Mc", "Mc"},
		{3, "Mc-smith", "Mc-Smith"},
		{3, "O'brien O'NEIL", "O'brien O'neil"},
		{3, "O'qq", "O'qq"},
		{3, "O'BRIEN-smith", "O'brien-Smith"},
		{3, "john\tO'brien", "John\tO'Brien"},
		{4, "McDonald McMillan", "McDonald McMillan "},
		{4, "McMcx", "McMcx "},
		{4, "Mcx Mc", "McX Mc "},
		{4, "(O'neil) smith", "(O'Neil) Smith "},
		{4, "dO'x", "DO'x "},
		{4, "O'O'x", "O'O'x "},
		{4, "O'", "O' "},
	};
	for(const CaseRow& r : rows)
		EXPECT_EQ(vm::ApplyAutoCase(r.in, r.mode), r.out) << r.mode << " " << r.in;
}

TEST(MaxChars, CutsWholeCharactersOnly)
{
	EXPECT_EQ(vm::CutToMaxChars("Smithson", 5), "Smith");
	EXPECT_EQ(vm::CutToMaxChars("Smith", 5), "Smith");
	EXPECT_EQ(vm::CutToMaxChars("Smithson", 0), "Smithson");
	EXPECT_EQ(vm::CutToMaxChars("Smithson", -2), "Smithson");
	// "é" is two bytes: a limit of 2 in "aé" keeps only "a", never half a character.
	EXPECT_EQ(vm::CutToMaxChars("a\xC3\xA9", 2), "a");
	EXPECT_EQ(vm::CutToMaxChars("a\xC3\xA9", 3), "a\xC3\xA9");
}

TEST(CellNumber, ReadsTheAutoIncForm)
{
	EXPECT_EQ(vm::ScanCellNumber("12"), 12);
	EXPECT_EQ(vm::ScanCellNumber(" 7 "), 7);
	EXPECT_EQ(vm::ScanCellNumber("+5"), 5);
	EXPECT_EQ(vm::ScanCellNumber("-3"), -3);
	EXPECT_EQ(vm::ScanCellNumber("2147483647"), 2147483647);
	for(const char* none : {"", "   ", "12a", "a12", "1 2", "4294967309", "99999999999999999999"})
		EXPECT_FALSE(vm::ScanCellNumber(none).has_value()) << none;
}

TEST(ProtectedTitle, NeedsIdAndColon)
{
	EXPECT_TRUE(vm::IsProtectedTitle(" id:x"));
	EXPECT_TRUE(vm::IsProtectedTitle("ID:"));
	EXPECT_FALSE(vm::IsProtectedTitle("ID"));
	EXPECT_FALSE(vm::IsProtectedTitle("ID-x"));
	EXPECT_FALSE(vm::IsProtectedTitle("x ID:"));
}

TEST(FileTitle, CutsFolderAndExtension)
{
	EXPECT_EQ(vm::FileTitleOf("/scans/book 3/p001.tif"), "p001");
	EXPECT_EQ(vm::FileTitleOf("/scans/p.001.tif"), "p.001");
	EXPECT_EQ(vm::FileTitleOf("/scans/readme"), "readme");
	EXPECT_EQ(vm::FileTitleOf("C:\\notes\\family.txt"), "C:\\notes\\family");
}

} // namespace
