#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "imageview/image_sources.h"
#include "tests/support/temp_folder.h"
#include "tests/unit/imageview/fixtures.h"
#include "toolkit/core/files.h"

namespace {

using imageview_test::Plain;
using imageview_test::Png;
using imageview_test::WriteZip;
using Names = std::vector<std::string>;

// The extension decides, whatever its case: x.PdF is listed, while z.tzip is not, although it ends
// in the letters zip.
TEST(ImageSources, ListsPicturesOnlySortedWithoutCase)
{
	testing_support::TempFolder t;
	for(const char* name : {"a.JPG", "b.png", "c.txt", "x.PdF", "y.zip", "z.tzip"})
		tk::SaveFile(t.File(name), "x");
	// A folder with a picture's extension must not be listed as a picture.
	tk::RealizeDirectory(t.File("d.jpg"));
	EXPECT_EQ(vm::ListImageFiles(t.Path()), (Names{"a.JPG", "b.png", "x.PdF", "y.zip"}));

	testing_support::TempFolder u;
	// In plain byte order "B" (66) comes before "a" (97), so this pair tells a sort without case
	// from an ordinary one.
	tk::SaveFile(u.File("B.jpg"), "x");
	tk::SaveFile(u.File("a.png"), "x");
	EXPECT_EQ(vm::ListImageFiles(u.Path()), (Names{"a.png", "B.jpg"}));
	EXPECT_TRUE(vm::ListImageFiles(u.File("missing")).empty());
}

TEST(ImageSources, ListFolderTitleNeverNamesAParent)
{
	// Taking the extension off "...zip" leaves "..", off ".zip" nothing and off "..pdf" ".". None
	// of these can name a folder of its own, so all three become "untitled".
	EXPECT_EQ(vm::ListFolderTitle("/scans/census.zip"), "census");
	EXPECT_EQ(vm::ListFolderTitle("/scans/...zip"), "untitled");
	EXPECT_EQ(vm::ListFolderTitle("/scans/.zip"), "untitled");
	EXPECT_EQ(vm::ListFolderTitle("/scans/..pdf"), "untitled");
}

TEST(ImageSources, PdfFormatsAreWhitelisted)
{
	EXPECT_EQ(vm::PdfFormat("png"), "png");
	EXPECT_EQ(vm::PdfFormat("tiff"), "tiff");
	EXPECT_EQ(vm::PdfFormat(""), "jpeg");
	// The format ends up as an option of pdftoppm, so text that is not a known format falls back
	// to jpeg and cannot bring in options of its own.
	EXPECT_EQ(vm::PdfFormat("-singlefile -r 9999"), "jpeg");
	EXPECT_EQ(vm::PdfRasterExt("jpeg"), "jpg");
	EXPECT_EQ(vm::PdfRasterExt("tiff"), "tif");
	EXPECT_EQ(vm::PdfRasterExt("png"), "png");
}

// A pdftoppm on the PATH that writes its arguments, one a line, beside itself.
class FakePdftoppm : public ::testing::Test {
protected:
	testing_support::TempFolder bin;
	std::string oldpath;

	void SetUp() override
	{
		// Copied into a string before setenv runs, since the pointer from getenv may not outlive a
		// change of the variable.
		oldpath = getenv("PATH") ? getenv("PATH") : "";
		tk::SaveFile(bin.File("pdftoppm"), "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + bin.File("argv") + "\"\n");
		// Without the execute bit the search along the PATH would pass this file over.
		tk::ChangeMode(bin.File("pdftoppm"), 0755);
		setenv("PATH", (bin.Path() + ":" + oldpath).c_str(), 1);
	}
	void TearDown() override { setenv("PATH", oldpath.c_str(), 1); }
	std::string Argv() { return tk::LoadFile(bin.File("argv")); }
};

TEST_F(FakePdftoppm, ArgumentsGoOneByOne)
{
	// The blanks, quotes and semicolon would break this name apart in a shell. It must arrive as
	// one line, which shows that the arguments are handed over as a list. With the last parameter
	// false, -singlefile is added.
	ASSERT_TRUE(vm::RenderPdf("/my scans/a \"b\"; rm -rf x.pdf", "jpeg", "/out/tmp/image", false));
	EXPECT_EQ(Argv(), "-singlefile\n-jpeg\n-q\n/my scans/a \"b\"; rm -rf x.pdf\n/out/tmp/image\n");
	// Two guards at once: "-png" is not a known format name and becomes jpeg, and a file name
	// starting with a dash gets "./" in front so that it is not read as an option.
	ASSERT_TRUE(vm::RenderPdf("-r.pdf", "-png", "/out/T/T", true));
	EXPECT_EQ(Argv(), "-jpeg\n-q\n./-r.pdf\n/out/T/T\n");
}

TEST(ImageSources, ZipListExtractsPicturesAndTextsInsideTheFolder)
{
	testing_support::TempFolder t;
	std::string zip = t.File("a.zip");
	// Picture entries begin as pictures do; one that does not is passed over unwritten.
	const std::string jpeg = "\xFF\xD8\xFF\xE0", png = "\x89PNG\r\n\x1a\n";
	ASSERT_TRUE(WriteZip(zip, {{"x/a.jpg", jpeg + "first"}, {"y/a.jpg", jpeg + "second"}, {"__MACOSX/y/._a.jpg", "mac"},
	                           {"._b.png", "mac"}, {"notes.txt", "n"}, {"list.csv", "c"}, {"doc.pdf", "p"},
	                           {"../../evil.png", png + "e"}, {"dir/", ""}, {"fake.tif", "no picture"}}));
	std::string out = t.File("out");
	tk::RealizeDirectory(out);
	int calls = 0;
	std::vector<vm::ZipSkipped> skipped;
	// Asked after each listed entry (and within each one written).
	auto count = [&](const vm::ZipProgress& at) {
		// Calls made within an entry carry its length; a length of 0 marks the call after an
		// entry, and those are the ones counted.
		calls += at.length == 0;
		EXPECT_EQ(at.total, 10);
		return true;
	};
	// The five written are both a.jpg, notes.txt, list.csv and evil.png. The sixth call is for
	// fake.tif, which is listed but not written. The Mac entries, doc.pdf and the folder bring no
	// call, yet count in the total of 10.
	EXPECT_EQ(vm::ExtractZipImages(zip, out, count, &skipped), 5);
	EXPECT_EQ(calls, 6);
	// Folder parts are dropped, so both a.jpg entries go to the same file and the later one wins:
	// five writes leave four files.
	EXPECT_EQ(tk::LoadFile(out + "/a.jpg"), jpeg + "second");
	EXPECT_EQ(tk::FindFiles(out, "*"), (Names{"a.jpg", "evil.png", "list.csv", "notes.txt"}));
	EXPECT_FALSE(tk::PathExists(t.File("evil.png")));
	ASSERT_EQ(skipped.size(), 1u);
	EXPECT_EQ(skipped[0].name, "fake.tif");
	EXPECT_EQ(skipped[0].reason, "not a picture that can be decoded");
	// The names are judged by extension without looking at the content, so fake.tif appears here,
	// and duplicates are kept.
	EXPECT_EQ(vm::ZipPictureNames(zip), (Names{"a.jpg", "a.jpg", "evil.png", "fake.tif"}));
}

TEST(ImageSources, AStoppedZipListWritesNoEntryPastTheStop)
{
	testing_support::TempFolder t;
	std::string zip = t.File("a.zip");
	const std::string jpeg = "\xFF\xD8\xFF\xE0";
	ASSERT_TRUE(WriteZip(zip, {{"a.jpg", jpeg + "a"}, {"b.jpg", jpeg + "b"}, {"c.jpg", jpeg + "c"}}));
	std::string out = t.File("out");
	tk::RealizeDirectory(out);
	int calls = 0;
	EXPECT_EQ(vm::ExtractZipImages(zip, out,
	                               [&](const vm::ZipProgress& at) {
		                               calls += at.length == 0;
		                               // Calls within a.jpg still see 0 entries done and let it
		                               // finish. The call after it sees 1 and returns false, which
		                               // ends the extraction before b.jpg.
		                               return at.done < 1;
	                               }),
	          vm::kZipExtractionStopped);
	EXPECT_EQ(calls, 1);
	EXPECT_EQ(tk::FindFiles(out, "*"), (Names{"a.jpg"}));
}

// A large entry is written a piece at a time, the progress told after each piece; a Stop within
// it leaves nothing of it, not even a temporary, and the entries before it stay.
TEST(ImageSources, ALargeEntryIsStreamedAndAStopWithinItLeavesNothingOfIt)
{
	testing_support::TempFolder t;
	std::string zip = t.File("film.zip");
	const std::string jpeg = "\xFF\xD8\xFF\xE0";
	// Eight full pieces and 5 bytes more, so the entry needs at least nine writes, the last of
	// them a short one.
	const size_t large = 8 * tk::FileUnZip::kPiece + 5;
	ASSERT_TRUE(WriteZip(zip, {{"a.jpg", jpeg + "a"}, {"b.jpg", jpeg + std::string(large - jpeg.size(), '\0')}}));
	std::string out = t.File("out");
	tk::RealizeDirectory(out);
	std::vector<uint64_t> within;
	EXPECT_EQ(vm::ExtractZipImages(zip, out,
	                               [&](const vm::ZipProgress& at) {
		                               // The length picks out the calls within b.jpg; a.jpg has 5
		                               // bytes and the calls between entries have 0.
		                               if(at.length == large)
			                               within.push_back(at.written);
		                               EXPECT_GE(at.Part(), 0.0);
		                               EXPECT_LE(at.Part(), 1.0);
		                               return true;
	                               }),
	          2);
	EXPECT_EQ(tk::GetFileLength(out + "/b.jpg"), static_cast<int64_t>(large));
	ASSERT_GE(within.size(), 9u);
	for(size_t i = 0; i < within.size(); i++) {
		const uint64_t before = i == 0 ? 0 : within[i - 1];
		EXPECT_GT(within[i], before);
		EXPECT_LE(within[i] - before, tk::FileUnZip::kPiece);
	}
	EXPECT_EQ(within.back(), large);

	// Emptied so that files from the complete run cannot be mistaken for leftovers of the stopped
	// one.
	tk::DeleteFolderDeep(out);
	tk::RealizeDirectory(out);
	EXPECT_EQ(vm::ExtractZipImages(zip, out, [&](const vm::ZipProgress& at) { return at.written < 3 * tk::FileUnZip::kPiece; }),
	          vm::kZipExtractionStopped);
	std::vector<std::string> left;
	// Reads the directory itself, so a leftover temporary would show up under whatever name it
	// had.
	for(const auto& entry : std::filesystem::directory_iterator(out))
		left.push_back(entry.path().filename().string());
	EXPECT_EQ(left, (Names{"a.jpg"}));
}

TEST(ImageSources, UnreadableArchivesGiveNothing)
{
	testing_support::TempFolder t;
	tk::SaveFile(t.File("bad.zip"), "not an archive");
	// Starts out filled, so that the check below proves the failed call empties it.
	tk::Image picture = Plain(2, 2, {1, 2, 3, 255});
	EXPECT_EQ(vm::ExtractFirstZipPicture(t.File("bad.zip"), t.Path(), picture), "");
	EXPECT_TRUE(picture.IsEmpty());
	// -1 tells an archive that cannot be read from one that merely holds nothing to extract, which
	// would give 0.
	EXPECT_EQ(vm::ExtractZipImages(t.File("bad.zip"), t.Path()), -1);
	EXPECT_TRUE(vm::ZipPictureNames(t.File("missing.zip")).empty());
	EXPECT_EQ(vm::ExtractZipEntry(t.File("bad.zip"), "a.jpg", t.Path()), "");
}

TEST(ImageSources, FirstPictureSkipsMacEntriesAndUndecodablePictures)
{
	testing_support::TempFolder t;
	std::string zip = t.File("mac.zip");
	// The pictures differ in size, so 3 x 3 proves that P0.JPG was taken: "._p1.jpg" is passed
	// over by its name and broken.png because it does not decode.
	ASSERT_TRUE(WriteZip(zip, {{"._p1.jpg", "resource fork"}, {"broken.png", "not a png"},
	                           {"P0.JPG", Png(Plain(3, 3, {9, 9, 9, 255}))}, {"p1.jpg", Png(Plain(4, 2, {0, 0, 255, 255}))}}));
	tk::Image picture;
	// Upper-case camera names are pictures too.
	EXPECT_EQ(vm::ExtractFirstZipPicture(zip, t.Path(), picture), t.File("P0.JPG"));
	EXPECT_EQ(picture.GetSize(), tk::Size(3, 3));
	EXPECT_FALSE(tk::PathExists(t.File("p1.jpg")));
	EXPECT_EQ(vm::ZipPictureNames(zip), (std::vector<std::string>{"broken.png", "P0.JPG", "p1.jpg"}));
}

} // namespace
