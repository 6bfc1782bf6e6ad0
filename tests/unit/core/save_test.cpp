// The safe save: through symbolic links, over files of any mode, and when the saving process dies.
#include "toolkit/core/files.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

using testing_support::TempFolder;

unsigned ModeOf(const std::string& path)
{
	struct stat st{};
	EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
	return st.st_mode & 07777;
}

bool IsLink(const std::string& path)
{
	struct stat st{};
	return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

TEST(Save, ThroughLinksReachesTheTargetAndKeepsItsMode)
{
	TempFolder tmp;
	ASSERT_TRUE(tk::RealizeDirectory(tmp.File("data")));
	ASSERT_TRUE(tk::RealizeDirectory(tmp.File("desk")));
	std::string real = tmp.File("data/sheet.vmw");
	ASSERT_TRUE(tk::SaveFile(real, "old"));
	ASSERT_TRUE(tk::ChangeMode(real, 0640));
	// A relative link into another folder, and an absolute link to that link.
	ASSERT_EQ(::symlink("../data/sheet.vmw", tmp.File("desk/sheet.vmw").c_str()), 0);
	ASSERT_EQ(::symlink(tmp.File("desk/sheet.vmw").c_str(), tmp.File("shortcut").c_str()), 0);
	for(const char* via : {"desk/sheet.vmw", "shortcut"}) {
		std::string content = std::string("saved via ") + via;
		ASSERT_TRUE(tk::SaveFile(tmp.File(via), content)) << via;
		EXPECT_EQ(tk::LoadFile(real), content);
		EXPECT_EQ(ModeOf(real), 0640u);
		EXPECT_TRUE(IsLink(tmp.File("desk/sheet.vmw")));
		EXPECT_TRUE(IsLink(tmp.File("shortcut")));
	}
	EXPECT_EQ(tk::FindFiles(tmp.File("data"), "*"), (std::vector<std::string>{"sheet.vmw"}));
	EXPECT_TRUE(tk::FindFiles(tmp.File("desk"), "*.??????").empty());
}

TEST(Save, DanglingLinkCreatesItsFileAndALoopFails)
{
	TempFolder tmp;
	ASSERT_EQ(::symlink("made.txt", tmp.File("link").c_str()), 0);
	ASSERT_TRUE(tk::SaveFile(tmp.File("link"), "new"));
	EXPECT_TRUE(IsLink(tmp.File("link")));
	EXPECT_EQ(tk::LoadFile(tmp.File("made.txt")), "new");
	ASSERT_EQ(::symlink("b", tmp.File("a").c_str()), 0);
	ASSERT_EQ(::symlink("a", tmp.File("b").c_str()), 0);
	EXPECT_FALSE(tk::SaveFile(tmp.File("a"), "x"));
	EXPECT_TRUE(IsLink(tmp.File("a")));
	EXPECT_TRUE(IsLink(tmp.File("b")));
}

TEST(Save, ReplacedFileKeepsItsModeAndNewFilesFollowTheUmask)
{
	TempFolder tmp;
	std::string f = tmp.File("private.ini");
	ASSERT_TRUE(tk::SaveFile(f, "1"));
	mode_t mask = ::umask(0);
	::umask(mask);
	EXPECT_EQ(ModeOf(f), 0666u & ~mask);
	ASSERT_TRUE(tk::ChangeMode(f, 0600));
	ASSERT_TRUE(tk::SaveFile(f, "2"));
	EXPECT_EQ(ModeOf(f), 0600u);
	ASSERT_TRUE(tk::ChangeMode(f, 0755));
	ASSERT_TRUE(tk::SaveFile(f, "3"));
	EXPECT_EQ(ModeOf(f), 0755u);
}

TEST(Save, TemporariesOfADeadSaveGoAtTheNextSaveOfThatFile)
{
	TempFolder tmp;
	std::string f = tmp.File("list.txt");
	for(const char* name : {"list.txt.a1B2c3", "list.txt.ZZZZZZ", "list.txt.abc", "list.txt.a1B2c3.bak", "other.txt.a1B2c3"})
		ASSERT_TRUE(tk::SaveFile(tmp.File(name), "left"));
	// One that a running save holds stays.
	std::string busy = tmp.File("list.txt.Busy00");
	ASSERT_TRUE(tk::SaveFile(busy, "writing"));
	int fd = ::open(busy.c_str(), O_RDONLY);
	ASSERT_GE(fd, 0);
	ASSERT_EQ(::flock(fd, LOCK_EX), 0);
	ASSERT_TRUE(tk::SaveFile(f, "saved"));
	::close(fd);
	EXPECT_EQ(tk::FindFiles(tmp.Path(), "*"),
	          (std::vector<std::string>{"list.txt", "list.txt.Busy00", "list.txt.a1B2c3.bak", "list.txt.abc", "other.txt.a1B2c3"}));
	ASSERT_TRUE(tk::SaveFile(f, "again"));
	EXPECT_FALSE(tk::FileExists(busy));
}

// A save killed at any moment leaves the old file or the whole new one, never a mix or nothing.
TEST(Save, KilledSaveLeavesTheOldOrTheNewFileWhole)
{
	TempFolder tmp;
	std::string f = tmp.File("big.vmw");
	const std::string old_data(3 << 20, 'o');
	const std::string new_data((5 << 20) + 11, 'n');
	const int runs = 12;
	for(int run = 0; run < runs; run++) {
		ASSERT_TRUE(tk::SaveFile(f, old_data));
		pid_t child = ::fork();
		ASSERT_GE(child, 0);
		if(child == 0) {
			tk::SaveFile(f, new_data);
			::_exit(0);
		}
		// From at once to well into the save, a little later each run; the last one finishes.
		std::this_thread::sleep_for(std::chrono::microseconds(run * run * 400));
		if(run < runs - 1)
			::kill(child, SIGKILL);
		int status = 0;
		ASSERT_EQ(::waitpid(child, &status, 0), child);
		std::string now = tk::LoadFile(f);
		ASSERT_TRUE(now == old_data || now == new_data) << "run " << run << ": " << now.size() << " bytes";
		if(run == runs - 1) {
			EXPECT_EQ(now.size(), new_data.size());
		}
		// Whatever the dead save left beside the file goes with the next one.
		ASSERT_TRUE(tk::SaveFile(f, old_data));
		EXPECT_EQ(tk::FindFiles(tmp.Path(), "*"), (std::vector<std::string>{"big.vmw"})) << "run " << run;
	}
}
