#include "toolkit/core/text_case.h"

#include "toolkit/core/utf8.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tk {

namespace {

constexpr char32_t kTableSize = 0x2000;

struct CaseTables {
	std::array<char32_t, kTableSize> upper;
	std::array<char32_t, kTableSize> lower;

	constexpr CaseTables() : upper{}, lower{}
	{
		for(char32_t c = 0; c < kTableSize; c++)
			upper[c] = lower[c] = c;
		Offset('A', 'Z', 32);
		// Latin-1 and Latin Extended-A
		Offset(0xC0, 0xD6, 32);
		Offset(0xD8, 0xDE, 32);
		Pair(0x178, 0xFF);
		Alternating(0x100, 0x12F);
		lower[0x130] = 'i';
		upper[0x131] = 'I';
		Alternating(0x132, 0x137);
		Alternating(0x139, 0x148);
		Alternating(0x14A, 0x177);
		Alternating(0x179, 0x17E);
		upper[0x17F] = 'S';
		upper[0xB5] = 0x39C;
		// Latin Extended-B: the regular blocks and the title-case digraphs
		Pair(0x180, 0x243);
		Alternating(0x182, 0x185);
		Alternating(0x1A0, 0x1A5);
		Pair(0x1AF, 0x1B0);
		for(char32_t d : {0x1C4, 0x1C7, 0x1CA, 0x1F1}) {
			Pair(d, d + 2);
			upper[d + 1] = d;
			lower[d + 1] = d + 2;
		}
		Alternating(0x1CD, 0x1DC);
		Alternating(0x1DE, 0x1EF);
		Pair(0x1F4, 0x1F5);
		Alternating(0x1F8, 0x21F);
		Alternating(0x222, 0x233);
		Alternating(0x246, 0x24F);
		// Greek
		Offset(0x391, 0x3A1, 32);
		Offset(0x3A3, 0x3AB, 32);
		upper[0x3C2] = 0x3A3;
		Pair(0x386, 0x3AC);
		Offset(0x388, 0x38A, 37);
		Pair(0x38C, 0x3CC);
		Offset(0x38E, 0x38F, 63);
		Alternating(0x3D8, 0x3EF);
		// Cyrillic
		Offset(0x410, 0x42F, 32);
		Offset(0x400, 0x40F, 80);
		Alternating(0x460, 0x481);
		Alternating(0x48A, 0x4BF);
		Pair(0x4C0, 0x4CF);
		Alternating(0x4C1, 0x4CE);
		Alternating(0x4D0, 0x52F);
		// Armenian
		Offset(0x531, 0x556, 48);
		// Latin Extended Additional (Vietnamese among it)
		Alternating(0x1E00, 0x1E95);
		Alternating(0x1EA0, 0x1EFF);
		lower[0x1E9E] = 0xDF;
	}

	constexpr void Pair(char32_t up, char32_t lo)
	{
		upper[lo] = up;
		lower[up] = lo;
	}
	constexpr void Offset(char32_t first, char32_t last, char32_t delta)
	{
		for(char32_t c = first; c <= last; c++)
			Pair(c, c + delta);
	}
	// Upper-case letters at even distance from `first`, each followed by its lower-case form.
	constexpr void Alternating(char32_t first, char32_t last)
	{
		for(char32_t c = first; c < last; c += 2)
			Pair(c, c + 1);
	}
};

// Built by the compiler, so lookups need no start-up or guard.
constexpr CaseTables kTables;

inline char32_t UpperOf(char32_t c)
{
	if(c < kTableSize)
		return kTables.upper[c];
	if(c >= 0xFF41 && c <= 0xFF5A)
		return c - 32;
	return c;
}

inline char32_t LowerOf(char32_t c)
{
	if(c < kTableSize)
		return kTables.lower[c];
	if(c >= 0xFF21 && c <= 0xFF3A)
		return c + 32;
	return c;
}

// Which letters of eight ASCII bytes held in one word change case: 0x20 in each byte from `first`
// to `last`, 0 elsewhere. No byte may have its high bit set; the sums then never carry into the
// next byte.
inline uint64_t AsciiRangeBits(uint64_t word, unsigned char first, unsigned char last)
{
	constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
	uint64_t from_first = word + ones * (0x80u - first);   // high bit set where byte >= first
	uint64_t past_last = word + ones * (0x7Fu - last);     // high bit set where byte > last
	return ((from_first & ~past_last) & highs) >> 2;
}

// Maps every valid code point through `map`; invalid bytes are copied. The output is written
// through a pointer into a buffer sized for the input, grown only when a mapping lengthens a
// character (none in the tables does), since this runs over whole files. `ascii` (+1 upper, -1
// lower, 0 none) maps runs of ASCII eight bytes at a time, for a `map` that does that to ASCII.
template <class Map>
void MapCase(std::string_view s, std::string& out, Map map, int ascii = 0)
{
	out.resize(s.size() + 4);
	size_t at = 0;
	const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
	size_t pos = 0;
	while(pos < s.size()) {
		unsigned char b = p[pos];
		if(ascii && pos + 8 <= s.size() && at + 8 <= out.size()) {
			uint64_t word;
			std::memcpy(&word, p + pos, 8);
			if(!(word & 0x8080808080808080ull)) {
				word = ascii > 0 ? word - AsciiRangeBits(word, 'a', 'z') : word + AsciiRangeBits(word, 'A', 'Z');
				std::memcpy(&out[at], &word, 8);
				at += 8;
				pos += 8;
				continue;
			}
		}
		if(b < 0x80) {
			out[at++] = static_cast<char>(map(b));
			pos++;
			continue;
		}
		if(at + 4 > out.size())
			out.resize(out.size() * 2 + 8);
		char32_t c;
		// Two-byte sequences (Latin, Greek, Cyrillic) decoded here; the rest by the general decoder.
		if(b >= 0xC2 && b <= 0xDF && pos + 1 < s.size() && (p[pos + 1] & 0xC0) == 0x80) {
			c = (static_cast<char32_t>(b & 0x1F) << 6) | (p[pos + 1] & 0x3F);
			pos += 2;
		}
		else if(Utf8SequenceLength(s, pos) == 0) {
			out[at++] = static_cast<char>(b);
			pos++;
			continue;
		}
		else
			c = DecodeUtf8(s, pos);
		char32_t m = map(c);
		if(m >= 0x80 && m < 0x800) {
			out[at++] = static_cast<char>(0xC0 | (m >> 6));
			out[at++] = static_cast<char>(0x80 | (m & 0x3F));
		}
		else
			at += EncodeUtf8(&out[at], m);
	}
	out.resize(at);
}

} // namespace

char32_t ToUpperChar(char32_t c) { return UpperOf(c); }
char32_t ToLowerChar(char32_t c) { return LowerOf(c); }

bool IsUpperChar(char32_t c) { return ToLowerChar(c) != c; }
bool IsLowerChar(char32_t c) { return ToUpperChar(c) != c; }

bool IsDigitChar(char32_t c) { return c >= '0' && c <= '9'; }

bool IsLetterChar(char32_t c)
{
	if(c < 0x80)
		return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
	if(c < 0xC0)
		return c == 0xAA || c == 0xB5 || c == 0xBA;
	if(c == 0xD7 || c == 0xF7)
		return false;
	// Punctuation and symbol blocks beyond Latin-1; everything else counts as part of a word.
	static const struct { char32_t first, last; } non_letters[] = {
		{0x2B9, 0x2FF}, {0x37E, 0x37E}, {0x384, 0x385}, {0x387, 0x387}, {0x482, 0x482},
		{0x55A, 0x55F}, {0x589, 0x58A}, {0x5BE, 0x5BE}, {0x5C0, 0x5C0}, {0x5C3, 0x5C3},
		{0x5F3, 0x5F4}, {0x600, 0x60F}, {0x61B, 0x61F}, {0x660, 0x66D}, {0x2000, 0x2BFF},
		{0x3000, 0x303F}, {0xD800, 0xF8FF}, {0xFE30, 0xFE4F}, {0xFEFF, 0xFF0F}, {0xFF1A, 0xFF20},
		{0xFF3B, 0xFF40}, {0xFF5B, 0xFF65}, {0xFFF0, 0xFFFF},
	};
	for(const auto& r : non_letters)
		if(c >= r.first && c <= r.last)
			return false;
	return c <= 0x10FFFF;
}

void ToUpper(std::string_view s, std::string& out)
{
	MapCase(s, out, [](char32_t c) { return UpperOf(c); }, 1);
}

void ToLower(std::string_view s, std::string& out)
{
	MapCase(s, out, [](char32_t c) { return LowerOf(c); }, -1);
}

std::string ToUpper(std::string_view s)
{
	std::string out;
	ToUpper(s, out);
	return out;
}

std::string ToLower(std::string_view s)
{
	std::string out;
	ToLower(s, out);
	return out;
}

std::string InitCaps(std::string_view s)
{
	bool start = true;
	std::string out;
	MapCase(s, out, [&start](char32_t c) {
		char32_t r = start ? UpperOf(c) : LowerOf(c);
		start = !IsLetterChar(c) && !IsDigitChar(c);
		return r;
	});
	return out;
}

char ToAsciiChar(char32_t c)
{
	if(c < 0x80)
		return static_cast<char>(c);
	if(c >= 0x300 && c <= 0x36F)
		return 0;
	// One character per code point from U+00A0 to U+017F; a blank where there is no ASCII form.
	static const char latin[] =
		" !cL Y|   a\" -  "  // A0
		"  23'u .,1o\"   ?"  // B0
		"AAAAAAACEEEEIIII"   // C0
		"DNOOOOOxOUUUUYTs"   // D0
		"aaaaaaaceeeeiiii"   // E0
		"dnooooo/ouuuuyty"   // F0
		"AaAaAaCcCcCcCcDd"   // 100
		"DdEeEeEeEeEeGgGg"   // 110
		"GgGgHhHhIiIiIiIi"   // 120
		"IiIiJjKkkLlLlLlL"   // 130
		"lLlNnNnNnnNnOoOo"   // 140
		"OoOoRrRrRrSsSsSs"   // 150
		"SsTtTtTtUuUuUuUu"   // 160
		"UuUuWwYyYZzZzZzs";  // 170
	if(c >= 0xA0 && c <= 0x17F)
		return latin[c - 0xA0];
	static const struct { char32_t first, last; char upper; } alternating[] = {
		{0x1CD, 0x1CE, 'A'}, {0x1CF, 0x1D0, 'I'}, {0x1D1, 0x1D2, 'O'}, {0x1D3, 0x1DC, 'U'},
		{0x1DE, 0x1E1, 'A'}, {0x1E4, 0x1E7, 'G'}, {0x1E8, 0x1E9, 'K'}, {0x1EA, 0x1ED, 'O'},
		{0x1F4, 0x1F5, 'G'}, {0x1F8, 0x1F9, 'N'}, {0x1FA, 0x1FB, 'A'}, {0x1FE, 0x1FF, 'O'},
		{0x200, 0x203, 'A'}, {0x204, 0x207, 'E'}, {0x208, 0x20B, 'I'}, {0x20C, 0x20F, 'O'},
		{0x210, 0x213, 'R'}, {0x214, 0x217, 'U'}, {0x218, 0x219, 'S'}, {0x21A, 0x21B, 'T'},
		{0x21E, 0x21F, 'H'}, {0x226, 0x227, 'A'}, {0x228, 0x229, 'E'}, {0x22A, 0x231, 'O'},
		{0x232, 0x233, 'Y'}, {0x1A0, 0x1A1, 'O'}, {0x1AF, 0x1B0, 'U'},
		{0x1E00, 0x1E01, 'A'}, {0x1E02, 0x1E07, 'B'}, {0x1E08, 0x1E09, 'C'}, {0x1E0A, 0x1E13, 'D'},
		{0x1E14, 0x1E1D, 'E'}, {0x1E1E, 0x1E1F, 'F'}, {0x1E20, 0x1E21, 'G'}, {0x1E22, 0x1E2B, 'H'},
		{0x1E2C, 0x1E2F, 'I'}, {0x1E30, 0x1E35, 'K'}, {0x1E36, 0x1E3D, 'L'}, {0x1E3E, 0x1E43, 'M'},
		{0x1E44, 0x1E4B, 'N'}, {0x1E4C, 0x1E53, 'O'}, {0x1E54, 0x1E57, 'P'}, {0x1E58, 0x1E5F, 'R'},
		{0x1E60, 0x1E69, 'S'}, {0x1E6A, 0x1E71, 'T'}, {0x1E72, 0x1E7B, 'U'}, {0x1E7C, 0x1E7F, 'V'},
		{0x1E80, 0x1E89, 'W'}, {0x1E8A, 0x1E8D, 'X'}, {0x1E8E, 0x1E8F, 'Y'}, {0x1E90, 0x1E95, 'Z'},
		{0x1EA0, 0x1EB7, 'A'}, {0x1EB8, 0x1EC7, 'E'}, {0x1EC8, 0x1ECB, 'I'}, {0x1ECC, 0x1EE3, 'O'},
		{0x1EE4, 0x1EF1, 'U'}, {0x1EF2, 0x1EF9, 'Y'},
	};
	for(const auto& r : alternating)
		if(c >= r.first && c <= r.last)
			return static_cast<char>((c - r.first) % 2 ? r.upper - 'A' + 'a' : r.upper);
	switch(c) {
	case 0x180: return 'b';
	case 0x2018: case 0x2019: case 0x201A: case 0x2032: return '\'';
	case 0x201C: case 0x201D: case 0x201E: case 0x2033: return '"';
	case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2212: return '-';
	case 0x2022: case 0x2026: return '.';
	}
	if(c >= 0xFF01 && c <= 0xFF5E)
		return static_cast<char>(c - 0xFF01 + '!');
	return ' ';
}

std::string ToAscii(std::string_view s)
{
	std::string out;
	out.reserve(s.size());
	for(size_t pos = 0; pos < s.size();) {
		if(Utf8SequenceLength(s, pos) == 0) {
			out += ' ';
			pos++;
			continue;
		}
		char a = ToAsciiChar(DecodeUtf8(s, pos));
		if(a)
			out += a;
	}
	return out;
}

} // namespace tk
