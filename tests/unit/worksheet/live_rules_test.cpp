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

// The limit counts letters in any script, never bytes: a letter with its combining marks is one,
// and a cut never splits a character or takes an accent from its letter.
TEST(MaxChars, CountsLettersInAnyScript)
{
	struct Case {
		const char* text;
		int max;
		const char* kept;
	};
	const Case cases[] = {
		{"Smithson", 5, "Smith"},
		{"Smith", 5, "Smith"},
		{"Smithson", 0, "Smithson"},
		{"Smithson", -2, "Smithson"},
		{"a\xC3\xA9", 2, "a\xC3\xA9"},                                            // aé
		{"stra\xC3\x9F" "enbahn", 5, "stra\xC3\x9F"},                            // straß
		{"STRA\xC3\x9F" "E", 5, "STRA\xC3\x9F"},                                 // STRAß
		{"\xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCF\x8C\xCF\x80", 5, "\xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4"}, // Παπαδόπ
		{"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xB0", 5, "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE"}, // Иванова
		{"Rene\xCC\x81" "e", 4, "Rene\xCC\x81"},                                // René with a combining accent
		{"Nguye\xCC\x82\xCC\x83n", 5, "Nguye\xCC\x82\xCC\x83"},                 // two marks on the fifth letter
		{"\xCC\x81" "abcde", 2, "\xCC\x81" "a"},                                  // a mark with no letter counts
		{"\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\xE5\x85\x88", 3, "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E"}, // 王小明先
		{"\xF0\x9F\x98\x80\xF0\x9F\x98\x80x", 2, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"}, // four-byte characters
		{"ab\xFF" "cd", 3, "ab\xFF"},                                               // a stray byte is one
	};
	for(const Case& c : cases)
		EXPECT_EQ(vm::CutToMaxChars(c.text, c.max), c.kept) << c.text << " " << c.max;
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
