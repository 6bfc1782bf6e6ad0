/*
 * Checks the helpers for paths, files and folders, mostly against a real file system, so that
 * links, modes and times behave as the system makes them. Tests that write build their files in a
 * temporary folder of their own, call a helper, and compare the result with what was written or
 * with what stat reports. Failure comes back as a return value, an ok flag or a ReadFailure, and
 * paths that must fail are tried beside those that work. The umask, TMPDIR and the program folder
 * belong to the whole process, so the tests that change them set them back.
 */
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/program_folder.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing_support::TempFolder;

// Replaces a file that is already there, which the tests below use to reset one. A failed ASSERT
// leaves only this function: the calling test is marked as failed but runs on.
void Touch(const std::string& path, const std::string& data = "x")
{
	ASSERT_TRUE(tk::SaveFile(path, data)) << path;
}

TEST(Paths, NameTitleExtensionFolder)
{
	// The extension runs from the last dot of the name and includes it: list.tar.gz splits into
	// list.tar and .gz, while .hidden is all extension. A dot in a folder does not count, so
	// /x.d/file has none. Folders come back with forward slashes, and a file at the root keeps "/"
	// as its folder.
	struct {
		const char* path;
		const char* name;
		const char* title;
		const char* ext;
		const char* folder;
	} cases[] = {
		{"/a/b/photo.JPG", "photo.JPG", "photo", ".JPG", "/a/b"},
		{"C:\\data\\list.tar.gz", "list.tar.gz", "list.tar", ".gz", "C:/data"},
		{"noext", "noext", "noext", "", ""},
		{"/x.d/file", "file", "file", "", "/x.d"},
		{"/top", "top", "top", "", "/"},
		{"dir/.hidden", ".hidden", "", ".hidden", "dir"},
		{"dir/", "", "", "", "dir"},
		{"trail.", "trail.", "trail", ".", ""},
	};
	for(const auto& c : cases) {
		EXPECT_EQ(tk::GetFileName(c.path), c.name) << c.path;
		EXPECT_EQ(tk::GetFileTitle(c.path), c.title) << c.path;
		EXPECT_EQ(tk::GetFileExt(c.path), c.ext) << c.path;
		EXPECT_EQ(tk::GetFileFolder(c.path), c.folder) << c.path;
	}
	// The new ending is put on as given, with no dot added: x/a.ged loses .ged and gains ~tmp.csv.
	// Where the name has no extension it is appended, and the dot in the folder x.y stays.
	EXPECT_EQ(tk::ForceExt("x/a.ged", "~tmp.csv"), "x/a~tmp.csv");
	EXPECT_EQ(tk::ForceExt("x.y\\a", ".csv"), "x.y/a.csv");
	EXPECT_EQ(tk::UnixPath("a\\b\\c"), "a/b/c");
}

TEST(Files, ExistsSizeTimeAndDelete)
{
	TempFolder tmp;
	std::string f = tmp.File("a.txt");
	EXPECT_FALSE(tk::FileExists(f));
	// A missing file gives -1 for length and time, which keeps it apart from an existing file of
	// length 0.
	EXPECT_EQ(tk::GetFileLength(f), -1);
	EXPECT_EQ(tk::GetFileTime(f), -1);
	Touch(f, "hello");
	EXPECT_TRUE(tk::FileExists(f));
	EXPECT_FALSE(tk::DirectoryExists(f));
	EXPECT_TRUE(tk::DirectoryExists(tmp.Path()));
	EXPECT_FALSE(tk::FileExists(tmp.Path()));
	EXPECT_EQ(tk::GetFileLength(f), 5);
	ASSERT_TRUE(tk::SetFileTime(f, 1000000000));
	EXPECT_EQ(tk::GetFileTime(f), 1000000000);
	EXPECT_FALSE(tk::DeleteFile(tmp.Path()));  // never a folder
	EXPECT_TRUE(tk::DeleteFile(f));
	EXPECT_FALSE(tk::PathExists(f));
	EXPECT_FALSE(tk::DeleteFile(f));
}

TEST(Files, RealizeFoldersWithMode0755)
{
	TempFolder tmp;
	// New folders get their mode through the umask, so it is fixed here: 0777 or 0755 less 022
	// both leave 0755, whatever the user's own setting. It is put back before the first ASSERT
	// that follows, which could leave the test early.
	mode_t old = ::umask(022);
	std::string deep = tmp.File("one/two/three");
	EXPECT_FALSE(tk::RealizeDirectory(deep));  // one level only
	EXPECT_TRUE(tk::RealizePath(deep));
	EXPECT_TRUE(tk::RealizePath(deep));        // already there
	EXPECT_TRUE(tk::RealizeDirectory(tmp.File("single")));
	::umask(old);
	struct stat st{};
	ASSERT_EQ(::stat(deep.c_str(), &st), 0);
	EXPECT_EQ(st.st_mode & 0777, 0755u);
	Touch(tmp.File("file"));
	// A folder that already exists counts as success, but a file in its place does not, neither as
	// the last part of the path nor in the middle.
	EXPECT_FALSE(tk::RealizeDirectory(tmp.File("file")));
	EXPECT_FALSE(tk::RealizePath(tmp.File("file/sub")));
}

TEST(Files, DeleteFolderDeepLeavesLinkTargetsAlone)
{
	TempFolder tmp;
	std::string keep = tmp.File("keep");
	ASSERT_TRUE(tk::RealizeDirectory(keep));
	Touch(keep + "/precious.txt");
	std::string tree = tmp.File("tree");
	ASSERT_TRUE(tk::RealizePath(tree + "/a/b"));
	Touch(tree + "/a/b/f1");
	Touch(tree + "/f2");
	// The tree holds a link to a folder and one to a file, both pointing outside it. A walk that
	// followed the first would delete precious.txt.
	ASSERT_EQ(::symlink(keep.c_str(), (tree + "/a/link").c_str()), 0);
	ASSERT_EQ(::symlink((keep + "/precious.txt").c_str(), (tree + "/filelink").c_str()), 0);
	EXPECT_TRUE(tk::DeleteFolderDeep(tree));
	EXPECT_FALSE(tk::PathExists(tree));
	EXPECT_TRUE(tk::FileExists(keep + "/precious.txt"));
	// A link given as the folder itself is removed as a link.
	std::string link = tmp.File("link");
	ASSERT_EQ(::symlink(keep.c_str(), link.c_str()), 0);
	EXPECT_TRUE(tk::DeleteFolderDeep(link));
	EXPECT_FALSE(tk::PathExists(link));
	EXPECT_TRUE(tk::FileExists(keep + "/precious.txt"));
	// A folder that is not there counts as deleted.
	EXPECT_TRUE(tk::DeleteFolderDeep(tmp.File("missing")));
}

TEST(Files, CopyKeepsTheModificationTime)
{
	TempFolder tmp;
	std::string from = tmp.File("from.bin");
	// The length is given because the data holds a zero byte: built from the literal alone, the
	// string would end after "a".
	std::string data("a\0b\xff", 4);
	Touch(from, data);
	ASSERT_TRUE(tk::SetFileTime(from, 1234567890));
	std::string to = tmp.File("to.bin");
	// The target exists beforehand, so the copy has to replace its content. The old date on the
	// source shows that the time is carried over and is not just that of the write.
	Touch(to, "old");
	EXPECT_TRUE(tk::CopyFile(from, to));
	EXPECT_EQ(tk::LoadFile(to), data);
	EXPECT_EQ(tk::GetFileTime(to), 1234567890);
	EXPECT_FALSE(tk::CopyFile(tmp.File("missing"), tmp.File("x")));
	EXPECT_FALSE(tk::PathExists(tmp.File("x")));
	EXPECT_FALSE(tk::CopyFile(from, tmp.File("nofolder/x")));
}

TEST(Files, LoadBigFileReadsWhatLoadFileReads)
{
	TempFolder tmp;
	// Past the size read into huge pages, a byte of every value, and no bytes at all.
	std::string big(5 << 20, '\0');
	// The pattern repeats every 251 bytes, which no power of two is a multiple of, so a block read
	// into the wrong place would show up in the comparison.
	for(size_t i = 0; i < big.size(); i++)
		big[i] = static_cast<char>(i * 131 % 251);
	const std::string cases[] = {std::string(), std::string("a\0b\xff\r\n", 6), big};
	for(const std::string& data : cases) {
		const std::string f = tmp.File("f" + std::to_string(data.size()));
		Touch(f, data);
		bool ok = false;
		tk::PageBuffer b = tk::LoadBigFile(f, &ok);
		EXPECT_TRUE(ok) << data.size();
		EXPECT_EQ(b.View(), data) << data.size();
	}
	// A file whose size is not known ahead (the system's own status texts say 0).
	bool ok = false;
	EXPECT_NE(tk::LoadBigFile("/proc/self/status", &ok).View().find("VmRSS"), std::string_view::npos);
	EXPECT_TRUE(ok);
	EXPECT_TRUE(tk::LoadBigFile(tmp.File("missing"), &ok).View().empty());
	EXPECT_FALSE(ok);
}

// A big file is read in pieces and the caller's stop is asked between them: a yes at any of them
// ends the read as stopped, keeping none of it; a file that grows or shrinks meanwhile is read to
// its end as it then stands.
TEST(Files, BigReadIsStoppedBetweenItsPieces)
{
	TempFolder tmp;
	const std::string f = tmp.File("big.csv");
	// The first byte of each 4096 is a digit that counts up, for example '3' at offset 12288, so
	// pieces that are swapped or lost change the text.
	std::string data(40 << 20, 'a');
	for(size_t i = 0; i < data.size(); i += 4096)
		data[i] = static_cast<char>('0' + i / 4096 % 10);
	Touch(f, data);
	int asks = 0;
	bool ok = false;
	tk::ReadFailure why = tk::ReadFailure::Unreadable;
	// Each ask tells more of the file read, never all of it.
	std::vector<size_t> told;
	EXPECT_EQ(tk::LoadBigFile(f, &ok, &why, [&](size_t read) {
		told.push_back(read);
		// The count only goes up from zero, so this never says yes: the read runs to its end while
		// the asks are counted.
		return ++asks < 0;
	}).View(), data);
	EXPECT_TRUE(ok);
	EXPECT_EQ(why, tk::ReadFailure::None);
	// Two asks at least prove that the file is read in pieces, and make sure that front and back
	// below have an element to return.
	ASSERT_GE(asks, 2);
	// Sorted and without equal neighbours means strictly rising: each ask must report more than
	// the one before.
	EXPECT_TRUE(std::is_sorted(told.begin(), told.end()) && std::adjacent_find(told.begin(), told.end()) == told.end());
	EXPECT_GT(told.front(), 0u);
	EXPECT_LT(told.back(), data.size());
	const int pieces = asks;
	// The full read above gave the number of asks, so the stop is tried at each of them in turn.
	// That asks ends at n shows that nothing is asked again after a yes.
	for(int n = 1; n <= pieces; n++) {
		asks = 0;
		const tk::PageBuffer b = tk::LoadBigFile(f, &ok, &why, [&](size_t) { return ++asks == n; });
		EXPECT_EQ(asks, n);
		EXPECT_FALSE(ok) << n;
		EXPECT_EQ(why, tk::ReadFailure::Stopped) << n;
		EXPECT_EQ(b.data(), nullptr) << n;
		EXPECT_EQ(b.size(), 0u) << n;
	}
	// Grown by a megabyte, or cut to half, at the first ask.
	for(const size_t size : {data.size() + (1 << 20), data.size() / 2}) {
		// Written afresh in each round, since the round before left the file longer.
		Touch(f, data);
		// This is the text expected back: resize either appends a megabyte of 'b' or keeps the
		// first half, just as the file is changed below.
		std::string now = data;
		now.resize(size, 'b');
		bool changed = false;
		const auto change = [&](size_t) {
			// The file changes at the first ask only; without the flag it would grow again at each
			// later one and no longer match.
			if(!changed) {
				changed = true;
				if(size > data.size()) {
					FILE* out = std::fopen(f.c_str(), "ab");
					std::fwrite(now.data() + data.size(), 1, size - data.size(), out);
					std::fclose(out);
				}
				else
					EXPECT_EQ(::truncate(f.c_str(), static_cast<off_t>(size)), 0);
			}
			return false;
		};
		// Compared inside EXPECT_TRUE, so a mismatch does not print texts of tens of megabytes.
		EXPECT_TRUE(tk::LoadBigFile(f, &ok, &why, change).View() == now) << size;
		EXPECT_TRUE(ok);
	}
}

// Only a regular file that fits into the memory left is read: a device, a FIFO (which would block
// the reader) and a file larger than the memory are refused at once, by both readers.
TEST(Files, ReadsOnlyRegularFilesThatFit)
{
	TempFolder tmp;
	const std::string zero = tmp.File("x.csv"), fifo = tmp.File("fifo.csv"), big = tmp.File("big.csv");
	ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
	ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
	// A terabyte of holes.
	Touch(big);
	// The length is set without writing data, so the file takes hardly any disk space where sparse
	// files are supported. The case relies on the machine having less than a terabyte of memory
	// left.
	ASSERT_EQ(::truncate(big.c_str(), off_t(1) << 40), 0);
	const struct {
		std::string path;
		tk::ReadFailure why;
	} cases[] = {{zero, tk::ReadFailure::NotRegular}, {fifo, tk::ReadFailure::NotRegular}, {tmp.Path(), tk::ReadFailure::NotRegular},
	             {big, tk::ReadFailure::TooLarge}, {tmp.File("missing"), tk::ReadFailure::Unreadable}};
	for(const auto& c : cases) {
		// Both results start at the opposite of what is expected, so a reader that left them
		// untouched would fail the test. For the same reason why is reset before the second
		// reader.
		bool ok = true;
		tk::ReadFailure why = tk::ReadFailure::None;
		EXPECT_TRUE(tk::LoadFile(c.path, &ok, &why).empty()) << c.path;
		EXPECT_FALSE(ok) << c.path;
		EXPECT_EQ(why, c.why) << c.path;
		why = tk::ReadFailure::None;
		EXPECT_TRUE(tk::LoadBigFile(c.path, &ok, &why).View().empty()) << c.path;
		EXPECT_EQ(why, c.why) << c.path;
	}
	// Starts as a failure to show that a successful read sets it back to None. The ok pointer may
	// be null.
	tk::ReadFailure why = tk::ReadFailure::TooLarge;
	Touch(tmp.File("small.csv"), "a,b\n");
	EXPECT_EQ(tk::LoadFile(tmp.File("small.csv"), nullptr, &why), "a,b\n");
	EXPECT_EQ(why, tk::ReadFailure::None);
}

// An intermediate file lies alone in a private hidden folder of the temporary folder, and goes with
// its folder; a path of any other form is never removed.
TEST(Files, IntermediateFilesLieInAPrivateFolder)
{
	TempFolder tmp;
	const char* old = ::getenv("TMPDIR");
	// The text is copied because setenv may invalidate the pointer from getenv. After that the
	// pointer only tells whether the variable was set at all.
	const std::string kept = old ? old : "";
	::setenv("TMPDIR", (tmp.Path() + "/").c_str(), 1);
	const std::string a = tk::MakeIntermediatePath("parish.csv"), b = tk::MakeIntermediatePath("parish.csv");
	ASSERT_FALSE(a.empty());
	EXPECT_NE(a, b);
	const std::string folder = tk::GetFileFolder(a);
	EXPECT_EQ(tk::GetFileFolder(folder), tmp.Path());
	EXPECT_EQ(tk::GetFileName(a), "parish.csv");
	EXPECT_TRUE(tk::GetFileName(folder).starts_with(".parish.csv.vellumark-")) << folder;
	struct stat st{};
	// The folder must already exist at this point, before anything is written to the path, and be
	// open to its owner only.
	ASSERT_EQ(::stat(folder.c_str(), &st), 0);
	EXPECT_EQ(st.st_mode & 0777, 0700u);
	Touch(a, "converted");
	// Has the same file name as the intermediate file but lies in an ordinary folder, so only the
	// form of the folder can tell the two apart.
	const std::string mine = tmp.File("mine/parish.csv");
	tk::RealizePath(tmp.File("mine"));
	Touch(mine, "mine");
	tk::RemoveIntermediateFile(mine);
	tk::RemoveIntermediateFile(a);
	// Nothing was written to this path, yet its folder has to go as well.
	tk::RemoveIntermediateFile(b);
	EXPECT_FALSE(tk::PathExists(folder));
	EXPECT_FALSE(tk::PathExists(tk::GetFileFolder(b)));
	EXPECT_EQ(tk::LoadFile(mine), "mine");
	if(old)
		::setenv("TMPDIR", kept.c_str(), 1);
	else
		::unsetenv("TMPDIR");
}

TEST(Files, SaveNewFileNeverOverwrites)
{
	TempFolder tmp;
	std::string f = tmp.File("new.tr");
	EXPECT_TRUE(tk::SaveNewFile(f, "first"));
	EXPECT_FALSE(tk::SaveNewFile(f, "second"));
	EXPECT_EQ(tk::LoadFile(f), "first");
	// Listing with "*" would also show a leftover under another name.
	EXPECT_EQ(tk::FindFiles(tmp.Path(), "*"), (std::vector<std::string>{"new.tr"}));  // no temporaries left
}

TEST(Files, ChangeMode)
{
	TempFolder tmp;
	std::string f = tmp.File("m");
	Touch(f);
	EXPECT_TRUE(tk::ChangeMode(f, 0600));
	struct stat st{};
	ASSERT_EQ(::stat(f.c_str(), &st), 0);
	EXPECT_EQ(st.st_mode & 0777, 0600u);
	EXPECT_FALSE(tk::ChangeMode(tmp.File("missing"), 0644));
}

TEST(PatternMatch, Wildcards)
{
	struct {
		const char* pattern;
		const char* name;
		bool exact;
		bool ignoring_case;
	} cases[] = {
		{"*.jpg", "a.jpg", true, true},
		{"*.jpg", "a.JPG", false, true},
		{"*.jpg", "a.jpeg", false, false},
		{"*.tif", "a.tiff", false, false},
		{"*", "", true, true},
		{"a?c", "abc", true, true},
		{"a?c", "aéc", true, true},
		{"a?c", "ac", false, false},
		{"*a*b*", "xxaybzz", true, true},
		{"*.TPL", "x.tpl", false, true},
		{"É*", "école", false, true},
	};
	// Each pair runs with and without regard to case. The pattern must cover the whole name, so
	// *.tif does not take a.tiff. A question mark stands for one character, not one byte: it takes
	// the two-byte é but not nothing. Ignoring case reaches beyond ASCII, as É and é show.
	for(const auto& c : cases) {
		EXPECT_EQ(tk::PatternMatch(c.pattern, c.name, false), c.exact) << c.pattern << " " << c.name;
		EXPECT_EQ(tk::PatternMatch(c.pattern, c.name, true), c.ignoring_case) << c.pattern << " " << c.name;
	}
}

TEST(FindFiles, RegularFilesByPatternSortedByName)
{
	TempFolder tmp;
	for(const char* name : {"b.jpg", "A.JPG", "c.jpeg", "z.Jpg", "note.txt"})
		Touch(tmp.File(name));
	ASSERT_TRUE(tk::RealizeDirectory(tmp.File("folder.jpg")));
	ASSERT_EQ(::symlink(tmp.File("folder.jpg").c_str(), tmp.File("dirlink.jpg").c_str()), 0);
	ASSERT_EQ(::symlink(tmp.File("b.jpg").c_str(), tmp.File("filelink.jpg").c_str()), 0);
	ASSERT_EQ(::symlink(tmp.File("gone").c_str(), tmp.File("dangling.jpg").c_str()), 0);
	// Links are judged by their target: the one to a file is listed, while those to a folder and
	// to nothing are left out like the folder itself.
	EXPECT_EQ(tk::FindFiles(tmp.Path(), "*.jpg"), (std::vector<std::string>{"b.jpg", "filelink.jpg"}));
	EXPECT_EQ(tk::FindFiles(tmp.Path(), "*.jpg", true),
	          (std::vector<std::string>{"A.JPG", "b.jpg", "filelink.jpg", "z.Jpg"}));
	EXPECT_TRUE(tk::FindFiles(tmp.File("missing"), "*").empty());
	// Here the link to a folder is not listed, only the real one.
	EXPECT_EQ(tk::FindFolders(tmp.Path()), (std::vector<std::string>{"folder.jpg"}));
}

TEST(ProgramFolder, TestsCanPointItElsewhere)
{
	std::string exe_folder = tk::GetExeFolder();
	EXPECT_FALSE(exe_folder.empty());
	EXPECT_EQ(tk::GetProgramFolder(), exe_folder);
	TempFolder tmp;
	tk::SetProgramFolderForTest(tmp.Path());
	EXPECT_EQ(tk::GetProgramFolder(), tmp.Path());
	EXPECT_EQ(tk::GetProgramFile("include/vellumark.ini"), tmp.Path() + "/include/vellumark.ini");
	// Takes the override back, so that later tests in the same process get the folder of the
	// executable again and not a deleted one.
	tk::SetProgramFolderForTest("");
	EXPECT_EQ(tk::GetProgramFolder(), exe_folder);
}

} // namespace
