/*
 * Drives the Preferences dialog of a running program and checks where each change ends up: in the
 * live settings, in the header and footer templates, in the language files, or in user.ini once
 * the program has quit. The usual path is Start(), ShowPreferences(), a change to a control, then
 * a click on Close, which takes the values over. Files that steer the start or fill the dialog are
 * written before the call that reads them. The language, tooltip delay, program folder and
 * drawn-text observer are set through free functions and outlive one window, so tests that switch
 * the language, folder or observer put it back themselves.
 */
#include "app_fixture.h"
#include "tests/support/full_disk.h"

#include "settings/builtin_translations.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/translate.h"
#include "toolkit/draw/cairo_draw.h"
#include "toolkit/gui/ctrl.h"

#include <cstdlib>

namespace {

using Preferences = AppTest;

// The answer has to be queued before CloseMain(), which asks the question during the call. Tests
// that look into user.ini call this first, because they check the file as the quit leaves it.
void Quit(tk::Headless& screen, vellumark& w)
{
	screen.AnswerPrompt("QUIT! Are you sure?", "Yes");
	w.CloseMain();
	EXPECT_TRUE(screen.AllAnswersUsed());
}

// Titles come in tab order, so comparing the whole vector checks which pages exist, how many there
// are and how they are arranged.
std::vector<std::string> TabTitles(vellumark& w)
{
	std::vector<std::string> titles;
	for(int i = 0; i < w.preferencedialog.tabs.GetCount(); i++)
		titles.push_back(w.preferencedialog.tabs.GetText(i));
	return titles;
}

TEST_F(Preferences, PagesFollowTheDataInputType)
{
	using V = std::vector<std::string>;
	struct Case {
		// An unknown type such as ODD gives the same pages as BOTH. EXPORTHTML=0 only takes "Html
		// Settings" out, so the fourth and fifth cases expect equal lists.
		const char* userini;
		V pages;
	} cases[] = {
		{"WORKTYPE=WORKSHEET\r\n", {"Grid Layout", "Worksheet", "Import/Export", "Html Settings", "Global"}},
		{"WORKTYPE=TEXTPAD\r\n", {"Textpad", "Global"}},
		{"WORKTYPE=BOTH\r\nEXPORTHTML=1\r\n",
		 {"Grid Layout", "Worksheet", "Import/Export", "Html Settings", "Textpad", "Global"}},
		{"WORKTYPE=BOTH\r\nEXPORTHTML=0\r\n", {"Grid Layout", "Worksheet", "Import/Export", "Textpad", "Global"}},
		{"WORKTYPE=ODD\r\nEXPORTHTML=0\r\n", {"Grid Layout", "Worksheet", "Import/Export", "Textpad", "Global"}},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.userini);
		// The previous case's program goes before its user.ini is replaced, so the new one starts
		// from this case's file alone. On the first pass there is nothing to destroy and the reset
		// does nothing.
		app.reset();
		tk::SaveFile(Path("include/user.ini"), c.userini);
		vellumark& w = Start();
		EXPECT_EQ(TabTitles(w), c.pages);
		for(int i = 0; i < w.preferencedialog.tabs.GetCount(); i++)
			EXPECT_TRUE(w.preferencedialog.tabs.IsTabEnabled(i));
	}
}

// The keys in list order with their texts, as stored and as shown.
std::vector<std::pair<std::string, std::string>> Entries(const tk::DropList& list)
{
	std::vector<std::pair<std::string, std::string>> out;
	for(int i = 0; i < list.GetCount(); i++) {
		const auto& k = list.GetKeyAt(i);
		// A key is held either as an int or as a string. Ints become decimal text, so 32 compares
		// as "32" and one expected list type serves both kinds of list.
		std::string key = std::holds_alternative<int>(k) ? std::to_string(std::get<int>(k)) : std::get<std::string>(k);
		out.emplace_back(key, list.GetTextAt(i));
	}
	return out;
}

TEST_F(Preferences, ListsHoldTheirKeysAndTexts)
{
	using E = std::vector<std::pair<std::string, std::string>>;
	vellumark& w = Start();
	vm::PreferencePages& p = w.prefpages;
	// 0 and 1 stand for remove and allow; the other keys are the character code of the
	// replacement, such as 59 for a semi-colon and 46 for a full stop. A changed key would alter
	// the meaning of values already stored in user.ini.
	EXPECT_EQ(Entries(p.comma_edit), (E{{"0", "remove commas"}, {"1", "allow commas"}, {"32", "replace with space"},
	                                    {"59", "replace with semi-colon"}, {"46", "replace with full-stop"},
	                                    {"58", "replace with colon"}, {"126", "replace with tilde"}}));
	EXPECT_EQ(Entries(p.quote_edit), (E{{"0", "remove quotes"}, {"1", "allow quotes"}, {"39", "replace with single quote"}}));
	E sides{{"0", "Hide"}, {"1", "Left"}, {"2", "Top"}, {"3", "Right"}, {"4", "Bottom"}};
	EXPECT_EQ(Entries(p.worktoolbarposition), sides);
	EXPECT_EQ(Entries(p.imagetoolbarposition), sides);
	// This list has no "Hide", so its numbers are one lower than those of the other two toolbars:
	// Left is 0 here and 1 there.
	EXPECT_EQ(Entries(p.texttoolbarposition), (E{{"0", "Left"}, {"1", "Top"}, {"2", "Right"}, {"3", "Bottom"}}));
	EXPECT_EQ(Entries(p.ctrlkeys), (E{{"0", "Disabled"}, {"1", "Enabled"}}));
	EXPECT_EQ(Entries(w.worktype), (E{{"BOTH", "BOTH"}, {"WORKSHEET", "WORKSHEET"}, {"TEXTPAD", "TEXTPAD"}}));
	EXPECT_EQ(Entries(w.pdfimagetype), (E{{"jpeg", "jpeg"}, {"png", "png"}, {"tiff", "tiff"}}));

	E charsets = Entries(p.charset_edit);
	// The size is asserted, not just expected, because the indexing below would run past the end
	// of a shorter list.
	ASSERT_EQ(charsets.size(), 89u);
	// UTF-8 comes first although its key is 255; in the other rows checked here the key equals the
	// position.
	EXPECT_EQ(charsets[0], (std::pair<std::string, std::string>("255", "UTF-8")));
	EXPECT_EQ(charsets[11], (std::pair<std::string, std::string>("11", "ISO-8859-13")));
	EXPECT_EQ(charsets[16], (std::pair<std::string, std::string>("16", "windows-1251")));
	EXPECT_EQ(charsets[88], (std::pair<std::string, std::string>("88", "JIS-X0201")));

	E languages = Entries(p.language_edit);
	ASSERT_EQ(languages.size(), 40u);
	EXPECT_EQ(languages[0].first, "BG-BG");
	EXPECT_EQ(languages[39].first, "TR-TR");
	// Eight characters cover the code, the tab, the blank and the opening bracket; what follows in
	// the bracket is left unchecked.
	EXPECT_EQ(languages[4].second.substr(0, 8), "EN-GB\t (");

	E modes = Entries(p.ocrpsm);
	ASSERT_EQ(modes.size(), 14u);
	EXPECT_EQ(modes[3].second, "3 Fully automatic page segmentation, but no OSD. (Default)");
	EXPECT_EQ(modes[13].first, "13");
	// The selected key agrees with the entry whose text is marked "(Default)".
	EXPECT_EQ(p.ocrpsm.GetKeyInt(), 3);
	EXPECT_EQ(w.rowheight_edit.GetMin(), 16);
	EXPECT_EQ(w.rowheight_edit.GetMax(), 46);
	EXPECT_EQ(p.gridfontsize.GetMin(), 6);
	EXPECT_EQ(p.gridfontsize.GetMax(), 20);
	EXPECT_DOUBLE_EQ(w.tooltipdelay_edit.GetStep(), 0.25);
}

// What a user's change of each kind of control does: the control acts, its setting follows.
TEST_F(Preferences, ChangesReachTheSettingsAndUserIni)
{
	vellumark& w = Start();
	vm::PreferencePages& p = w.prefpages;
	w.ShowPreferences();
	ASSERT_TRUE(w.preferencedialog.IsOpen());
	EXPECT_EQ(w.preferencedialog.GetRect().GetSize(), tk::Size(940, 640));
	EXPECT_EQ(p.horzgridon.Get(), w.settings.horzgridon);

	// Set() changes only the control. Action() stands for the user's change and runs what the
	// control does in response.
	p.horzgridon.Set(0).Action();
	p.worktoolbarposition.SetKey(4);
	p.worktoolbarposition.Action();
	// There is no Action() for this list, the cell width, the Python path or the header text:
	// their values wait in the controls until the click on Close takes them over.
	p.comma_edit.SetKey(46);
	p.gridfontsize.SetData(17);
	p.gridfontsize.Action();
	p.ocr_config.SetText("my.cfg");
	p.ocr_config.Action();
	p.cellwidth_edit.SetData(140);
	p.pythonpath_edit.SetText("/opt/python3");
	w.gridcolour.SetData(tk::Color(1, 2, 3));
	w.gridcolour.Action();
	w.headeredit.SetText("<h1>{FILETITLE} {YEAR}</h1>\n");
	screen.Click(w.preferencedialog.close);
	EXPECT_FALSE(w.preferencedialog.IsOpen());

	EXPECT_EQ(w.settings.horzgridon, 0);
	EXPECT_EQ(w.settings.worktoolbarposition, 4);
	EXPECT_EQ(w.settings.comma, 46);
	EXPECT_EQ(w.settings.gridfontsize, 17);
	EXPECT_EQ(w.settings.ocr_config, "my.cfg");
	EXPECT_EQ(w.settings.cellwidth, 140);
	EXPECT_EQ(w.settings.pythonpath, "/opt/python3");
	EXPECT_EQ(tk::LoadFile(Path("include/web/header.html")), "<h1>{FILETITLE} {YEAR}</h1>\n");
	// Only the header was edited, yet the footer's file is expected too.
	EXPECT_TRUE(tk::FileExists(Path("include/web/footer.html")));
	EXPECT_TRUE(tk::FileExists(Path("include/language/lang.ini")));

	Quit(screen, w);
	std::string user = tk::LoadFile(Path("include/user.ini"));
	// Each text includes the line end, so GRIDFONTSIZE=17 cannot be satisfied by a line holding
	// 170.
	for(const char* line : {"HORZGRIDON=0\r\n", "WORKTOOLBARPOSITION=4\r\n", "COMMA=46\r\n", "GRIDFONTSIZE=17\r\n",
	                        "OCR_CONFIG=my.cfg\r\n", "CELLWIDTH=140\r\n"})
		EXPECT_NE(user.find(line), std::string::npos) << line;
}

// Leaves by the window's close box instead of the Close button, so the values waiting in the
// controls must be dropped.
TEST_F(Preferences, CloseBoxKeepsTheTakenOverValuesAndWritesNothing)
{
	vellumark& w = Start();
	vm::PreferencePages& p = w.prefpages;
	int comma = w.settings.comma, charset = w.settings.charset, width = w.settings.cellwidth;
	w.ShowPreferences();
	p.comma_edit.SetKey(126);
	p.charset_edit.SetKey(17);
	// Five more than the present width is sure to differ from it, whatever the default is;
	// otherwise the check below could pass without proving anything.
	p.cellwidth_edit.SetData(width + 5);
	w.headeredit.SetText("never written");
	w.preferencedialog.EventCloseRequest();
	EXPECT_FALSE(w.preferencedialog.IsOpen());
	EXPECT_EQ(w.settings.comma, comma);
	EXPECT_EQ(w.settings.charset, charset);
	EXPECT_EQ(w.settings.cellwidth, width);
	EXPECT_FALSE(tk::FileExists(Path("include/web/header.html")));
	// Opening again shows the values in force.
	w.ShowPreferences();
	// The control held 126 when the dialog was closed, so this shows that opening fills it again
	// from the settings.
	EXPECT_EQ(p.comma_edit.GetKeyInt(), comma);
}

TEST_F(Preferences, TemplatesLoadOnOpeningAndMissingOnesKeepTheEditor)
{
	vellumark& w = Start();
	tk::RealizeDirectory(Path("include/web"));
	tk::SaveFile(Path("include/web/header.html"), "head {YEAR}\n");
	w.ShowPreferences();
	EXPECT_EQ(w.headeredit.GetText(), "head {YEAR}\n");
	w.SavePreferences();
	// With the file gone, opening has nothing to load and the editor keeps its last text. The save
	// that follows then creates the file again from that text.
	tk::DeleteFile(Path("include/web/header.html"));
	w.ShowPreferences();
	EXPECT_EQ(w.headeredit.GetText(), "head {YEAR}\n");
	w.SavePreferences();
	EXPECT_EQ(tk::LoadFile(Path("include/web/header.html")), "head {YEAR}\n");
}

// On a full disk "Close" names each template it could not write; the old ones stay whole.
TEST_F(Preferences, TemplatesThatCannotBeWrittenAreNamed)
{
	testing_support::FullDisk web(Path("include/web"));
	tk::SaveFile(web.File("header.html"), "old head\n");
	vellumark& w = Start();
	w.ShowPreferences();
	EXPECT_EQ(w.headeredit.GetText(), "old head\n");
	// The disk is filled only now: the old header and whatever the start writes must get through
	// first, and just the writes made by Close may fail.
	web.Fill();
	w.headeredit.SetText("<h1>{FILETITLE}</h1>\n");
	w.footeredit.SetText("<p>{YEAR}</p>\n");
	// Both failures come in one prompt, a line for each file. Only the header existed before, so
	// only its line says that the file on disk is unchanged.
	screen.AnswerPrompt("header.html could not be saved: the disk is full. The file on disk is unchanged.\n"
	                    "footer.html could not be saved: the disk is full.",
	                    "OK");
	screen.Click(w.preferencedialog.close);
	EXPECT_TRUE(screen.AllAnswersUsed()) << screen.GetPrompts().back().text;
	EXPECT_FALSE(w.preferencedialog.IsOpen());
	EXPECT_EQ(tk::LoadFile(web.File("header.html")), "old head\n");
	// A failed first write must not leave an empty or partial file behind.
	EXPECT_FALSE(tk::FileExists(web.File("footer.html")));
}

// An English start, then French chosen from Tools > Preferences: the window's texts come in French
// at once, and the French file written lists every built-in French text in its table's order.
TEST_F(Preferences, FrenchChosenAfterAnEnglishStartHasAllItsBuiltInTexts)
{
	vellumark& w = Start();
	EXPECT_EQ(tk::t_("Tools"), "Tools");
	tk::BarCollector tools = tk::BuildBar([&w](tk::Bar& b) { w.ToolsMenu(b); });
	ASSERT_EQ(tools.GetItems().back().text, "Preferences");
	tools.GetItems().back().action();
	ASSERT_TRUE(w.preferencedialog.IsOpen());
	w.prefpages.language_edit.SetKey("FR-FR");
	w.prefpages.language_edit.Action();
	screen.Click(w.preferencedialog.close);
	EXPECT_FALSE(w.preferencedialog.IsOpen());

	// The menu is built anew because the items collected earlier carry the texts of the time they
	// were built.
	tk::BarCollector bar = tk::BuildBar([&w](tk::Bar& b) { w.MainMenu(b); });
	ASSERT_GE(bar.GetItems().size(), 4u);
	EXPECT_EQ(bar.GetItems()[0].text, "Fichier");
	EXPECT_EQ(bar.GetItems()[3].text, "Outils");
	tk::TranslationMap written = tk::ParseTranslationText(tk::LoadFile(Path("include/language/FR-FR.UTF-8.tr")));
	std::vector<std::string> order;
	for(const auto& e : written)
		order.push_back(e.key);
	std::vector<std::string> table;
	for(const vm::BuiltinText& t : vm::BuiltinTexts("FR")) {
		EXPECT_EQ(written.Get(t.english, std::string()), t.translation) << t.english;
		table.push_back(t.english);
	}
	// The written file may hold more entries than the built-in table, so only its beginning is
	// compared. Without this check, resize() would pad a shorter list with empty strings.
	ASSERT_GE(order.size(), table.size());
	order.resize(table.size());
	EXPECT_EQ(order, table);
	// The language belongs to the whole process, and later tests expect English prompts and
	// titles.
	tk::SetLanguage("EN-GB");
}

// A language chosen on a full disk: "Close" names lang.ini, whose choice this session could not
// keep, and the new language's translation file, and the old lang.ini stays whole.
TEST_F(Preferences, LanguageFilesThatCannotBeWrittenAreNamed)
{
	testing_support::FullDisk language(Path("include/language"));
	vellumark& w = Start();
	// The start itself has written lang.ini, so there is an old choice to protect; the German
	// translation file does not exist yet, and its message therefore lacks the sentence about an
	// unchanged file.
	const std::string old = tk::LoadFile(language.File("lang.ini"));
	ASSERT_NE(old.find("LANGUAGE="), std::string::npos);
	w.ShowPreferences();
	language.Fill();
	w.prefpages.language_edit.SetKey("DE-DE");
	w.prefpages.language_edit.Action();
	screen.AnswerPrompt("lang.ini could not be saved: the disk is full. The file on disk is unchanged. "
	                    "The settings of this session were not saved.\n"
	                    "DE-DE.UTF-8.tr could not be saved: the disk is full.",
	                    "OK");
	screen.Click(w.preferencedialog.close);
	EXPECT_TRUE(screen.AllAnswersUsed()) << screen.GetPrompts().back().text;
	EXPECT_FALSE(w.preferencedialog.IsOpen());
	EXPECT_EQ(tk::LoadFile(language.File("lang.ini")), old);
	EXPECT_FALSE(tk::FileExists(language.File("DE-DE.UTF-8.tr")));
	tk::SetLanguage("EN-GB");
}

TEST_F(Preferences, ToolTipDelayFieldShowsTheDelayInForce)
{
	vellumark& w = Start();
	struct Case {
		int ms;
		double shown;
	} cases[] = {{99999, 0}, {12000, 0.5}, {1250, 1.25}};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.ms);
		// The delay is set past the settings, so the field can only be right if opening the dialog
		// reads the delay in force.
		tk::SetToolTipDelay(c.ms);
		w.ShowPreferences();
		EXPECT_DOUBLE_EQ(w.tooltipdelay_edit.GetData(), c.shown);
		w.preferencedialog.Close();
	}
}

// In the special edition the coordinator's file locks what it governs; the normal edition locks nothing.
TEST_F(Preferences, SpecialEditionLocksItsControls)
{
	vellumark& normal = Start();
	normal.ShowPreferences();
	EXPECT_TRUE(normal.prefpages.sorting.IsEnabled());
	EXPECT_TRUE(normal.prefpages.exportcen.IsEnabled());
	// The normal program must be gone before the program folder changes, since the next start
	// takes its files from the new folder.
	app.reset();

	std::string edition = folder + "/VellumarkSE";
	tk::RealizePath(edition + "/include");
	tk::SaveFile(edition + "/include/coord.ini", "ENABLE_XML=1\nENABLE_CHARLIST=1\nENABLE_HTM=0\n");
	tk::SaveFile(edition + "/include/vellumark.ini", "");
	// The file asks for EXPORTCEN and SORTING to be on, so the zeros expected below show that the
	// lock overrides the user's own file and does more than grey the controls out.
	tk::SaveFile(edition + "/include/user.ini", "WORKTYPE=WORKSHEET\r\nEXPORTCEN=1\r\nSORTING=1\r\n");
	tk::SetProgramFolderForTest(edition);
	vellumark& w = Start();
	w.ShowPreferences();
	vm::PreferencePages& p = w.prefpages;
	// The list type is spelled out because the pointers are to different control classes, and a
	// plain braced list could not settle on one type.
	for(tk::Ctrl* c : std::initializer_list<tk::Ctrl*>{&p.sorting, &p.exportcen, &p.exportreg, &p.exportbmd, &p.exportqdx,
	                                                   &p.exportged, &p.exportextra, &p.pythonpath_edit, &p.pythonsearchbutton,
	                                                   &p.pythonlabel, &p.useconditions, &w.worktype, &p.comma_edit,
	                                                   &p.quote_edit, &p.titlescan, &p.showfsoffsets,
	                                                   &p.clipcopypastebuttons, &p.templateprotect})
		EXPECT_FALSE(c->IsEnabled());
	EXPECT_TRUE(p.exportxml.IsEnabled());
	EXPECT_TRUE(p.charset_edit.IsEnabled());
	EXPECT_EQ(p.sorting.Get(), 0);
	EXPECT_EQ(p.exportcen.Get(), 0);
	EXPECT_EQ(p.templateprotect.Get(), 1);
	// The program is destroyed while its own folder is still set; only then does the folder go
	// back to the fixture's.
	app.reset();
	tk::SetProgramFolderForTest(folder);
}

// Each page as the user sees it, saved under tests/gui for review (VM_PREFS_SHOTS names the folder).
TEST_F(Preferences, PagesRender)
{
	tk::SaveFile(Path("include/user.ini"), "WORKTYPE=BOTH\r\nEXPORTHTML=1\r\n");
	vellumark& w = Start();
	w.ShowPreferences();
	static const char* const kNames[] = {"grid", "worksheet", "importexport", "html", "textpad", "global"};
	// The names above follow the tab order of BOTH with HTML export on. Any other number of pages
	// would pair pictures with wrong names or index past the array.
	ASSERT_EQ(w.preferencedialog.tabs.GetCount(), 6);
	// Without the variable this is null and no picture is saved; the rendering and the size check
	// still run for each page.
	const char* shots = std::getenv("VM_PREFS_SHOTS");
	for(int i = 0; i < 6; i++) {
		w.preferencedialog.tabs.Set(i);
		tk::Image shot = screen.Render(w.preferencedialog);
		EXPECT_EQ(shot.GetSize(), tk::Size(940, 640));
		if(shots)
			screen.SavePng(w.preferencedialog, std::string(shots) + "/preferences_" + kNames[i] + ".png");
	}
}


// Empties the focused field and types `text` into it key by key.
void Retype(tk::Headless& screen, tk::EditField& field, const std::string& text)
{
	screen.Click(field);
	screen.Key(tk::K_END);
	// The length is read once, before the first Backspace shortens the text. The caret was put at
	// the end so that each key removes something in front of it.
	for(size_t i = field.GetText().size(); i > 0; i--)
		screen.Key(tk::K_BACKSPACE);
	// A failed ASSERT returns from this helper only: the new text is then not typed, and the
	// calling test goes on.
	ASSERT_EQ(field.GetText(), "");
	screen.Type(text);
}

TEST_F(Preferences, TypedFontSizeIsHeldToTheSpinsRangeAtOnce)
{
	vellumark& w = Start();
	vm::PreferencePages& p = w.prefpages;
	w.ShowPreferences();
	w.preferencedialog.tabs.Set(0);
	struct Case {
		const char* typed;
		int held;
	};
	// The setting is held to 6..20 after each key, but the typed text has to stay as it is. For
	// "12" the first key gives 1, held as 6; if the field were rewritten to "6" at that point, the
	// next key would make 62 and the result would be 20 instead of 12.
	for(const Case& c : {Case{"1", 6}, Case{"12", 12}, Case{"0", 6}, Case{"25", 20}, Case{"20", 20}}) {
		Retype(screen, p.gridfontsize, c.typed);
		EXPECT_EQ(w.settings.gridfontsize, c.held) << c.typed;
	}
	// Leaves a "1" in the field while the setting is already 6, so that Close has to bring the
	// shown text into line with the value.
	Retype(screen, p.gridfontsize, "1");
	screen.Click(w.preferencedialog.close);
	EXPECT_EQ(w.settings.gridfontsize, 6);
	EXPECT_EQ(p.gridfontsize.GetText(), "6");
	Quit(screen, w);
	EXPECT_NE(tk::LoadFile(Path("include/user.ini")).find("GRIDFONTSIZE=6\r\n"), std::string::npos);
}

// A long number typed and left, the dialog closed and opened again: the field shows the value it
// holds from its first digit, not the end of a scroll left over from the typing.
TEST_F(Preferences, FieldShowsAShorterValueFromItsStart)
{
	vellumark& w = Start();
	vm::PreferencePages& p = w.prefpages;
	w.ShowPreferences();
	w.preferencedialog.tabs.Set(0);
	Retype(screen, p.cellwidth_edit, "99999999999");
	screen.Key(tk::K_TAB);
	screen.Click(w.preferencedialog.close);
	w.ShowPreferences();
	w.preferencedialog.tabs.Set(0);
	const std::string held = p.cellwidth_edit.GetText();
	ASSERT_FALSE(held.empty());
	// The typed number has eleven digits. The held value must be shorter, or a leftover scroll
	// could not be told from a text that simply does not fit.
	ASSERT_LT(held.size(), 11u);
	std::vector<tk::DrawnText> drawn;
	tk::SetDrawnTextObserver([&](const tk::DrawnText& d) {
		// Rendering draws the texts of the whole dialog; only those equal to the held value are
		// kept.
		if(d.text == held)
			drawn.push_back(d);
	});
	screen.Render(w.preferencedialog);
	// The observer refers to the local vector, so it is removed before that goes out of scope.
	tk::SetDrawnTextObserver(nullptr);
	ASSERT_FALSE(drawn.empty()) << held;
	// With the old scroll still in force the text would start left of its clip, and the first
	// digits would be cut off.
	for(const tk::DrawnText& d : drawn)
		EXPECT_TRUE(d.rect.left >= d.clip.left && d.rect.right <= d.clip.right)
		        << held << " drawn at " << d.rect.left << ".." << d.rect.right << " in " << d.clip.left << ".."
		        << d.clip.right;
}

} // namespace
