/*
 * Converts between UTF-8 bytes and code points, changes the case of single code points and reads
 * numbers from text. Decoding does not fail: a byte that starts no valid sequence stands for
 * itself, while encoding swaps impossible codes for U+FFFD. Both case functions try fixed-offset
 * ranges and special cases first, then a shared table of alternating pairs. Nothing is remembered
 * between calls.
 */
#include "toolkit/esc/esc_text.h"

#include <cmath>
#include <cstdlib>

namespace tk {

// The caller must ensure i < text.size(). Every path advances i by at least one, which is what
// ends the loop in EscDecodeUtf8.
uint32_t EscDecodeNext(std::string_view text, size_t& i)
{
	unsigned char c = static_cast<unsigned char>(text[i]);
	if(c < 0x80) {
		i++;
		return c;
	}
	// The lead byte's top bits give the length, and the mask keeps its payload. For E2 82 AC, len
	// is 3 and code goes 0x2, 0x82, 0x20AC.
	int len = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
	bool good = len > 0 && i + len <= text.size();
	uint32_t code = c & (0x7F >> len);
	for(int k = 1; good && k < len; k++) {
		unsigned char d = static_cast<unsigned char>(text[i + k]);
		good = (d & 0xC0) == 0x80;
		code = (code << 6) | (d & 0x3F);
	}
	// Smallest code each length may carry, which rejects overlong forms such as C0 80. A rejected
	// sequence consumes only its first byte, so decoding resumes at the very next one.
	static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
	if(!good || code < least[len] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
		i++;
		return c;
	}
	i += len;
	return code;
}

std::vector<uint32_t> EscDecodeUtf8(std::string_view text)
{
	std::vector<uint32_t> codes;
	codes.reserve(text.size());
	for(size_t i = 0; i < text.size();)
		codes.push_back(EscDecodeNext(text, i));
	return codes;
}

void EscAppendUtf8(std::string& out, uint32_t code)
{
	if(code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
		code = 0xFFFD;
	if(code < 0x80)
		out += static_cast<char>(code);
	else if(code < 0x800) {
		out += static_cast<char>(0xC0 | (code >> 6));
		out += static_cast<char>(0x80 | (code & 0x3F));
	}
	else if(code < 0x10000) {
		out += static_cast<char>(0xE0 | (code >> 12));
		out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
		out += static_cast<char>(0x80 | (code & 0x3F));
	}
	else {
		out += static_cast<char>(0xF0 | (code >> 18));
		out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
		out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
		out += static_cast<char>(0x80 | (code & 0x3F));
	}
}

// Blocks where upper and lower case alternate, upper case on the even (or odd) code point.
struct CasePairs {
	uint32_t first, last;
	bool upper_even;
};
// The blocks leave out 0x130, 0x131 and 0x178, whose partners lie elsewhere; EscUpper and EscLower
// handle those before the lookup.
static const CasePairs kPairs[] = {
	{0x0100, 0x012F, true}, {0x0132, 0x0137, true}, {0x0139, 0x0148, false}, {0x014A, 0x0177, true},
	{0x0179, 0x017E, false}, {0x01DE, 0x01EF, true}, {0x01F8, 0x021F, true}, {0x0460, 0x0481, true},
	{0x048A, 0x04BF, true}, {0x04D0, 0x04FF, true}, {0x1E00, 0x1E95, true}, {0x1EA0, 0x1EFF, true},
};

static const CasePairs* FindPair(uint32_t code)
{
	for(const CasePairs& p : kPairs)
		if(code >= p.first && code <= p.last)
			return &p;
	return nullptr;
}

uint32_t EscUpper(uint32_t c)
{
	if(c >= 'a' && c <= 'z')
		return c - 32;
	if(c < 0x80)
		return c;
	// 0xF7 is the division sign, not a letter. Final sigma, 0x3C2, is excluded because it shares
	// the capital 0x3A3 with 0x3C3, so lowering that capital does not bring it back.
	if((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) || (c >= 0x430 && c <= 0x44F))
		return c - 32;
	if(c == 0x3C2)
		return 0x3A3;
	if(c >= 0x450 && c <= 0x45F)
		return c - 80;
	if(c == 0xFF)
		return 0x178;
	if(c == 0x131)
		return 'I';
	// Only the lower-case half of a pair moves: 0x101 is odd in an even-upper block and becomes
	// 0x100, while 0x13A is even in an odd-upper block and becomes 0x139.
	if(const CasePairs* p = FindPair(c))
		if(((c & 1) == 0) != p->upper_even)
			return c - 1;
	return c;
}

uint32_t EscLower(uint32_t c)
{
	if(c >= 'A' && c <= 'Z')
		return c + 32;
	if(c < 0x80)
		return c;
	if((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
		return c + 32;
	if(c >= 0x400 && c <= 0x40F)
		return c + 80;
	if(c == 0x178)
		return 0xFF;
	if(c == 0x130)
		return 'i';
	if(const CasePairs* p = FindPair(c))
		if(((c & 1) == 0) == p->upper_even)
			return c + 1;
	return c;
}

static bool IsSpace(char c)
{
	return c == ' ' || (c >= 9 && c <= 13);
}

std::optional<double> EscParseNumber(std::string_view s)
{
	while(!s.empty() && IsSpace(s.front()))
		s.remove_prefix(1);
	while(!s.empty() && IsSpace(s.back()))
		s.remove_suffix(1);
	bool negative = false;
	if(!s.empty() && (s[0] == '-' || s[0] == '+')) {
		negative = s[0] == '-';
		s.remove_prefix(1);
	}
	// Requiring a digit here turns away ".5", "--5", "inf" and "nan".
	if(s.empty() || s[0] < '0' || s[0] > '9')
		return std::nullopt;
	double value = 0;
	// Accumulates in a double, so long inputs lose precision instead of wrapping. "0x1F" goes 1,
	// then 1 * 16 + 15 = 31; a bare "0x" and "0b12" are refused.
	auto digits = [&](size_t from, int base) -> bool {
		if(from >= s.size())
			return false;
		for(size_t i = from; i < s.size(); i++) {
			char c = s[i];
			int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
			        : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
			if(d >= base)
				return false;
			value = value * base + d;
		}
		return true;
	};
	if(s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
		if(!digits(2, 16))
			return std::nullopt;
	}
	else if(s.size() > 1 && s[0] == '0' && (s[1] == 'b' || s[1] == 'B')) {
		if(!digits(2, 2))
			return std::nullopt;
	}
	else {
		// Plain decimal: digits, an optional fraction and an optional exponent.
		size_t i = 0;
		while(i < s.size() && s[i] >= '0' && s[i] <= '9')
			i++;
		if(i < s.size() && s[i] == '.') {
			size_t start = ++i;
			while(i < s.size() && s[i] >= '0' && s[i] <= '9')
				i++;
			if(i == start)
				return std::nullopt;
		}
		if(i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
			i++;
			if(i < s.size() && (s[i] == '+' || s[i] == '-'))
				i++;
			size_t start = i;
			while(i < s.size() && s[i] >= '0' && s[i] <= '9')
				i++;
			if(i == start)
				return std::nullopt;
		}
		// The whole text must be used up, so "12px" is refused, where strtod alone would return
		// 12.
		if(i != s.size())
			return std::nullopt;
		// strtod needs a terminating null, which a string_view does not guarantee.
		std::string copy(s);
		value = std::strtod(copy.c_str(), nullptr);
	}
	return negative ? -value : value;
}

} // namespace tk
