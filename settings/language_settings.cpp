/*
 * Turns the LANGUAGE value of lang.ini into the interface language and keeps that file and the
 * translation file beside it up to date. LoadLanguage adds the built-in texts, sets the language,
 * and then lays a translation file over them if the user changed it. SaveLanguageFile works from
 * the language that is current, so the language must be set before it is called. Both rely on
 * IsProgramTranslationFile to tell the program's own files from the user's.
 */
#include "settings/language_settings.h"

#include "settings/builtin_translations.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/files.h"
#include "toolkit/core/ini.h"
#include "toolkit/core/language.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/core/translate.h"

namespace vm {

std::string LanguageFolder()
{
	return tk::GetProgramFile("include/language");
}

std::string LanguageIniPath()
{
	return tk::GetProgramFile("include/language/lang.ini");
}

LanguageChoice ChooseLanguage(std::string_view value, std::string_view fallback)
{
	LanguageChoice fallback_choice{std::string(fallback), "English", false};
	if(tk::ToUpperAscii(value) == "DEFAULT")
		return fallback_choice;
	std::string code;
	// Only this exact spelling works: "system" has six characters, fails the length test below and
	// ends in the fallback.
	if(value == "SYSTEM")
		code = tk::GetSystemLanguage();
	else {
		std::string trimmed = tk::TrimBlanks(value);
		if(trimmed.size() == 5)
			code = tk::NormalizeLanguageCode(trimmed);
	}
	if(code.empty())
		return fallback_choice;
	return LanguageChoice{code, tk::GetLanguageEnglishName(code), true};
}

std::string LangIniText(std::string_view code)
{
	std::string text;
	text += "// " + tk::t_("Warning. Do not change this file. It is created automatically.") + "\r\n";
	text += "// " +
	        tk::t_("If you want to add a language, put your language file into the '/include/language' folder, "
	               "and restart vellumark.") +
	        " " + tk::t_("Then choose your language from 'Preferences'.") + "\r\n";
	text += "\r\n";
	text += "LANGUAGE=" + std::string(code) + "\r\n";
	return text;
}

// Writes the current language's code, so a "SYSTEM" or "DEFAULT" that stood in lang.ini is
// replaced by a fixed language. A failure with lang.ini does not stop the work on the translation
// file.
std::vector<tk::UnsavedFile> SaveLanguageFile(const std::string& folder)
{
	std::vector<tk::UnsavedFile> unwritten;
	const std::string code = tk::GetCurrentLanguage();
	const std::string ini = tk::AppendFileName(folder, "lang.ini");
	if(!tk::SaveFile(ini, LangIniText(code)))
		unwritten.push_back({ini, tk::LastSaveFailure()});
	const std::string translations = tk::TranslationFilePath(folder, code);
	if(translations.empty())
		return unwritten;
	if(!tk::PathExists(translations)) {
		if(!tk::WriteTranslationFile(translations, code))
			unwritten.push_back({translations, tk::LastSaveFailure()});
		return unwritten;
	}
	// The program's own file of an earlier build is brought up to the present texts.
	bool read = false;
	std::string old = tk::LoadFile(translations, &read);
	if(read && IsProgramTranslationFile(old)) {
		tk::TranslationMap present = tk::GetTranslations(code);
		// Compares the entries rather than the raw text, so a file whose entries already agree is
		// not rewritten.
		if(tk::TranslationFingerprint(tk::ParseTranslationText(old)) != tk::TranslationFingerprint(present) &&
		   !tk::SaveFile(translations, tk::FormatTranslationText(code, present)))
			unwritten.push_back({translations, tk::LastSaveFailure()});
	}
	return unwritten;
}

bool IsProgramTranslationFile(std::string_view text)
{
	// A marked file is judged by its mark alone; once edited it counts as the user's and is not
	// compared with the old tables.
	if(!tk::WrittenFingerprint(text).empty())
		return tk::IsUneditedWrittenFile(text);
	return IsUnmarkedBuiltinTable(tk::TranslationFingerprint(tk::ParseTranslationText(text)));
}

bool LoadLanguage(const std::string& folder, std::string& languagename, std::vector<tk::UnsavedFile>* unsaved)
{
	std::string path = tk::AppendFileName(folder, "lang.ini");
	std::string value;
	// The static initialiser runs once in the process, at the first call, so later language
	// changes do not add the built-in texts again.
	static const bool builtin_added = (AddBuiltinTranslations(), true);
	(void)builtin_added;
	if(!tk::FileExists(path)) {
		// Must precede SaveLanguageFile, which asks for the current language.
		tk::SetLanguage("EN-GB");
		languagename = "English";
		std::vector<tk::UnsavedFile> unwritten = SaveLanguageFile(folder);
		if(unsaved)
			unsaved->insert(unsaved->end(), unwritten.begin(), unwritten.end());
	}
	else {
		value = tk::LoadIniFile(path).Get("LANGUAGE", "DEFAULT");
		LanguageChoice choice = ChooseLanguage(value);
		tk::SetLanguage(choice.code);
		// With the fallback language the default character set stays as it was.
		if(choice.from_value)
			tk::SetDefaultCharset(tk::CharsetByName(tk::GetLanguageCharsetName(choice.code)));
		languagename = choice.name;
	}
	// A file the user changed wins over the built-in texts; the program's own gives way to them.
	std::string translations = tk::TranslationFilePath(folder, value);
	// Stays false when there is no path or the file cannot be read, and the built-in texts then
	// stand alone.
	bool read = false;
	std::string text = translations.empty() ? std::string() : tk::LoadFile(translations, &read);
	if(read && !IsProgramTranslationFile(text))
		tk::AddTranslations(tk::GetCurrentLanguage(), tk::ParseTranslationText(text));
	return true;
}

std::vector<std::pair<std::string, std::string>> LanguageListEntries()
{
	std::vector<std::pair<std::string, std::string>> entries;
	// The order is the toolkit's; nothing is sorted or left out here.
	for(const tk::LanguageInfo& info : tk::GetListedLanguages())
		entries.emplace_back(info.code, std::string(info.code) + "\t (" + info.english_name + " / " +
		                                    info.native_name + ")");
	return entries;
}

} // namespace vm
