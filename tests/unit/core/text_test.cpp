/*
 * Checks the text helpers: UTF-8 decoding, case mapping, folding to ASCII, byte-wise trimming and
 * splitting, and number formatting. Positions and lengths in the UTF-8 tests count code points
 * unless a byte limit is named, and an invalid byte counts as one code point. The case tests rely
 * on the same counting, since mapping may change the number of bytes but not of code points.
 * Tables of cases are run through each function, often in both directions. The last test changes
 * the process's locale and has to put it back.
 */
#include "toolkit/core/bytes.h"
#include "toolkit/core/format.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/utf8.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(Utf8, DecodesAndCountsCodePoints)
{
	std::string s = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀
	EXPECT_TRUE(tk::CheckUtf8(s));
	EXPECT_EQ(tk::Utf8Length(s), 4u);
	EXPECT_EQ(tk::ToUtf32(s), std::u32string(U"a\u00E9\u20AC\U0001F600"));
	EXPECT_EQ(tk::ToUtf8(tk::ToUtf32(s)), s);
	EXPECT_EQ(tk::ReplaceInvalidUtf8(s), s);
	// The two code points before it take one and two bytes, so the third starts at byte 3.
	EXPECT_EQ(tk::Utf8Offset(s, 2), 3u);
	EXPECT_EQ(tk::Utf8Mid(s, 1, 2), "\xC3\xA9\xE2\x82\xAC");
	EXPECT_EQ(tk::Utf8Mid(s, 3), "\xF0\x9F\x98\x80");
	// A start past the end gives empty text, not an error.
	EXPECT_EQ(tk::Utf8Mid(s, 9), "");
	// A byte limit inside a character keeps the whole character out.
	const std::pair<size_t, const char*> prefixes[] = {{0, ""}, {1, "a"}, {2, "a"}, {3, "a\xC3\xA9"}, {5, "a\xC3\xA9"},
	                                                   {9, "a\xC3\xA9\xE2\x82\xAC"}, {10, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"}, {99, s.c_str()}};
	// The euro sign fills bytes 3 to 5, so a limit of 5 still ends after the é and only 6 would
	// let it in. A limit beyond the text gives all of it.
	for(auto [bytes, prefix] : prefixes)
		EXPECT_EQ(tk::Utf8BytePrefix(s, bytes), prefix) << bytes;
}

TEST(Utf8, InvalidBytesCountOneEach)
{
	struct {
		const char* bytes;
		// Code points expected: one for each invalid byte, plus the valid 'a' in the case that has
		// one.
		size_t length;
	} cases[] = {
		{"\xC3", 1},                 // cut short
		{"\xC0\xAF", 2},             // overlong
		{"\xE0\x80\xAF", 3},         // overlong
		{"\xED\xA0\x80", 3},         // surrogate
		{"\xF4\x90\x80\x80", 4},     // beyond U+10FFFF
		{"\xFF" "a", 2},
		{"\x80\x80", 2},
	};
	for(const auto& c : cases) {
		EXPECT_FALSE(tk::CheckUtf8(c.bytes)) << c.bytes;
		EXPECT_EQ(tk::Utf8Length(c.bytes), c.length);
		std::u32string cps = tk::ToUtf32(c.bytes);
		EXPECT_EQ(cps.size(), c.length);
		EXPECT_EQ(cps[0], tk::kReplacementChar);
		// Each invalid byte becomes one replacement character, valid text around it stays.
		EXPECT_EQ(tk::ReplaceInvalidUtf8(c.bytes), tk::ToUtf8(cps));
		// The valid text follows at once, so a sequence that was cut short must stop before the
		// next lead byte and not swallow it.
		EXPECT_EQ(tk::ReplaceInvalidUtf8(std::string("x") + c.bytes + "Ã©"), "x" + tk::ToUtf8(cps) + "Ã©");
	}
}

TEST(TextCase, MapsLatinGreekCyrillic)
{
	struct {
		const char* lower;
		const char* upper;
	} cases[] = {
		{"abc xyz", "ABC XYZ"},
		{"éàçñøþ", "ÉÀÇÑØÞ"},
		{"łódź šđž ő", "ŁÓDŹ ŠĐŽ Ő"},
		{"αβγ άέ ω", "ΑΒΓ ΆΈ Ω"},
		{"привет ёж ї", "ПРИВЕТ ЁЖ Ї"},
		{"ắệ ș", "ẮỆ Ș"},
		{"ÿ", "Ÿ"},
	};
	// Each pair must map both ways, so letters whose mapping does not return to the start are
	// checked separately below.
	for(const auto& c : cases) {
		EXPECT_EQ(tk::ToUpper(c.lower), c.upper);
		EXPECT_EQ(tk::ToLower(c.upper), c.lower);
	}
	EXPECT_EQ(tk::ToUpper("straße"), "STRAßE");  // no one-character upper form: kept
	EXPECT_EQ(tk::ToLower("ΣΟΦΊΑ"), "σοφία");
	// ς and σ share one capital, and the line above shows Σ going back to σ, so this letter cannot
	// stand in the table.
	EXPECT_EQ(tk::ToUpper("ς"), "Σ");
}

TEST(TextCase, LongAsciiRunsMapAsEachCharacterAlone)
{
	// Every ASCII character at every place in an eight-byte word, runs parted by a two-byte letter,
	// against the mapping of each character on its own.
	std::string s, up, low;
	// A run has 127 + shift ASCII characters and a two-byte letter, so the runs start at bytes 0,
	// 129, 259, 390, 522, 655, 789 and 924. Modulo eight that is 0, 1, 3, 6, 2, 7, 5 and 4: each
	// place in a word once. Changing the length of a run can lose this.
	for(int shift = 0; shift < 8; shift++) {
		for(int c = 1; c < 128 + shift; c++) {
			// 128 would give a zero character, so '@' stands in; the values after it start again
			// at 1.
			char32_t ch = static_cast<char32_t>(c % 128 ? c % 128 : '@');
			s += static_cast<char>(ch);
			up += static_cast<char>(tk::ToUpperChar(ch));
			low += static_cast<char>(tk::ToLowerChar(ch));
		}
		s += "é";
		up += "É";
		low += "é";
	}
	EXPECT_EQ(tk::ToUpper(s), up);
	EXPECT_EQ(tk::ToLower(s), low);
	EXPECT_EQ(tk::ToLower(up), tk::ToLower(low));
}

TEST(TextCase, KeepsCodePointPositionsAndInvalidBytes)
{
	// The dotless ı and the long ſ take two bytes but their capitals take one, so the text shrinks
	// from six bytes to four while it stays at four code points.
	std::string s = "ı\xFFſx";
	std::string up = tk::ToUpper(s);
	EXPECT_EQ(up, "I\xFFSX");
	EXPECT_EQ(tk::Utf8Length(up), tk::Utf8Length(s));
	// One character gives one character: no combining dot is added after the i.
	EXPECT_EQ(tk::ToLower("İ"), "i");
}

TEST(TextCase, InitCaps)
{
	// An apostrophe or a hyphen starts a new word, while a digit belongs to the word, so the
	// letters after the 3 become small.
	EXPECT_EQ(tk::InitCaps("o'BRIEN-smith"), "O'Brien-Smith");
	EXPECT_EQ(tk::InitCaps("3RD"), "3rd");
	EXPECT_EQ(tk::InitCaps("élodie DUPONT"), "Élodie Dupont");
	EXPECT_EQ(tk::InitCaps("müller-lüdenscheidt"), "Müller-Lüdenscheidt");
	EXPECT_EQ(tk::InitCaps(""), "");
}

TEST(TextCase, ToAsciiFolds)
{
	EXPECT_EQ(tk::ToAscii("é"), "e");
	EXPECT_EQ(tk::ToAscii("Crème Brûlée"), "Creme Brulee");
	// Each letter gives a single character, so Æ becomes A and ß becomes s.
	EXPECT_EQ(tk::ToAscii("Łódź Ærø ß"), "Lodz Aro s");
	EXPECT_EQ(tk::ToAscii("Đặng Việt"), "Dang Viet");
	EXPECT_EQ(tk::ToAscii("e\xCC\x81"), "e");  // decomposed é
	EXPECT_EQ(tk::ToAscii("α€"), "  ");        // no ASCII form: blanks
	// The literal is split because the compiler would read the b as another digit of the hex
	// escape.
	EXPECT_EQ(tk::ToAscii("a\xFF" "b"), "a b");
	EXPECT_EQ(tk::ToAscii("plain ASCII 1-2"), "plain ASCII 1-2");
}

TEST(Bytes, TrimsSplitsAndReplaces)
{
	EXPECT_EQ(tk::TrimBoth(" \t x y \r\n"), "x y");
	// TrimBlanks takes off spaces but stops at a tab, unlike TrimBoth.
	EXPECT_EQ(tk::TrimBlanks(" \tx "), "\tx");
	EXPECT_EQ(tk::TrimBlanks("   "), "");
	// Text that was put in is not searched again, or this would not end.
	EXPECT_EQ(tk::ReplaceAll("aaa", "a", "aa"), "aaaaaa");
	EXPECT_EQ(tk::ReplaceAll("abc", "", "x"), "abc");
	EXPECT_EQ(tk::Split("a||b|", "|", false), (std::vector<std::string>{"a", "b"}));
	EXPECT_EQ(tk::Split("a||b|", "|", true), (std::vector<std::string>{"a", "", "b", ""}));
	EXPECT_EQ(tk::Split("1\r\n2\r\n", "\r\n", true), (std::vector<std::string>{"1", "2", ""}));
	// Empty text is one empty piece when empty pieces are kept, and no piece at all otherwise.
	EXPECT_EQ(tk::Split("", ",", true), (std::vector<std::string>{""}));
	EXPECT_TRUE(tk::Split("", ",", false).empty());
	EXPECT_EQ(tk::Split("abc", "", false), (std::vector<std::string>{"abc"}));
	EXPECT_EQ(tk::Join({"a", "", "b"}, ", "), "a, , b");
}

TEST(Bytes, ContainsNoCaseAscii)
{
	struct {
		const char* text;
		const char* lower;
		bool found;
	} cases[] = {
		{"Residence: Leeds", "residence:", true}, {"SSSMITH", "ssmith", true}, {"x", "", true},
		{"", "", true}, {"SMIT", "smith", false}, {"blackSMITH", "smith", true},
		{"smit h", "smith", false}, {"[AZ@`{", "[az@`{", true}, {"@", "`", false},
	};
	// The second text is given in small letters already. "SSSMITH" needs a fresh start one
	// character on after a partial match. '@' and '[' stand right beside A to Z, and changing
	// their case bit would turn them into '`' and '{', so they must not be folded.
	for(const auto& c : cases)
		EXPECT_EQ(tk::ContainsNoCaseAscii(c.text, c.lower), c.found) << c.text << " / " << c.lower;
}

TEST(Format, UsesThePointWhateverTheLocale)
{
	EXPECT_EQ(tk::Format("Zoom: %2.2f", -0.3), "Zoom: -0.30");
	EXPECT_EQ(tk::Format("Zoom: %2.2f", 1.0), "Zoom: 1.00");
	EXPECT_EQ(tk::Format("%d of %d", 3, 100), "3 of 100");
	// Long output must come back whole, not cut to some buffer's size.
	EXPECT_EQ(tk::Format("%s", std::string(1000, 'x').c_str()).size(), 1000u);
	// A desktop locale with a decimal comma must not change the formatter's output.
	if(std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
		// The check runs only where this locale is installed.
		EXPECT_EQ(tk::Format("%.1f", 2.5), "2.5");
		// The locale belongs to the whole process, so it is put back for the tests that follow.
		std::setlocale(LC_NUMERIC, "C");
	}
}

} // namespace
