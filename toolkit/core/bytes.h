#pragma once
// Byte-string helpers: trims, splitting, replacing and ASCII case, without any notion of UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace tk {

// White space in the trims: the blank and the control bytes 9 to 13.
constexpr bool IsTrimByte(char c) { return c == ' ' || (c >= 9 && c <= 13); }

std::string TrimBoth(std::string_view s);
// The same trim as a view into `s`, for hot loops that must not allocate.
std::string_view TrimView(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string_view TrimLeftView(std::string_view s);
std::string TrimRight(std::string_view s);

// Trims that remove only blanks (code 32), for values the rules trim "of blanks".
std::string TrimBlanks(std::string_view s);
std::string_view TrimBlanksView(std::string_view s);

// Replaces every occurrence of `what`, scanning left to right in one pass; the inserted text is
// not searched again. An empty `what` leaves the text unchanged.
std::string ReplaceAll(std::string_view s, std::string_view what, std::string_view with);

// Splits at every `delim`; `keep_empty` keeps the empty pieces between adjacent delimiters.
std::vector<std::string> SplitBytes(std::string_view s, char delim, bool keep_empty = false);

// Splits at every occurrence of the text `delim` (an empty `delim` gives the whole text as one
// piece); `keep_empty` keeps the empty pieces.
std::vector<std::string> Split(std::string_view s, std::string_view delim, bool keep_empty = false);

// Joins the pieces with `separator` between them.
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
// The same split as views into `s`; `s` must outlive them.
std::vector<std::string_view> SplitViews(std::string_view s, char delim, bool keep_empty = false);

std::string ToLowerAscii(std::string_view s);
std::string ToUpperAscii(std::string_view s);
// Whether `s` holds `lower` (given in lower case) with its ASCII letters A to Z in any case,
// without a lowered copy of `s`. An empty `lower` is in every text.
bool ContainsNoCaseAscii(std::string_view s, std::string_view lower);

} // namespace tk
