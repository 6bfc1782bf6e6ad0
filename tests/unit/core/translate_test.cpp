/*
 * Checks translated texts from the moment they are added to their use in dates, along with the
 * translation files and language codes they depend on. Texts come from single additions,
 * compiled-in tables or files, and are looked up in the current language. The added texts and that
 * language are shared by the whole process, so the tests depend on distinct keys and on the
 * fixture resetting the language. The tests of the system language and the local time change
 * environment variables, which they restore or clear at their end.
 */
#include "toolkit/core/date_time.h"
#include "toolkit/core/files.h"
#include "toolkit/core/language.h"
#include "toolkit/core/translate.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace {

using testing_support::TempFolder;

// Each test leaves the process in English.
class Translation : public ::testing::Test {
protected:
	// The language alone is reset. Texts added by a test stay known, so a new test should use keys
	// or languages that others do not count on.
	void TearDown() override { tk::SetLanguage("EN-US"); }
};

TEST_F(Translation, LooksUpTheCurrentLanguageUnknownTextsStayAsWritten)
{
	tk::AddTranslation("FR-FR", "Open", "Ouvrir");
	tk::AddTranslation("NL-NL", "Open", "Openen");
	// The code may be given in small letters; it is reported in capitals.
	tk::SetLanguage("fr-fr");
	EXPECT_EQ(tk::GetCurrentLanguage(), "FR-FR");
	EXPECT_EQ(tk::t_("Open"), "Ouvrir");
	EXPECT_EQ(tk::t_("About Vellumark "), "About Vellumark ");
	tk::SetLanguage("NL-NL");
	EXPECT_EQ(tk::t_("Open"), "Openen");
	tk::SetLanguage("EN-GB");
	// With no entry for this language the source text comes back, not the Dutch one used just
	// before.
	EXPECT_EQ(tk::t_("Open"), "Open");
}

// A compiled-in table counts from the moment it is handed over, whatever is asked first: its
// language's texts, the list of known texts, or an addition made after it.
TEST_F(Translation, TablesHandedOverCountAsAddedThen)
{
	static const tk::TranslationText pt[] = {{"Table first", "Tabela primeiro"}, {"Table second", "Tabela segundo"}};
	static const tk::TranslationText sv[] = {{"Table second", "Tabell andra"}, {"Table third", "Tabell tredje"}};
	// Short codes are completed: "PT" is found as PT-BR below and "sv" as SV-SE.
	tk::AddTranslationTable("PT", pt);
	tk::AddTranslationTable("sv", sv);
	tk::SetLanguage("EN-GB");
	// Asked before any Portuguese or Swedish text, so the tables are already known while another
	// language is current.
	EXPECT_EQ(tk::t_("Table first"), "Table first");
	tk::SetLanguage("PT-BR");
	EXPECT_EQ(tk::t_("Table second"), "Tabela segundo");
	tk::AddTranslation("PT-BR", "Added later", "Adicionado depois");
	std::vector<std::string> ids;
	// The list holds the known texts of the other languages too, with an empty value where Swedish
	// has none. The filter drops keys added by other tests.
	for(const auto& e : tk::GetTranslations("SV-SE"))
		if(e.key.rfind("Table ", 0) == 0 || e.key == "Added later")
			ids.push_back(e.key + "=" + e.value);
	// Keys stand in the order they were first added, and "Table second" appears once although both
	// tables have it.
	EXPECT_EQ(ids, (std::vector<std::string>{"Table first=", "Table second=Tabell andra", "Table third=Tabell tredje",
	                                         "Added later="}));
}

TEST(WrittenFingerprint, ComesOnlyFromTheCommentsAtTheTop)
{
	struct Case {
		std::string text;
		std::string fingerprint;
	} cases[] = {
		{tk::FormatTranslationText("FR-FR", {}), "cbf29ce484222325"},
		{"# one\r\n# Written by the program from its own texts; entries 0123456789abcdef\r\nmsgid \"a\"", "0123456789abcdef"},
		{"# Written by the program from its own texts; entries 0123456789abcdef", "0123456789abcdef"},
		{"# one\nmsgid \"a\"\n# Written by the program from its own texts; entries 0123456789abcdef\n", ""},
		{"# one\n\n# Written by the program from its own texts; entries 0123456789abcdef\n", ""},
		{"# Written by the program from its own texts; entries 0123\n", ""},
		{"", ""},
	};
	// The line counts with either line ending or none, as long as just comments come before it. An
	// entry or a blank line ends the top part, and four digits in place of sixteen are refused.
	for(const Case& c : cases)
		EXPECT_EQ(tk::WrittenFingerprint(c.text), c.fingerprint) << c.text;
}

TEST_F(Translation, FileRoundTripsEscapes)
{
	TempFolder tmp;
	// Quotes, a line break, a tab and a backslash all need escaping, because an entry's text
	// stands between quotes on one line.
	tk::AddTranslation("DE-DE", "Line \"one\"\nTab\there \\ end", "Zeile \"eins\"\nTab\thier \\ Ende");
	tk::AddTranslation("DE-DE", "Close", "Schließen");
	std::string path = tmp.File("DE-DE.UTF-8.tr");
	ASSERT_TRUE(tk::WriteTranslationFile(path, "DE-DE"));
	struct stat st{};
	ASSERT_EQ(::stat(path.c_str(), &st), 0);
	EXPECT_EQ(st.st_mode & 0777, 0644u);
	tk::TranslationMap read = tk::ParseTranslationText(tk::LoadFile(path));
	// The second argument is what comes back for a missing key, so an entry that was lost gives ""
	// and fails.
	EXPECT_EQ(read.Get("Line \"one\"\nTab\there \\ end", ""), "Zeile \"eins\"\nTab\thier \\ Ende");
	EXPECT_EQ(read.Get("Close", ""), "Schließen");
	// The code passed in decides the language, not the file's name: German texts are loaded as
	// Swedish here.
	ASSERT_TRUE(tk::LoadTranslationFile(path, "SV-SE"));
	tk::SetLanguage("SV-SE");
	EXPECT_EQ(tk::t_("Close"), "Schließen");
}

TEST_F(Translation, WriterNeverOverwrites)
{
	TempFolder tmp;
	std::string path = tmp.File("FR-FR.UTF-8.tr");
	ASSERT_TRUE(tk::SaveFile(path, "keep me"));
	// The file is refused because it exists, though its content is no translation file.
	EXPECT_FALSE(tk::WriteTranslationFile(path, "FR-FR"));
	EXPECT_EQ(tk::LoadFile(path), "keep me");
}

TEST_F(Translation, ReaderSkipsBrokenEntries)
{
	std::string text =
		"# comment\r\n"
		"msgid \"A\"\r\nmsgstr \"a\"\r\n"
		"msgid \"B\"\nmsgstr \"\"\n"               // empty: untranslated
		"msgid \"C\nmsgstr \"c\"\n"                // unterminated id
		"msgid \"D\"\nmsgstr \"bad \\q escape\"\n"
		"msgstr \"orphan\"\n"
		"msgid \"E\"\n\nmsgstr \"e\"\n"            // msgstr not right after its id
		"msgid \"F\"\nmsgstr \"f\"\n";
	// A broken entry must not spoil its neighbours: "orphan" may not attach to D, whose own text
	// was refused, and F is still read after all the damage. A has Windows line endings and F has
	// plain ones.
	tk::TranslationMap m = tk::ParseTranslationText(text);
	EXPECT_EQ(m.GetCount(), 2);
	EXPECT_EQ(m.Get("A", ""), "a");
	EXPECT_EQ(m.Get("F", ""), "f");
}

TEST(TranslationFilePath, OnlyLettersAndOneHyphen)
{
	EXPECT_EQ(tk::TranslationFilePath("/p/include/language", "FR-FR"), "/p/include/language/FR-FR.UTF-8.tr");
	// The path uses the code at the front, with its case kept, and drops what follows the space.
	EXPECT_EQ(tk::TranslationFilePath("/p", "de-DE extra"), "/p/de-DE.UTF-8.tr");
	// The code becomes part of a file name, so one with a slash must give no path. Several of
	// these have the right length of five, so the place of each letter and of the hyphen has to be
	// checked as well.
	for(const char* bad : {"DEFAULT", "SYSTEM", "../x/", "FR-F", "", "F--FR", "-FRFR", "FR/FR", "F1-FR"})
		EXPECT_EQ(tk::TranslationFilePath("/p", bad), "") << bad;
}

TEST(Language, CodesAndNames)
{
	const auto& list = tk::GetListedLanguages();
	// Stops the test on a wrong count, before front() and back() are used. Adding a language means
	// changing this number.
	ASSERT_EQ(list.size(), 40u);
	EXPECT_STREQ(list.front().code, "BG-BG");
	EXPECT_STREQ(list.back().code, "TR-TR");
	for(const auto& l : list) {
		EXPECT_EQ(tk::NormalizeLanguageCode(l.code), l.code);
		EXPECT_TRUE(tk::IsFileNameLanguageCode(l.code));
	}
	EXPECT_EQ(tk::GetLanguageEnglishName("DE-DE"), "German");
	EXPECT_EQ(tk::GetLanguageNativeName("DE-DE"), "Deutsch");
	EXPECT_EQ(tk::GetLanguageEnglishName("EN-GB"), "English");
	// A region without a name of its own takes the language's name, while an unknown code is
	// returned as it is.
	EXPECT_EQ(tk::GetLanguageEnglishName("de-at"), "German");
	EXPECT_EQ(tk::GetLanguageEnglishName("XX-YY"), "XX-YY");
	EXPECT_EQ(tk::GetLanguageCharsetName("EL-GR"), "UTF-8");
	// Blanks around the code are dropped and an underscore counts as the hyphen.
	EXPECT_EQ(tk::NormalizeLanguageCode(" fr_fr "), "FR-FR");
	for(const char* bad : {"FRFR", "F1-FR", "system", "DEFAULT", "FR-FR-"})
		EXPECT_EQ(tk::NormalizeLanguageCode(bad), "") << bad;
}

TEST(Language, SystemLanguageFromTheEnvironment)
{
	struct {
		const char* lang;
		const char* code;
	} cases[] = {{"de_DE.UTF-8", "DE-DE"}, {"fr_CA", "FR-CA"}, {"nl", "NL-NL"}, {"C", "EN-US"},
	             {"POSIX", "EN-US"}, {"C.UTF-8", "EN-US"}, {"", "EN-US"}};
	// Copied into strings, because getenv gives null for an unset variable and its pointer may not
	// survive the setenv calls below.
	std::string saved_lang = std::getenv("LANG") ? std::getenv("LANG") : "";
	std::string saved_all = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
	std::string saved_msg = std::getenv("LC_MESSAGES") ? std::getenv("LC_MESSAGES") : "";
	::unsetenv("LC_ALL");
	::unsetenv("LC_MESSAGES");
	// LC_ALL and LC_MESSAGES come before LANG, so they had to be removed for LANG to decide. A
	// language without a region, such as "nl", gets its own letters as the region.
	for(const auto& c : cases) {
		::setenv("LANG", c.lang, 1);
		EXPECT_EQ(tk::GetSystemLanguage(), c.code) << c.lang;
	}
	::setenv("LC_ALL", "sv_SE.UTF-8", 1);
	// LANG is still empty from the last case, so the answer can only come from LC_ALL.
	EXPECT_EQ(tk::GetSystemLanguage(), "SV-SE");
	::setenv("LANG", saved_lang.c_str(), 1);
	::setenv("LC_ALL", saved_all.c_str(), 1);
	::setenv("LC_MESSAGES", saved_msg.c_str(), 1);
}

TEST_F(Translation, DatesUseTranslatedNames)
{
	tk::DateTime t = tk::MakeDate(2024, 12, 5, 9, 5, 3);
	// Weekdays count from Sunday as 0.
	EXPECT_EQ(t.weekday, 4);  // a Thursday
	EXPECT_EQ(tk::FormatWeekdayDate(t), "Thursday Dec 05 2024");
	// The day has no leading zero in this form, unlike in the one above.
	EXPECT_EQ(tk::FormatMonthDayYear(t), "Dec 5 2024");
	EXPECT_EQ(tk::FormatClock(t), "09:05:03");
	// A leap day in a century year, which exists because 2000 divides by 400; it was a Tuesday.
	EXPECT_EQ(tk::MakeDate(2000, 2, 29).weekday, 2);
	EXPECT_EQ(tk::MakeDate(1970, 1, 1).weekday, 4);
	tk::AddTranslation("ES-ES", "Thursday", "jueves");
	tk::AddTranslation("ES-ES", "Dec", "dic");
	tk::SetLanguage("ES-ES");
	// The names are translated one by one, while the order and the padding stay the same.
	EXPECT_EQ(tk::FormatWeekdayDate(t), "jueves dic 05 2024");
}

TEST(DateTime, LocalTimeMatchesTheClock)
{
	::setenv("TZ", "UTC", 1);
	::tzset();
	// The zone was set to UTC and tzset called first, so the expected hour does not depend on the
	// machine.
	tk::DateTime t = tk::LocalDateTime(1733389503);  // 2024-12-05 09:05:03 UTC
	EXPECT_EQ(tk::FormatMonthDayYear(t), "Dec 5 2024");
	EXPECT_EQ(tk::FormatClock(t), "09:05:03");
	EXPECT_EQ(t.weekday, 4);
	tk::DateTime now = tk::GetSysTime();
	// The clock's value cannot be known ahead, so just a lower bound is checked.
	EXPECT_GE(now.year, 2024);
	::unsetenv("TZ");
	::tzset();
}

} // namespace
