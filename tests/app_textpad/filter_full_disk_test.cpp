// Smart Paste when the filters folder is full: the exchange file cannot be written.
#include "tests/app_textpad/textpad_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/test_paths.h"
#include "toolkit/core/base64.h"

TEST_F(TextPadTest, FullFiltersFolderIsReportedAndAStaleExchangeFileIsNotPasted)
{
	ASSERT_TRUE(tk::RealizeDirectory(Path("include")));
	testing_support::FullDisk disk(Path("include/filters"), "64m");
	std::string program = disk.File("tabs2rows");
	ASSERT_TRUE(tk::CopyFile(testing_support::ProgramBinDir() + "/include/filters/tabs2rows", program));
	ASSERT_TRUE(tk::ChangeMode(program, 0755));
	// What an earlier run left would otherwise come back as this clipboard's rows.
	ASSERT_TRUE(tk::SaveFile(disk.File("filter.tmp"), "left\tover\n"));
	disk.Fill();
	vellumark& w = Start();
	vm::ClipPasteDialog& d = w.clippastedialog;
	SetClipboard("a\tb\tc\nd\te\tf\n");
	screen.AnswerPrompt("Unable to open " + disk.File("filter.tmp"), "OK");
	ASSERT_TRUE(d.filtertype.SetKey(tk::Encode64(program)));
	d.filtertype.WhenAction(); // the user picks the filter
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_EQ(d.csvtext, "");
	EXPECT_FALSE(d.paste.IsEnabled());
	EXPECT_EQ(tk::LoadFile(disk.File("filter.tmp")), "left\tover\n");
}
