/*
 * Checks a ZIP reader against archives made in memory. A test describes its entries to ZipBuilder,
 * Write saves the built bytes in the test's temporary folder, and the reader opened on that path
 * walks the entries in order. Reading, skipping or extracting an entry moves the reader on, so its
 * path has to be asked for first. Two helpers are also tested alone: one cuts a stored name to its
 * last part, the other saves a file only below a given folder.
 */
#include "toolkit/core/unzip.h"

#include "tests/support/temp_folder.h"
#include "tests/unit/core/zip_builder.h"
#include "toolkit/core/files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using testing_support::TempFolder;
using testing_support::ZipBuilder;
using testing_support::ZipEntry;

namespace {

// Returns the path so that a call can stand inside a reader's constructor. A failed save is noted
// with EXPECT, since ASSERT can't be used in a function that returns a value.
std::string Write(const TempFolder& tmp, const std::string& name, const std::string& bytes)
{
	std::string path = tmp.File(name);
	EXPECT_TRUE(tk::SaveFile(path, bytes));
	return path;
}

std::string Text(size_t n)
{
	std::string s;
	for(size_t i = 0; s.size() < n; i++)
		s += "line " + std::to_string(i) + " of a register page\n";
	s.resize(n);
	return s;
}

TEST(FileUnZip, WalksEntriesInArchiveOrder)
{
	TempFolder tmp;
	ZipBuilder zip;
	zip.Add({.name = "readme.txt", .data = "hello"});
	zip.Add({.name = "pages/", .data = ""});
	zip.Add({.name = "pages/p1.jpg", .data = Text(70000), .deflate = true});
	zip.Add({.name = "pages/p2.jpg", .data = Text(3000), .deflate = true, .descriptor = true});
	zip.Add({.name = "z64.tif", .data = Text(500), .deflate = true, .descriptor = true, .zip64 = true});
	zip.Add({.name = "stored64.bmp", .data = "raw", .zip64 = true});
	zip.Add({.name = "empty.txt", .data = "", .deflate = true});
	// The second pass fills the classic end record with 0xFFFF and 0xFFFFFFFF, so the entry count
	// and the directory's place have to come from the ZIP64 end records.
	for(bool zip64_end : {false, true}) {
		tk::FileUnZip unzip(Write(tmp, "a.zip", zip.Build(zip64_end)));
		ASSERT_FALSE(unzip.IsError());
		EXPECT_EQ(unzip.GetCount(), 7);
		struct Seen { std::string path; bool folder; std::string data; };
		std::vector<Seen> seen;
		while(!unzip.IsEof() && !unzip.IsError()) {
			// Path and folder flag are copied now, because ReadFile and SkipFile leave the reader
			// on the following entry.
			Seen s{unzip.GetPath(), unzip.IsFolder(), ""};
			if(s.folder)
				unzip.SkipFile();
			else {
				// The head comes unpacked without reading on: the whole entry follows it.
				std::string head = unzip.ReadHead(12);
				EXPECT_EQ(unzip.GetPath(), s.path);
				bool ok = false;
				s.data = unzip.ReadFile(&ok);
				EXPECT_TRUE(ok) << s.path;
				EXPECT_EQ(head, s.data.substr(0, 12)) << s.path;
			}
			seen.push_back(s);
		}
		EXPECT_FALSE(unzip.IsError());
		ASSERT_EQ(seen.size(), 7u);
		EXPECT_EQ(seen[0].path, "readme.txt");
		EXPECT_EQ(seen[0].data, "hello");
		EXPECT_TRUE(seen[1].folder);
		EXPECT_EQ(seen[2].path, "pages/p1.jpg");
		EXPECT_EQ(seen[2].data, Text(70000));
		EXPECT_EQ(seen[3].data, Text(3000));
		EXPECT_EQ(seen[4].data, Text(500));
		EXPECT_EQ(seen[5].data, "raw");
		EXPECT_EQ(seen[6].path, "empty.txt");
	}
}

TEST(FileUnZip, NamesAreUtf8OrCodePage437)
{
	TempFolder tmp;
	ZipBuilder zip;
	// Both entries must come out as the same path: this name is flagged as UTF-8, while the next
	// has no flag and its byte 0x82 has to be converted.
	zip.Add({.name = "caf\xc3\xa9.jpg", .data = "a", .utf8 = true});
	zip.Add({.name = "caf\x82.jpg", .data = "b"});   // é in code page 437
	tk::FileUnZip unzip(Write(tmp, "n.zip", zip.Build()));
	EXPECT_EQ(unzip.GetPath(), "caf\xc3\xa9.jpg");
	unzip.SkipFile();
	EXPECT_EQ(unzip.GetPath(), "caf\xc3\xa9.jpg");
	unzip.SkipFile();
	EXPECT_TRUE(unzip.IsEof());
}

TEST(FileUnZip, DamagedEntriesAreNamedAndTheNextOnesStayReadable)
{
	TempFolder tmp;
	struct Case { const char* what; ZipEntry entry; tk::ZipDamage damage; };
	// The sizes are lies told in the headers: the last case holds three bytes but claims
	// 1073741825, so it has to be refused by its written size alone.
	const Case cases[] = {
		{"stored, bad CRC", {.name = "a.jpg", .data = "abc", .bad_crc = true}, tk::ZipDamage::crc},
		{"deflated, bad CRC", {.name = "a.jpg", .data = Text(5000), .deflate = true, .bad_crc = true}, tk::ZipDamage::crc},
		{"descriptor, bad CRC", {.name = "a.jpg", .data = Text(50), .deflate = true, .descriptor = true, .bad_crc = true},
		 tk::ZipDamage::crc},
		{"encrypted", {.name = "a.jpg", .data = "abc", .encrypted = true}, tk::ZipDamage::encrypted},
		{"inflates past its size", {.name = "a.jpg", .data = Text(100000), .deflate = true, .claimed = 100},
		 tk::ZipDamage::broken},
		{"inflates short of its size", {.name = "a.jpg", .data = Text(100), .deflate = true, .claimed = 5000},
		 tk::ZipDamage::broken},
		{"stored, wrong size", {.name = "a.jpg", .data = "abc", .claimed = 2}, tk::ZipDamage::broken},
		{"unknown method", {.name = "a.jpg", .data = "abc", .method = 12}, tk::ZipDamage::method},
		{"over 1 GiB", {.name = "a.jpg", .data = "abc", .claimed = (int64_t(1) << 30) + 1}, tk::ZipDamage::too_large},
	};
	for(const Case& c : cases) {
		ZipBuilder zip;
		zip.Add(c.entry);
		zip.Add({.name = "after.jpg", .data = "x"});
		tk::FileUnZip unzip(Write(tmp, "bad.zip", zip.Build()));
		ASSERT_FALSE(unzip.IsError()) << c.what;
		// Starts as true so that the check below passes only if ReadFile clears it.
		bool ok = true;
		EXPECT_EQ(unzip.ReadFile(&ok), "") << c.what;
		EXPECT_FALSE(ok) << c.what;
		// The reader already stands on after.jpg here, so GetDamage speaks of the entry last read.
		// Damage to one entry leaves IsError false, and the next good read resets it to none.
		EXPECT_EQ(unzip.GetDamage(), c.damage) << c.what;
		EXPECT_FALSE(unzip.IsError()) << c.what;
		EXPECT_EQ(unzip.GetPath(), "after.jpg") << c.what;
		EXPECT_EQ(unzip.ReadFile(&ok), "x") << c.what;
		EXPECT_TRUE(ok);
		EXPECT_EQ(unzip.GetDamage(), tk::ZipDamage::none);
		EXPECT_TRUE(unzip.IsEof());
	}
}

// A large entry comes a piece at a time, stored or deflated, whole and in order; a taker that ends
// the read leaves no damage named, and the walk goes on to the next entry.
TEST(FileUnZip, LargeEntriesComeAPieceAtATime)
{
	TempFolder tmp;
	// At most kPiece bytes come per call, so three full pieces and 7 bytes more take at least four
	// calls.
	const std::string large = Text(3 * tk::FileUnZip::kPiece + 7);
	for(bool deflate : {false, true}) {
		ZipBuilder zip;
		zip.Add({.name = "a.tif", .data = large, .deflate = deflate});
		zip.Add({.name = "b.tif", .data = large, .deflate = deflate});
		zip.Add({.name = "after.jpg", .data = "x"});
		tk::FileUnZip unzip(Write(tmp, "large.zip", zip.Build()));
		std::string whole;
		size_t pieces = 0;
		EXPECT_TRUE(unzip.ReadFileTo([&](std::string_view piece) {
			EXPECT_LE(piece.size(), tk::FileUnZip::kPiece);
			pieces++;
			whole.append(piece);
			return true;
		})) << deflate;
		EXPECT_EQ(whole, large) << deflate;
		EXPECT_GE(pieces, 4u) << deflate;
		// The taker stops b.tif at its first piece. ReadFileTo returns false for that too, so
		// GetDamage is what tells a stopped read from a damaged entry.
		EXPECT_FALSE(unzip.ReadFileTo([](std::string_view) { return false; })) << deflate;
		EXPECT_EQ(unzip.GetDamage(), tk::ZipDamage::none) << deflate;
		EXPECT_EQ(unzip.GetPath(), "after.jpg") << deflate;
		bool ok = false;
		EXPECT_EQ(unzip.ReadFile(&ok), "x");
		EXPECT_TRUE(ok);
	}
}

TEST(FileUnZip, DamagedArchivesFailCleanly)
{
	TempFolder tmp;
	ZipBuilder zip;
	zip.Add({.name = "a.jpg", .data = Text(20000), .deflate = true});
	std::string good = zip.Build();
	std::string corrupt_body = good;
	// The local header takes 30 bytes and the name 5, so the deflated data starts at 35 and both
	// changed bytes lie inside it, leaving headers and directory whole.
	corrupt_body[40] ^= 0x55;
	corrupt_body[41] ^= 0x55;
	const std::string inputs[] = {"", "PK", "not a zip at all", good.substr(0, good.size() / 2),
	                              good.substr(0, good.size() - 5), corrupt_body};
	for(const std::string& bytes : inputs) {
		tk::FileUnZip unzip(Write(tmp, "d.zip", bytes));
		// Ends only if a failed read moves on or sets the error; a reader that stayed put would
		// hang the test.
		while(!unzip.IsEof() && !unzip.IsError())
			unzip.ReadFile();
		// Compares addresses to pick out corrupt_body, whose directory is whole, so no archive
		// error is demanded of it. The other inputs lack a complete end record.
		if(&bytes != &inputs[5]) {
			EXPECT_TRUE(unzip.IsError()) << bytes.size();
		}
	}
	tk::FileUnZip missing(tmp.File("missing.zip"));
	EXPECT_TRUE(missing.IsError());
	EXPECT_EQ(missing.GetCount(), 0);
}

TEST(FileUnZip, EmptyArchiveIsAtItsEnd)
{
	TempFolder tmp;
	// With no entries the archive is just the 22-byte end record, unlike the zero-byte file above,
	// which must be an error.
	tk::FileUnZip unzip(Write(tmp, "e.zip", ZipBuilder().Build()));
	EXPECT_FALSE(unzip.IsError());
	EXPECT_TRUE(unzip.IsEof());
	EXPECT_EQ(unzip.GetCount(), 0);
}

TEST(ZipEntryFileName, TakesTheLastPart)
{
	EXPECT_EQ(tk::ZipEntryFileName("pages/p1.jpg"), "p1.jpg");
	EXPECT_EQ(tk::ZipEntryFileName("a\\b\\c.tif"), "c.tif");
	EXPECT_EQ(tk::ZipEntryFileName("plain.png"), "plain.png");
	EXPECT_EQ(tk::ZipEntryFileName("folder/"), "");
}

TEST(SaveFileInside, NeverWritesOutsideTheFolder)
{
	TempFolder tmp;
	std::filesystem::create_directories(tmp.File("target"));
	std::string target = tmp.File("target");
	// lands is the path below the target where the data must be found, null for a refused name.
	// The order of the cases counts: "sub" can only clash with a folder because an earlier case
	// made it.
	struct Case { const char* name; bool ok; const char* lands; };
	const Case cases[] = {
		{"p1.jpg", true, "p1.jpg"},
		{"sub/deeper/p2.jpg", true, "sub/deeper/p2.jpg"},
		{"/abs/p3.jpg", true, "abs/p3.jpg"},
		{"./p4.jpg", true, "p4.jpg"},
		{"win\\p5.jpg", true, "win/p5.jpg"},
		{"../escape.jpg", false, nullptr},
		{"a/../../escape.jpg", false, nullptr},
		{"..\\escape.jpg", false, nullptr},
		{"C:\\escape.jpg", false, nullptr},
		{"", false, nullptr},
		{"/", false, nullptr},
		{"..", false, nullptr},
		{"link/escape.jpg", false, nullptr},
		{"sub", false, nullptr},
	};
	// A link inside the target that points out of it must not be followed.
	std::filesystem::create_directories(tmp.File("outside"));
	std::filesystem::create_directory_symlink(tmp.File("outside"), tmp.File("target/link"));
	for(const Case& c : cases) {
		EXPECT_EQ(tk::SaveFileInside(target, c.name, "data"), c.ok) << c.name;
		if(c.lands) {
			EXPECT_EQ(tk::LoadFile(target + "/" + c.lands), "data") << c.name;
		}
	}
	EXPECT_FALSE(std::filesystem::exists(tmp.File("escape.jpg")));
	EXPECT_TRUE(std::filesystem::is_empty(tmp.File("outside")));
	// A link as the file itself is not written through either.
	std::filesystem::create_symlink(tmp.File("outside/victim"), tmp.File("target/file-link"));
	// The link points to a file that doesn't exist, so a write that followed it would create
	// outside/victim.
	EXPECT_FALSE(tk::SaveFileInside(target, "file-link", "data"));
	EXPECT_FALSE(std::filesystem::exists(tmp.File("outside/victim")));
	// Nothing temporary is left behind.
	for(auto& e : std::filesystem::directory_iterator(target))
		EXPECT_NE(e.path().filename().string().rfind(".vm-unzip", 0), 0u) << e.path();
}

TEST(FileUnZip, ExtractsEntriesUnderTheirFileNames)
{
	TempFolder tmp;
	ZipBuilder zip;
	zip.Add({.name = "x/a.jpg", .data = "first"});
	zip.Add({.name = "../../y/a.jpg", .data = "second", .deflate = true});
	tk::FileUnZip unzip(Write(tmp, "x.zip", zip.Build()));
	std::filesystem::create_directories(tmp.File("out"));
	// Both names are cut to a.jpg, so the second entry has to replace the first without an error.
	// ExtractFile also moves the reader on, which ends the loop.
	while(!unzip.IsEof() && !unzip.IsError())
		EXPECT_TRUE(unzip.ExtractFile(tmp.File("out"), tk::ZipEntryFileName(unzip.GetPath())));
	EXPECT_EQ(tk::LoadFile(tmp.File("out/a.jpg")), "second");
	// The stored path itself is refused.
	tk::FileUnZip again(tmp.File("x.zip"));
	again.SkipFile();
	EXPECT_FALSE(again.ExtractFile(tmp.File("out"), again.GetPath()));
}

} // namespace
