#pragma once
// The interface language: include/language/lang.ini, the translation files beside it, and the
// 40 entries of the Preferences language list.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/core/files.h"

namespace vm {

std::string LanguageFolder();
std::string LanguageIniPath();

// The language a LANGUAGE value selects: "DEFAULT" in any case and every unusable value give
// `fallback` ("English"); exactly "SYSTEM" gives the system's language; a value of five
// characters after trimming that reads as a code gives that language.
struct LanguageChoice {
	std::string code;
	std::string name;           // English name
	bool from_value = false;    // the system's or the value's language: its character set applies
};
LanguageChoice ChooseLanguage(std::string_view value, std::string_view fallback = "EN-GB");

// lang.ini for the language `code`, in the interface language, CR LF after every line.
std::string LangIniText(std::string_view code);

// Writes lang.ini from the current interface language (replacing it) and, when missing, that
// language's translation file; an existing translation file is replaced only where it is the
// program's own with other texts than the present ones. Returns the files that could not be
// written; empty when every one was.
std::vector<tk::UnsavedFile> SaveLanguageFile(const std::string& folder);

// A translation file's text as the program wrote it from its built-in texts, unchanged since: it
// bears the program's mark and its entries still match it, or, written before files were marked,
// it holds exactly one of the built-in tables of those builds.
bool IsProgramTranslationFile(std::string_view text);

// Sets the interface language from lang.ini in `folder` (writing the file when it is missing)
// and loads the translation file its value names; `languagename` gets the English name. The files
// that could not be written are added to `unsaved` when it is given. Returns true.
bool LoadLanguage(const std::string& folder, std::string& languagename, std::vector<tk::UnsavedFile>* unsaved = nullptr);

// The language list: key = code, text = code, "\t (", English name, " / ", native name, ")".
std::vector<std::pair<std::string, std::string>> LanguageListEntries();

} // namespace vm
