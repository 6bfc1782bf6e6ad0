#pragma once
// Storage for picture pixels. Large buffers (a page scan is 100 MB) are asked for in transparent
// huge pages: a fresh picture then costs a few hundred page faults instead of tens of thousands,
// which otherwise take longer than decoding it. Their pages are taken up on several cores at once,
// and the last ones given back (a picture's pixels and its file's bytes) are kept for the next
// picture.
#include <cstddef>

namespace tk {

void* AllocatePixels(size_t bytes);
void FreePixels(void* p, size_t bytes);
// Makes a buffer of `bytes` ready as the kept one, its pages taken up in the background, unless
// the memory of a picture is held or kept already: the first picture of a session then finds its
// memory as a later one finds the last one's. Pages that are new to the process cost a fault each
// (on a virtual machine a wait for the host too), which made the first picture up to twice as
// slow as the next.
void PreparePixels(size_t bytes);
// The buffers of a view's first drawing (a part of the picture, its copy for the screen) come from
// the heap of the thread that draws. ReserveDrawingHeap, called on that thread, grows that heap by
// `bytes` and returns the block; TakeUpAndFree, on any thread, takes up its pages and gives it back
// to the heap, which keeps them for those buffers.
void* ReserveDrawingHeap(size_t bytes);
void TakeUpAndFree(void* block, size_t bytes);
// Gives the kept buffer back to the system (a measurement of memory starts from none kept).
void GiveBackKeptPixels();
// The bytes of the buffers kept for the next picture.
size_t KeptPixelBytes();
// Gives back the kept buffers far larger than the largest in use (all of them when none is): once
// a picture is decoded, the memory of a much larger one before it has no picture to wait for.
void GiveBackPixelsFarLargerThanHeld();

template <class T>
struct PixelAllocator {
	using value_type = T;

	PixelAllocator() = default;
	template <class U>
	PixelAllocator(const PixelAllocator<U>&) {}

	// Pixels made without a value are left as they come: every user writes them all at once.
	template <class U>
	void construct(U*) {}
	template <class U, class... Args>
	void construct(U* p, Args&&... args) { ::new(static_cast<void*>(p)) U(static_cast<Args&&>(args)...); }

	T* allocate(size_t n) { return static_cast<T*>(AllocatePixels(n * sizeof(T))); }
	void deallocate(T* p, size_t n) { FreePixels(p, n * sizeof(T)); }

	template <class U>
	bool operator==(const PixelAllocator<U>&) const { return true; }
};

} // namespace tk
