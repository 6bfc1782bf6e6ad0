// Large pixel buffers given back are kept for the next picture: its pixels and its file's bytes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/temp_folder.h"
#include "toolkit/core/files.h"
#include "toolkit/draw/image_codecs.h"
#include "toolkit/draw/pixel_allocator.h"

namespace {

constexpr size_t kMB = 1 << 20;

long ResidentKb()
{
	std::ifstream in("/proc/self/status");
	std::string line;
	while(std::getline(in, line))
		if(line.rfind("VmRSS:", 0) == 0)
			return std::stol(line.substr(6));
	return 0;
}

} // namespace

TEST(PixelAllocator, APicturesPixelsAndItsFileAreBothKept)
{
	tk::GiveBackKeptPixels();
	void* pixels = tk::AllocatePixels(40 * kMB);
	void* file = tk::AllocatePixels(10 * kMB);
	tk::FreePixels(file, 10 * kMB);
	tk::FreePixels(pixels, 40 * kMB);
	// The next picture of the same size: its file is read first, then its pixels are made.
	void* file2 = tk::AllocatePixels(10 * kMB);
	void* pixels2 = tk::AllocatePixels(40 * kMB);
	EXPECT_EQ(file2, file);
	EXPECT_EQ(pixels2, pixels);
	tk::FreePixels(file2, 10 * kMB);
	tk::FreePixels(pixels2, 40 * kMB);
	tk::GiveBackKeptPixels();
}

TEST(PixelAllocator, APreparedBufferHasItsPagesTakenUpForTheNextPicture)
{
	tk::GiveBackKeptPixels();
	const long before = ResidentKb();
	tk::PreparePixels(64 * kMB);
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
	while(ResidentKb() - before < 62 * 1024 && std::chrono::steady_clock::now() < deadline)
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
	const long prepared = ResidentKb();
	EXPECT_GE(prepared - before, 62 * 1024);
	// The picture writes every pixel of the buffer made ready: no new memory is taken up.
	void* p = tk::AllocatePixels(64 * kMB);
	std::memset(p, 1, 64 * kMB);
	const long written = ResidentKb();
	EXPECT_LT(written - prepared, 16 * 1024); // an unprepared buffer: 64 MB
	// With a picture's memory in use, none is made ready beside it.
	tk::PreparePixels(64 * kMB);
	std::this_thread::sleep_for(std::chrono::milliseconds(200));
	EXPECT_LT(ResidentKb() - written, 16 * 1024);
	tk::FreePixels(p, 64 * kMB);
	tk::GiveBackKeptPixels();
}

// Once a picture is decoded, the memory kept from a much larger one before it goes back (it would
// stay held for as long as smaller pictures follow); that of a picture its own size stays.
TEST(PixelAllocator, AMuchLargerPicturesMemoryGoesBackOnceASmallerOneIsDecoded)
{
	testing_support::TempFolder folder;
	const std::string scan = folder.File("scan.png");
	ASSERT_TRUE(tk::SavePngFile(scan, tk::Image(tk::ImageBuffer(2000, 1500, tk::RGBA{200, 40, 40, 255}))));
	tk::GiveBackKeptPixels();
	void* large = tk::AllocatePixels(160 * kMB);
	tk::FreePixels(large, 160 * kMB);
	ASSERT_GE(tk::KeptPixelBytes(), 160 * kMB);
	{
		const tk::Image shown = tk::LoadImageFile(scan);
		ASSERT_EQ(shown.GetSize(), tk::Size(2000, 1500));
		EXPECT_LT(tk::KeptPixelBytes(), 32 * kMB);
	}
	// The next scan of that size finds the memory of the one before.
	const size_t kept = tk::KeptPixelBytes();
	EXPECT_GE(kept, 2000u * 1500 * 4);
	tk::Image next = tk::LoadImageFile(scan);
	EXPECT_EQ(next.GetSize(), tk::Size(2000, 1500));
	EXPECT_LT(tk::KeptPixelBytes(), kept);
	// With no picture shown after a file that fails to decode, no large buffer stays kept.
	next = tk::Image();
	ASSERT_TRUE(tk::SaveFile(folder.File("bad.png"), "\x89PNG\r\n\x1a\n not a picture"));
	EXPECT_TRUE(tk::LoadImageFile(folder.File("bad.png")).IsEmpty());
	EXPECT_EQ(tk::KeptPixelBytes(), 0u);
	tk::GiveBackKeptPixels();
}
