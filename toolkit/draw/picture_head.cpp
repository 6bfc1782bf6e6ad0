// A picture's size read from its header alone, and the memory of a picture of that size made ready
// before it is asked for.
#include "toolkit/draw/image_codecs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "toolkit/draw/pixel_allocator.h"

namespace tk {

namespace {

unsigned Byte(std::string_view d, size_t at) { return static_cast<unsigned char>(d[at]); }
uint32_t Be16(std::string_view d, size_t at) { return Byte(d, at) << 8 | Byte(d, at + 1); }
uint32_t Le16(std::string_view d, size_t at) { return Byte(d, at + 1) << 8 | Byte(d, at); }
uint32_t Be32(std::string_view d, size_t at) { return Be16(d, at) << 16 | Be16(d, at + 2); }
uint32_t Le32(std::string_view d, size_t at) { return Le16(d, at + 2) << 16 | Le16(d, at); }

Size Sides(long long cx, long long cy)
{
	if(cx <= 0 || cy <= 0 || cx > INT_MAX || cy > INT_MAX)
		return Size();
	return Size(static_cast<int>(cx), static_cast<int>(cy));
}

Size PngSides(std::string_view d)
{
	if(d.size() < 24 || d.substr(12, 4) != "IHDR")
		return Size();
	return Sides(Be32(d, 16), Be32(d, 20));
}

// The frame header (SOFn) comes before the first scan, after the tables and any EXIF block.
Size JpegSides(std::string_view d)
{
	size_t at = 2;
	while(at + 4 <= d.size()) {
		if(Byte(d, at) != 0xFF)
			return Size();
		const unsigned marker = Byte(d, at + 1);
		if(marker == 0xFF) { // fill byte
			at++;
			continue;
		}
		if(marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) { // markers without a length
			at += 2;
			continue;
		}
		if(marker == 0xD9 || marker == 0xDA) // the end, or a scan before any frame header
			return Size();
		const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
		if(frame)
			return at + 9 <= d.size() ? Sides(Be16(d, at + 7), Be16(d, at + 5)) : Size();
		const uint32_t length = Be16(d, at + 2);
		if(length < 2)
			return Size();
		at += 2 + length;
	}
	return Size();
}

// The first directory's ImageWidth (256) and ImageLength (257), each a SHORT or a LONG.
Size TiffSides(std::string_view d)
{
	const bool big = d[0] == 'M';
	auto u16 = [&](size_t at) { return big ? Be16(d, at) : Le16(d, at); };
	auto u32 = [&](size_t at) { return big ? Be32(d, at) : Le32(d, at); };
	if(d.size() < 8)
		return Size();
	const size_t dir = u32(4);
	if(dir < 8 || dir > d.size() || d.size() - dir < 2)
		return Size();
	const size_t entries = u16(dir);
	long long cx = 0, cy = 0;
	for(size_t i = 0; i < entries && dir + 2 + 12 * (i + 1) <= d.size(); i++) {
		const size_t e = dir + 2 + 12 * i;
		const uint32_t tag = u16(e), type = u16(e + 2);
		if(tag != 256 && tag != 257)
			continue;
		const long long value = type == 3 ? u16(e + 8) : type == 4 ? u32(e + 8) : 0;
		(tag == 256 ? cx : cy) = value;
	}
	return Sides(cx, cy);
}

Size GifSides(std::string_view d)
{
	return d.size() < 10 ? Size() : Sides(Le16(d, 6), Le16(d, 8));
}

// The sides follow the header's length: 16-bit in the old 12-byte core header, 32-bit (the height
// negative for a top-down picture) in the later ones.
Size BmpSides(std::string_view d)
{
	if(d.size() < 26)
		return Size();
	if(Le32(d, 14) == 12)
		return Sides(Le16(d, 18), Le16(d, 20));
	const long long cy = static_cast<int32_t>(Le32(d, 22));
	return Sides(static_cast<int32_t>(Le32(d, 18)), cy < 0 ? -cy : cy);
}

// The first bytes of a regular file and its size; a device or a FIFO is not read, so the read
// cannot block.
std::string ReadHead(const std::string& path, size_t bytes, size_t& file_size)
{
	const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	if(fd < 0)
		return std::string();
	std::string head;
	struct stat st{};
	if(::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
		file_size = static_cast<size_t>(st.st_size);
		head.resize(bytes);
		const ssize_t got = ::pread(fd, head.data(), bytes, 0);
		head.resize(got > 0 ? static_cast<size_t>(got) : 0);
	}
	::close(fd);
	return head;
}

constexpr long long kGuessedPixelsPerByte = 64;

} // namespace

Size PictureSidesFromHead(std::string_view head)
{
	if(head.size() < 4)
		return Size();
	if(head.substr(0, 4) == "\x89PNG")
		return PngSides(head);
	if(Byte(head, 0) == 0xFF && Byte(head, 1) == 0xD8)
		return JpegSides(head);
	if(head.substr(0, 4) == std::string_view("II*\0", 4) || head.substr(0, 4) == std::string_view("MM\0*", 4))
		return TiffSides(head);
	if(head.substr(0, 4) == "GIF8")
		return GifSides(head);
	if(head.substr(0, 2) == "BM")
		return BmpSides(head);
	return Size();
}

void PrepareForPictureFile(const std::string& path)
{
	// A large screen's view, its part of the picture and the copies on the way to the screen.
	constexpr size_t kViewBytes = 16 << 20;
	void* heap = ReserveDrawingHeap(kViewBytes);
	// On a thread of its own: the caller (a folder being listed) never waits for the disk.
	try {
		std::thread([path, heap] {
			TakeUpAndFree(heap, kViewBytes);
			size_t file_size = 0;
			const Size sides = PictureSidesFromHead(ReadHead(path, kPictureHeadBytes, file_size));
			const long long pixels = 1LL * sides.cx * sides.cy;
			// A photograph or a scan holds at most a few pixels a byte; a small file naming a huge
			// picture (a flat one, or damage) is not worth memory taken on a guess.
			if(pixels <= 0 || pixels > MaxImagePixels() || pixels > kGuessedPixelsPerByte * static_cast<long long>(file_size))
				return;
			// The pixels, and the file they are decoded from, which is read whole first.
			PreparePixels(static_cast<size_t>(pixels) * sizeof(RGBA));
			PreparePixels(file_size);
		}).detach();
	}
	catch(const std::system_error&) {
		// No thread to be had: the first picture takes fresh memory, as every one did before.
		std::free(heap);
	}
}

} // namespace tk
