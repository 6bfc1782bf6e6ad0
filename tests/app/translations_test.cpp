/*
 * Checks that the texts of the real window have translations and that the program shows them.
 * FrenchWindow records each text requested for translation while menus and bars are built, then
 * looks these English keys up in every built-in language table. TranslatedTips starts the window
 * once per language and compares its tips with the table, using a second, English build of the
 * same bar to find the keys. The language, the text capture and the drawn-text observer are shared
 * by the whole process, so each fixture puts back what it changed in TearDown.
 */
#include "app_fixture.h"

#include "settings/builtin_translations.h"
#include "toolkit/core/translate.h"
#include "toolkit/draw/cairo_draw.h"
#include "toolkit/gui/bar.h"
#include "toolkit/gui/tool_tip.h"

#include <functional>
#include <map>

namespace {

// The real window started in French, remembering every text it asks to be translated.
class FrenchWindow : public AppTest {
protected:
	// The language file must exist before the window is built, and capturing starts here so that
	// texts requested by the constructor are recorded too.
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
		// The language outlives the window, so it is set back for the tests that follow.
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
	// Building the bar is what requests its texts. Bars are built at depths 0 to 4 and no deeper,
	// which also ends the recursion if a menu contains itself.
	tk::BarCollector bar = tk::BuildBar(builder);
	if(depth < 4)
		for(const tk::BarItem& item : bar.GetItems())
			if(item.submenu)
				OpenAll(item.submenu, depth + 1);
}

void OpenEveryMenuAndBar(vellumark& w)
{
	using Menu = void (vellumark::*)(tk::Bar&);
	// A menu missing from this list is covered only if one of the listed ones opens it as a
	// submenu, so a new top-level menu or bar belongs here.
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
		// With the three tabs this makes 3 x 2 x 2 = 12 passes, since the entries built can depend
		// on the tab, the loaded state and the button size.
		for(bool loaded : {false, true})
			for(int small : {0, 1}) {
				w.worksheetloaded = loaded;
				w.settings.imgsmallbuttons = w.settings.gridsmallbuttons = small;
				OpenEveryMenuAndBar(w);
			}
	}
	// The flag was only forced for the menus and no worksheet was loaded, so it is put back before
	// the window goes.
	w.worksheetloaded = false;
	for(const std::string& code : vm::BuiltinLanguages()) {
		std::map<std::string, std::string> table;
		for(const vm::BuiltinText& t : vm::BuiltinTexts(code))
			table[t.english] = t.translation;
		// Collects all the gaps of a language, so that one failure lists them together. An entry
		// with an empty translation still counts as present.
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
	// Points into the items of bar, which therefore has to stay alive while the submenu is built
	// from it.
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
	// The answer is queued before the action runs, because the action itself raises the prompt.
	// The label is translated while the language's name stays English.
	screen.AnswerPrompt("Langue: French", "OK");
	about->action();
	EXPECT_TRUE(PromptSeen("Langue: French"));
}

// Started in each language with every group of the TextPad's tool bar on: each tip is the
// table's translation of the English one. The closed OCR list of the Preferences, on its longest
// entry, shows it cut with "…" and the whole of it as the tip of the pointer resting on it.
class TranslatedTips : public AppTest, public testing::WithParamInterface<const char*> {
protected:
	void TearDown() override
	{
		// The observer refers to local variables of the test body and must not outlive it.
		tk::SetDrawnTextObserver(nullptr);
		AppTest::TearDown();
		tk::SetLanguage("EN-GB");
	}
	static std::vector<std::string> Tips(vellumark& w)
	{
		std::vector<std::string> tips;
		tk::BarCollector bar = tk::BuildBar([&w](tk::Bar& b) { w.TextPadBar(b); }, false);
		for(const tk::BarItem& item : bar.GetItems())
			if(!item.tip.empty())
				tips.push_back(item.tip);
		return tips;
	}
};

TEST_P(TranslatedTips, TextPadTipsAndTheOcrListSpeakTheLanguage)
{
	const std::string code = GetParam();
	tk::RealizeDirectory(Path("include/language"));
	tk::SaveFile(Path("include/language/lang.ini"), "LANGUAGE=" + code + "\r\n");
	std::map<std::string, std::string> table;
	// The tables go by the two-letter code, so "FR-FR" looks up "FR".
	for(const vm::BuiltinText& t : vm::BuiltinTexts(code.substr(0, 2)))
		table[t.english] = t.translation;
	// at() throws on an absent key, so a missing translation fails the test here instead of
	// queuing an answer for an empty text.
	screen.AnswerPrompt(table.at("The vellumark.ini file is missing! A new one will be created."), table.at("OK"));
	app = std::make_unique<vellumark>();
	vellumark& w = *app;
	vm::Settings& o = w.settings;
	o.filetools = o.undoredotools = o.copypaste = o.searchtools = o.fontbold = o.fontitalic = o.fontunderscore =
		o.fontstrikeout = o.fontcapitals = o.fontsubscript = o.fontsuperscript = o.fontcolor = o.justifytools =
			o.listtools = o.paratools = o.imageinsert = o.printtool = o.textpdf = o.texthtml = 1;
	const std::vector<std::string> tips = Tips(w);
	// The same bar built in English gives the table keys. Both lists are paired by index, which is
	// why their sizes must match, and the tested language is set again before the Preferences
	// open.
	tk::SetLanguage("EN-GB");
	const std::vector<std::string> english = Tips(w);
	tk::SetLanguage(code);
	ASSERT_EQ(tips.size(), english.size());
	EXPECT_GT(tips.size(), 30u);
	for(size_t i = 0; i < tips.size(); i++) {
		auto entry = table.find(english[i]);
		EXPECT_NE(entry, table.end()) << code << ": no translation of \"" << english[i] << "\"";
		if(entry != table.end()) {
			EXPECT_EQ(tips[i], entry->second) << code;
		}
	}
	w.Open();
	w.ShowPreferences();
	// No tip of the main window or the Preferences is left in English where the table has it.
	std::function<void(const tk::Ctrl&)> untranslated = [&](const tk::Ctrl& c) {
		// A tip fails only when it is itself an English key whose translation differs. Tips
		// already translated, absent from the table or spelled alike in both languages pass.
		auto entry = table.find(c.GetTip());
		EXPECT_TRUE(entry == table.end() || entry->second == c.GetTip()) << code << ": tip \"" << c.GetTip() << "\"";
		for(const tk::Ctrl* child : c.GetChildren())
			untranslated(*child);
	};
	untranslated(w);
	untranslated(w.preferencedialog);
	tk::TabCtrl& tabs = w.preferencedialog.tabs;
	tabs.Set(tabs.Find(w.prefpages.textpadprefpage));
	tk::DropList& list = w.prefpages.ocrpsm;
	list.SetKey(13);
	const std::string whole = list.GetText();
	std::string shown;
	tk::SetDrawnTextObserver([&](const tk::DrawnText& d) {
		// Only the first four bytes are compared, so the line is recognised even though its end is
		// cut off.
		if(!d.text.empty() && whole.compare(0, 4, d.text, 0, 4) == 0)
			shown = d.text;
	});
	screen.Render(w.preferencedialog);
	tk::SetDrawnTextObserver(nullptr);
	ASSERT_NE(shown, whole);
	// Guards the subtraction below, and also catches the case where no matching line was drawn,
	// since an empty text would pass the check above.
	ASSERT_GE(shown.size(), 3u);
	// The ellipsis takes three bytes in UTF-8, hence the last three.
	EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026") << shown;
	tk::SetToolTipDelay(500);
	screen.Mouse(list, tk::TopWindow::MOUSE_MOVE, tk::Point(20, list.GetSize().cy / 2));
	// 600 is past the delay of 500 set above, so the tip is due.
	screen.AdvanceTime(600);
	const tk::ToolTip* tip = tk::GetShownToolTip();
	ASSERT_NE(tip, nullptr);
	// Only the beginning is compared, so the tip may carry more text after the entry.
	EXPECT_EQ(tip->GetText().substr(0, whole.size()), whole);
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedTips, testing::Values("FR-FR", "NL-NL", "ES-ES"),
                         [](const testing::TestParamInfo<const char*>& info) {
	                         // Test names may not contain a hyphen, so "FR-FR" becomes "FR"; the
	                         // first two letters must stay unique among the values.
	                         return std::string(info.param).substr(0, 2);
                         });

} // namespace
