#include <gtest/gtest.h>

#include "worksheetio/title_words.h"

TEST(TitleWords, Detection)
{
	EXPECT_TRUE(vm::IsTitleRow("", "", false));
	EXPECT_TRUE(vm::IsTitleRow("123", "", false));
	EXPECT_TRUE(vm::IsTitleRow("Surname,Forename,Age", "", true));
	EXPECT_TRUE(vm::IsTitleRow("SURNAME", "", true));
	EXPECT_FALSE(vm::IsTitleRow("Smith,John,34", "", true));
	EXPECT_TRUE(vm::IsTitleRow("1,2,3,4", "", true));
	EXPECT_TRUE(vm::IsTitleRow("Smith,Kestrel", "||kestrel", true));
	// A user word beginning with a full stop cannot match at the very start.
	EXPECT_FALSE(vm::IsTitleRow("xyz", ".xyz", true));
	EXPECT_TRUE(vm::IsTitleRow("a.xyz", ".xyz", true));
}

// A huge line is read in pieces of a megabyte: a word is found wherever it stands, across a seam
// too, and a letter of two bytes at a seam is lowered whole.
TEST(TitleWords, HugeLine)
{
	const size_t mb = size_t(1) << 20;
	const std::string letters(3 * mb, 'x');
	EXPECT_FALSE(vm::IsTitleRow(letters, "", true));
	for(size_t at : {size_t(0), mb - 3, mb - 1, mb, 2 * mb + 5, letters.size()}) {
		SCOPED_TRACE(at);
		EXPECT_TRUE(vm::IsTitleRow(letters.substr(0, at) + "SURName" + letters.substr(at), "", true));
		EXPECT_TRUE(vm::IsTitleRow(letters.substr(0, at) + "\xC3\x89glise" + letters.substr(at), "\xC3\xA9glise", true));
	}
	EXPECT_TRUE(vm::IsTitleRow(std::string(mb - 1, 'x') + "\xC3\x89glise", "\xC3\xA9glise", true));
	EXPECT_FALSE(vm::IsTitleRow(letters, ".xxx", true));
}

TEST(TitleWords, FileForms)
{
	EXPECT_EQ(vm::TitleWordsFromFile("A\r\n\r\nb"), "a||b");
	EXPECT_EQ(vm::TitleWordsFromFile("A\n\rB\rc"), "a|bc");
	EXPECT_EQ(vm::TitleWordsToFile("a||b|"), "a\nb");
}
