#include "app_fixture.h"

#include "settings/user_settings.h"
#include "tests/support/full_disk.h"
#include "tests/support/test_paths.h"
#include "toolkit/core/numbers.h"
#include "toolkit/gui/bar.h"
#include "toolkit/gui/ctrl.h"

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using SettingsApp = AppTest;

// Answers the quit question and closes, as a user quitting with nothing to save.
void Quit(tk::Headless& screen, vellumark& w)
{
	screen.AnswerPrompt("QUIT! Are you sure?", "Yes");
	w.CloseMain();
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(SettingsApp, QuitRightAfterStartWritesTheFreshUserFile)
{
	Quit(screen, Start());
	std::string expected = tk::LoadFile(testing_support::FixturesDir() + "/settings/user.ini");
	ASSERT_FALSE(expected.empty());
	EXPECT_EQ(tk::LoadFile(Path("include/user.ini")), expected);
}

// A settings file whose name leads to a FIFO is not missing: the start names it once for what it
// is, and says nothing of a new file. Later, a lang.ini that cannot be written when the
// Preferences close and a user.ini that cannot be written at Quit tell that this session's
// settings were not saved, not that the defaults are used: the session went on with its own.
TEST_F(SettingsApp, SettingsFilesInTheWayAreToldForWhatTheyAre)
{
	const std::string fifo_main = Path("main-fifo"), fifo_user = Path("user-fifo"), fifo_lang = Path("lang-fifo");
	for(const std::string& fifo : {fifo_main, fifo_user, fifo_lang})
		ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
	ASSERT_EQ(::symlink(fifo_main.c_str(), Path("include/vellumark.ini").c_str()), 0);
	ASSERT_EQ(::symlink(fifo_user.c_str(), Path("include/user.ini").c_str()), 0);
	screen.AnswerPrompt("vellumark.ini is not a regular file. The program's default settings are used instead.", "OK");
	app = std::make_unique<vellumark>();
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_FALSE(PromptSeen("is missing"));
	EXPECT_EQ(screen.GetPrompts().size(), 1u);
	app->Open();
	const std::string lang = Path("include/language/lang.ini");
	std::filesystem::remove(lang);
	ASSERT_EQ(::symlink(fifo_lang.c_str(), lang.c_str()), 0);
	app->ShowPreferences();
	screen.AnswerPrompt("lang.ini is not a regular file. The settings of this session were not saved.", "OK");
	screen.Click(app->preferencedialog.close);
	EXPECT_TRUE(screen.AllAnswersUsed());
	screen.AnswerPrompt("user.ini is not a regular file. The settings of this session were not saved.", "OK");
	Quit(screen, *app);
	for(const tk::HeadlessPrompt& p : screen.GetPrompts()) {
		if(p.text.find("user.ini") != std::string::npos || p.text.find("lang.ini") != std::string::npos) {
			EXPECT_EQ(p.text.find("default settings"), std::string::npos) << p.text;
		}
	}
	struct stat st{};
	EXPECT_EQ(::lstat(Path("include/user.ini").c_str(), &st), 0);
	EXPECT_TRUE(S_ISLNK(st.st_mode));
	app.reset();
}

// The first start on a full disk, in Spanish: after the notice of the missing vellumark.ini, the
// start says that it could not be written and that the program's defaults are used, as it says of
// a FIFO in its place; the program goes on with those defaults. A quit says that this session's
// settings were not saved.
TEST_F(SettingsApp, FirstStartOnAFullDiskSaysTheDefaultsAreUsed)
{
	testing_support::FullDisk disk(Path("include"));
	Write("include/language/lang.ini", "LANGUAGE=ES-ES\r\n");
	disk.Fill();
	screen.AnswerPrompt("Falta el archivo vellumark.ini", "Aceptar");
	screen.AnswerPrompt("vellumark.ini no se pudo guardar: el disco está lleno. "
	                    "En su lugar se usan los ajustes predeterminados del programa.",
	                    "Aceptar");
	app = std::make_unique<vellumark>();
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_EQ(screen.GetPrompts().size(), 2u);
	EXPECT_FALSE(tk::FileExists(Path("include/vellumark.ini")));
	// The built-in default, not the 120 of the file that could not be written.
	EXPECT_EQ(app->settings.cellwidth, 100);
	app->Open();
	screen.AnswerPrompt("user.ini no se pudo guardar: el disco está lleno.", "Aceptar");
	screen.AnswerPrompt("¡SALIR! ¿Está seguro?", "Sí");
	app->CloseMain();
	EXPECT_TRUE(screen.AllAnswersUsed());
	app.reset();
	tk::SetLanguage("EN-GB");
}

// Settings changed at run time survive a quit and a restart exactly as far as user.ini reads
// them back: quitting again writes the same file, except the QDX titles, which come back as the
// main settings file gives them.
TEST_F(SettingsApp, QuitAndRestartReadEverySettingBack)
{
	Quit(screen, Start());
	app.reset();
	screen.Reset();

	vellumark& w = Start();
	w.settings.worktype = "WORKSHEET";
	w.settings.sidebyside = 1;
	w.settings.lastzoom = 150;
	w.settings.enable_marker = true;
	w.settings.markerwidth = 40; // the marker keeps a width of at least 2
	w.settings.styletools = 1;
	w.settings.ocr_lang = "deu";
	w.settings.pdfviewer = "evince";
	w.settings.gridfontsize = 17;
	w.settings.gridfontbold = 1;
	w.settings.oneclickedit = 0;
	w.settings.comma = 59;
	w.settings.sorting = 1;
	w.settings.templateprotect = 0;
	w.settings.colourise = vm::Rgb{10, 20, 30};
	w.settings.htmlrows = 250;
	w.settings.worktoolbarposition = 4;
	w.settings.ctrlkeys = 0;
	w.settings.filter = false;
	w.settings.rowheight = 33;
	w.settings.tooltipdelay = 1.25;
	w.ApplyOptions();
	w.settings.qdxlabel1 = "Parish";
	Quit(screen, w);
	std::string first = tk::LoadFile(Path("include/user.ini"));
	ASSERT_NE(first.find("QDXLABEL1=Parish\r\n"), std::string::npos);
	ASSERT_NE(first.find("ROWHEIGHT=33\r\n"), std::string::npos);
	ASSERT_NE(first.find("TOOLTIPDELAY=1.25\r\n"), std::string::npos);
	app.reset();
	screen.Reset();

	vellumark& back = Start();
	EXPECT_EQ(back.settings.rowheight, 33);
	EXPECT_EQ(back.rowheight_edit.GetData(), 33);
	EXPECT_DOUBLE_EQ(back.settings.tooltipdelay, 1.25);
	EXPECT_EQ(tk::GetToolTipDelay(), 1250);
	EXPECT_EQ(back.settings.qdxlabel1, "");
	Quit(screen, back);
	std::string second = tk::LoadFile(Path("include/user.ini"));
	auto replace = [&first](const std::string& from, const std::string& to) {
		size_t at = first.find(from);
		ASSERT_NE(at, std::string::npos) << from;
		first.replace(at, from.size(), to);
	};
	replace("QDXLABEL1=Parish\r\n", "QDXLABEL1=\r\n");
	EXPECT_EQ(second, first);
}

// The advanced column view a user left is the one the next start shows, and starts in a row
// leave the setting as it was.
TEST_F(SettingsApp, AdvancedColumnViewSurvivesStartsInARow)
{
	for(const char* value : {"0", "1"}) {
		SCOPED_TRACE(value);
		Quit(screen, Start());
		app.reset();
		screen.Reset();
		std::string user = tk::LoadFile(Path("include/user.ini"));
		const std::string key = "ADVANCEDTOOLS=";
		size_t at = user.find(key);
		ASSERT_NE(at, std::string::npos);
		user[at + key.size()] = value[0];
		tk::SaveFile(Path("include/user.ini"), user);
		for(int run = 0; run < 2; run++) {
			vellumark& w = Start();
			EXPECT_EQ(w.advancedcolumnsshown, value[0] == '1');
			EXPECT_EQ(w.columncontrol.IsColumnHidden(3), value[0] != '1');
			Quit(screen, w);
			app.reset();
			screen.Reset();
			EXPECT_EQ(tk::LoadFile(Path("include/user.ini")), user);
		}
	}
}

TEST_F(SettingsApp, ApplyOptionsShapesTheWorksheetGrid)
{
	vellumark& w = Start();
	w.worksheetloaded = true;
	w.settings.gridfontsize = 18;
	w.settings.gridfontbold = 1;
	w.settings.rowheight = 30;
	w.celleditors.push_back(std::make_unique<tk::EditField>());
	w.ApplyOptions();
	EXPECT_EQ(w.worksheetgrid.GetDefaultRowHeight(), 30);
	EXPECT_EQ(w.settings.rowheight, 30);
	for(const tk::Font& font : {w.worksheetgrid.GetFont(), w.celleditors[0]->GetFont()}) {
		EXPECT_EQ(font.GetHeight(), 18);
		EXPECT_TRUE(font.IsBold());
		EXPECT_EQ(font.GetFace(), tk::StdFont().GetFace());
	}

	// Values a hand-edited file can hold are kept to what the Preferences fields allow.
	w.settings.gridfontsize = 0;
	w.settings.rowheight = 500;
	w.ApplyOptions();
	EXPECT_EQ(w.worksheetgrid.GetDefaultRowHeight(), vm::kMaxRowHeight);
	EXPECT_EQ(w.rowheight_edit.GetData(), vm::kMaxRowHeight);
	EXPECT_EQ(w.worksheetgrid.GetFont().GetHeight(), vm::kMinGridFontSize);
	w.settings.rowheight = tk::INT_NULL;
	w.ApplyOptions();
	EXPECT_EQ(w.settings.rowheight, vm::kDefaultRowHeight);
}

// Before a worksheet is loaded the columns and their editors keep their font.
TEST_F(SettingsApp, GridStyleWithoutWorksheetLeavesTheColumns)
{
	vellumark& w = Start();
	w.celleditors.push_back(std::make_unique<tk::EditField>());
	int grid = w.worksheetgrid.GetFont().GetHeight();
	int editor = w.celleditors[0]->GetFont().GetHeight();
	w.settings.gridfontsize = grid + 3;
	w.ApplyGridStyle();
	EXPECT_EQ(w.worksheetgrid.GetFont().GetHeight(), grid);
	EXPECT_EQ(w.celleditors[0]->GetFont().GetHeight(), editor);
	EXPECT_EQ(w.GridFont().GetHeight(), grid + 3);
}

TEST_F(SettingsApp, ApplyOptionsDoesNothingBeforeTheWindowIsReady)
{
	vellumark& w = Start();
	int height = w.worksheetgrid.GetDefaultRowHeight();
	w.windowready = false;
	w.settings.rowheight = height + 5;
	w.settings.autoselect = 1;
	w.settings.cursoratend = 0;
	w.ApplyOptions();
	EXPECT_EQ(w.worksheetgrid.GetDefaultRowHeight(), height);
	EXPECT_EQ(w.settings.cursoratend, 0);
}

TEST_F(SettingsApp, ToolTipDelay)
{
	struct Case {
		double seconds;
		int ms;
	} cases[] = {{0, 99999}, {0.5, 500}, {1.2345, 1234}, {0.0005, 0}, {10, 10000}};
	vellumark& w = Start();
	for(const Case& c : cases) {
		SCOPED_TRACE(c.seconds);
		w.settings.tooltipdelay = c.seconds;
		w.ApplyOptions();
		EXPECT_EQ(tk::GetToolTipDelay(), c.ms);
	}
}

TEST_F(SettingsApp, DependentOptions)
{
	vellumark& w = Start();
	w.settings.autoselect = 1;
	w.settings.cursoratend = 0;
	w.settings.predict = 0;
	w.settings.autocomplete = 1;
	w.settings.allow_ocr = false;
	w.settings.enable_ocr = 1;
	w.settings.htmlheader = 1;
	w.ApplyOptions();
	EXPECT_EQ(w.settings.cursoratend, 1);
	EXPECT_EQ(w.settings.autocomplete, 1);
	EXPECT_EQ(w.settings.enable_ocr, 0);
	vm::OptionEnables expected;
	expected.cursoratend = false;
	expected.autocomplete = false;
	expected.imageleft = false;
	expected.enable_ocr = false;
	expected.ocr_fields = false;
	expected.footerhtml = false;
	EXPECT_EQ(w.optionenables, expected);

	// Switching auto-select off enables "cursor at end" again and leaves it ticked.
	w.settings.autoselect = 0;
	w.settings.allow_ocr = true;
	w.settings.enable_ocr = 1;
	w.ApplyOptions();
	EXPECT_TRUE(w.optionenables.cursoratend);
	EXPECT_EQ(w.settings.cursoratend, 1);
	EXPECT_TRUE(w.optionenables.ocr_fields);
}

TEST_F(SettingsApp, ColumnOptionsLockOfAProtectedTemplate)
{
	struct Case {
		bool mastertemplate;
		int adminmode;
		int templateprotect;
		bool locked;
	} cases[] = {
		{true, 0, 1, true}, {true, 1, 1, false}, {true, 0, 0, false}, {false, 0, 1, false}, {true, -1, 1, true},
	};
	vellumark& w = Start();
	for(const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.mastertemplate << c.adminmode << c.templateprotect);
		w.mastertemplate = c.mastertemplate;
		w.settings.adminmode = c.adminmode;
		w.settings.templateprotect = c.templateprotect;
		w.ApplyOptions();
		EXPECT_EQ(w.columnoptionslocked, c.locked);
		EXPECT_EQ(w.columncontrol.IsAppending(), !c.locked);
		EXPECT_EQ(w.columncontrol.IsRemoving(), !c.locked);
		EXPECT_EQ(w.coltitleedit.IsReadOnly(), c.locked);
	}
}

// Every file under the program folder after a quit, admin mode left on the way out.
TEST_F(SettingsApp, PasswordNeverReachesAWrittenFile)
{
	tk::SaveFile(Path("include/vellumark.ini"), "ADMINMODE=1\r\n");
	vellumark& w = Start();
	w.settings.web_download_pass = "s3cret-pw";
	screen.AnswerPrompt("QUIT! Are you sure?", "Yes");
	screen.AnswerPrompt("You are still in ADMIN MODE!", "Yes");
	w.CloseMain();
	EXPECT_TRUE(screen.AllAnswersUsed());
	int files = 0;
	for(const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
		if(!entry.is_regular_file())
			continue;
		files++;
		std::string text = tk::LoadFile(entry.path().string());
		EXPECT_EQ(text.find("s3cret-pw"), std::string::npos) << entry.path();
		EXPECT_EQ(text.find("WEB_DOWNLOAD_PASS"), std::string::npos) << entry.path();
	}
	EXPECT_GE(files, 2);
}

// Tools > "Reset IniFile" rewrites vellumark.ini without the password line typed into it.
TEST_F(SettingsApp, ResetIniFileDropsAHandTypedPassword)
{
	Start();
	app.reset();
	screen.Reset();
	std::string ini = tk::LoadFile(Path("include/vellumark.ini"));
	tk::SaveFile(Path("include/vellumark.ini"), "ADMINMODE=1\r\nWEB_DOWNLOAD_PASS=s3cret-pw\r\n" + ini);
	vellumark& w = Start();
	EXPECT_EQ(w.settings.web_download_pass, "s3cret-pw");
	tk::BarCollector bar = tk::BuildBar([&w](tk::Bar& b) { w.ToolsMenu(b); });
	bool ran = false;
	for(const tk::BarItem& item : bar.GetItems())
		if(item.text == "Reset IniFile") {
			item.action();
			ran = true;
		}
	ASSERT_TRUE(ran);
	std::string text = tk::LoadFile(Path("include/vellumark.ini"));
	EXPECT_EQ(text.find("s3cret-pw"), std::string::npos);
	EXPECT_NE(text.find("ADMINMODE=0\r\n"), std::string::npos);
	EXPECT_EQ(w.settings.adminmode, 0);
}

} // namespace
