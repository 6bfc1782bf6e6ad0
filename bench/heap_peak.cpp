/*
 * Replaces the global operator new and delete to keep the usable size of live blocks in one atomic
 * count, which in turn raises a peak.
 */
#include "bench/heap_peak.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> held{0};
std::atomic<size_t> peak{0};

void* Take(size_t n)
{
	// malloc(0) may return null, which would pass for exhausted memory.
	void* p = std::malloc(n ? n : 1);
	if(!p)
		throw std::bad_alloc();
	const size_t now = held.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
	// A failed exchange reloads `was`, so the loop ends once another thread has stored a peak as
	// high.
	for(size_t was = peak.load(); now > was && !peak.compare_exchange_weak(was, now);) {
	}
	return p;
}

void Give(void* p)
{
	if(!p)
		return;
	// Measured before the free and as Take measures it, so the count balances.
	held.fetch_sub(malloc_usable_size(p));
	std::free(p);
}

} // namespace

void* operator new(size_t n) { return Take(n); }
void* operator new[](size_t n) { return Take(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept
{
	try {
		return Take(n);
	}
	catch(...) {
		return nullptr;
	}
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, size_t) noexcept { Give(p); }
void operator delete[](void* p, size_t) noexcept { Give(p); }

namespace bench {

size_t HeapBytes() { return held.load(); }
size_t HeapPeak() { return peak.load(); }
// Blocks still held count towards the new peak.
void ResetHeapPeak() { peak.store(held.load()); }

} // namespace bench
