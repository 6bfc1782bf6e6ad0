#include "settings/builtin_translations.h"
#include "settings/language_settings.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"
#include "toolkit/core/files.h"
#include "toolkit/core/translate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace {

// The text of the C++ string literal starting at `s[i]` (a quote); `i` moves past it.
std::string ReadLiteral(const std::string& s, size_t& i)
{
	std::string out;
	for(i++; i < s.size() && s[i] != '"'; i++) {
		if(s[i] != '\\') {
			out += s[i];
			continue;
		}
		switch(s[++i]) {
		case 'n': out += '\n'; break;
		case 't': out += '\t'; break;
		case 'r': out += '\r'; break;
		case 'a': out += '\a'; break;
		default: out += s[i];
		}
	}
	i++;
	return out;
}

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Every literal handed to t_ or marked with tt_ in `source`. Adjacent literals join into one text;
// the literals of a choice ("a" : "b") are two texts.
void CollectTexts(const std::string& source, std::set<std::string>& texts)
{
	for(size_t at = 0; (at = source.find("t_(", at)) != std::string::npos; at += 3) {
		size_t name = at > 0 && source[at - 1] == 't' ? at - 1 : at;
		if(name > 0 && IsIdentifierChar(source[name - 1]))
			continue;
		int depth = 1;
		std::string pending;
		bool in_text = false;
		for(size_t i = at + 3; i < source.size() && depth > 0;) {
			char c = source[i];
			if(c == '"') {
				pending += ReadLiteral(source, i);
				in_text = true;
				continue;
			}
			if(!std::isspace(static_cast<unsigned char>(c)) && in_text) {
				texts.insert(pending);
				pending.clear();
				in_text = false;
			}
			if(c == '(')
				depth++;
			else if(c == ')')
				depth--;
			else if(c == '\'')
				i += source[i + 1] == '\\' ? 3 : 2;
			i++;
		}
	}
}

std::set<std::string> SourceTexts()
{
	namespace fs = std::filesystem;
	std::set<std::string> texts;
	const std::string root = testing_support::SourceDir();
	for(const char* folder : {"toolkit", "shell", "worksheet", "templates", "imageview", "worksheetio", "settings",
	                          "textpad", "exports", "filters"})
		for(const auto& entry : fs::recursive_directory_iterator(root + "/" + folder)) {
			std::string ext = entry.path().extension().string();
			if(entry.is_regular_file() && (ext == ".cpp" || ext == ".h" || ext == ".inc") &&
			   entry.path().filename().string().rfind("builtin_texts_", 0) != 0)
				CollectTexts(tk::LoadFile(entry.path().string()), texts);
		}
	return texts;
}

int Count(const std::string& s, const std::string& what)
{
	int n = 0;
	for(size_t at = 0; (at = s.find(what, at)) != std::string::npos; at += what.size())
		n++;
	return n;
}

size_t LeadingBlanks(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '); }
size_t TrailingBlanks(const std::string& s) { return s.size() - 1 - std::min(s.size() - 1, s.find_last_not_of(' ')); }

TEST(BuiltinTranslations, EveryTextOfTheSourcesHasAllThreeLanguages)
{
	std::set<std::string> texts = SourceTexts();
	ASSERT_GT(texts.size(), 500u) << "the scan found too few texts; is the source folder right?";
	for(const std::string& code : vm::BuiltinLanguages()) {
		std::map<std::string, std::string> table;
		for(const vm::BuiltinText& t : vm::BuiltinTexts(code))
			table[t.english] = t.translation;
		std::string missing;
		for(const std::string& text : texts)
			if(!table.count(text) || table[text].empty())
				missing += "\n  \"" + text + "\"";
		EXPECT_TRUE(missing.empty()) << code << " lacks:" << missing;
	}
}

// A translation keeps what the program builds around the text: the message markup's line breaks
// and bold runs, line feeds, tabs, and the blanks at either end that join it to a neighbour.
TEST(BuiltinTranslations, TranslationsKeepMarkupAndSurroundingBlanks)
{
	for(const std::string& code : vm::BuiltinLanguages()) {
		std::set<std::string> seen;
		for(const vm::BuiltinText& t : vm::BuiltinTexts(code)) {
			std::string en = t.english, tr = t.translation;
			EXPECT_TRUE(seen.insert(en).second) << code << " has two entries for \"" << en << "\"";
			for(const char* mark : {"&", "[*", "]", "\n", "\t", "%", "<", ">", "'include'"})
				EXPECT_EQ(Count(en, mark), Count(tr, mark)) << code << " \"" << en << "\" -> \"" << tr << "\" (" << mark << ")";
			EXPECT_EQ(LeadingBlanks(en), LeadingBlanks(tr)) << code << " \"" << en << "\" -> \"" << tr << "\"";
			EXPECT_EQ(TrailingBlanks(en), TrailingBlanks(tr)) << code << " \"" << en << "\" -> \"" << tr << "\"";
		}
	}
}

class BuiltinLanguage : public testing::Test {
protected:
	void TearDown() override { tk::SetLanguage("EN-GB"); }
};

TEST_F(BuiltinLanguage, EveryCountryOfTheLanguageUsesItAndAFileWins)
{
	testing_support::TempFolder folder;
	tk::SaveFile(folder.Path() + "/lang.ini", "LANGUAGE=FR-FR\r\n");
	std::string name;
	vm::LoadLanguage(folder.Path(), name);
	EXPECT_EQ(tk::t_("Quit"), "Quitter");
	EXPECT_EQ(name, "French");
	tk::SetLanguage("FR-BE");
	EXPECT_EQ(tk::t_("Quit"), "Quitter");
	tk::SetLanguage("NL-NL");
	EXPECT_EQ(tk::t_("Quit"), "Afsluiten");
	tk::SetLanguage("ES-ES");
	EXPECT_EQ(tk::t_("Quit"), "Salir");
	tk::SetLanguage("DE-DE");
	EXPECT_EQ(tk::t_("Quit"), "Quit");
	// A loaded file adds to the built-in table of its language and wins where both have a text.
	tk::AddTranslation("ES-ES", "Quit", "Cerrar");
	tk::SetLanguage("ES-ES");
	EXPECT_EQ(tk::t_("Quit"), "Cerrar");
	EXPECT_EQ(tk::t_("Help"), "Ayuda");
	tk::SetLanguage("ES-MX");
	EXPECT_EQ(tk::t_("Quit"), "Salir");
	// The written file of a language with a table carries its texts.
	tk::SetLanguage("NL-NL");
	ASSERT_TRUE(tk::WriteTranslationFile(folder.Path() + "/NL-NL.UTF-8.tr", "NL-NL"));
	EXPECT_NE(tk::LoadFile(folder.Path() + "/NL-NL.UTF-8.tr").find("msgstr \"Afsluiten\""), std::string::npos);
}

} // namespace
