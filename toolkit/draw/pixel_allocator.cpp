#include "toolkit/draw/pixel_allocator.h"

#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace tk {

static constexpr size_t kHugePage = 2 << 20;
static constexpr size_t kHugeFrom = 8 << 20;

static size_t RoundUp(size_t bytes)
{
	return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

void* AllocatePixels(size_t bytes)
{
	if(bytes < kHugeFrom)
		return ::operator new(bytes);
	size_t size = RoundUp(bytes);
	void* p = std::aligned_alloc(kHugePage, size);
	if(!p)
		throw std::bad_alloc();
	::madvise(p, size, MADV_HUGEPAGE); // only advice: without huge pages it is ordinary memory
	return p;
}

void FreePixels(void* p, size_t bytes)
{
	if(bytes < kHugeFrom)
		::operator delete(p);
	else
		std::free(p);
}

} // namespace tk
