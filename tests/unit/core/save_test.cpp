// The safe save: through symbolic links, over files of any mode, and when the saving process dies.
#include "toolkit/core/background_save.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"

#include "tests/support/full_disk.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <new>
#include <stdexcept>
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
	EXPECT_EQ(tk::FindFiles(tmp.File("desk"), "*"), (std::vector<std::string>{"sheet.vmw"}));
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

namespace {

// What a save that died while writing `path` leaves: its hidden temporary file.
std::string DeadSaveTemporary(const std::string& path)
{
	std::string temp;
	pid_t child = ::fork();
	if(child == 0) {
		// Killed from inside its writer, as a crash or a power cut stops it.
		tk::SaveFileStreaming(path, [](tk::SaveSink& sink) {
			sink.Append("half");
			sink.Flush();
			::raise(SIGKILL);
			return true;
		});
		::_exit(0);
	}
	int status = 0;
	::waitpid(child, &status, 0);
	EXPECT_TRUE(WIFSIGNALED(status));
	// The only hidden file there (a long name is cut in its temporary's).
	const size_t slash = path.rfind('/');
	for(const std::string& name : tk::FindFiles(path.substr(0, slash), ".*"))
		temp = path.substr(0, slash + 1) + name;
	return temp;
}

} // namespace

TEST(Save, TemporariesOfADeadSaveGoAtTheNextSaveOfThatFile)
{
	TempFolder tmp;
	std::string f = tmp.File("census.csv");
	ASSERT_TRUE(tk::SaveFile(f, "old"));
	const std::string dead = DeadSaveTemporary(f);
	ASSERT_FALSE(dead.empty());
	EXPECT_TRUE(tk::GetFileName(dead).starts_with(".census.csv.vellumark-")) << dead;
	EXPECT_EQ(tk::LoadFile(f), "old");
	// The user's own files beside the sheet, of every name that looks like a temporary: the old
	// temporary shape, other files' temporaries, hidden files of near names.
	const std::vector<std::string> users = {"census.csv.backup", "census.csv.copy01", "census.csv.a1B2c3",
	                                        "census.csv.ZZZZZZ", "census.csv.abc", "census.csv.a1B2c3.bak",
	                                        ".census.csv.backup", ".census.csv.vellumark-old", "other.csv.a1B2c3",
	                                        ".census.csv.vellumark-a1B2c3.bak", ".other.csv.vellumark-a1B2c3"};
	for(const std::string& name : users)
		ASSERT_TRUE(tk::SaveFile(tmp.File(name), "mine"));
	// One that a running save holds stays.
	std::string busy = tmp.File(".census.csv.vellumark-Busy00");
	ASSERT_TRUE(tk::SaveFile(busy, "writing"));
	int fd = ::open(busy.c_str(), O_RDONLY);
	ASSERT_GE(fd, 0);
	ASSERT_EQ(::flock(fd, LOCK_EX), 0);
	ASSERT_TRUE(tk::SaveFile(f, "saved"));
	::close(fd);
	EXPECT_FALSE(tk::PathExists(dead));
	EXPECT_TRUE(tk::FileExists(busy));
	for(const std::string& name : users)
		EXPECT_EQ(tk::LoadFile(tmp.File(name)), "mine") << name;
	ASSERT_TRUE(tk::SaveFile(f, "again"));
	EXPECT_FALSE(tk::FileExists(busy));
	std::vector<std::string> left = users;
	left.push_back("census.csv");
	std::sort(left.begin(), left.end());
	EXPECT_EQ(tk::FindFiles(tmp.Path(), "*"), left);
	// The same holds for the settings files beside the program.
	std::string ini = tmp.File("user.ini");
	ASSERT_TRUE(tk::SaveFile(tmp.File("user.ini.backup"), "mine"));
	ASSERT_TRUE(tk::SaveFile(ini, "[a]"));
	ASSERT_TRUE(tk::SaveFile(ini, "[b]"));
	EXPECT_EQ(tk::LoadFile(tmp.File("user.ini.backup")), "mine");
}

TEST(Save, ALongFileNameGetsATemporaryThatFitsAndIsCleanedUp)
{
	TempFolder tmp;
	// 250 bytes, letters of two bytes at the cut.
	std::string name;
	while(name.size() < 246)
		name += "\xC3\xA9";
	name += ".csv";
	std::string f = tmp.File(name);
	ASSERT_TRUE(tk::SaveFile(f, "one"));
	const std::string dead = DeadSaveTemporary(f);
	ASSERT_FALSE(dead.empty());
	EXPECT_LE(dead.size() - dead.rfind('/') - 1, size_t(NAME_MAX));
	ASSERT_TRUE(tk::SaveFile(f, "two"));
	EXPECT_EQ(tk::LoadFile(f), "two");
	EXPECT_EQ(tk::FindFiles(tmp.Path(), "*"), (std::vector<std::string>{name}));
}

namespace {

// Numbered lines of about 40 bytes up to `size` bytes: enough for several chunks of the sink.
std::string Lines(size_t size)
{
	std::string text;
	for(int i = 0; text.size() < size; i++)
		text += "row " + std::to_string(i) + ",\"some cell text\",x\n";
	return text;
}

// Hands `text` to the sink line by line, spilling at each line end, as the worksheet writer does;
// `at_stop` runs once line `stop_line` went in.
bool StreamLines(tk::SaveSink& sink, std::string_view text, size_t stop_line = 0, const std::function<void()>& at_stop = {})
{
	size_t line = 0;
	for(size_t at = 0; at < text.size(); line++) {
		size_t end = text.find('\n', at) + 1;
		sink.Text().append(text.substr(at, end - at));
		at = end;
		if(at_stop && line == stop_line)
			at_stop();
		if(!sink.Spill())
			return false;
	}
	return true;
}

} // namespace

TEST(SaveStreaming, ChunksGiveTheSameBytesThroughLinksAndKeepTheMode)
{
	TempFolder tmp;
	std::string real = tmp.File("sheet.csv");
	ASSERT_TRUE(tk::SaveFile(real, "old"));
	ASSERT_TRUE(tk::ChangeMode(real, 0640));
	ASSERT_EQ(::symlink("sheet.csv", tmp.File("link.csv").c_str()), 0);
	// Empty, less than a chunk, several chunks with a piece of more than a chunk at the end, and
	// a file big enough to be handed to the disk in steps as it is written.
	const std::string big = Lines(3 * tk::SaveSink::kChunk + 77);
	for(const std::string& text : {std::string(), Lines(1000), big, Lines(20 * tk::SaveSink::kChunk + 5)}) {
		ASSERT_TRUE(tk::SaveFileStreaming(tmp.File("link.csv"), [&](tk::SaveSink& sink) {
			if(!StreamLines(sink, text))
				return false;
			sink.Append(big);
			return true;
		}));
		EXPECT_TRUE(tk::LoadFile(real) == text + big) << text.size();
		EXPECT_EQ(ModeOf(real), 0640u);
		EXPECT_TRUE(IsLink(tmp.File("link.csv")));
		EXPECT_EQ(tk::FindFiles(tmp.Path(), "*"), (std::vector<std::string>{"link.csv", "sheet.csv"}));
	}
}

TEST(SaveStreaming, AWriterThatGivesUpLeavesTheOldFileAndNoTemporary)
{
	TempFolder tmp;
	std::string f = tmp.File("sheet.csv");
	ASSERT_TRUE(tk::SaveFile(f, "old"));
	const std::string text = Lines(3 * tk::SaveSink::kChunk);
	EXPECT_FALSE(tk::SaveFileStreaming(f, [&](tk::SaveSink& sink) {
		StreamLines(sink, text);
		return false;
	}));
	EXPECT_EQ(tk::LoadFile(f), "old");
	EXPECT_EQ(tk::FindFiles(tmp.Path(), "*"), (std::vector<std::string>{"sheet.csv"}));
}

namespace {

// What the process's open descriptors lead to, as /proc shows them.
std::vector<std::string> OpenFileNames()
{
	std::vector<std::string> names;
	for(const std::string& fd : tk::FindFiles("/proc/self/fd", "*")) {
		char target[PATH_MAX];
		const ssize_t n = ::readlink(("/proc/self/fd/" + fd).c_str(), target, sizeof target - 1);
		if(n > 0)
			names.emplace_back(target, static_cast<size_t>(n));
	}
	return names;
}

size_t TemporariesOpen(const std::string& name)
{
	const std::vector<std::string> open = OpenFileNames();
	return static_cast<size_t>(std::count_if(open.begin(), open.end(), [&](const std::string& n) {
		return n.find("/." + name + ".vellumark-") != std::string::npos;
	}));
}

} // namespace

// A writer whose memory runs out part-way (a file's text too large for the memory left): the save
// fails as short of memory, the old file stays, and its temporary is closed and gone, however
// often the user tries again. Any other exception passes on, leaving nothing behind either.
TEST(SaveStreaming, AWriterThatRunsOutOfMemoryLeavesNoTemporaryOpenOrOnDisk)
{
	TempFolder tmp;
	const std::string f = tmp.File("sheet.csv");
	ASSERT_TRUE(tk::SaveFile(f, "old"));
	const std::string text = Lines(3 * tk::SaveSink::kChunk);
	const size_t descriptors = OpenFileNames().size();
	for(int retry = 0; retry < 3; retry++) {
		EXPECT_FALSE(tk::SaveFileStreaming(f, [&](tk::SaveSink& sink) -> bool {
			StreamLines(sink, text);
			EXPECT_EQ(TemporariesOpen("sheet.csv"), 1u);
			throw std::bad_alloc();
		}));
		EXPECT_EQ(tk::LastSaveFailure(), tk::SaveFailure::NoMemory);
		EXPECT_EQ(tk::LoadFile(f), "old");
		EXPECT_EQ(tk::FindFiles(tmp.Path(), "*"), (std::vector<std::string>{"sheet.csv"})) << "try " << retry;
		EXPECT_EQ(TemporariesOpen("sheet.csv"), 0u);
		EXPECT_EQ(OpenFileNames().size(), descriptors);
	}
	EXPECT_THROW(tk::SaveFileStreaming(f, [&](tk::SaveSink& sink) -> bool {
		sink.Append("half");
		throw std::runtime_error("writer failed");
	}),
	             std::runtime_error);
	EXPECT_EQ(tk::LoadFile(f), "old");
	EXPECT_EQ(tk::FindFiles(tmp.Path(), "*"), (std::vector<std::string>{"sheet.csv"}));
	EXPECT_EQ(OpenFileNames().size(), descriptors);
	// Once there is memory again, the save goes through.
	ASSERT_TRUE(tk::SaveFileStreaming(f, [&](tk::SaveSink& sink) { return StreamLines(sink, text); }));
	EXPECT_TRUE(tk::LoadFile(f) == text);
	EXPECT_EQ(tk::FindFiles(tmp.Path(), "*"), (std::vector<std::string>{"sheet.csv"}));
}

// In a batch, the file whose writer ran out of memory fails alone: the files before it (their
// temporaries open and waiting) and after it are saved, and none leaves a temporary behind.
TEST(SaveFiles, AFileWhoseWriterRunsOutOfMemoryFailsAloneAndLeavesNothing)
{
	TempFolder tmp;
	ASSERT_TRUE(tk::SaveFile(tmp.File("b.txt"), "old"));
	const size_t descriptors = OpenFileNames().size();
	std::vector<tk::FileToSave> files = {
		{tmp.File("a.txt"), "first"},
		{tmp.File("b.txt"), [](tk::SaveSink& sink) -> bool {
			sink.Append("half");
			throw std::bad_alloc();
		}},
		{tmp.File("c.txt"), "last"},
	};
	std::vector<tk::SaveFailure> why;
	EXPECT_EQ(tk::SaveFiles(files, &why), (std::vector<size_t>{1}));
	EXPECT_EQ(why, (std::vector<tk::SaveFailure>{tk::SaveFailure::NoMemory}));
	EXPECT_EQ(tk::LoadFile(tmp.File("a.txt")), "first");
	EXPECT_EQ(tk::LoadFile(tmp.File("b.txt")), "old");
	EXPECT_EQ(tk::LoadFile(tmp.File("c.txt")), "last");
	EXPECT_EQ(tk::FindFiles(tmp.Path(), "*"), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
	EXPECT_EQ(OpenFileNames().size(), descriptors);
}

// The disk fills up after the first chunks went out: the writer hears of it at its next spill.
TEST(SaveStreaming, ADiskThatFillsDuringTheSaveFailsItCleanly)
{
	TempFolder tmp;
	testing_support::FullDisk disk(tmp.File("disk"), "4m");
	std::string f = disk.File("sheet.csv");
	ASSERT_TRUE(tk::SaveFile(f, "old"));
	const std::string text = Lines(6 * tk::SaveSink::kChunk);
	bool told = false;
	EXPECT_FALSE(tk::SaveFileStreaming(f, [&](tk::SaveSink& sink) {
		told = !StreamLines(sink, text, 60000, [&] { disk.Fill(); });
		return !told;
	}));
	EXPECT_TRUE(told);
	EXPECT_EQ(tk::LoadFile(f), "old");
	EXPECT_EQ(tk::FindFiles(disk.Path(), "*sheet.csv*"), (std::vector<std::string>{"sheet.csv"}));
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

// A batch save: each file succeeds or fails on its own, and none leaves a temporary behind.
TEST(SaveFiles, WritesEachFileOnceAndReportsTheOnesThatFailed)
{
	TempFolder tmp;
	testing_support::FullDisk disk(tmp.File("disk"), "1m");
	ASSERT_TRUE(tk::RealizeDirectory(tmp.File("a")));
	ASSERT_TRUE(tk::RealizeDirectory(tmp.File("b")));
	ASSERT_TRUE(tk::SaveFile(tmp.File("a/old.txt"), "old"));
	ASSERT_TRUE(tk::SaveFile(disk.File("full.txt"), "old"));
	disk.Fill();
	const std::string big = Lines(64 * 1024);
	std::vector<tk::FileToSave> files = {
		{tmp.File("a/old.txt"), "replaced"},
		{disk.File("full.txt"), big},            // the disk has no room for it
		{tmp.File("b/new.txt"), "new"},
		{tmp.File("missing/folder.txt"), "none"}, // no such folder
		{tmp.File("a/streamed.txt"), [&](tk::SaveSink& sink) { return StreamLines(sink, big); }},
		{tmp.File("b/refused.txt"), [](tk::SaveSink& sink) {
			sink.Append("half");
			return false;
		}},
	};
	EXPECT_EQ(tk::SaveFiles(files), (std::vector<size_t>{1, 3, 5}));
	EXPECT_EQ(tk::LoadFile(tmp.File("a/old.txt")), "replaced");
	EXPECT_EQ(tk::LoadFile(tmp.File("b/new.txt")), "new");
	EXPECT_TRUE(tk::LoadFile(tmp.File("a/streamed.txt")) == big);
	EXPECT_EQ(tk::LoadFile(disk.File("full.txt")), "old");
	EXPECT_FALSE(tk::PathExists(tmp.File("missing")));
	EXPECT_EQ(tk::FindFiles(tmp.File("a"), "*"), (std::vector<std::string>{"old.txt", "streamed.txt"}));
	EXPECT_EQ(tk::FindFiles(tmp.File("b"), "*"), (std::vector<std::string>{"new.txt"}));
	EXPECT_EQ(tk::FindFiles(disk.Path(), "*full.txt*"), (std::vector<std::string>{"full.txt"}));
}

// More files than a batch keeps open at once, some of them links: every one reaches its target.
TEST(SaveFiles, ALargeBatchThroughLinksLeavesOnlyItsFiles)
{
	TempFolder tmp;
	std::vector<tk::FileToSave> files;
	std::vector<std::string> names, texts;
	for(int i = 0; i < 150; i++) {
		names.push_back("f" + std::to_string(1000 + i) + ".txt");
		texts.push_back("text " + std::to_string(i));
	}
	ASSERT_TRUE(tk::SaveFile(tmp.File("target.txt"), "old"));
	ASSERT_EQ(::symlink("target.txt", tmp.File(names[100]).c_str()), 0);
	for(size_t i = 0; i < names.size(); i++)
		files.emplace_back(tmp.File(names[i]), std::string_view(texts[i]));
	EXPECT_TRUE(tk::SaveFiles(files).empty());
	for(size_t i = 0; i < names.size(); i++)
		EXPECT_EQ(tk::LoadFile(tmp.File(names[i])), texts[i]) << names[i];
	EXPECT_TRUE(IsLink(tmp.File(names[100])));
	EXPECT_EQ(tk::LoadFile(tmp.File("target.txt")), texts[100]);
	names.push_back("target.txt");
	std::sort(names.begin(), names.end());
	EXPECT_EQ(tk::FindFiles(tmp.Path(), "*"), names);
}

// Saves beside the caller, one after another on the kept thread: each makes its folder first, says
// which files failed, and one let go unwaited is still saved whole before it goes.
TEST(BackgroundSave, EachSaveMakesItsFoldersAndReportsItsFailures)
{
	TempFolder tmp;
	std::vector<std::unique_ptr<tk::BackgroundSave>> saves;
	for(int i = 0; i < 20; i++) {
		const std::string folder = tmp.File("notes" + std::to_string(i));
		saves.push_back(std::make_unique<tk::BackgroundSave>(
			std::vector<std::pair<std::string, std::string>>{{folder + "/a.txt", "note " + std::to_string(i)},
		                                                     {tmp.File("missing/b.txt"), "none"}},
			[folder] { tk::RealizeDirectory(folder); }));
	}
	for(int i = 0; i < 20; i++) {
		if(i % 2)
			saves[static_cast<size_t>(i)].reset(); // waits in its destructor
		else
			EXPECT_EQ(saves[static_cast<size_t>(i)]->Wait(), std::vector<std::string>{tmp.File("missing/b.txt")});
		EXPECT_EQ(tk::LoadFile(tmp.File("notes" + std::to_string(i) + "/a.txt")), "note " + std::to_string(i));
	}
	EXPECT_TRUE(saves[0]->Done());
	EXPECT_TRUE(saves[0]->Wait().empty());
	tk::BackgroundSave none({});
	EXPECT_TRUE(none.Done());
	EXPECT_FALSE(tk::PathExists(tmp.File("missing")));
}
