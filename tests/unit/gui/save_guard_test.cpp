// What the user is told when a save fails: what happened, and that the file on disk is unchanged.
#include "toolkit/gui/save_guard.h"

#include "tests/support/full_disk.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <new>

#include <sys/stat.h>
#include <unistd.h>

using testing_support::TempFolder;

TEST(SaveGuard, TellsWhatHappenedAndWhatIsSafe)
{
	for(bool full : {true, false}) {
		TempFolder tmp;
		testing_support::FullDisk disk(tmp.File("disk"), "64k");
		const std::string sheet = disk.File("sheet.csv");
		ASSERT_TRUE(tk::SaveFile(sheet, "old"));
		if(full)
			disk.Fill();
		else
			disk.ReadOnly();
		const std::string what = full ? "the disk is full." : "the folder cannot be written.";
		ASSERT_FALSE(tk::SaveFile(sheet, std::string(100000, 'x')));
		EXPECT_EQ(tk::LastSaveFailureMessage(sheet, "cannot open"),
		          "sheet.csv could not be saved: " + what + " The file on disk is unchanged.");
		// A file that was not there is not there still: nothing to be unchanged.
		ASSERT_FALSE(tk::SaveFile(disk.File("new.csv"), std::string(100000, 'x')));
		EXPECT_EQ(tk::LastSaveFailureMessage(disk.File("new.csv"), "cannot open"), "new.csv could not be saved: " + what);
	}
	TempFolder tmp;
	ASSERT_EQ(::mkfifo(tmp.File("pipe").c_str(), 0644), 0);
	ASSERT_EQ(::symlink("pipe", tmp.File("a&b.txt").c_str()), 0);
	ASSERT_FALSE(tk::SaveFile(tmp.File("a&b.txt"), "x"));
	EXPECT_EQ(tk::LastSaveFailureMessage(tmp.File("a&b.txt"), "cannot open"), "a`&b.txt is not a regular file.");
	// A writer that ran out of memory: said so, and the file on disk is as it was.
	ASSERT_TRUE(tk::SaveFile(tmp.File("big.qdx"), "old"));
	ASSERT_FALSE(tk::SaveFileStreaming(tmp.File("big.qdx"), [](tk::SaveSink&) -> bool { throw std::bad_alloc(); }));
	EXPECT_EQ(tk::LastSaveFailureMessage(tmp.File("big.qdx"), "cannot open"),
	          "big.qdx could not be saved: there is not enough memory. The file on disk is unchanged.");
	EXPECT_EQ(tk::LoadFile(tmp.File("big.qdx")), "old");
	// Any other failure keeps the writer's own words.
	ASSERT_FALSE(tk::SaveFileStreaming(tmp.File("x.txt"), [](tk::SaveSink&) { return false; }));
	EXPECT_EQ(tk::LastSaveFailureMessage(tmp.File("x.txt"), "cannot open x.txt"), "cannot open x.txt");
}
