#pragma once
// Text at the boundary between scripts and the host: UTF-8 to code points and back, simple Unicode
// case mapping, and the number forms that scripts read and write.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

// Bytes that are not valid UTF-8 are taken one by one as Latin-1, so files in older encodings
// still read as the characters their authors typed.
std::vector<uint32_t> EscDecodeUtf8(std::string_view text);
// The code point at byte `i` (i < size), by the same rule; moves `i` past it.
uint32_t EscDecodeNext(std::string_view text, size_t& i);
void EscAppendUtf8(std::string& out, uint32_t code);

uint32_t EscUpper(uint32_t code);
uint32_t EscLower(uint32_t code);

// A number spelled as a script literal or in plain decimal, with an optional sign and white space
// around it; nothing when the text is not exactly that.
std::optional<double> EscParseNumber(std::string_view text);

} // namespace tk
