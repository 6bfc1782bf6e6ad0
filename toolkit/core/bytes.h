#pragma once
// Byte-string helpers: trims, splitting, replacing and ASCII case, without any notion of UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace tk {

// White space in the trims: the blank and the control bytes 9 to 13.
constexpr bool IsTrimByte(char c) { return c == ' ' || (c >= 9 && c <= 13); }

std::string TrimBoth(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// Replaces every occurrence of `what`, scanning left to right in one pass; the inserted text is
// not searched again. An empty `what` leaves the text unchanged.
std::string ReplaceAll(std::string_view s, std::string_view what, std::string_view with);

// Splits at every `delim`; `keep_empty` keeps the empty pieces between adjacent delimiters.
std::vector<std::string> SplitBytes(std::string_view s, char delim, bool keep_empty = false);

std::string ToLowerAscii(std::string_view s);
std::string ToUpperAscii(std::string_view s);

} // namespace tk
