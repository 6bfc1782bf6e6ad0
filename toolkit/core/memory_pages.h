#pragma once
// Memory of big buffers: the file texts read into a grid and the grid's cells are tens or hundreds
// of megabytes. Their pages come straight from the system, in huge pages where it has them (a
// fault per 2 MB rather than per 4 KB is most of the cost of filling them), and the file texts,
// read once from end to end, are given back behind the reader.
#include <cstddef>
#include <new>
#include <string_view>

namespace tk {

// About how many bytes this process can still take: the system's available memory and swap,
// within what its address-space limit (ulimit -v) leaves.
size_t MemoryLeft();

// Gives the whole pages inside [data + from, data + to) back to the system; they read as zeros from
// then on, so only bytes that are never looked at again may go. Returns the first offset still
// kept, to pass as the next `from`.
size_t ForgetPages(const void* data, size_t from, size_t to);

// Asks for huge pages, where the system has them, for the whole huge pages inside [data, data +
// bytes) that are not taken up yet: for a big buffer of the allocator's about to be filled from
// end to end. Only advice: without huge pages it stays ordinary memory.
void AdviseHugePages(const void* data, size_t bytes);

// `bytes` of memory, or null when the system has none; free it with FreePages and the same size.
// Its bytes are not set: every user writes what it reads (below a huge page it comes from the
// allocator, and clearing what is overwritten at once cost as much as the filling). From a huge
// page on, it is of its own pages, only taken up as they are first written; with `huge`, in
// huge pages where the system has them (all but the last 2 MB or less), which makes filling the
// memory up to twice as fast: for memory that will be filled from end to end.
void* AllocatePages(size_t bytes, bool huge);
void FreePages(void* data, size_t bytes);

// Has the allocator keep the memory a closed sheet or an ended import gave back, up to tens of
// megabytes, for the next one to take, instead of giving it to the system at once: a page given
// back costs a fault when it is taken again, and under some virtual machines a fault costs more
// than the work done on the page (15 us against a few). Buffers from 32 MB on still come from the
// system and go back to it; below that, a fixed limit would send a big copy (a whole sheet on the
// clipboard) to fresh pages at every use. Once, at the start of the process.
void KeepFreedMemory();

// An allocator of AllocatePages memory in huge pages, for a container sized once to what it will
// hold (rows of a sheet loaded in bulk): 4 KB faults are most of the cost of filling such memory.
template <class T>
struct PageAllocator {
	using value_type = T;
	PageAllocator() = default;
	template <class U>
	PageAllocator(const PageAllocator<U>&) noexcept {}
	T* allocate(size_t n)
	{
		void* p = AllocatePages(n * sizeof(T), true);
		if(!p)
			throw std::bad_alloc();
		return static_cast<T*>(p);
	}
	void deallocate(T* p, size_t n) noexcept { FreePages(p, n * sizeof(T)); }
	template <class U>
	bool operator==(const PageAllocator<U>&) const noexcept { return true; }
};

// A buffer of AllocatePages memory: a file's bytes while they are read into something else.
class PageBuffer {
public:
	PageBuffer() = default;
	explicit PageBuffer(size_t bytes);
	~PageBuffer() { Free(); }
	PageBuffer(PageBuffer&& b) noexcept { Take(b); }
	PageBuffer& operator=(PageBuffer&& b) noexcept;
	PageBuffer(const PageBuffer&) = delete;
	PageBuffer& operator=(const PageBuffer&) = delete;

	char* data() const { return bytes; }
	size_t size() const { return length; }
	std::string_view View() const { return {bytes, length}; }
	// The first `n` bytes are the content (n no more than the capacity asked for).
	void SetSize(size_t n) { length = n; }
	void Free();

private:
	char* bytes = nullptr;
	size_t length = 0, capacity = 0;
	void Take(PageBuffer& b);
};

} // namespace tk
