/*
 * Checks how a language value is resolved and how the language folder is read and filled.
 * ChooseLanguage is tested on plain values; LoadLanguage and SaveLanguageFile work on lang.ini and
 * the translation files in a temporary folder. The chosen language ends up in the toolkit's global
 * state, which the tests read back through GetCurrentLanguage and t_.
 */
#include "settings/language_settings.h"
#include "test_files.h"
#include "tests/support/temp_folder.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/translate.h"

#include <gtest/gtest.h>

namespace {

// The interface language and default character set are program-wide; each test puts them back.
class Language : public testing::Test {
protected:
	void TearDown() override
	{
		tk::SetLanguage("EN-GB");
		tk::SetDefaultCharset(tk::CHARSET_UTF8);
	}
};

TEST_F(Language, ValuesChooseTheLanguage)
{
	struct Row {
		const char* value;
		const char* code;
	} rows[] = {
		{"DEFAULT", "EN-GB"}, {"default", "EN-GB"}, {"system", "EN-GB"}, {"", "EN-GB"},
		{"FR-FR", "FR-FR"},   {" FR-FR ", "FR-FR"}, {"de-de", "DE-DE"},  {"12345", "EN-GB"},
		{"FR-FR-X", "EN-GB"},
	};
	// Matching ignores case and outer blanks but needs the whole code: "de-de" gives DE-DE, while
	// "FR-FR-X" falls back to EN-GB.
	for(const Row& row : rows)
		EXPECT_EQ(vm::ChooseLanguage(row.value).code, row.code) << row.value;
	EXPECT_EQ(vm::ChooseLanguage("DEFAULT").name, "English");
	EXPECT_EQ(vm::ChooseLanguage("DE-DE").name, "German");
	// The second argument replaces EN-GB as the fallback for an unknown value.
	EXPECT_EQ(vm::ChooseLanguage("nonsense", "EN-US").code, "EN-US");
	// A keyword such as SYSTEM counts as coming from the value, although it names no language
	// itself.
	EXPECT_TRUE(vm::ChooseLanguage("SYSTEM").from_value);
}

TEST_F(Language, MissingFileIsWrittenForBritishEnglish)
{
	testing_support::TempFolder folder;
	std::string name;
	EXPECT_TRUE(vm::LoadLanguage(folder.Path(), name));
	EXPECT_EQ(name, "English");
	EXPECT_EQ(tk::GetCurrentLanguage(), "EN-GB");
	EXPECT_EQ(ReadText(folder.File("lang.ini")),
	          "// Warning. Do not change this file. It is created automatically.\r\n"
	          "// If you want to add a language, put your language file into the '/include/language' folder, "
	          "and restart vellumark. Then choose your language from 'Preferences'.\r\n"
	          "\r\n"
	          "LANGUAGE=EN-GB\r\n");
	EXPECT_TRUE(tk::FileExists(folder.File("EN-GB.UTF-8.tr")));
}

TEST_F(Language, ChosenLanguageLoadsItsTranslationFile)
{
	testing_support::TempFolder folder;
	WriteText(folder.File("lang.ini"), "LANGUAGE= FR-FR \r\n");
	WriteText(folder.File("FR-FR.UTF-8.tr"), "msgid \"Close\"\nmsgstr \"Fermer\"\n");
	std::string name;
	vm::LoadLanguage(folder.Path(), name);
	EXPECT_EQ(tk::GetCurrentLanguage(), "FR-FR");
	EXPECT_EQ(name, "French");
	EXPECT_EQ(tk::t_("Close"), "Fermer");
}

TEST_F(Language, TranslationFileIsWrittenOnceNeverOverwritten)
{
	testing_support::TempFolder folder;
	// SaveLanguageFile takes no language argument: it writes the one set here into lang.ini.
	tk::SetLanguage("DE-DE");
	ASSERT_TRUE(vm::SaveLanguageFile(folder.Path()).empty());
	EXPECT_NE(ReadText(folder.File("lang.ini")).find("\r\nLANGUAGE=DE-DE\r\n"), std::string::npos);
	// Text no writer would produce, so a second save that touched the file would show.
	WriteText(folder.File("DE-DE.UTF-8.tr"), "# mine\n");
	ASSERT_TRUE(vm::SaveLanguageFile(folder.Path()).empty());
	EXPECT_EQ(ReadText(folder.File("DE-DE.UTF-8.tr")), "# mine\n");
}

TEST_F(Language, ListHasTheFortyLanguages)
{
	auto entries = vm::LanguageListEntries();
	// Stops the test on a wrong size, because front, back and the index below need a filled list.
	ASSERT_EQ(entries.size(), 40u);
	EXPECT_EQ(entries.front().first, "BG-BG");
	EXPECT_EQ(entries.back().first, "TR-TR");
	EXPECT_EQ(entries[2].second, "DE-DE\t (German / Deutsch)");
}

} // namespace
