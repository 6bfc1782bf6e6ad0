#pragma once
// Language codes: five characters, language and country in upper case joined by "-" ("EN-GB").
#include <string>
#include <string_view>
#include <vector>

namespace tk {

struct LanguageInfo {
	const char* code;
	const char* english_name;
	const char* native_name;
};

// The 40 languages the program offers, in list order.
const std::vector<LanguageInfo>& GetListedLanguages();

// "fr-fr", "fr_FR" and " FR-FR " give "FR-FR"; anything but two letters, "-" or "_", two letters
// gives the empty text.
std::string NormalizeLanguageCode(std::string_view text);

// True for text made of letters with exactly one hyphen, the only form a code may take inside a
// file name.
bool IsFileNameLanguageCode(std::string_view text);

// Names from the language table; a code not in it gives the name of the same language under
// another country when there is one, else the code itself.
std::string GetLanguageEnglishName(std::string_view code);
std::string GetLanguageNativeName(std::string_view code);

// Every language is shown in UTF-8.
std::string GetLanguageCharsetName(std::string_view code);

// The system's language from LC_ALL, LC_MESSAGES or LANG ("de_DE.UTF-8" gives "DE-DE");
// EN-US when none names one (unset, "C", "POSIX").
std::string GetSystemLanguage();

} // namespace tk
