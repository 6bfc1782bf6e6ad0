#include "toolkit/draw/pixel_allocator.h"
#include "toolkit/draw/pixel_budget.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <system_error>
#include <thread>
#include <vector>

#include "toolkit/core/memory_pages.h"
#include "toolkit/draw/parallel_rows.h"

namespace tk {

static constexpr size_t kHugePage = 2 << 20;
static constexpr size_t kHugeFrom = 8 << 20;

static size_t RoundUp(size_t bytes)
{
	return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

// Takes up the pages of new buffers on threads of its own while the caller goes on writing them
// from the front. A fresh page costs a fault where it is first written, and on a virtual machine
// whose host takes freed memory back (the first picture of a session, or one after a pause) a
// fault also waits for the host: 100 MB then took 120 ms against 11 ms in memory in use, a third
// of the decoding of the first picture. The buffer is cut into pieces taken up in order by a few
// threads, so that the pages taken up run ahead of the decoder. Taking up leaves the contents as
// they are and cannot harm memory given back meanwhile, which only makes it fail.
class PageTaker {
public:
	void Add(char* p, size_t size)
	{
#ifdef MADV_POPULATE_WRITE
		const std::lock_guard<std::mutex> hold(lock);
		if(broken || !Start())
			return;
		for(size_t from = 0; from < size; from += kPiece)
			pieces.push_back({p + from, std::min(kPiece, size - from)});
		wake.notify_all();
#else
		(void)p;
		(void)size;
#endif
	}
	// The pieces of a buffer given back are not taken up any more.
	void Drop(char* p, size_t size)
	{
		const std::lock_guard<std::mutex> hold(lock);
		std::erase_if(pieces, [&](const Piece& piece) { return piece.p >= p && piece.p < p + size; });
	}

private:
	static constexpr size_t kPiece = 4 << 20;
	struct Piece {
		char* p;
		size_t size;
	};
	std::mutex lock;
	std::condition_variable wake;
	std::deque<Piece> pieces;
	int threads = 0;
	bool broken = false; // the system cannot take pages up in advance

	bool Start()
	{
		// One core is the caller's.
		const int want = std::clamp(UsableCores() - 1, 1, 3);
		try {
			for(; threads < want; threads++)
				std::thread(&PageTaker::Work, this).detach();
		}
		catch(const std::system_error&) {
		}
		return threads > 0;
	}
	// Never stopped: the threads wait for the process to end.
	void Work()
	{
		std::unique_lock<std::mutex> hold(lock);
		for(;;) {
			wake.wait(hold, [this] { return !pieces.empty(); });
			Piece piece = pieces.front();
			pieces.pop_front();
			hold.unlock();
#ifdef MADV_POPULATE_WRITE
			bool refused = ::madvise(piece.p, piece.size, MADV_POPULATE_WRITE) != 0 && errno == EINVAL;
#else
			bool refused = true;
#endif
			hold.lock();
			if(refused) {
				broken = true;
				pieces.clear();
			}
		}
	}
};

static PageTaker& Taker()
{
	static PageTaker& taker = *new PageTaker;
	return taker;
}

// Large buffers given back, kept for the next picture: memory given back to the system is handed
// on to the host after a pause, and taking it up again cost the next picture as much as fresh
// memory. Two at most, of sizes that cannot stand in for each other: a picture's pixels and the
// file they were decoded from, so the memory kept stays what the decoding of one picture took.
struct KeptBuffer {
	void* p;
	size_t size;
};
static std::mutex kept_lock;
// Never destroyed: a picture given back while the process ends still finds it.
static std::vector<KeptBuffer>& kept = *new std::vector<KeptBuffer>; // under kept_lock
// The sizes of the large buffers in use: while a picture holds one, the next picture finds it kept
// when that picture is replaced, and none is made ready beside it.
static std::vector<size_t>& held_sizes = *new std::vector<size_t>; // under kept_lock

// A buffer of `have` bytes serves a request of `size` without holding more than twice that.
static bool Serves(size_t have, size_t size)
{
	return have >= size && have / 2 <= size;
}

// Gives back the kept buffers for which `drop` holds, under kept_lock.
template <class Drop>
static void GiveBackKeptIf(Drop drop)
{
	std::erase_if(kept, [&drop](const KeptBuffer& k) {
		if(!drop(k.size))
			return false;
		std::free(k.p);
		return true;
	});
}

// The smallest kept buffer that serves `size`. Where none does, those too small are given back
// before new memory is asked for; a much larger one stays for the picture that usually comes next
// (a picture file is read before its pixels are made), unless the new memory would not fit beside
// it: the last picture's pixels must never be why the next one is refused.
static void* TakeKept(size_t size)
{
	const std::lock_guard<std::mutex> hold(kept_lock);
	auto best = kept.end();
	for(auto k = kept.begin(); k != kept.end(); ++k)
		if(Serves(k->size, size) && (best == kept.end() || k->size < best->size))
			best = k;
	if(best != kept.end()) {
		void* p = best->p;
		kept.erase(best);
		return p;
	}
	// Twice the request: the decoding needs room of its own beside the buffer.
	const bool fits_beside = !kept.empty() && MemoryLeft() / 2 >= size;
	GiveBackKeptIf([&](size_t kept_size) { return kept_size < size || !fits_beside; });
	return nullptr;
}

// Keeps a buffer given back, under kept_lock. One that could stand in for a kept one (or the other
// way round) leaves the larger of the two kept; of three sizes the smallest goes.
static void Keep(void* p, size_t size)
{
	for(KeptBuffer& k : kept)
		if(Serves(std::max(k.size, size), std::min(k.size, size))) {
			KeptBuffer given{p, size};
			if(given.size > k.size)
				std::swap(k, given);
			std::free(given.p);
			return;
		}
	kept.push_back({p, size});
	if(kept.size() > 2) {
		auto smallest = std::min_element(kept.begin(), kept.end(),
		                                 [](const KeptBuffer& a, const KeptBuffer& b) { return a.size < b.size; });
		std::free(smallest->p);
		kept.erase(smallest);
	}
}

void PreparePixels(size_t bytes)
{
	if(bytes < kHugeFrom)
		return;
	const size_t size = RoundUp(bytes);
	// Made on a guess: never where the memory it takes may be what the program needs next.
	if(MemoryLeft() / 4 < size)
		return;
	auto needed = [size] {
		return held_sizes.empty() && kept.size() < 2 &&
		       std::none_of(kept.begin(), kept.end(), [size](const KeptBuffer& k) { return Serves(k.size, size); });
	};
	{
		const std::lock_guard<std::mutex> hold(kept_lock);
		if(!needed())
			return;
	}
	void* p = std::aligned_alloc(kHugePage, size);
	if(!p)
		return;
	::madvise(p, size, MADV_HUGEPAGE);
	Taker().Add(static_cast<char*>(p), size);
	{
		const std::lock_guard<std::mutex> hold(kept_lock);
		if(needed()) {
			kept.push_back({p, size});
			return;
		}
	}
	// A picture came first and brought memory of its own.
	Taker().Drop(static_cast<char*>(p), size);
	std::free(p);
}

void* ReserveDrawingHeap(size_t bytes)
{
	// A block mapped on its own and freed lifts the allocator's threshold for such blocks (which
	// start from fresh pages every time) above its size, so that the block asked for next comes from
	// the heap this thread allocates from, and stays there once freed (see mallopt(3)).
	void* volatile lifter = std::malloc(bytes + kHugePage);
	std::free(lifter);
	return std::malloc(bytes);
}

void TakeUpAndFree(void* block, size_t bytes)
{
	if(!block)
		return;
#ifdef MADV_POPULATE_WRITE
	const uintptr_t from = (reinterpret_cast<uintptr_t>(block) + 4095) / 4096 * 4096;
	const uintptr_t to = (reinterpret_cast<uintptr_t>(block) + bytes) / 4096 * 4096;
	if(to > from)
		::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#endif
	std::free(block);
}

void GiveBackKeptPixels()
{
	const std::lock_guard<std::mutex> hold(kept_lock);
	GiveBackKeptIf([](size_t) { return true; });
}

size_t KeptPixelBytes()
{
	const std::lock_guard<std::mutex> hold(kept_lock);
	size_t bytes = 0;
	for(const KeptBuffer& k : kept)
		bytes += k.size;
	return bytes;
}

void GiveBackPixelsFarLargerThanHeld()
{
	const std::lock_guard<std::mutex> hold(kept_lock);
	const size_t largest = held_sizes.empty() ? 0 : *std::max_element(held_sizes.begin(), held_sizes.end());
	GiveBackKeptIf([largest](size_t kept_size) { return kept_size > largest && !Serves(kept_size, largest); });
}

// The pixel bytes in use, and the bound on them (0: none).
static std::atomic<size_t> pixels_held{0};
static std::atomic<size_t> pixel_budget{0};

void SetPixelBudget(size_t bytes)
{
	pixel_budget.store(bytes, std::memory_order_relaxed);
}

size_t PixelBytesHeld()
{
	return pixels_held.load(std::memory_order_relaxed);
}

static void* AllocateHeldPixels(size_t bytes)
{
	if(bytes < kHugeFrom)
		return ::operator new(bytes);
	size_t size = RoundUp(bytes);
	void* p = TakeKept(size);
	if(!p) {
		p = std::aligned_alloc(kHugePage, size);
		if(!p) {
			// The kept buffers may be what is in the way (an address-space limit).
			GiveBackKeptPixels();
			p = std::aligned_alloc(kHugePage, size);
		}
		if(!p)
			throw std::bad_alloc();
		::madvise(p, size, MADV_HUGEPAGE); // only advice: without huge pages it is ordinary memory
		Taker().Add(static_cast<char*>(p), size);
	}
	const std::lock_guard<std::mutex> hold(kept_lock);
	held_sizes.push_back(size);
	return p;
}

void* AllocatePixels(size_t bytes)
{
	const size_t budget = pixel_budget.load(std::memory_order_relaxed);
	if(budget && pixels_held.load(std::memory_order_relaxed) + bytes > budget)
		throw std::bad_alloc();
	void* p = AllocateHeldPixels(bytes);
	pixels_held.fetch_add(bytes, std::memory_order_relaxed);
	return p;
}

void FreePixels(void* p, size_t bytes)
{
	pixels_held.fetch_sub(bytes, std::memory_order_relaxed);
	if(bytes < kHugeFrom) {
		::operator delete(p);
		return;
	}
	size_t size = RoundUp(bytes);
	Taker().Drop(static_cast<char*>(p), size);
	const std::lock_guard<std::mutex> hold(kept_lock);
	if(auto h = std::find(held_sizes.begin(), held_sizes.end(), size); h != held_sizes.end())
		held_sizes.erase(h);
	Keep(p, size);
}

} // namespace tk
