#include "toolkit/draw/pixel_allocator.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

#include "toolkit/draw/parallel_rows.h"

namespace tk {

static constexpr size_t kHugePage = 2 << 20;
static constexpr size_t kHugeFrom = 8 << 20;

static size_t RoundUp(size_t bytes)
{
	return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

// False once the system has said it cannot take pages up in advance.
static std::atomic<bool> can_take_up{true};

// Takes up the pages of a new buffer at once, on the usable cores side by side. A fresh page costs
// a fault where it is first written, and on a virtual machine whose host takes freed memory back
// (the first picture of a session, or one after a pause) a fault also waits for the host: 100 MB
// then took 120 ms against 11 ms in memory in use, so the decoder of the first picture spent a
// third of its time in them. The contents are left as they are.
static void TakeUpPages(char* p, size_t size)
{
#ifdef MADV_POPULATE_WRITE
	if(!can_take_up.load(std::memory_order_relaxed))
		return;
	const int parts = static_cast<int>(std::min<size_t>(std::min(UsableCores(), 4), size / kHugePage));
	const size_t step = (size / kHugePage + parts - 1) / parts * kHugePage;
	RunParts(parts, [&](int part) {
		size_t from = step * static_cast<size_t>(part);
		if(from < size && ::madvise(p + from, std::min(step, size - from), MADV_POPULATE_WRITE) != 0 && errno == EINVAL)
			can_take_up.store(false, std::memory_order_relaxed);
	});
#else
	(void)p;
	(void)size;
#endif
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
	TakeUpPages(static_cast<char*>(p), size);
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
