#pragma once
// Work on the rows of a picture or a sheet shared among the cores this process may run on.
#include <algorithm>
#include <functional>

namespace tk {

// The cores this process may run on (its affinity, not the machine's count), at least 1.
int UsableCores();

// Runs part(0) here and part(1) .. part(parts - 1) on other threads, and returns once every part
// has ended. The threads are started once and then kept waiting: starting one costs about as much
// as a small job itself. A call while the kept threads are busy (from one of them, or from another
// thread) starts threads of its own. An exception a part throws is thrown again here once every
// part has ended (the first one, when several throw).
void RunParts(int parts, const std::function<void(int part)>& part);

// Runs rows(from, to) over [0, count), split among up to four threads when `work` (any measure of
// the cost, in pixel operations) is large enough to pay for waking them.
template <class Rows>
void ParallelRows(int count, long long work, Rows rows)
{
	int threads = std::min(UsableCores(), 4);
	if(work < (1 << 20) || threads == 1 || count < 2 * threads) {
		rows(0, count);
		return;
	}
	int step = (count + threads - 1) / threads;
	RunParts(threads, [&](int t) { rows(std::min(count, t * step), std::min(count, (t + 1) * step)); });
}

} // namespace tk
