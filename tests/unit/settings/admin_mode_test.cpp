/*
 * Checks how admin mode is switched off: in the settings text, in the file on disk, and in the
 * loaded settings and window title. AdminModeOffText does the text step alone; ExitAdminMode takes
 * the settings, the file path and the title and changes all of them, or none when the file is
 * missing. The last test covers the tooltip delay.
 */
#include "settings/main_settings.h"
#include "test_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(AdminMode, EveryLineNamingItIsTurnedOff)
{
	// The whole line is replaced wherever the name occurs, so the comment line becomes a setting
	// too.
	EXPECT_EQ(vm::AdminModeOffText("A=1\r\nADMINMODE=1\r\n// ADMINMODE note\r\nADMINMODE=2\r\n"),
	          "A=1\r\nADMINMODE=0\r\nADMINMODE=0\r\nADMINMODE=0\r\n");
}

TEST(AdminMode, TheDownloadPasswordLineIsNotWrittenBack)
{
	// Blanks around the key do not save the line, while the user name, a different key, stays.
	EXPECT_EQ(vm::AdminModeOffText("A=1\r\nWEB_DOWNLOAD_PASS=pw\r\n WEB_DOWNLOAD_PASS =x\r\nWEB_DOWNLOAD_USER=u\r\nADMINMODE=1\r\n"),
	          "A=1\r\nWEB_DOWNLOAD_USER=u\r\nADMINMODE=0\r\n");
}

TEST(AdminMode, LfFileLosesItsEmptyLinesCrLfFileKeepsThem)
{
	// The result has CR LF ends either way, and the last line gets one even if it had none.
	EXPECT_EQ(vm::AdminModeOffText("A=1\n\nB=2"), "A=1\r\nB=2\r\n");
	EXPECT_EQ(vm::AdminModeOffText("A=1\r\n\r\nB=2\r\n"), "A=1\r\n\r\nB=2\r\n");
}

TEST(AdminMode, LeavingRewritesTheFileAndTheTitle)
{
	testing_support::TempFolder folder;
	WriteText(folder.File("vellumark.ini"), "ADMINMODE=1\r\nCELLWIDTH=120\r\n");
	vm::Settings s = vm::BuiltInSettings(13);
	vm::LoadMainSettings(s, folder.File("vellumark.ini"));
	ASSERT_TRUE(vm::IsAdminMode(s));
	std::string title = vm::ComposeWindowTitle(s.titleprefix, "Smith", "", "2.7.2");
	EXPECT_EQ(title, " ADMIN MODE!  Smith  Vellumark 2.7.2");

	EXPECT_EQ(vm::ExitAdminMode(s, folder.File("vellumark.ini"), title), vm::ExitAdminResult::Done);
	EXPECT_EQ(ReadText(folder.File("vellumark.ini")), "ADMINMODE=0\r\nCELLWIDTH=120\r\n");
	EXPECT_EQ(s.adminmode, 0);
	EXPECT_EQ(s.titleprefix, "");
	// The 14 characters of the prefix, with its leading blank and two trailing ones, are gone from
	// the front.
	EXPECT_EQ(title, "Smith  Vellumark 2.7.2");
	// Template protection stays as the reading left it.
	EXPECT_EQ(s.templateprotect, 0);
}

TEST(AdminMode, MissingFileKeepsAdminModeAndThePrefix)
{
	testing_support::TempFolder folder;
	vm::Settings s = vm::BuiltInSettings(13);
	s.adminmode = 1;
	s.titleprefix = vm::kAdminTitlePrefix;
	std::string title = " ADMIN MODE!    Vellumark 2.7.2";
	EXPECT_EQ(vm::ExitAdminMode(s, folder.File("vellumark.ini"), title), vm::ExitAdminResult::Missing);
	EXPECT_EQ(s.adminmode, 1);
	EXPECT_EQ(s.titleprefix, vm::kAdminTitlePrefix);
	EXPECT_EQ(title, " ADMIN MODE!    Vellumark 2.7.2");
}

TEST(AdminMode, ToolTipDelayInWholeMilliseconds)
{
	EXPECT_EQ(vm::ToolTipDelayMs(0.8), 800);
	EXPECT_EQ(vm::ToolTipDelayMs(0.5), 500);
	EXPECT_EQ(vm::ToolTipDelayMs(0), 0);
	// 1234.5 milliseconds gives 1234: the half is not rounded up.
	EXPECT_EQ(vm::ToolTipDelayMs(1.2345), 1234);
}

} // namespace
