#pragma once
// Translation of shown texts into the current language, and the translation files
// include/language/<code>.UTF-8.tr.
//
// File format: UTF-8 text with LF or CR LF line ends. Lines starting with "#" and empty lines are
// comments. Each entry is a line `msgid "<English text>"` followed by a line
// `msgstr "<translation>"`; inside the quotes \\ \" \n \r \t \a stand for backslash, double quote,
// line feed, carriage return, tab and the context mark (see t_). An empty msgstr leaves the text untranslated. Entries that
// break these rules are skipped; the rest of the file still counts.
#include "toolkit/core/vector_map.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

using TranslationMap = VectorMap<std::string, std::string>;

// The current language's translation of `text`, or `text` itself when there is none. A table of
// the whole code ("FR-BE") wins over the table of its language ("FR"), which serves every country.
// A word that needs two translations by where it stands carries its context ahead of a "\a":
// t_("Parent folder\aUp") shows "Up" untranslated.
std::string t_(std::string_view text);

// Marks a literal that is translated later, where it is shown through t_ from a table or a
// variable; it lets the text catalogue find every shown text in the sources.
constexpr const char* tt_(const char* text) { return text; }

// While on, every text asked of t_ is remembered, so a test can check that each text the
// program showed has its translations.
void CaptureRequestedTexts(bool on);
std::vector<std::string> GetRequestedTexts();

void SetLanguage(const std::string& code);
std::string GetCurrentLanguage();

// Adds (or replaces) translations of the language `code`.
void AddTranslation(const std::string& code, const std::string& id, const std::string& text);
void AddTranslations(const std::string& code, const TranslationMap& entries);
// A table compiled into the program: texts that live as long as the program.
struct TranslationText {
	const char* english;
	const char* translation;
};
// Adds the table to the language `code` as AddTranslation would, entry by entry; the catalogue
// takes it in at the first call that could show it (its language's texts, any later addition, the
// list of known texts), so a start in another language does not build it.
void AddTranslationTable(const std::string& code, std::span<const TranslationText> table);
// Makes `id` known so that written files list it even where it has no translation yet.
void RegisterTextId(const std::string& id);
// Every known id in the order first seen, with its translation in `code` (empty when none).
TranslationMap GetTranslations(const std::string& code);

TranslationMap ParseTranslationText(std::string_view text);
// The file text; its header marks it as written by the program, with the entries' fingerprint.
std::string FormatTranslationText(const std::string& code, const TranslationMap& entries);

// 16 hex digits that stand for the translated entries (the empty ones left out), in any order.
std::string TranslationFingerprint(const TranslationMap& entries);
// The fingerprint the header of a written file gives; empty when it has no such mark.
std::string WrittenFingerprint(std::string_view text);
// The text carries the program's mark and its entries are still the ones it was written with.
bool IsUneditedWrittenFile(std::string_view text);

// The translation file of the language named by the first five characters of `value` in
// `folder`; empty when those characters are not letters with one hyphen ("DEFAU", "../x").
std::string TranslationFilePath(const std::string& folder, std::string_view value);

// Reads a translation file and adds its entries to the language `code`; false when unreadable.
bool LoadTranslationFile(const std::string& path, const std::string& code);
// Writes the translations of `code` to a new file with mode 0644; never replaces an existing
// file (false then, the file untouched).
bool WriteTranslationFile(const std::string& path, const std::string& code);

} // namespace tk
