#include "toolkit/core/charset.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(Charset, NumbersFollowTheList)
{
	struct Case { const char* name; int code; };
	const Case cases[] = {
		{"UTF-8", 255}, {"utf8", 255}, {"ISO-8859-1", 1}, {"ISO-8859-10", 10}, {"ISO-8859-13", 11},
		{"ISO-8859-16", 14}, {"windows-1250", 15}, {"windows-1251", 16}, {"windows-1252", 17},
		{"windows-1258", 23}, {"koi8-r", 24}, {"cp1250", 37}, {"cp1258", 45}, {"cp437", 46},
		{"MacRoman", 77}, {"TIS-620", 87}, {"JIS-X0201", 88},
		{" iso 8859_1 ", 1}, {"WINDOWS1252", 17}, {"Koi8R", 24}, {"no such set", 0}, {"", 0},
	};
	for(const Case& c : cases)
		EXPECT_EQ(tk::CharsetByName(c.name), c.code) << c.name;
	for(int code : tk::GetListedCharsets())
		EXPECT_EQ(tk::CharsetByName(tk::GetCharsetName(code)), code) << code;
	EXPECT_EQ(tk::GetListedCharsets().size(), 89u);
	EXPECT_EQ(tk::GetCharsetName(255), "UTF-8");
	EXPECT_EQ(tk::GetCharsetName(0), "UTF-8");
	EXPECT_EQ(tk::GetCharsetName(200), "");
}

TEST(Charset, ConvertsAndBlanksWhatTheSetCannotHold)
{
	struct Case { int code; const char* utf8; const char* bytes; const char* back; };
	const Case cases[] = {
		{17, "caf\xc3\xa9", "caf\xe9", "caf\xc3\xa9"},
		{1, "\xe2\x82\xac 5", "  5", "  5"},            // euro sign is not in ISO-8859-1
		{13, "\xe2\x82\xac", "\xa4", "\xe2\x82\xac"},    // but it is in ISO-8859-15
		{16, "\xd0\x96", "\xc6", "\xd0\x96"},             // Cyrillic Zhe in windows-1251
		{46, "\xe2\x94\x80", "\xc4", "\xe2\x94\x80"},     // box drawing in cp437
		{1, "a\xff" "b\xc3", "a b ", "a b "},            // malformed UTF-8 bytes become blanks
		{1, "\xf0\x9f\x98\x80!", " !", " !"},            // one blank per character, not per byte
		{88, "\xc2\xa5\xef\xbd\xb1", "\x5c\xb1", "\xc2\xa5\xef\xbd\xb1"},
		{70, "\xd8\xb9", "\xd9", "\xd8\xb9"},             // MacArabic from our own table
		{255, "\xff", "\xff", "\xff"},
		// ASCII runs longer than a word on both sides of a letter
		{17, "0123456789abcdef\xc3\xa9ghijklmnopqrstu", "0123456789abcdef\xe9ghijklmnopqrstu", "0123456789abcdef\xc3\xa9ghijklmnopqrstu"},
	};
	for(const Case& c : cases) {
		EXPECT_EQ(tk::Utf8ToCharset(c.utf8, c.code), c.bytes) << c.code << " " << c.utf8;
		EXPECT_EQ(tk::CharsetToUtf8(c.bytes, c.code), c.back) << c.code << " " << c.utf8;
	}
}

TEST(Charset, UndefinedBytesSurviveARoundTrip)
{
	// 0x81 has no character in windows-1252.
	std::string text = tk::CharsetToUtf8("\x81", 17);
	EXPECT_EQ(text, "\xee\xba\x81");
	EXPECT_EQ(tk::Utf8ToCharset(text, 17), "\x81");
}

TEST(Charset, EveryListedSetRoundTripsItsOwnText)
{
	// Some sets give two bytes the same character, so the text, not every byte, comes back.
	std::string all;
	for(int b = 1; b < 256; b++)
		all += static_cast<char>(b);
	for(int code = 1; code <= tk::CHARSET_LISTED_COUNT; code++) {
		std::string text = tk::CharsetToUtf8(all, code);
		EXPECT_EQ(tk::CharsetToUtf8(tk::Utf8ToCharset(text, code), code), text) << tk::GetCharsetName(code);
	}
}

TEST(Charset, UncoveredSetsKeepAscii)
{
	for(const char* name : {"mjk", "cp853", "MacHebrew", "MacThai", "MuleLao-1", "NEXTSTEP", "RISCOS-LATIN1"}) {
		int code = tk::CharsetByName(name);
		EXPECT_FALSE(tk::IsCharsetConvertible(code)) << name;
		EXPECT_EQ(tk::Utf8ToCharset("a\xc3\xa9z", code), "a z") << name;
	}
	EXPECT_TRUE(tk::IsCharsetConvertible(17));
	EXPECT_TRUE(tk::IsCharsetConvertible(255));
}

} // namespace

#include "toolkit/core/ansel.h"

namespace {

std::string Utf8(char32_t c)
{
	std::string s;
	if(c < 0x80)
		s += static_cast<char>(c);
	else if(c < 0x800) {
		s += static_cast<char>(0xC0 | (c >> 6));
		s += static_cast<char>(0x80 | (c & 0x3F));
	}
	else {
		s += static_cast<char>(0xE0 | (c >> 12));
		s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
		s += static_cast<char>(0x80 | (c & 0x3F));
	}
	return s;
}

TEST(Ansel, RegisteredTableDecodesBytesInPlace)
{
	int ansel = tk::AddAnselCharset();
	EXPECT_GT(ansel, tk::CHARSET_LISTED_COUNT);
	EXPECT_NE(ansel, tk::CHARSET_UTF8);
	EXPECT_EQ(tk::AddAnselCharset(), ansel);
	EXPECT_EQ(tk::CharsetByName("ANSEL"), ansel);
	EXPECT_EQ(tk::GetCharsetName(ansel), "Ansel");
	struct Case { unsigned char byte; char32_t code; };
	const Case cases[] = {
		{0x41, 0x41}, {0x88, 0x98}, {0x8C, 0x15A}, {0x8E, 0x200C}, {0xA1, 0x141}, {0xAE, 0x2BC},
		{0xB0, 0x2BB}, {0xBA, 0xF0}, {0xBB, 0xEEBB}, {0xBE, 0x25A1}, {0xBF, 0x25A0}, {0xC0, 0xB0},
		{0xC6, 0xA1}, {0xC7, 0xEEC7}, {0xC8, 0xEEC8}, {0xCD, 0x65}, {0xCF, 0xDF}, {0xE0, 0x309},
		{0xE1, 0x300}, {0xEF, 0x310}, {0xF0, 0x327}, {0xF7, 0x326}, {0xF8, 0x31C}, {0xFC, 0x338},
		{0xFD, 0xEEFD}, {0xFE, 0x313}, {0x80, 0xEE80}, {0xFF, 0xEEFF},
	};
	for(const Case& c : cases) {
		std::string byte(1, static_cast<char>(c.byte));
		std::string decoded = tk::CharsetToUtf8(byte, ansel);
		EXPECT_EQ(decoded, Utf8(c.code)) << std::hex << int(c.byte);
		// 0xCD and 0xCE stand for plain letters, which encode as ASCII.
		if(c.code >= 0x80) {
			EXPECT_EQ(tk::Utf8ToCharset(decoded, ansel), byte) << std::hex << int(c.byte);
		}
	}
	// A combining mark stays in front of its letter: e with acute accent written the ANSEL way.
	EXPECT_EQ(tk::CharsetToUtf8("\xe2" "e", ansel), "\xcc\x81" "e");
}

} // namespace

namespace {

TEST(Charset, ConversionTellsWhetherTheSetHeldEveryLetter)
{
	struct Case { int code; const char* utf8; bool held; };
	const Case cases[] = {
		{17, "M\xc3\xbcller \xe2\x82\xac 5 \xc2\xac", true}, {17, "\xc5\x81\xc3\xb3\x64\xc5\xba", false},
		{17, "Nguy\xe1\xbb\x85n", false},                     {17, "a\xff", false},
		{17, "\xee\xba\x81", true},                            {2, "\xc5\x81\xc3\xb3\x64\xc5\xba", true},
		{255, "\xe4\xb8\xad\xff", true},                       {17, "", true},
	};
	for(const Case& c : cases) {
		std::string out;
		EXPECT_EQ(tk::Utf8ToCharset(c.utf8, c.code, out), c.held) << c.code << " " << c.utf8;
		EXPECT_EQ(tk::CharsetHolds(c.utf8, c.code), c.held) << c.code << " " << c.utf8;
	}
}

TEST(Charset, MarkupTakesEveryLetterTheSetLacksAsItsReference)
{
	struct Case { int code; std::string utf8, bytes; };
	const Case cases[] = {
		{17, "\xc5\x81ukasz Nguy\xe1\xbb\x85n Z\xc3\xbc", "&#321;ukasz Nguy&#7877;n Z\xfc"},
		{17, "<a title=\"\xce\xa0\">&amp;</a>", "<a title=\"&#928;\">&amp;</a>"},
		{17, "\xf0\x9f\x98\x80 a\xff", "&#128512; a&#65533;"},
		// Long runs of ASCII around the references, past the room of the UTF-8 text.
		{17, std::string(9, 'x') + "\xd0\x98\xd0\xb2" + std::string(17, 'y'),
		 std::string(9, 'x') + "&#1048;&#1074;" + std::string(17, 'y')},
		{2, "\xc5\x81\xce\xa0", "\xa3&#928;"},
		{255, "\xce\xa0", "\xce\xa0"},
	};
	for(const Case& c : cases)
		EXPECT_EQ(tk::Utf8ToCharsetMarkup(c.utf8, c.code), c.bytes) << c.code << " " << c.utf8;
	// The plain conversion still gives blanks.
	EXPECT_EQ(tk::Utf8ToCharset("\xc5\x81ukasz", 17), " ukasz");
}

TEST(Charset, TextOfUnknownSetIsUtf8WhenItsHighBytesMostlyFormLetters)
{
	const std::string many = "M\xc3\xbcller,K\xc3\xb6nig,Gr\xc3\xa4" "fe,\xc3\x89mile\n";
	struct Case { std::string bytes; int charset; size_t bad; const char* why; };
	const Case cases[] = {
		{"plain ascii, longer than eight bytes", 255, 0, "ascii"},
		{many, 255, 0, "clean UTF-8"},
		{many + "caf\xe9\n", 255, 1, "one Latin-1 byte among UTF-8 letters"},
		{"caf\xe9", 17, 0, "one Windows-1252 letter"},
		{"M\xfcller,Z\xfcrich,na\xefve,\xc9mile", 17, 0, "Windows-1252 only"},
		// An upper-case letter before a 1252 sign can form a UTF-8 pair by chance: rarely wins.
		{"\xc4\xa7 M\xfcller Z\xfcrich", 17, 0, "Windows-1252 with one chance pair"},
		{"\xc3\xbc\xe9", 17, 0, "as many bad bytes as letters"},
		{"1234567\xc3\xbc" "89abcdef\xc3", 17, 0, "letter across a word, lead byte at the end"},
		{"12345678abcdefg\xc3\xbc" "\xc3\xbc\xff", 255, 1, "letters at the word edge"},
		{"\xe2\x82", 17, 0, "cut sequence"},
		{"", 255, 0, "empty"},
	};
	for(const Case& c : cases) {
		tk::TextEncoding how = tk::DetectTextEncoding(c.bytes, tk::CHARSET_WIN1252);
		EXPECT_EQ(how.charset, c.charset) << c.why;
		EXPECT_EQ(how.badbytes, c.bad) << c.why;
	}
}

// Each part on a thread of its own, as a layer with threads lends them.
void RunOnThreads(int parts, const std::function<void(int)>& part)
{
	std::vector<std::thread> threads;
	for(int p = 1; p < parts; p++)
		threads.emplace_back(part, p);
	part(0);
	for(std::thread& t : threads)
		t.join();
}

TEST(Charset, TextReadInPartsTalliesAsOneReadingDoes)
{
	// Letters of two to four bytes, and stray bytes of every kind, among ASCII runs of every length
	// so that the cuts and the eight-byte steps fall inside and around each.
	const std::vector<std::string> pieces = {
		"a", "abcdefghijk", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x80", "\xBF\xBF", "\xC0\x80",
		"\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\xFF", "\xC3", "\xF0\x9F\x98",
	};
	std::mt19937 random(7);
	for(int t = 0; t < 300; t++) {
		std::string text;
		for(int p = static_cast<int>(random() % 40); p > 0; p--)
			text += pieces[random() % (t % 3 == 0 ? 5 : pieces.size())];
		const tk::Utf8Tally one = tk::TallyUtf8(text);
		std::string marked = "\xEF\xBB\xBF" + text, ignored;
		const tk::TextEncoding detected = tk::DetectTextEncoding(text, tk::CHARSET_WIN1252);
		const tk::TextEncoding decoded = tk::DecodeText(marked, tk::CHARSET_UTF8, ignored);
		for(size_t bytes : {size_t(1), size_t(2), size_t(3), size_t(5), size_t(8), size_t(13), size_t(64)}) {
			const tk::ScanParts parts{RunOnThreads, 3, bytes};
			const tk::Utf8Tally inparts = tk::TallyUtf8(text, parts);
			EXPECT_EQ(inparts.letters, one.letters) << t << " " << bytes;
			EXPECT_EQ(inparts.bad, one.bad) << t << " " << bytes;
			const tk::TextEncoding how = tk::DetectTextEncoding(text, tk::CHARSET_WIN1252, parts);
			EXPECT_EQ(how.charset, detected.charset) << t << " " << bytes;
			EXPECT_EQ(how.badbytes, detected.badbytes) << t << " " << bytes;
			EXPECT_EQ(tk::DecodeText(marked, tk::CHARSET_UTF8, ignored, parts).badbytes, decoded.badbytes) << t << " " << bytes;
		}
	}
}

TEST(Charset, OneLetterOrStrayByteIsFoundAnywhereInALongAsciiText)
{
	// ASCII runs are stepped over in blocks: whatever the block a sign falls in, it is counted.
	for(size_t at = 0; at < 200; at++) {
		const std::string letter = std::string(at, 'a') + "\xC3\xA9" + std::string(200 - at, 'a');
		std::string stray(200, 'a');
		stray[at] = '\xFF';
		const tk::Utf8Tally l = tk::TallyUtf8(letter), s = tk::TallyUtf8(stray);
		EXPECT_EQ(l.letters, 1u) << at;
		EXPECT_EQ(l.bad, 0u) << at;
		EXPECT_EQ(s.letters, 0u) << at;
		EXPECT_EQ(s.bad, 1u) << at;
	}
}

TEST(Charset, TextThatIsNotUtf8IsReadInTheSettingsSingleByteSetOrWindows1252)
{
	EXPECT_EQ(tk::FallbackCharset(tk::CHARSET_UTF8), tk::CHARSET_WIN1252);
	EXPECT_EQ(tk::FallbackCharset(2), 2);
	EXPECT_EQ(tk::FallbackCharset(26), tk::CHARSET_WIN1252); // "mjk" does not convert
	std::string text = "\xa3\xf3\x64\xbc";
	EXPECT_EQ(tk::DecodeText(text, 2).charset, 2);
	EXPECT_EQ(text, "\xc5\x81\xc3\xb3\x64\xc5\xba"); // Łódź in ISO-8859-2
	text = "Caf\xe9";
	EXPECT_EQ(tk::DecodeText(text, tk::CHARSET_UTF8).charset, tk::CHARSET_WIN1252);
	EXPECT_EQ(text, "Caf\xc3\xa9");
	// A UTF-8 text with a stray byte is left byte for byte.
	text = "\xc3\xbc\xc3\xbc\xe9";
	tk::TextEncoding how = tk::DecodeText(text, tk::CHARSET_UTF8);
	EXPECT_EQ(how.charset, tk::CHARSET_UTF8);
	EXPECT_EQ(how.badbytes, 1u);
	EXPECT_EQ(text, "\xc3\xbc\xc3\xbc\xe9");
}

} // namespace
