/*
 * Compares the settings file written on a first start with a stored golden copy, and reads that
 * copy back over the built-in settings. Some values in the file differ from the built-in ones, so
 * the tests keep the two sources apart. The font height goes into both BuiltInSettings and the
 * writing functions.
 */
#include "settings/default_ini.h"
#include "settings/main_settings.h"
#include "test_files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

namespace {

constexpr int kFontHeight = 13;

std::string Golden()
{
	bool ok = false;
	std::string text = tk::LoadFile(testing_support::FixturesDir() + "/settings/vellumark.ini", &ok);
	// A function that returns a value cannot use ASSERT_TRUE, so a missing fixture is reported
	// here and the caller goes on with what was loaded.
	EXPECT_TRUE(ok);
	return text;
}

TEST(DefaultIni, FreshFileEqualsGoldenByteForByte)
{
	testing_support::TempFolder folder;
	vm::Settings s = vm::BuiltInSettings(kFontHeight);
	ASSERT_TRUE(vm::WriteDefaultIni(s, folder.File("vellumark.ini"), kFontHeight));
	EXPECT_EQ(ReadText(folder.File("vellumark.ini")), Golden());
}

TEST(DefaultIni, ReadBackGivesTheFileValuesNotTheBuiltIns)
{
	vm::Settings s = vm::BuiltInSettings(kFontHeight);
	vm::ReadMainSettings(s, tk::LoadIniText(Golden()));
	EXPECT_EQ(s.cellwidth, 120);
	EXPECT_EQ(s.showrownumbers, 1);
	EXPECT_EQ(s.imagefilters, 1);
	EXPECT_EQ(s.exporthtml, 1);
	EXPECT_EQ(s.clipcopypastebuttons, 0);
	EXPECT_EQ(s.predict, 0);
	EXPECT_TRUE(s.enable_strikeout);
	EXPECT_EQ(s.ftfseparator, " :- ");
	// The reader does not cut off a trailing comment; it is part of the value.
	EXPECT_EQ(s.worktype, "BOTH  // BOTH, WORKSHEET or TEXTPAD.");
	EXPECT_EQ(s.pythonpath, "");
	EXPECT_EQ(s.charset, 255);
	EXPECT_EQ(s.colourise, (vm::Rgb{255, 240, 15}));
	EXPECT_DOUBLE_EQ(s.tooltipdelay, 0.5);
	// Keys the file does not hold take their built-in defaults.
	EXPECT_EQ(s.image_scroll_inc, 16);
	EXPECT_EQ(s.markerheight, 40);
	EXPECT_EQ(s.ocr_lang_codes, "eng,equ,ods");
	EXPECT_EQ(s.ctrlkeys, 1);
}

TEST(DefaultIni, FileTakesTheCurrentSeparatorAndJustification)
{
	vm::Settings s = vm::BuiltInSettings(kFontHeight);
	vm::ApplyFirstRunValues(s);
	// Set after ApplyFirstRunValues, so nothing it assigns can replace these two.
	s.ftfseparator = "; ";
	s.ftfjustify = false;
	std::string text = vm::DefaultIniText(s, 20);
	// The quotes keep the blank at the end of the separator. The leading line break in the search
	// ties the key to the start of a line.
	EXPECT_NE(text.find("\r\nFTFSEPARATOR=\"; \"\r\nFTFJUSTIFY=0\r\n"), std::string::npos);
	EXPECT_NE(text.find("\r\nAPPFONTSIZE=20\r\n"), std::string::npos);
}

TEST(DefaultIni, FailedWriteReportsAndLeavesNoFile)
{
	testing_support::TempFolder folder;
	vm::Settings s = vm::BuiltInSettings(kFontHeight);
	// The parent folder does not exist and the writer is expected not to create it.
	std::string path = folder.File("missing-folder/vellumark.ini");
	EXPECT_FALSE(vm::WriteDefaultIni(s, path, kFontHeight));
	EXPECT_FALSE(tk::PathExists(path));
}

} // namespace
