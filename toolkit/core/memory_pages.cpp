#include "toolkit/core/memory_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace tk {

namespace {

constexpr size_t kHugePage = size_t(2) << 20;

} // namespace

size_t MemoryLeft()
{
	size_t left = SIZE_MAX;
	if(FILE* f = std::fopen("/proc/meminfo", "re")) {
		char line[256];
		unsigned long long kb = 0, sum = 0;
		bool found = false;
		while(std::fgets(line, sizeof line, f))
			if(std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1 || std::sscanf(line, "SwapFree: %llu kB", &kb) == 1) {
				sum += kb;
				found = true;
			}
		std::fclose(f);
		if(found)
			left = static_cast<size_t>(sum * 1024);
	}
	struct rlimit limit{};
	if(getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
		unsigned long long pages = 0;
		if(FILE* f = std::fopen("/proc/self/statm", "re")) {
			if(std::fscanf(f, "%llu", &pages) != 1)
				pages = 0;
			std::fclose(f);
		}
		const unsigned long long used = pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
		const unsigned long long room = limit.rlim_cur > used ? limit.rlim_cur - used : 0;
		if(room < left)
			left = static_cast<size_t>(room);
	}
	return left;
}

size_t ForgetPages(const void* data, size_t from, size_t to)
{
	const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
	const uintptr_t base = reinterpret_cast<uintptr_t>(data);
	const uintptr_t first = (base + from + page - 1) / page * page, end = (base + to) / page * page;
	if(end <= first)
		return from;
	// Only pages wholly inside the range: the allocator's own words around a buffer stay.
	madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
	return end - base;
}

void AdviseHugePages(const void* data, size_t bytes)
{
#ifdef MADV_HUGEPAGE
	const uintptr_t base = reinterpret_cast<uintptr_t>(data);
	const uintptr_t first = (base + kHugePage - 1) / kHugePage * kHugePage, end = (base + bytes) / kHugePage * kHugePage;
	if(end > first)
		madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
	(void)data;
	(void)bytes;
#endif
}

void* AllocatePages(size_t bytes, bool huge)
{
	if(bytes == 0)
		bytes = 1;
	if(bytes < kHugePage)
		return std::malloc(bytes);
	// Mapped with a huge page of room to spare, so that the part kept starts on a huge-page
	// boundary; the spare ends are given back at once.
	const size_t size = (bytes + kHugePage - 1) / kHugePage * kHugePage;
	void* p = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
	if(p == MAP_FAILED)
		return nullptr;
	const uintptr_t raw = reinterpret_cast<uintptr_t>(p);
	const uintptr_t start = (raw + kHugePage - 1) / kHugePage * kHugePage;
	if(start > raw)
		munmap(p, start - raw);
	if(raw + kHugePage > start)
		munmap(reinterpret_cast<void*>(start + size), raw + kHugePage - start);
#ifdef MADV_HUGEPAGE
	// Only the huge pages that lie wholly inside the bytes asked for: one across the end would be
	// taken up whole for the few bytes of it in use.
	if(huge && bytes >= kHugePage)
		madvise(reinterpret_cast<void*>(start), bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
#endif
	return reinterpret_cast<void*>(start);
}

void FreePages(void* data, size_t bytes)
{
	if(!data)
		return;
	if(bytes == 0)
		bytes = 1;
	if(bytes < kHugePage) {
		std::free(data);
		return;
	}
	munmap(data, (bytes + kHugePage - 1) / kHugePage * kHugePage);
}

PageBuffer::PageBuffer(size_t n)
{
	bytes = static_cast<char*>(AllocatePages(n, true));
	if(!bytes)
		throw std::bad_alloc();
	capacity = n;
}

PageBuffer& PageBuffer::operator=(PageBuffer&& b) noexcept
{
	if(this != &b) {
		Free();
		Take(b);
	}
	return *this;
}

void PageBuffer::Take(PageBuffer& b)
{
	bytes = b.bytes;
	length = b.length;
	capacity = b.capacity;
	b.bytes = nullptr;
	b.length = b.capacity = 0;
}

void PageBuffer::Free()
{
	FreePages(bytes, capacity);
	bytes = nullptr;
	length = capacity = 0;
}

void KeepFreedMemory()
{
	// Setting either ends the allocator's own choice of both, so both are set: blocks below the
	// first come from the heap, and the heap's free top is given back only past the second.
	mallopt(M_MMAP_THRESHOLD, 32 << 20);
	mallopt(M_TRIM_THRESHOLD, 128 << 20);
}

} // namespace tk
