#include <gtest/gtest.h>

#include "exports/gedcom_text.h"

namespace {

using vm::GedcomSplitText;

struct SplitCase {
	std::string text;
	int level;
	std::string expected;
};

TEST(GedcomSplitText, LineBreaksAndEmptyLines)
{
	const SplitCase cases[] = {
		{"abc", 1, "abc"},
		{"first\r\nsecond", 1, "first\r\n2 CONT second"},
		{"a\n\n\nb", 0, "a\r\n1 CONT b"},
		{"", 1, ""},
		{"\r\n\n\r\n", 2, ""},
		{"a\rb", 1, "ab"}, // a lone CR vanishes
	};
	for(const SplitCase& c : cases)
		EXPECT_EQ(GedcomSplitText(c.text, c.level), c.expected) << c.text;
}

TEST(GedcomSplitText, LongLinesAreCutIntoPiecesOfAtLeast61)
{
	std::string letters(130, 'x');
	EXPECT_EQ(GedcomSplitText(letters, 0),
	          std::string(61, 'x') + "\r\n1 CONC " + std::string(62, 'x') + "\r\n1 CONC " + std::string(7, 'x'));
	EXPECT_EQ(GedcomSplitText(std::string(64, 'y'), 1), std::string(61, 'y') + "\r\n2 CONC yyy");
	EXPECT_EQ(GedcomSplitText(std::string(63, 'y'), 1), std::string(63, 'y'));
	// A lone CR is neither written nor counted: 63 letters after one stay whole.
	EXPECT_EQ(GedcomSplitText("\r" + std::string(63, 'z'), 0), std::string(63, 'z'));
}

TEST(GedcomSplitText, CutsNeverTouchABlank)
{
	// Words of four letters: the cut moves on to a place with non-blanks on both sides.
	std::string text;
	for(int i = 0; i < 20; i++)
		text += "word ";
	std::string out = GedcomSplitText(text, 0);
	size_t cut = out.find("\r\n1 CONC ");
	ASSERT_NE(cut, std::string::npos);
	EXPECT_EQ(out.substr(0, cut), text.substr(0, cut));
	EXPECT_NE(out[cut - 1], ' ');
	EXPECT_NE(out[cut + 9], ' ');
	EXPECT_NE(out[cut + 10], ' ');
	EXPECT_GE(cut, 61u);
	// Joined again, the pieces give the text.
	std::string joined = out.substr(0, cut) + out.substr(cut + 9);
	EXPECT_EQ(joined, text.substr(0, joined.size()));
}

TEST(GedcomSplitText, CutsFallBeforeTheFirstByteOfACharacter)
{
	// 60 letters, then characters whose bytes straddle the place of the first cut (byte 61).
	struct Case {
		const char* character;
		size_t bytes;
	};
	const Case cases[] = {{"\xC3\xA9", 2}, {"\xE2\x82\xAC", 3}, {"\xF0\x9F\x98\x80", 4}};
	for(const Case& c : cases)
		for(size_t lead = 59; lead <= 61; lead++) {
			std::string text = std::string(lead, 'a');
			for(int k = 0; k < 4; k++)
				text += c.character;
			text += "bbb";
			std::string out = GedcomSplitText(text, 0);
			size_t cut = out.find("\r\n1 CONC ");
			ASSERT_NE(cut, std::string::npos) << lead << " " << c.bytes;
			// Both pieces are whole UTF-8 text, and joined they give the line again.
			std::string first = out.substr(0, cut), second = out.substr(cut + 9);
			EXPECT_EQ(first + second, text);
			EXPECT_NE(static_cast<unsigned char>(second[0]) & 0xC0, 0x80) << lead << " " << c.bytes;
			EXPECT_GE(first.size(), 61u);
			EXPECT_LT(first.size(), 61u + c.bytes);
		}
}

} // namespace
