/*
 * Checks the writing and reading of user.ini, the early reader for the work type, and the titles
 * file. Most tests take their settings from FirstStart, change a few fields, write them with
 * UserSettingsText or SaveUserSettings and read the result into a second object. They separate
 * three kinds of keys: those read back, those written but not read, and those that get a fixed
 * value when the key is missing.
 */
#include "settings/default_ini.h"
#include "settings/main_settings.h"
#include "settings/user_settings.h"
#include "test_files.h"
#include "tests/support/temp_folder.h"
#include "toolkit/core/bytes.h"

#include <gtest/gtest.h>

namespace {

constexpr int kFontHeight = 13;

// The settings after a first start: default file written and read back.
vm::Settings FirstStart()
{
	vm::Settings s = vm::BuiltInSettings(kFontHeight);
	// Has to come before DefaultIniText, which builds its text from these settings. A cell width
	// of 120 after this function, against 100 built in, is what later tests start from.
	vm::ApplyFirstRunValues(s);
	vm::ReadMainSettings(s, tk::LoadIniText(vm::DefaultIniText(s, kFontHeight)));
	return s;
}

// Needs a text of at least two characters. The final line end is cut off first so that it adds no
// empty entry; blank lines inside are kept, which makes an index equal to the line's place in the
// file.
std::vector<std::string> Lines(const std::string& text)
{
	EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
	return tk::Split(text.substr(0, text.size() - 2), "\r\n", true);
}

TEST(UserSettings, FileAfterAFirstStartHasTheFixedLayout)
{
	// The last four numbers are left, top, width and height, while the file lists width, height,
	// top and left.
	vm::UserFileContext context{kFontHeight, 10, 20, 1000, 760};
	std::vector<std::string> lines = Lines(vm::UserSettingsText(FirstStart(), context));
	// Ends the test on a wrong count, since the indexes below reach up to 144.
	ASSERT_EQ(lines.size(), 145u);
	EXPECT_EQ(lines[0], "// Warning. Do not try to change this file.");
	EXPECT_EQ(lines[1], "// The values here will be overwritten by Vellumark. .");
	EXPECT_EQ(lines[2], "");
	EXPECT_EQ(lines[3], "INIVERSION=2");
	EXPECT_EQ(lines[4], "WORKTYPE=BOTH  // BOTH, WORKSHEET or TEXTPAD.");
	EXPECT_EQ(lines[18], "APPFONTSIZE=13");
	EXPECT_EQ(lines[48], "CHARSET=UTF-8");
	EXPECT_EQ(lines[52], "CHARMAP_PATH=charmap");
	EXPECT_EQ(lines[53], "STARTWIDTH=1000");
	EXPECT_EQ(lines[54], "STARTHEIGHT=760");
	EXPECT_EQ(lines[55], "STARTTOP=20");
	EXPECT_EQ(lines[56], "STARTLEFT=10");
	EXPECT_EQ(lines[57], "// grid options ");
	EXPECT_EQ(lines[70], "TOOLTIPDELAY=0.5");
	EXPECT_EQ(lines[79], "SORTING=0 // Allow sorting. Be careful with this one. ");
	EXPECT_EQ(lines[86], "// image options ");
	EXPECT_EQ(lines[87], "COLOURISE=255,240,15");
	EXPECT_EQ(lines[92], "// export options ");
	EXPECT_EQ(lines[97], "EXPORTHTML=1");
	EXPECT_EQ(lines[121], "// qdx info field titles ");
	EXPECT_EQ(lines[122], "QDXLABEL1=");
	EXPECT_EQ(lines[132], "// special control keys ");
	EXPECT_EQ(lines[133], "FILTER=1 // immediate filter toggle ");
	EXPECT_EQ(lines[138], "CTRLS=1  // save current worksheet");
	EXPECT_EQ(lines[142], "SHIFTENTER=1 // copy and paste from picklist  ");
	EXPECT_EQ(lines[144], "CTRLKEYS=1");
}

TEST(UserSettings, HtmlExportIsAlwaysWrittenOn)
{
	vm::Settings s = FirstStart();
	s.exporthtml = 0;
	vm::Settings back = FirstStart();
	// Both objects start at 0, so the 1 at the end can only come from the written line.
	back.exporthtml = 0;
	vm::ReadUserSettings(back, tk::LoadIniText(vm::UserSettingsText(s, {})), kFontHeight);
	EXPECT_EQ(back.exporthtml, 1);
}

TEST(UserSettings, QuitAndRestartReproduceEverySettingReadBack)
{
	testing_support::TempFolder folder;
	vm::Settings s = FirstStart();
	// Values are picked to differ from those of a first start where possible, so that a key the
	// reader skips shows up as a changed line.
	s.worktype = "TEXTPAD";
	s.sidebyside = 1;
	s.imageleft = 0;
	s.lastzoom = -1;
	s.markertop = 7;
	s.markerwidth_auto = false;
	s.enable_imagesync = 1;
	s.searchtools = 0;
	s.fontface = 1;
	s.ocr_config = "cfg";
	s.ocr_options = "-c x=1";
	s.ocr_lang = "deu";
	s.charset = 1;
	s.pythonpath = "/usr/bin/python3";
	s.pdfviewer = "evince";
	s.charmap_path = "/usr/bin/gucharmap";
	s.gridfontsize = 18;
	s.gridfontbold = 1;
	s.highlightrow = 0;
	s.cellwidth = 90;
	s.rowheight = 30;
	s.tooltipdelay = 1.25;
	s.defaultrowcount = 12;
	s.showwelcome = 0;
	s.comma = 59;
	s.quote = 0;
	s.sorting = 1;
	s.duplicating = true;
	s.templateprotect = 0;
	s.advancedtools = 0;
	s.autohyperlink = 0;
	s.colourise = vm::Rgb{1, 2, 3};
	s.holdzoom = 0;
	s.exportbmd = 1;
	s.tdfixwidth = 0;
	s.ukdate = 0;
	s.htmlrows = 99;
	s.worktoolbarposition = 4;
	s.texttoolbarposition = 3;
	s.copybutton = 1;
	s.filter = false;
	s.ctrlkeys = 0;
	ASSERT_TRUE(vm::SaveUserSettings(s, {}, "", folder.File("user.ini"), folder.File("titles")).user_saved);

	// Starts from FirstStart, not from a copy of s, so the changed values have to come out of the
	// file.
	vm::Settings back = FirstStart();
	ASSERT_TRUE(vm::LoadUserSettings(back, folder.File("user.ini"), kFontHeight));
	// Every line read back comes out the same when written again.
	EXPECT_EQ(vm::UserSettingsText(back, {}), vm::UserSettingsText(s, {}));
	EXPECT_EQ(back.duplicating, true);
	// The delay survives because the writer puts INIVERSION=2 in the file; under layout 1 the
	// reader would give 0.5.
	EXPECT_DOUBLE_EQ(back.tooltipdelay, 1.25);
}

TEST(UserSettings, LinesNotReadBackStayAsTheMainFileGave)
{
	vm::Settings s = FirstStart();
	s.qdxlabel1 = "Parish";
	s.ctrlf = false;
	vm::Settings back = FirstStart();
	back.qdxlabel1 = "From main";
	// The file does hold a QDXLABEL1 line with "Parish", but the user reader passes over it, so
	// the label of the main file stays.
	vm::ReadUserSettings(back, tk::LoadIniText(vm::UserSettingsText(s, {})), kFontHeight);
	EXPECT_EQ(back.qdxlabel1, "From main");
	EXPECT_TRUE(back.ctrlf);
}

TEST(UserSettings, FileWithoutKeysGivesTheFixedValues)
{
	vm::Settings s = FirstStart();
	// These two values show the two rules for a missing key: the delay falls to 0.5, as no layout
	// number is present, while the cell width keeps its 77.
	s.tooltipdelay = 2;
	s.cellwidth = 77;
	vm::ReadUserSettings(s, tk::LoadIniText(""), kFontHeight);
	EXPECT_EQ(s.sidebyside, 0);
	EXPECT_EQ(s.imageleft, 1);
	EXPECT_EQ(s.lastzoom, -2);
	EXPECT_EQ(s.markertop, 100);
	EXPECT_EQ(s.filetools, 1);
	EXPECT_EQ(s.searchtools, 1);
	EXPECT_EQ(s.styletools, 0);
	EXPECT_EQ(s.imageinsert, 0);
	EXPECT_EQ(s.ocr_lang, "eng");
	EXPECT_EQ(s.pythonpath, "");
	EXPECT_EQ(s.charmap_path, "");
	EXPECT_EQ(s.templateprotect, 1);
	EXPECT_EQ(s.sorting, 0);
	EXPECT_EQ(s.tdfixwidth, 1);
	EXPECT_FALSE(s.popups);
	EXPECT_EQ(s.ctrlkeys, 1);
	EXPECT_EQ(s.gridfontsize, kFontHeight);
	EXPECT_EQ(s.cellwidth, 77);
	EXPECT_DOUBLE_EQ(s.tooltipdelay, 0.5);
}

TEST(UserSettings, MissingFileChangesNothing)
{
	testing_support::TempFolder folder;
	vm::Settings s = FirstStart();
	// An empty file would reset this to 0, so a 1 that survives proves that a missing file is not
	// treated as an empty one.
	s.sidebyside = 1;
	EXPECT_FALSE(vm::LoadUserSettings(s, folder.File("user.ini"), kFontHeight));
	EXPECT_FALSE(vm::LoadWorkTypeSettings(s, folder.File("user.ini")));
	EXPECT_EQ(vm::UserSettingsText(s, {}), [] {
		vm::Settings t = FirstStart();
		t.sidebyside = 1;
		return vm::UserSettingsText(t, {});
	}());
}

TEST(UserSettings, EarlyReaderTakesOnlyItsThreeKeys)
{
	testing_support::TempFolder folder;
	WriteText(folder.File("user.ini"), "WORKTYPE= TEXTPAD \r\nIMAGELEFT=0\r\nCELLWIDTH=10\r\n");
	vm::Settings s = FirstStart();
	// The file has no SIDEBYSIDE line, so this 1 must drop to 0 even in the early pass.
	// CELLWIDTH=10 is in the file but must be ignored.
	s.sidebyside = 1;
	ASSERT_TRUE(vm::LoadWorkTypeSettings(s, folder.File("user.ini")));
	EXPECT_EQ(s.worktype, "TEXTPAD");
	EXPECT_EQ(s.sidebyside, 0);
	EXPECT_EQ(s.imageleft, 0);
	EXPECT_EQ(s.cellwidth, 120);
}

TEST(UserSettings, TitlesFile)
{
	// Bars become line ends and empty titles are dropped, at the edges as well as in the middle.
	EXPECT_EQ(vm::TitlesText("|name||age|place|"), "name\nage\nplace");
	EXPECT_EQ(vm::TitlesText(" a|b \n"), "a\nb");
	EXPECT_EQ(vm::TitlesText(""), "");
}

TEST(UserSettings, FailedUserFileStillWritesTheTitles)
{
	testing_support::TempFolder folder;
	// The folder "no" does not exist, so the first write fails; the titles must be written all the
	// same.
	vm::UserSaveResult r = vm::SaveUserSettings(FirstStart(), {}, "a|b", folder.File("no/user.ini"),
	                                            folder.File("titles"));
	EXPECT_FALSE(r.user_saved);
	EXPECT_TRUE(r.titles_saved);
	EXPECT_EQ(ReadText(folder.File("titles")), "a\nb");
}

TEST(UserSettings, PasswordIsNeverWritten)
{
	vm::Settings s = FirstStart();
	s.web_download_pass = "s3cret";
	// Both writers are searched for the value and for the key name, so not even an empty password
	// line may appear.
	for(const std::string& text : {vm::UserSettingsText(s, {}), vm::DefaultIniText(s, kFontHeight)}) {
		EXPECT_EQ(text.find("s3cret"), std::string::npos);
		EXPECT_EQ(text.find("WEB_DOWNLOAD_PASS"), std::string::npos);
	}
	EXPECT_EQ(vm::BuiltInSettings(kFontHeight).web_download_pass, "");
}

} // namespace
