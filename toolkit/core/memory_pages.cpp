#include "toolkit/core/memory_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace tk {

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

} // namespace tk
