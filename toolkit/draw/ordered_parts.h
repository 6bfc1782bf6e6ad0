#pragma once
// Output made for rows in parts on several threads and handed on in row order on the calling
// thread, a few parts at a time, so that what is held at once stays bounded whatever the count.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "toolkit/draw/parallel_rows.h"

namespace tk {

struct OrderedPartSizes {
	int threads = 4;          // parts made at once, each on a thread of its own
	int rows = 1024;          // rows of each part in the first round
	size_t bytes = 0;         // when not 0, later rounds size their parts to about this many bytes
	int fewest = 16, most = 1 << 16; // the bounds of an adapted part's rows
};

// The threads worth making the output of `cells` cells on: 1 (the caller alone) below some 65,536
// cells, where starting threads costs more than they save, or on a single core.
inline int OrderedPartThreads(long long cells)
{
	return cells < (1 << 16) ? 1 : std::min(UsableCores(), 4);
}

// Runs make(part, from, to) for consecutive row ranges covering [0, count), `threads` at once on
// other threads, and take(part, from, to) for each on the calling thread in row order; take
// returning false stops the work (no later part is taken). While the calling thread takes one
// round, the other threads make the next: two rounds of Part are held. Part is the caller's, made by its default constructor
// and reused from round to round (its buffers keep their room); with `bytes` it tells its size
// through Bytes(). Returns false when take stopped the work.
template <class Part, class Make, class Take>
bool OrderedParts(int count, const OrderedPartSizes& sizes, Make make, Take take)
{
	const int threads = std::max(1, sizes.threads);
	struct Range {
		int from = 0, to = 0;
	};
	// Each part on cache lines of its own: a thread that appends to its part writes the part's
	// sizes at every append, which would otherwise stall the threads making the parts beside it.
	struct alignas(64) Slot {
		Part part;
	};
	std::vector<Slot> slots(static_cast<size_t>(2 * threads));
	const auto part = [&](size_t i) -> Part& { return slots[i].part; };
	std::vector<Range> ranges(slots.size());
	int next = 0, rows = std::max(1, sizes.rows);
	bool stopped = false;
	// Takes the parts of round `set` in order; false once take stopped.
	auto takeround = [&](int set) {
		for(int t = 0; t < threads; t++) {
			const size_t i = static_cast<size_t>(set * threads + t);
			if(ranges[i].from < ranges[i].to && !take(part(i), ranges[i].from, ranges[i].to))
				return false;
		}
		return true;
	};
	for(int round = 0; next < count; round++) {
		const int set = round % 2;
		for(int t = 0; t < threads; t++) {
			Range& r = ranges[static_cast<size_t>(set * threads + t)];
			r.from = next;
			r.to = next = std::min(count, next + rows);
		}
		// The calling thread takes (the file writes, the progress) while the others make.
		RunParts(threads + 1, [&](int t) {
			if(t == 0) {
				stopped = round > 0 && !takeround(1 - set);
				return;
			}
			const size_t i = static_cast<size_t>(set * threads + t - 1);
			if(ranges[i].from < ranges[i].to)
				make(part(i), ranges[i].from, ranges[i].to);
		});
		if(stopped)
			return false;
		if(sizes.bytes) {
			size_t made = 0;
			for(int t = 0; t < threads; t++)
				made += part(static_cast<size_t>(set * threads + t)).Bytes();
			const size_t done = static_cast<size_t>(ranges[static_cast<size_t>(set * threads + threads - 1)].to -
			                                        ranges[static_cast<size_t>(set * threads)].from);
			const size_t fit = made ? sizes.bytes * done / made : static_cast<size_t>(sizes.most);
			rows = static_cast<int>(std::clamp(fit, static_cast<size_t>(sizes.fewest), static_cast<size_t>(sizes.most)));
		}
		if(next >= count)
			return takeround(set);
	}
	return true;
}

} // namespace tk
