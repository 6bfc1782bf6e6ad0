/*
 * Checks the cleaning of cell text, the folding of titles into comparable keys, and the
 * replacement of commas and quotes by number codes. In the first two, a flag decides whether
 * non-ASCII bytes stay.
 */
#include "templates/text_clean.h"

#include <gtest/gtest.h>

namespace {

TEST(CleanText, DropsNonAsciiOnlyWhenExtendedIsOff)
{
	EXPECT_EQ(vm::CleanText("Zo\xC3\xA9", false), "Zo");
	EXPECT_EQ(vm::CleanText("Zo\xC3\xA9", true), "Zo\xC3\xA9");
}

TEST(CleanText, ControlBytes)
{
	// The control bytes are added one by one because "\x04d" in a single literal would be read as
	// one hex escape.
	const std::string text = std::string("a\tb\nc") + '\x01' + '\x02' + '\x03' + '\x04' + "d";
	EXPECT_EQ(vm::CleanText(text, false), "abcd");
	EXPECT_EQ(vm::CleanText(text, true), std::string("a\tb\nc") + '\x04' + "d");
	EXPECT_EQ(vm::CleanText("", false), "");
	EXPECT_EQ(vm::CleanText("~ !\x7F", false), "~ !");
}

TEST(TitleKeyForm, FoldsCaseAndSeparators)
{
	EXPECT_EQ(vm::TitleKeyForm("  Fore-name ", true), "forename");
	EXPECT_EQ(vm::TitleKeyForm("O'Brien_X Y", true), "obrienxy");
	EXPECT_EQ(vm::TitleKeyForm("AGE", false), "age");
	EXPECT_EQ(vm::TitleKeyForm("\xC3\x89tat", true), "\xC3\xA9tat");
	EXPECT_EQ(vm::TitleKeyForm("\xC3\x89tat", false), "tat");
}

} // namespace

namespace {

TEST(ReplaceCommaQuote, Policies)
{
	// Code 1 keeps the character, 0 and 32 delete it, 59 puts in ";", and 127 or -5 change
	// nothing. Commas go first: with {34, 0} they become quotes, which the quote step then
	// deletes.
	struct Case {
		int comma, quote;
		const char* expected;
	} cases[] = {
		{1, 1, "a,b\"c"}, {0, 1, "ab\"c"}, {32, 32, "abc"}, {59, 39, "a;b'c"}, {34, 0, "abc"}, {34, 1, "a\"b\"c"},
		{127, -5, "a,b\"c"},
	};
	for(const Case& c : cases) {
		EXPECT_EQ(vm::ReplaceCommaQuote("a,b\"c", c.comma, c.quote), c.expected) << c.comma << " " << c.quote;
		// Told without a text: the loader and the writers then skip the substitution.
		EXPECT_EQ(vm::CommaQuoteKept(c.comma, c.quote), std::string(c.expected) == "a,b\"c") << c.comma << " " << c.quote;
	}
}

} // namespace
