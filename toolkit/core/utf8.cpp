/*
 * Tests, decodes, encodes and measures UTF-8 text that may hold stray bytes. Utf8SequenceLength
 * holds the rules for a valid sequence; the checks, the decoder and the character counts all rest
 * on it, so they agree on where a character starts. A byte that begins no valid sequence counts as
 * one character, and the scan goes on at the next byte. No state is kept between calls.
 */
#include "toolkit/core/utf8.h"

#include <cstdint>
#include <cstring>

namespace tk {

static bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// 0 means either the end of `s` or a bad sequence; a caller that must tell them apart compares
// `pos` with the size.
size_t Utf8SequenceLength(std::string_view s, size_t pos)
{
	if(pos >= s.size())
		return 0;
	unsigned char c = static_cast<unsigned char>(s[pos]);
	if(c < 0x80)
		return 1;
	size_t left = s.size() - pos;
	auto at = [&](size_t i) { return static_cast<unsigned char>(s[pos + i]); };
	// C0 and C1 could begin only overlong forms (C1 BF would give 7F), so two-byte leads start at
	// C2.
	if(c >= 0xC2 && c <= 0xDF)
		return left >= 2 && IsContinuation(at(1)) ? 2 : 0;
	if(c >= 0xE0 && c <= 0xEF) {
		if(left < 3 || !IsContinuation(at(1)) || !IsContinuation(at(2)))
			return 0;
		if(c == 0xE0 && at(1) < 0xA0)  // overlong
			return 0;
		if(c == 0xED && at(1) >= 0xA0) // surrogate
			return 0;
		return 3;
	}
	if(c >= 0xF0 && c <= 0xF4) {
		if(left < 4 || !IsContinuation(at(1)) || !IsContinuation(at(2)) || !IsContinuation(at(3)))
			return 0;
		if(c == 0xF0 && at(1) < 0x90)  // overlong
			return 0;
		// F4 90 80 80 would decode to 0x110000, one past the last code point.
		if(c == 0xF4 && at(1) >= 0x90) // beyond U+10FFFF
			return 0;
		return 4;
	}
	return 0;
}

char32_t DecodeUtf8(std::string_view s, size_t& pos)
{
	size_t n = Utf8SequenceLength(s, pos);
	if(n == 0) {
		// At the end `pos` stays put, so a loop must test `pos` itself and not wait for a special
		// result.
		if(pos < s.size())
			pos++;
		return kReplacementChar;
	}
	auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[pos + i])); };
	char32_t c;
	switch(n) {
	case 1: c = b(0); break;
	case 2: c = ((b(0) & 0x1F) << 6) | (b(1) & 0x3F); break;
	// E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC.
	case 3: c = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F); break;
	default: c = ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F); break;
	}
	pos += n;
	return c;
}

// `out` needs room for up to 4 bytes; no terminator is written.
size_t EncodeUtf8(char* out, char32_t c)
{
	if(c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
		c = kReplacementChar;
	if(c < 0x80) {
		out[0] = static_cast<char>(c);
		return 1;
	}
	if(c < 0x800) {
		out[0] = static_cast<char>(0xC0 | (c >> 6));
		out[1] = static_cast<char>(0x80 | (c & 0x3F));
		return 2;
	}
	if(c < 0x10000) {
		out[0] = static_cast<char>(0xE0 | (c >> 12));
		out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
		out[2] = static_cast<char>(0x80 | (c & 0x3F));
		return 3;
	}
	out[0] = static_cast<char>(0xF0 | (c >> 18));
	out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
	out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
	out[3] = static_cast<char>(0x80 | (c & 0x3F));
	return 4;
}

void AppendUtf8(std::string& out, char32_t c)
{
	char buffer[4];
	out.append(buffer, EncodeUtf8(buffer, c));
}

bool IsAscii(std::string_view s)
{
	// The OR of all bytes has its top bit set exactly when some byte has; empty text counts as
	// ASCII.
	unsigned char any = 0;
	for(char c : s)
		any |= static_cast<unsigned char>(c);
	return any < 0x80;
}

bool CheckUtf8(std::string_view s)
{
	for(size_t pos = 0; pos < s.size();) {
		size_t n = Utf8SequenceLength(s, pos);
		if(n == 0)
			return false;
		pos += n;
	}
	return true;
}

std::string ReplaceInvalidUtf8(std::string_view s)
{
	std::string out;
	out.reserve(s.size());
	for(size_t pos = 0; pos < s.size();) {
		const size_t n = Utf8SequenceLength(s, pos);
		if(n == 0) {
			// One mark for each bad byte: E2 82 before an "a" gives two marks, then the "a".
			AppendUtf8(out, kReplacementChar);
			pos++;
			continue;
		}
		out.append(s, pos, n);
		pos += n;
	}
	return out;
}

// `from` must be the start of a character, or the rest of that character is taken for stray bytes.
void ShowInvalidUtf8(std::string& s, size_t from)
{
	const size_t n = s.size();
	size_t pos = from;
	while(pos < n) {
		uint64_t word;
		// Eight ASCII bytes pass in one test; memcpy allows any alignment, and the mask is the
		// same in either byte order.
		if(pos + 8 <= n && (std::memcpy(&word, s.data() + pos, 8), (word & 0x8080808080808080ull) == 0)) {
			pos += 8;
			continue;
		}
		const size_t len = static_cast<unsigned char>(s[pos]) < 0x80 ? 1 : Utf8SequenceLength(s, pos);
		if(len == 0)
			break;
		pos += len;
	}
	// Valid text is left untouched; otherwise only the part from the first bad byte is rebuilt.
	if(pos < n)
		s.replace(pos, n - pos, ReplaceInvalidUtf8(std::string_view(s).substr(pos)));
}

static size_t StepOne(std::string_view s, size_t pos)
{
	size_t n = Utf8SequenceLength(s, pos);
	return pos + (n ? n : 1);
}

size_t Utf8Length(std::string_view s)
{
	size_t count = 0;
	for(size_t pos = 0; pos < s.size(); pos = StepOne(s, pos))
		count++;
	return count;
}

size_t Utf8Offset(std::string_view s, size_t index)
{
	size_t pos = 0;
	while(index > 0 && pos < s.size()) {
		pos = StepOne(s, pos);
		index--;
	}
	return pos;
}

std::string Utf8Mid(std::string_view s, size_t start, size_t count)
{
	// The offset stops at the end of `s`, so a start past it gives empty text and substr does not
	// throw.
	size_t b = Utf8Offset(s, start);
	std::string_view rest = s.substr(b);
	return std::string(rest.substr(0, count == std::string_view::npos ? rest.size() : Utf8Offset(rest, count)));
}

// Both conversions size their result first and write it in place, ASCII by a test of its own: a
// cell's whole transcript of millions of characters goes through them when its editor opens and
// closes.
std::u32string ToUtf32(std::string_view s)
{
	// Each character takes at least one byte, so the byte count is room enough.
	std::u32string out(s.size(), U'\0');
	char32_t* to = out.data();
	for(size_t pos = 0; pos < s.size();) {
		const unsigned char b = static_cast<unsigned char>(s[pos]);
		if(b < 0x80) {
			*to++ = b;
			pos++;
		}
		else
			*to++ = DecodeUtf8(s, pos);
	}
	out.resize(static_cast<size_t>(to - out.data()));
	return out;
}

std::string ToUtf8(std::u32string_view s)
{
	// This count must match what EncodeUtf8 writes, which checks no bounds. Surrogates and values
	// above 0x10FFFF count 3, the length of the replacement character.
	size_t bytes = 0;
	for(char32_t c : s)
		bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 || c > 0x10FFFF ? 3 : 4;
	std::string out(bytes, '\0');
	char* to = out.data();
	for(char32_t c : s) {
		if(c < 0x80)
			*to++ = static_cast<char>(c);
		else
			to += EncodeUtf8(to, c);
	}
	return out;
}

std::string_view Utf8BytePrefix(std::string_view s, size_t max_bytes)
{
	if(s.size() <= max_bytes)
		return s;
	size_t end = max_bytes;
	// s[end] is the first byte cut off; while it is a continuation byte, the cut lies inside a
	// character. For 61 E2 82 AC and a limit of 3, `end` goes from 3 to 1 and only 61 is kept.
	while(end > 0 && IsContinuation(static_cast<unsigned char>(s[end])))
		end--;
	return s.substr(0, end);
}

} // namespace tk
