#pragma once
// Unicode letter case on UTF-8 text, mapped code point by code point so that positions counted in
// code points stay valid (byte lengths may change). The tables cover Latin (with its extensions and
// Vietnamese), Greek, Cyrillic, Armenian and full-width Latin; other characters keep their case.
// Invalid UTF-8 bytes pass through unchanged.
#include <string>
#include <string_view>

namespace tk {

char32_t ToUpperChar(char32_t c);
char32_t ToLowerChar(char32_t c);
bool IsUpperChar(char32_t c);
bool IsLowerChar(char32_t c);
// Letters of any script (caseless ones included) and combining marks, which belong to their letter.
bool IsLetterChar(char32_t c);
bool IsDigitChar(char32_t c);

std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);
// The same into `out`, reusing its storage (for bulk work over whole files).
void ToUpper(std::string_view s, std::string& out);
void ToLower(std::string_view s, std::string& out);

// Upper case where a character starts the text or follows one that is neither a letter nor a
// digit, lower case elsewhere: "o'BRIEN-smith" gives "O'Brien-Smith", "3RD" gives "3rd".
std::string InitCaps(std::string_view s);

// The unaccented ASCII form of one character ('é' gives 'e'); a blank for characters without one;
// 0 for combining marks, which fold away with the accent they carry.
char ToAsciiChar(char32_t c);

// Folds a whole text with ToAsciiChar; invalid bytes become blanks.
std::string ToAscii(std::string_view s);

} // namespace tk
