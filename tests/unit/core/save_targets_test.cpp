// What the safe save refuses to replace, why a save failed, and the temporaries that killed saves
// of other files left in the folder.
#include "toolkit/core/files.h"

#include "tests/support/full_disk.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::TempFolder;
using tk::SaveFailure;

void MakeSocket(const std::string& path)
{
	int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
	ASSERT_GE(fd, 0);
	sockaddr_un address{};
	address.sun_family = AF_UNIX;
	ASSERT_LT(path.size(), sizeof address.sun_path);
	std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
	ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
	::close(fd);
}

mode_t KindOf(const std::string& path)
{
	struct stat st{};
	return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Every name in the folder but those given: what a save left behind.
std::vector<std::string> Leftovers(const std::string& folder, const std::vector<std::string>& known)
{
	std::vector<std::string> left;
	for(const std::string& name : tk::FindFiles(folder, "*"))
		if(std::find(known.begin(), known.end(), name) == known.end())
			left.push_back(name);
	return left;
}

} // namespace

// Each kind of target, reached through `target` ("x" a name in the folder): what the save gives,
// and what stands at the final name afterwards.
TEST(SaveTargets, OnlyARegularFileOrNothingIsReplaced)
{
	struct Case {
		const char* what;
		std::function<void(const TempFolder&)> make;
		SaveFailure expected;
		mode_t kind_after; // at the link's end, "end"
	};
	const std::vector<Case> cases = {
		{"regular file", [](const TempFolder& t) { ASSERT_TRUE(tk::SaveFile(t.File("end"), "old")); }, SaveFailure::None, S_IFREG},
		{"link to a regular file", [](const TempFolder& t) { ASSERT_TRUE(tk::SaveFile(t.File("end"), "old")); }, SaveFailure::None, S_IFREG},
		{"link to a FIFO", [](const TempFolder& t) { ASSERT_EQ(::mkfifo(t.File("end").c_str(), 0644), 0); }, SaveFailure::NotRegular, S_IFIFO},
		{"link to a socket", [](const TempFolder& t) { MakeSocket(t.File("end")); }, SaveFailure::NotRegular, S_IFSOCK},
		{"link to a folder", [](const TempFolder& t) { ASSERT_TRUE(tk::RealizeDirectory(t.File("end"))); }, SaveFailure::NotRegular, S_IFDIR},
		{"dangling link", [](const TempFolder&) {}, SaveFailure::None, S_IFREG},
	};
	for(const Case& c : cases) {
		for(bool linked : {false, true}) {
			if(!linked && std::string(c.what) == "dangling link")
				continue;
			TempFolder tmp;
			c.make(tmp);
			std::string path = tmp.File("end");
			if(linked) {
				ASSERT_EQ(::symlink("end", tmp.File("link").c_str()), 0);
				path = tmp.File("link");
			}
			const bool saved = tk::SaveFile(path, "new");
			EXPECT_EQ(saved, c.expected == SaveFailure::None) << c.what << (linked ? " (linked)" : "");
			EXPECT_EQ(tk::LastSaveFailure(), c.expected) << c.what;
			EXPECT_EQ(KindOf(tmp.File("end")), c.kind_after) << c.what;
			if(linked) {
				EXPECT_EQ(KindOf(tmp.File("link")), mode_t(S_IFLNK)) << c.what;
			}
			if(saved) {
				EXPECT_EQ(tk::LoadFile(path), "new") << c.what;
			}
			// Refused before anything was written: no temporary beside it.
			EXPECT_EQ(Leftovers(tmp.Path(), {"end", "link"}), std::vector<std::string>()) << c.what;
			// A save that must not replace anything refuses the same, and names it the same way.
			if(c.expected == SaveFailure::NotRegular) {
				EXPECT_FALSE(tk::SaveNewFile(path, "new")) << c.what;
				EXPECT_EQ(tk::LastSaveFailure(), SaveFailure::NotRegular) << c.what;
				EXPECT_EQ(KindOf(tmp.File("end")), c.kind_after) << c.what;
			}
		}
	}
}

// In a batch, the file that is not a regular one fails alone, with its reason.
TEST(SaveTargets, ABatchRefusesOnlyItsFileThatIsNotRegular)
{
	TempFolder tmp;
	ASSERT_EQ(::mkfifo(tmp.File("pipe").c_str(), 0644), 0);
	ASSERT_EQ(::symlink("pipe", tmp.File("notes.txt").c_str()), 0);
	std::vector<SaveFailure> why;
	const std::vector<size_t> failed =
		tk::SaveFiles({{tmp.File("a.txt"), "a"}, {tmp.File("notes.txt"), "b"}, {tmp.File("c.txt"), "c"}}, &why);
	EXPECT_EQ(failed, std::vector<size_t>{1});
	EXPECT_EQ(why, std::vector<SaveFailure>{SaveFailure::NotRegular});
	EXPECT_EQ(tk::LastSaveFailure(), SaveFailure::NotRegular);
	EXPECT_EQ(tk::LoadFile(tmp.File("a.txt")), "a");
	EXPECT_EQ(tk::LoadFile(tmp.File("c.txt")), "c");
	EXPECT_EQ(KindOf(tmp.File("pipe")), mode_t(S_IFIFO));
	ASSERT_TRUE(tk::SaveFile(tmp.File("a.txt"), "again"));
	EXPECT_EQ(tk::LastSaveFailure(), SaveFailure::None);
}

// A full disk and a folder that cannot be written are told apart from other failures; the old
// file stays as it was and nothing is left beside it.
TEST(SaveTargets, AFullDiskAndAReadOnlyFolderAreNamed)
{
	for(bool full : {true, false}) {
		TempFolder tmp;
		testing_support::FullDisk disk(tmp.File("disk"), "64k");
		const std::string f = disk.File("sheet.csv");
		ASSERT_TRUE(tk::SaveFile(f, "old"));
		if(full)
			disk.Fill();
		else
			disk.ReadOnly();
		const SaveFailure expected = full ? SaveFailure::DiskFull : SaveFailure::FolderReadOnly;
		EXPECT_FALSE(tk::SaveFile(f, std::string(100000, 'n')));
		EXPECT_EQ(tk::LastSaveFailure(), expected) << (full ? "full" : "read-only");
		EXPECT_FALSE(tk::SaveNewFile(disk.File("new.csv"), std::string(100000, 'n')));
		EXPECT_EQ(tk::LastSaveFailure(), expected) << (full ? "full" : "read-only");
		EXPECT_EQ(tk::LoadFile(f), "old");
		EXPECT_EQ(Leftovers(disk.Path(), {"sheet.csv", ".filler"}), std::vector<std::string>());
	}
	// A writer that gives up is no fault of the disk.
	TempFolder tmp;
	EXPECT_FALSE(tk::SaveFileStreaming(tmp.File("x"), [](tk::SaveSink&) { return false; }));
	EXPECT_EQ(tk::LastSaveFailure(), SaveFailure::Failed);
}

// A killed save's temporary of another file of the folder goes at the next save into the folder
// once it is old; a fresh one, one a running save holds, and every other name stay.
TEST(SaveTargets, OldTemporariesOfAnyFileOfTheFolderGo)
{
	TempFolder tmp;
	const int64_t old = static_cast<int64_t>(::time(nullptr)) - tk::kStaleTemporaryAge - 5;
	// Written directly: a save would already clean the folder.
	auto put = [&](const std::string& name, bool aged) {
		std::ofstream(tmp.File(name)) << "half";
		if(aged) {
			ASSERT_TRUE(tk::SetFileTime(tmp.File(name), old));
		}
	};
	const std::vector<std::string> stale = {".census.csv.vellumark-a1B2c3", ".notes.txt.vellumark-ZZ9zz9",
	                                        ".x.vellumark-000000"};
	for(const std::string& name : stale)
		put(name, true);
	// Fresh, or not of the temporaries' form (five random letters, seven, a name part missing, a
	// tail behind it), or held by a running save.
	const std::vector<std::string> kept_aged = {".other.csv.vellumark-abcde", ".other.csv.vellumark-abcdefg",
	                                            "..vellumark-a1B2c3x", ".vellumark-a1B2c3", "census.csv.vellumark-a1B2c3",
	                                            ".census.csv.vellumark-a1B2c3.bak", ".held.csv.vellumark-Busy00"};
	for(const std::string& name : kept_aged)
		put(name, true);
	put(".fresh.csv.vellumark-Fresh1", false);
	// A link of the temporaries' form is never followed to its file.
	put("target.txt", true);
	ASSERT_EQ(::symlink("target.txt", tmp.File(".link.csv.vellumark-Link00").c_str()), 0);
	// A folder of that form (a conversion's private folder) is not a temporary file.
	ASSERT_TRUE(tk::RealizeDirectory(tmp.File(".dir.csv.vellumark-Dir000")));
	int held = ::open(tmp.File(".held.csv.vellumark-Busy00").c_str(), O_RDONLY);
	ASSERT_GE(held, 0);
	ASSERT_EQ(::flock(held, LOCK_EX), 0);

	ASSERT_TRUE(tk::SaveFile(tmp.File("sheet.csv"), "saved"));
	::close(held);
	for(const std::string& name : stale)
		EXPECT_FALSE(tk::PathExists(tmp.File(name))) << name;
	for(const std::string& name : kept_aged)
		EXPECT_TRUE(tk::FileExists(tmp.File(name))) << name;
	EXPECT_TRUE(tk::FileExists(tmp.File(".fresh.csv.vellumark-Fresh1")));
	EXPECT_EQ(tk::LoadFile(tmp.File("target.txt")), "half");
	EXPECT_TRUE(tk::PathExists(tmp.File(".link.csv.vellumark-Link00")));
	EXPECT_TRUE(tk::DirectoryExists(tmp.File(".dir.csv.vellumark-Dir000")));
	// Once its save has ended, the held one goes at the next save too.
	ASSERT_TRUE(tk::SaveFile(tmp.File("sheet.csv"), "again"));
	EXPECT_FALSE(tk::PathExists(tmp.File(".held.csv.vellumark-Busy00")));
}
