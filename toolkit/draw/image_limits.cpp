#include "toolkit/draw/image_codecs.h"

#include <algorithm>
#include <atomic>

namespace tk {

namespace {

std::atomic<long long> max_image_pixels{kMaxImagePixels};

} // namespace

long long MaxImagePixels()
{
	return max_image_pixels.load(std::memory_order_relaxed);
}

void SetMaxImagePixels(long long pixels)
{
	max_image_pixels.store(std::clamp(pixels, 1LL, kMaxImagePixels), std::memory_order_relaxed);
}

} // namespace tk
