#pragma once
// The program's own translations of its texts into French, Dutch and Spanish, compiled in so
// that they apply without any translation file.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/translate.h"

namespace vm {

using BuiltinText = tk::TranslationText;

// The table of a two-letter language code ("FR", "NL", "ES"); empty for any other.
std::span<const BuiltinText> BuiltinTexts(std::string_view language);

// The two-letter codes that have a table.
const std::vector<std::string>& BuiltinLanguages();

// Hands every table to the toolkit's translations under its two-letter code, so that every
// country of the language shares it; a translation file loaded later adds to it and wins.
void AddBuiltinTranslations();

// Whether `fingerprint` (tk::TranslationFingerprint) is that of a table of a build that wrote its
// translation files without a mark.
bool IsUnmarkedBuiltinTable(std::string_view fingerprint);

// The tables themselves, one source file each.
std::span<const BuiltinText> FrenchTexts();
std::span<const BuiltinText> DutchTexts();
std::span<const BuiltinText> SpanishTexts();

} // namespace vm
