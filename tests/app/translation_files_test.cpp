// A Spanish translation file in include/language as an earlier build wrote it from its built-in
// texts (those of its day, whose longer labels did not fit their boxes), left as it was or edited
// by the user: the Preferences' TextPad page drawn and read back.
#include "app_fixture.h"
#include "tests/support/test_paths.h"

#include "settings/builtin_translations.h"
#include "settings/language_settings.h"
#include "toolkit/core/translate.h"
#include "toolkit/draw/cairo_draw.h"

#include <map>

namespace {

const char* const kOldFile = "include/language/ES-ES.UTF-8.tr";

class TranslationFiles : public AppTest {
protected:
	std::vector<tk::DrawnText> drawn;

	void SetUp() override
	{
		AppTest::SetUp();
		tk::RealizeDirectory(Path("include/language"));
		tk::SaveFile(Path("include/language/lang.ini"), "LANGUAGE=ES-ES\r\n");
		earlier = tk::LoadFile(testing_support::FixturesDir() + "/language/ES-ES.UTF-8.tr");
		ASSERT_FALSE(earlier.empty());
	}
	void TearDown() override
	{
		tk::SetDrawnTextObserver(nullptr);
		AppTest::TearDown();
		tk::SetLanguage("EN-GB");
	}

	// The first start asks in Spanish about the missing vellumark.ini.
	vellumark& StartInSpanish()
	{
		screen.AnswerPrompt("vellumark.ini", "Aceptar");
		app = std::make_unique<vellumark>();
		return *app;
	}

	// The TextPad page of the Preferences, opened from the Tools menu's item, drawn; every line of
	// text drawn on it is kept.
	void DrawTextPadPage(vellumark& w)
	{
		w.ShowPreferences();
		tk::TabCtrl& tabs = w.preferencedialog.tabs;
		bool found = false;
		for(int i = 0; i < tabs.GetCount(); i++)
			if(tabs.GetText(i) == tk::t_("Textpad")) {
				tabs.Set(i);
				found = true;
			}
		ASSERT_TRUE(found);
		drawn.clear();
		tk::SetDrawnTextObserver([this](const tk::DrawnText& d) { drawn.push_back(d); });
		screen.Render(w.preferencedialog);
		tk::SetDrawnTextObserver(nullptr);
	}

	// The caption `text` is drawn whole inside its box: the lines drawn in the box where its
	// first words stand, put together, give it.
	void ExpectWholeInside(const std::string& text) const
	{
		const tk::DrawnText* first = nullptr;
		for(const tk::DrawnText& d : drawn)
			if(!first && !d.text.empty() && text.rfind(d.text, 0) == 0)
				first = &d;
		ASSERT_TRUE(first) << text;
		// Wrapped lines stand closer than their line height: only its blank part may lie outside.
		const int blank = tk::StdFont().GetLineHeight() - tk::StdFont().GetHeight();
		std::string joined;
		for(const tk::DrawnText& d : drawn) {
			if(d.box != first->box)
				continue;
			joined += (joined.empty() ? "" : " ") + d.text;
			EXPECT_GE(d.rect.left, d.box.left) << d.text;
			EXPECT_LE(d.rect.right, d.box.right) << d.text;
			EXPECT_GE(d.rect.top, d.box.top - blank) << d.text;
			EXPECT_LE(d.rect.bottom, d.box.bottom + blank) << d.text;
		}
		EXPECT_EQ(joined, text);
	}

	std::string earlier;
};

TEST_F(TranslationFiles, AnEarlierBuildsFileGivesWayToThePresentTexts)
{
	tk::SaveFile(Path(kOldFile), earlier);
	ASSERT_TRUE(vm::IsProgramTranslationFile(earlier));
	vellumark& w = StartInSpanish();
	ASSERT_EQ(tk::GetCurrentLanguage(), "ES-ES");
	DrawTextPadPage(w);
	std::map<std::string, std::string> table;
	for(const vm::BuiltinText& t : vm::BuiltinTexts("ES"))
		table[t.english] = t.translation;
	ExpectWholeInside(table["Enable File Tools"]);
	ExpectWholeInside(table["Enable Copy/Paste Tools"]);
	ExpectWholeInside(table["ToolBar Position"]);
	for(const tk::DrawnText& d : drawn)
		EXPECT_EQ(d.text.find("Activar las herramientas de"), std::string::npos) << d.text;

	// "Close" writes the file anew from the present texts, with the program's mark.
	screen.Click(w.preferencedialog.close);
	std::string now = tk::LoadFile(Path(kOldFile));
	EXPECT_TRUE(vm::IsProgramTranslationFile(now));
	EXPECT_FALSE(tk::WrittenFingerprint(now).empty());
	EXPECT_EQ(tk::ParseTranslationText(now).Get("Enable File Tools", ""), table["Enable File Tools"]);
}

// The user's own wording wins, and a label too long for its box wraps inside it.
TEST_F(TranslationFiles, AFileTheUserEditedWinsAndItsLongerTextsShowWhole)
{
	const std::string mine = "Activar todas las herramientas de archivo";
	std::string edited = earlier;
	const std::string old = "msgstr \"Activar las herramientas de archivo\"";
	ASSERT_NE(edited.find(old), std::string::npos);
	edited.replace(edited.find(old), old.size(), "msgstr \"" + mine + "\"");
	tk::SaveFile(Path(kOldFile), edited);
	ASSERT_FALSE(vm::IsProgramTranslationFile(edited));
	vellumark& w = StartInSpanish();
	DrawTextPadPage(w);
	vm::PreferencePages& p = w.prefpages;
	ASSERT_EQ(p.filetools.GetLabel(), mine);
	ASSERT_GT(tk::StdFont().GetTextWidth(mine), p.filetools.GetSize().cx);
	ExpectWholeInside(mine);
	// The file's other texts of that build, longer than their boxes, show whole too.
	tk::TranslationMap file = tk::ParseTranslationText(edited);
	for(const char* text : {"Enable Copy/Paste Tools", "ToolBar Position"})
		ExpectWholeInside(file.Get(text, ""));
	screen.Click(w.preferencedialog.close);
	EXPECT_EQ(tk::LoadFile(Path(kOldFile)), edited);
}

// A file written by this build and edited later counts as the user's, mark or not.
TEST_F(TranslationFiles, TheMarkTellsAnUneditedFileFromAnEditedOne)
{
	tk::TranslationMap entries;
	entries.Add("Enable File Tools", "Herramientas de archivo");
	entries.Add("Bold", "Negrita");
	std::string written = tk::FormatTranslationText("ES-ES", entries);
	EXPECT_TRUE(tk::IsUneditedWrittenFile(written));
	EXPECT_TRUE(vm::IsProgramTranslationFile(written));
	std::string edited = written;
	edited.replace(edited.find("Negrita"), 7, "En negrita");
	EXPECT_FALSE(tk::IsUneditedWrittenFile(edited));
	EXPECT_FALSE(vm::IsProgramTranslationFile(edited));
	// Without its mark, a file that holds no built-in table of an earlier build is the user's.
	std::string unmarked = written.substr(written.find("\nmsgid"));
	EXPECT_FALSE(vm::IsProgramTranslationFile(unmarked));
}

} // namespace
