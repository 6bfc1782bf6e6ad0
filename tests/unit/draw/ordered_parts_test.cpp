// Parts made on several threads and taken in row order on the calling thread, a bounded few at a
// time.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "toolkit/draw/ordered_parts.h"

namespace {

struct Part {
	std::string text;
	size_t Bytes() const { return text.size(); }
};

// A row's text: its number and a tail whose length changes down the rows, as a sheet's may.
std::string RowText(int row)
{
	return std::to_string(row) + std::string(static_cast<size_t>(row < 3000 ? 5 : 400), '.') + "\n";
}

struct Taken {
	std::string text;
	int parts = 0;
	size_t latebiggest = 0; // the biggest part from row 6000 on
	bool oncaller = true;
};

// Runs the rows; `stopafter` parts are taken, then take says stop (-1: never).
Taken TakeAll(int count, const tk::OrderedPartSizes& sizes, int stopafter, bool* finished)
{
	Taken t;
	const std::thread::id caller = std::this_thread::get_id();
	*finished = tk::OrderedParts<Part>(
		count, sizes,
		[](Part& p, int from, int to) {
			p.text.clear();
			for(int r = from; r < to; r++)
				p.text += RowText(r);
		},
		[&](Part& p, int from, int) {
			t.oncaller = t.oncaller && std::this_thread::get_id() == caller;
			if(from >= 6000)
				t.latebiggest = std::max(t.latebiggest, p.text.size());
			t.text += p.text;
			return ++t.parts != stopafter;
		});
	return t;
}

TEST(OrderedParts, EveryRowOnceInOrderWhateverTheSplit)
{
	for(int count : {0, 1, 7, 1000, 6001})
		for(int threads : {1, 2, 4})
			for(int rows : {1, 3, 5000}) {
				tk::OrderedPartSizes sizes;
				sizes.threads = threads;
				sizes.rows = rows;
				std::string expected;
				for(int r = 0; r < count; r++)
					expected += RowText(r);
				bool finished = false;
				const Taken t = TakeAll(count, sizes, -1, &finished);
				const std::string what = std::to_string(count) + " rows, " + std::to_string(threads) + " threads, parts of " + std::to_string(rows);
				EXPECT_TRUE(finished) << what;
				EXPECT_TRUE(t.text == expected) << what;
				EXPECT_TRUE(t.oncaller) << what;
			}
}

// A stop leaves every later part untaken.
TEST(OrderedParts, AStopTakesNothingAfterIt)
{
	for(int stopafter : {1, 2, 5, 9}) {
		tk::OrderedPartSizes sizes;
		sizes.threads = 3;
		sizes.rows = 10;
		bool finished = true;
		const Taken t = TakeAll(1000, sizes, stopafter, &finished);
		EXPECT_FALSE(finished) << stopafter;
		EXPECT_EQ(t.parts, stopafter);
		std::string expected;
		for(int r = 0; r < 10 * stopafter; r++)
			expected += RowText(r);
		EXPECT_TRUE(t.text == expected) << stopafter;
	}
}

// Parts sized by their bytes follow rows that grow: none is far above the size asked for.
TEST(OrderedParts, PartsSizedByBytesStayNearTheSize)
{
	tk::OrderedPartSizes sizes;
	sizes.threads = 2;
	sizes.rows = 100;
	sizes.bytes = 8192;
	sizes.fewest = 1;
	bool finished = false;
	const Taken t = TakeAll(20000, sizes, -1, &finished);
	EXPECT_TRUE(finished);
	// The round where the rows grow holds parts sized for the short rows; the rounds after it are
	// sized again.
	EXPECT_GT(t.latebiggest, 0u);
	EXPECT_LE(t.latebiggest, 8192u + 410u);
	std::string expected;
	for(int r = 0; r < 20000; r++)
		expected += RowText(r);
	EXPECT_TRUE(t.text == expected);
}

} // namespace
