#include "toolkit/draw/pixel_allocator.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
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

// The last large buffer given back, kept for the next picture: memory given back to the system is
// handed on to the host after a pause, and taking it up again cost the next picture as much as
// fresh memory. One buffer at most, so the memory held is never more than a picture in use took.
static std::mutex kept_lock;
static void* kept = nullptr;
static size_t kept_size = 0;

// The kept buffer when it fits `size` without holding more than twice that. One too small is given
// back before new memory is asked for; a much larger one stays for the picture that usually comes
// next (a picture file is read before its pixels are made).
static void* TakeKept(size_t size)
{
	const std::lock_guard<std::mutex> hold(kept_lock);
	if(!kept || kept_size / 2 > size)
		return nullptr;
	void* p = kept_size >= size ? kept : nullptr;
	if(!p)
		std::free(kept);
	kept = nullptr;
	kept_size = 0;
	return p;
}

void GiveBackKeptPixels()
{
	const std::lock_guard<std::mutex> hold(kept_lock);
	std::free(kept);
	kept = nullptr;
	kept_size = 0;
}

void* AllocatePixels(size_t bytes)
{
	if(bytes < kHugeFrom)
		return ::operator new(bytes);
	size_t size = RoundUp(bytes);
	if(void* p = TakeKept(size))
		return p;
	void* p = std::aligned_alloc(kHugePage, size);
	if(!p)
		throw std::bad_alloc();
	::madvise(p, size, MADV_HUGEPAGE); // only advice: without huge pages it is ordinary memory
	TakeUpPages(static_cast<char*>(p), size);
	return p;
}

void FreePixels(void* p, size_t bytes)
{
	if(bytes < kHugeFrom) {
		::operator delete(p);
		return;
	}
	size_t size = RoundUp(bytes);
	const std::lock_guard<std::mutex> hold(kept_lock);
	// The larger of the two is kept: the next picture is as likely to be as large as the last.
	if(kept && kept_size >= size) {
		std::free(p);
		return;
	}
	std::free(kept);
	kept = p;
	kept_size = size;
}

} // namespace tk
