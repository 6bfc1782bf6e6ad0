#include "app_fixture.h"

#include "settings/builtin_translations.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/bar.h"

#include <map>

namespace {

// The real window started in French, remembering every text it asks to be translated.
class FrenchWindow : public AppTest {
protected:
	void SetUp() override
	{
		AppTest::SetUp();
		tk::RealizeDirectory(Path("include/language"));
		tk::SaveFile(Path("include/language/lang.ini"), "LANGUAGE=FR-FR\r\n");
		tk::CaptureRequestedTexts(true);
	}
	// The first start's notice about the missing settings file comes in French too.
	vellumark& StartInFrench()
	{
		screen.AnswerPrompt("Le fichier vellumark.ini est manquant", "OK");
		app = std::make_unique<vellumark>();
		return *app;
	}
	void TearDown() override
	{
		tk::CaptureRequestedTexts(false);
		AppTest::TearDown();
		tk::SetLanguage("EN-GB");
	}
};

std::vector<std::string> Texts(const tk::BarCollector& bar)
{
	std::vector<std::string> texts;
	for(const tk::BarItem& item : bar.GetItems())
		if(item.kind != tk::BarItem::SEPARATOR)
			texts.push_back(item.text);
	return texts;
}

// Builds a bar and every submenu under it, as opening each of them does.
void OpenAll(const tk::BarBuilder& builder, int depth = 0)
{
	tk::BarCollector bar = tk::BuildBar(builder);
	if(depth < 4)
		for(const tk::BarItem& item : bar.GetItems())
			if(item.submenu)
				OpenAll(item.submenu, depth + 1);
}

void OpenEveryMenuAndBar(vellumark& w)
{
	using Menu = void (vellumark::*)(tk::Bar&);
	for(Menu menu : {&vellumark::MainMenu, &vellumark::GridMenu, &vellumark::CellMenu, &vellumark::TextPadMenu,
	                 &vellumark::PickListMenu, &vellumark::ImageListMenu, &vellumark::ColumnPickListMenu,
	                 &vellumark::ExportMenu, &vellumark::SpecialSortMenu, &vellumark::InfoHeadersMenu,
	                 &vellumark::DefaultZoomMenu, &vellumark::ImageIncMenu, &vellumark::TextPadPicklistMenu,
	                 &vellumark::WorksheetBar, &vellumark::ImageBar, &vellumark::ColumnOptionsBar,
	                 &vellumark::TextPadBar, &vellumark::TextPadFileBar, &vellumark::BuildPickListBar})
		OpenAll([&w, menu](tk::Bar& b) { (w.*menu)(b); });
}

TEST_F(FrenchWindow, EveryTextTheWindowShowsHasItsTranslationInTheThreeLanguages)
{
	vellumark& w = StartInFrench();
	for(int tab = 0; tab < 3; tab++) {
		w.tabview.EnableTab(tab);
		w.tabview.Set(tab);
		for(bool loaded : {false, true})
			for(int small : {0, 1}) {
				w.worksheetloaded = loaded;
				w.settings.imgsmallbuttons = w.settings.gridsmallbuttons = small;
				OpenEveryMenuAndBar(w);
			}
	}
	w.worksheetloaded = false;
	for(const std::string& code : vm::BuiltinLanguages()) {
		std::map<std::string, std::string> table;
		for(const vm::BuiltinText& t : vm::BuiltinTexts(code))
			table[t.english] = t.translation;
		std::string missing;
		for(const std::string& text : tk::GetRequestedTexts())
			if(!text.empty() && !table.count(text))
				missing += "\n  \"" + text + "\"";
		EXPECT_TRUE(missing.empty()) << code << " lacks:" << missing;
	}
}

TEST_F(FrenchWindow, MenusArePrintedInFrenchAndAboutNamesTheLanguage)
{
	vellumark& w = StartInFrench();
	tk::BarCollector bar = tk::BuildBar([&w](tk::Bar& b) { w.MainMenu(b); });
	EXPECT_EQ(Texts(bar), (std::vector<std::string>{"Fichier", "Édition", "Image", "Outils", "Applications", "Aide"}));
	const tk::BarItem* help = nullptr;
	for(const tk::BarItem& item : bar.GetItems())
		if(item.text == "Aide")
			help = &item;
	ASSERT_NE(help, nullptr);
	tk::BarCollector help_menu = tk::BuildBar(help->submenu);
	const tk::BarItem* about = nullptr;
	for(const tk::BarItem& item : help_menu.GetItems())
		if(item.text == "À propos")
			about = &item;
	ASSERT_NE(about, nullptr);
	screen.AnswerPrompt("Langue: French", "OK");
	about->action();
	EXPECT_TRUE(PromptSeen("Langue: French"));
}

} // namespace
