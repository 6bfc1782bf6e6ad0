#include "toolkit/draw/image_codecs.h"

#include <algorithm>
#include <atomic>
#include <unistd.h>

namespace tk {

namespace {

// Where the machine's memory cannot be read, the limit of a small machine.
constexpr long long kLimitFloor = 1LL << 26;
// Picture sides and pixel counts stay within the 32-bit range of the libraries' fields.
constexpr long long kLimitCeiling = (1LL << 31) - 1;
constexpr unsigned long long kBytesPerPixel = 10;

long long MachineLimit()
{
	long pages = sysconf(_SC_PHYS_PAGES);
	long page = sysconf(_SC_PAGESIZE);
	if(pages <= 0 || page <= 0)
		return kLimitFloor;
	return PixelLimitForMemory(static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(page));
}

long long DefaultLimit()
{
	static const long long limit = MachineLimit();
	return limit;
}

std::atomic<long long> max_image_pixels{0}; // 0: the machine's limit

} // namespace

long long PixelLimitForMemory(unsigned long long memory_bytes)
{
	unsigned long long pixels = memory_bytes / 2 / kBytesPerPixel;
	return std::clamp(static_cast<long long>(std::min<unsigned long long>(pixels, kLimitCeiling)), kLimitFloor,
	                  kLimitCeiling);
}

long long MaxImagePixels()
{
	long long set = max_image_pixels.load(std::memory_order_relaxed);
	return set > 0 ? set : DefaultLimit();
}

void SetMaxImagePixels(long long pixels)
{
	max_image_pixels.store(std::clamp(pixels, 1LL, DefaultLimit()), std::memory_order_relaxed);
}

} // namespace tk
