// Large pixel buffers given back are kept for the next picture: its pixels and its file's bytes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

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
