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

TEST(TitleWords, FileForms)
{
	EXPECT_EQ(vm::TitleWordsFromFile("A\r\n\r\nb"), "a||b");
	EXPECT_EQ(vm::TitleWordsFromFile("A\n\rB\rc"), "a|bc");
	EXPECT_EQ(vm::TitleWordsToFile("a||b|"), "a\nb");
}
