/*
 * Checks the regular expression wrapper from compiling to reading groups. A pattern is compiled in
 * the constructor, IsError tells whether that worked, and Match then fills the captures that
 * GetString and GetCapture read. Captures and LimitHit describe the latest Match, so several tests
 * use one object twice to show that nothing is carried over.
 */
#include "toolkit/core/regex.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

TEST(RegExp, FindsPatternsOfTheExports)
{
	struct Case { const char* pattern; const char* text; bool match; const char* whole; };
	// The dot takes the two bytes of one UTF-8 character as a whole. After a failed match, group 0
	// reads as empty text.
	const Case cases[] = {
		{"(\\d+)-(\\d+)", "12-34", true, "12-34"},
		{"(smith)", "John Smith and smith", true, "smith"},
		{"()", "anything", true, ""},
		{"[0-9]+", "born 1850 in Kent", true, "1850"},
		{"\\d{4}[\\/-]\\d{1,2}[\\/-]\\d{1,2}", "on 1851/3/30", true, "1851/3/30"},
		{"(http|https|ftp|file|pal):\\/\\/", "see https://x.org", true, "https://"},
		{"(\\/|\\.\\/|\\.\\.\\/)[a-z A-Z 0-9]", "../notes", true, "../n"},
		{"^.$", "\xc3\xa9", true, "\xc3\xa9"},
		{"Smith", "smith", false, ""},                                // case counts
		{"x", "ab\xff" "x", true, "x"},                               // malformed text still searched
	};
	for(const Case& c : cases) {
		tk::RegExp re(c.pattern);
		ASSERT_FALSE(re.IsError()) << c.pattern << ": " << re.GetError();
		EXPECT_EQ(re.Match(c.text), c.match) << c.pattern;
		EXPECT_EQ(re.GetString(0), c.whole) << c.pattern;
	}
}

TEST(RegExp, CompileErrorIsDetectedAndMatchesNothing)
{
	for(const char* bad : {"(", "a)", "[z-a]", "x{2,1}", "\xff"}) {
		tk::RegExp re(bad);
		EXPECT_TRUE(re.IsError()) << bad;
		EXPECT_FALSE(re.GetError().empty()) << bad;
		// The text holds several of the bad patterns literally, such as "(" and "x{2,1}", so
		// falling back to a plain search would be noticed.
		EXPECT_FALSE(re.Match("((a))[]x{2,1}\xff")) << bad;
		EXPECT_FALSE(re.LimitHit());
		EXPECT_FALSE(re.GetCapture(0).matched);
	}
	tk::RegExp none;
	EXPECT_TRUE(none.IsError());
	EXPECT_FALSE(none.Match("a"));
}

TEST(RegExp, GroupThatTookNoPartDiffersFromEmptyGroup)
{
	// In "xb" the first alternative takes no part, while c? takes part with length 0. Group 4 is
	// beyond the pattern's three and simply reads as not matched.
	tk::RegExp re("(a)|(b)(c?)");
	ASSERT_EQ(re.GetCount(), 3);
	ASSERT_TRUE(re.Match("xb"));
	EXPECT_FALSE(re.GetCapture(1).matched);
	EXPECT_TRUE(re.GetCapture(2).matched);
	EXPECT_EQ(re.GetCapture(2).offset, 1u);
	EXPECT_EQ(re.GetCapture(2).length, 1u);
	EXPECT_TRUE(re.GetCapture(3).matched);
	EXPECT_EQ(re.GetCapture(3).length, 0u);
	EXPECT_FALSE(re.GetCapture(4).matched);
	ASSERT_TRUE(re.Match("a"));
	EXPECT_TRUE(re.GetCapture(1).matched);
	EXPECT_FALSE(re.GetCapture(2).matched);
	EXPECT_FALSE(re.GetCapture(3).matched);
}

TEST(RegExp, OffsetsAreBytesAndStartMoves)
{
	tk::RegExp re("(\\d)");
	// The accented letter fills bytes 0 and 1, so the digit 1 is at offset 2. Starting at 3 skips
	// it and finds the 2. The literal is split so that the 1 does not join the hex escape.
	ASSERT_TRUE(re.Match("\xc3\xa9" "1 2"));
	EXPECT_EQ(re.GetCapture(1).offset, 2u);
	ASSERT_TRUE(re.Match("\xc3\xa9" "1 2", 3));
	EXPECT_EQ(re.GetString(1), "2");
	// A start beyond the end of the text is no match.
	EXPECT_FALSE(re.Match("12", 5));
}

TEST(RegExp, CatastrophicPatternGivesUpQuickly)
{
	// Nested repeats can divide a run of letters in a number of ways that doubles with each
	// letter, and the final b makes every one of them fail.
	tk::RegExp re("(a+)+$");
	std::string text(5000, 'a');
	text += 'b';
	auto t0 = std::chrono::steady_clock::now();
	EXPECT_FALSE(re.Match(text));
	// LimitHit is what separates a search that gave up from a true absence of a match.
	EXPECT_TRUE(re.LimitHit());
	EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
	// The same object goes on working.
	EXPECT_TRUE(re.Match("aaa"));
	EXPECT_FALSE(re.LimitHit());
}

TEST(RegExp, DeepRecursionIsLimited)
{
	tk::RegExp re("(?:(a)|b)*c");
	ASSERT_FALSE(re.IsError());
	std::string text(200000, 'a');
	// Either the depth or heap limit stops it, or it finishes; it must never crash.
	re.Match(text);
	// The result of Match is left open; getting this far is the whole check.
	SUCCEED();
}

TEST(RegExp, CaselessOption)
{
	tk::RegExp re("smith", tk::RegExp::CASELESS);
	EXPECT_TRUE(re.Match("SMITH"));
}

} // namespace
