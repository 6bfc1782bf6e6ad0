// Parts shared among kept threads: each runs once per call, whoever calls and however often.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <thread>
#include <vector>

#include "toolkit/draw/parallel_rows.h"

namespace {

// Counts of each part of `parts` after `calls` calls.
void ExpectEachPartOnce(int parts, int calls)
{
	for(int c = 0; c < calls; c++) {
		std::vector<std::atomic<int>> runs(static_cast<size_t>(parts));
		tk::RunParts(parts, [&](int p) { runs[static_cast<size_t>(p)]++; });
		for(int p = 0; p < parts; p++)
			ASSERT_EQ(runs[static_cast<size_t>(p)].load(), 1) << "part " << p << " of " << parts << ", call " << c;
	}
}

TEST(RunParts, EveryPartRunsOnceInEveryCall)
{
	// More parts than before start more threads; fewer leave some waiting.
	for(int parts : {1, 2, 4, 3, 8, 2})
		ExpectEachPartOnce(parts, 200);
	tk::RunParts(0, [](int) { FAIL() << "no part to run"; });
}

TEST(RunParts, CallsFromSeveralThreadsAndFromInsideAPart)
{
	std::vector<std::thread> callers;
	for(int t = 0; t < 4; t++)
		callers.emplace_back([] { ExpectEachPartOnce(4, 300); });
	for(std::thread& t : callers)
		t.join();
	// A part that shares out work of its own while the kept threads are busy with its call.
	std::atomic<int> inner{0};
	tk::RunParts(4, [&](int) { tk::RunParts(3, [&](int) { inner++; }); });
	EXPECT_EQ(inner.load(), 12);
}

// An allocation that fails in a part on another thread reaches the caller, after every other part
// has ended, and the kept threads serve the next call as before.
TEST(RunParts, AnExceptionOfAPartReachesTheCallerOnceEveryPartHasEnded)
{
	for(int thrower : {0, 2}) {
		std::atomic<int> ended{0};
		EXPECT_THROW(tk::RunParts(4, [&](int p) {
			if(p == thrower)
				throw std::bad_alloc();
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
			ended++;
		}), std::bad_alloc) << "part " << thrower;
		EXPECT_EQ(ended.load(), 3) << "part " << thrower;
		ExpectEachPartOnce(4, 20);
	}
	// Rows too: the last rows go to another thread where there are several.
	EXPECT_THROW(tk::ParallelRows(1000, 1LL << 30, [](int, int to) {
		if(to == 1000)
			throw std::bad_alloc();
	}), std::bad_alloc);
}

TEST(ParallelRows, EveryRowOnceWhateverTheSplit)
{
	for(int count : {1, 7, 8, 9, 1000, 1001}) {
		for(long long work : {0LL, 1LL << 30}) {
			std::vector<std::atomic<int>> seen(static_cast<size_t>(count));
			tk::ParallelRows(count, work, [&](int from, int to) {
				for(int i = from; i < to; i++)
					seen[static_cast<size_t>(i)]++;
			});
			for(int i = 0; i < count; i++)
				ASSERT_EQ(seen[static_cast<size_t>(i)].load(), 1) << count << " rows, row " << i;
		}
	}
}

} // namespace
