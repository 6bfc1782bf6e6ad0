#pragma once
// Work on the rows of a picture shared among the cores this process may run on.
#include <algorithm>
#include <thread>
#include <vector>

namespace tk {

// The cores this process may run on (its affinity, not the machine's count), at least 1.
int UsableCores();

// Runs rows(from, to) over [0, count), split among up to four threads when `work` (any measure of
// the cost, in pixel operations) is large enough to pay for starting them.
template <class Rows>
void ParallelRows(int count, long long work, Rows rows)
{
	int threads = std::min(UsableCores(), 4);
	if(work < (1 << 20) || threads == 1 || count < 2 * threads) {
		rows(0, count);
		return;
	}
	std::vector<std::thread> pool;
	int step = (count + threads - 1) / threads;
	for(int t = 1; t < threads; t++)
		pool.emplace_back(rows, std::min(count, t * step), std::min(count, (t + 1) * step));
	rows(0, step);
	for(std::thread& t : pool)
		t.join();
}

} // namespace tk
