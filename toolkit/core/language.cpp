/*
 * Normalizes language codes, looks up their names in a fixed table and derives the system's
 * language from the environment. Lookups and the system query both pass through
 * NormalizeLanguageCode, so the table has to hold its codes in that same form, upper case with a
 * hyphen. Text that does not normalize finds no row, and the name functions then return it as it
 * was given.
 */
#include "toolkit/core/language.h"

#include "toolkit/core/bytes.h"

#include <cstdlib>

namespace tk {

const std::vector<LanguageInfo>& GetListedLanguages()
{
	// Built on the first call and kept for the life of the program, so pointers to its rows stay
	// valid. Order matters beyond display: the first row of a language serves its unlisted
	// countries.
	static const std::vector<LanguageInfo> languages = {
		{"BG-BG", "Bulgarian", "Български"},
		{"DA-DK", "Danish", "Dansk"},
		{"DE-DE", "German", "Deutsch"},
		{"EL-GR", "Greek", "Ελληνικά"},
		{"EN-GB", "English", "English"},
		{"EN-IE", "English", "English"},
		{"EN-US", "English", "English"},
		{"ES-ES", "Spanish", "Español"},
		{"ET-EE", "Estonian", "Eesti"},
		{"FI-FI", "Finnish", "Suomi"},
		{"FO-FO", "Faroese", "Føroyskt"},
		{"FR-FR", "French", "Français"},
		{"FY-NL", "Frisian", "Frysk"},
		{"GA-IE", "Irish", "Gaeilge"},
		{"GL-ES", "Galician", "Galego"},
		{"HR-BA", "Croatian", "Hrvatski"},
		{"HR-HR", "Croatian", "Hrvatski"},
		{"HU-HU", "Hungarian", "Magyar"},
		{"ID-ID", "Indonesian", "Bahasa Indonesia"},
		{"IS-IS", "Icelandic", "Íslenska"},
		{"IT-IT", "Italian", "Italiano"},
		{"LT-LT", "Lithuanian", "Lietuvių"},
		{"LV-LV", "Latvian", "Latviešu"},
		{"MI-NZ", "Maori", "Māori"},
		{"MK-MK", "Macedonian", "Македонски"},
		{"MN-MN", "Mongolian", "Монгол"},
		{"MO-CA", "Moldavian", "Moldovenească"},
		{"MS-BN", "Malay", "Bahasa Melayu"},
		{"MS-MY", "Malay", "Bahasa Melayu"},
		{"MT-MT", "Maltese", "Malti"},
		{"NB-NO", "Norwegian Bokmål", "Norsk bokmål"},
		{"NL-NL", "Dutch", "Nederlands"},
		{"NS-ZA", "Northern Sotho", "Sesotho sa Leboa"},
		{"PL-PL", "Polish", "Polski"},
		{"PT-PT", "Portuguese", "Português"},
		{"RO-RO", "Romanian", "Română"},
		{"SK-SK", "Slovak", "Slovenčina"},
		{"SL-SI", "Slovenian", "Slovenščina"},
		{"SV-SE", "Swedish", "Svenska"},
		{"TR-TR", "Turkish", "Türkçe"},
	};
	return languages;
}

static bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string NormalizeLanguageCode(std::string_view text)
{
	std::string t = TrimBoth(text);
	if(t.size() != 5 || (t[2] != '-' && t[2] != '_'))
		return std::string();
	for(size_t i : {0, 1, 3, 4})
		if(!IsAsciiLetter(t[i]))
			return std::string();
	t[2] = '-';
	return ToUpperAscii(t);
}

bool IsFileNameLanguageCode(std::string_view text)
{
	int hyphens = 0;
	for(char c : text) {
		if(c == '-')
			hyphens++;
		else if(!IsAsciiLetter(c))
			return false;
	}
	// The hyphen count is tested first, so front and back are never called on empty text.
	return hyphens == 1 && text.front() != '-' && text.back() != '-';
}

// An exact code wins wherever it stands; otherwise the first row with the same two letters is
// used. "en_AU" becomes "EN-AU", matches no row exactly and gets the row of EN-GB. Null when the
// code is malformed or its language is not listed.
static const LanguageInfo* FindLanguage(std::string_view code)
{
	std::string norm = NormalizeLanguageCode(code);
	if(norm.empty())
		return nullptr;
	const LanguageInfo* same_language = nullptr;
	for(const LanguageInfo& l : GetListedLanguages()) {
		if(norm == l.code)
			return &l;
		if(!same_language && norm.compare(0, 2, l.code, 2) == 0)
			same_language = &l;
	}
	return same_language;
}

std::string GetLanguageEnglishName(std::string_view code)
{
	const LanguageInfo* l = FindLanguage(code);
	return l ? l->english_name : std::string(code);
}

std::string GetLanguageNativeName(std::string_view code)
{
	const LanguageInfo* l = FindLanguage(code);
	return l ? l->native_name : std::string(code);
}

std::string GetLanguageCharsetName(std::string_view)
{
	return "UTF-8";
}

std::string GetSystemLanguage()
{
	for(const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
		const char* value = std::getenv(name);
		if(!value || !*value)
			continue;
		std::string v = value;
		// Drops the character set and modifier; with neither present find_first_of gives npos and
		// substr keeps the whole value.
		v = v.substr(0, v.find_first_of(".@"));
		// Ends the search instead of trying the next variable: LC_ALL=C yields EN-US even when
		// LANG names another language.
		if(v == "C" || v == "POSIX")
			break;
		// A bare language stands in for its country too: "fr" becomes "fr_fr" and then "FR-FR".
		if(v.size() == 2 && IsAsciiLetter(v[0]) && IsAsciiLetter(v[1]))
			v = v + "_" + v;
		std::string code = NormalizeLanguageCode(v);
		// A value that is not of the five-character form is passed over, and the next variable
		// gets its turn.
		if(!code.empty())
			return code;
	}
	return "EN-US";
}

} // namespace tk
