#pragma once
// UTF-8 code-point access. A byte that does not start a valid sequence (bad lead byte, missing
// continuation, overlong form, surrogate, beyond U+10FFFF) counts as one code point of its own,
// so positions stay defined on any input.
#include <string>
#include <string_view>

namespace tk {

constexpr char32_t kReplacementChar = 0xFFFD;

// Length in bytes of the valid sequence starting at `pos`, or 0 when the byte there is invalid.
size_t Utf8SequenceLength(std::string_view s, size_t pos);

// Reads the code point at `pos` and moves `pos` past it; an invalid byte gives U+FFFD and
// moves one byte.
char32_t DecodeUtf8(std::string_view s, size_t& pos);

// Appends the UTF-8 form of `c`; values outside Unicode or surrogates append U+FFFD.
void AppendUtf8(std::string& out, char32_t c);
// Writes the UTF-8 form of `c` (as AppendUtf8) to `out`, which has room for 4 bytes; returns
// the number of bytes written.
size_t EncodeUtf8(char* out, char32_t c);

bool CheckUtf8(std::string_view s);
// Every byte is below 0x80: the text reads the same in every character set the program offers.
bool IsAscii(std::string_view s);

// `s` with each byte that does not start a valid sequence replaced by U+FFFD: the text as the
// screen shows it, for files that declare themselves UTF-8.
std::string ReplaceInvalidUtf8(std::string_view s);

// The same in place from byte `from` on (a sequence's first byte), for text handed on as UTF-8
// (the clipboard): a text that is valid already, the usual case, is only read, eight ASCII bytes at
// a time, and never copied.
void ShowInvalidUtf8(std::string& s, size_t from = 0);

// Number of code points (invalid bytes count one each).
size_t Utf8Length(std::string_view s);

// Byte offset of code point number `index`; the byte size when `index` is past the end.
size_t Utf8Offset(std::string_view s, size_t index);

// `count` code points from code point `start` on (clipped to the text).
std::string Utf8Mid(std::string_view s, size_t start, size_t count = std::string_view::npos);

// The longest start of `s` of at most `max_bytes` bytes that cuts no character in two.
std::string_view Utf8BytePrefix(std::string_view s, size_t max_bytes);

std::u32string ToUtf32(std::string_view s);
std::string ToUtf8(std::u32string_view s);

} // namespace tk
