#pragma once
// The text reductions that template ids, column titles, index keys and script arguments share.
#include <string>
#include <string_view>

namespace vm {

// Keeps the printable ASCII bytes 32 to 126; with `extended` every byte above 3 stays instead
// (multi-byte characters, tabs and line feeds included).
std::string CleanText(std::string_view text, bool extended);
// The same on `text` itself, for a text too big to copy.
void CleanTextInPlace(std::string& text, bool extended);

// One column title in the form the template indexes key on: blanks trimmed at both ends,
// lower-cased, every apostrophe, blank, hyphen and underscore removed, then cleaned.
std::string TitleKeyForm(std::string_view title, bool extended);

// The COMMA and QUOTE policies: every comma, then every double quote, is removed (policy 0 or
// 32), replaced by the character of that code (33 to 126) or kept (any other value).
std::string ReplaceCommaQuote(std::string_view text, int comma, int quote);
// Whether both policies keep their sign: ReplaceCommaQuote then changes no text.
bool CommaQuoteKept(int comma, int quote);

} // namespace vm
