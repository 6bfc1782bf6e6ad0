// The loading of a text in parts on several threads against the loading on one: the same cells,
// reports, columns and rows, with parts small enough for cuts to fall everywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "worksheetio/csv_parts.h"
#include "worksheetio/sheet_rows.h"

namespace {

enum class Ends { LF, CRLF, CR };

// A text of records built from pieces that matter to the reading: quotes opened and closed at
// either end of a field, doubled quotes, line ends inside quotes, blank records, records shorter
// and wider than the columns, bytes the cleaning drops, bytes from 128 up, mixed line ends.
std::string Generate(unsigned seed, Ends ends, bool lastend)
{
	std::mt19937 random(seed);
	const std::string end = ends == Ends::LF ? "\n" : ends == Ends::CRLF ? "\r\n" : "\r";
	const std::vector<std::string> pieces = {
		"a", "bc", "12", " ", "\"q\"", "\"x,y\"", "\"\"", "\"a\"\"b\"", "\"two" + end + "lines\"", "\xC3\xA9", "\x80",
		"\x01", "\t", "x\"y", "\" lead", "trail\" ",
	};
	std::string text;
	for(int r = 0; r < 120; r++) {
		const int kind = static_cast<int>(random() % 10);
		if(kind == 0) { // blank records, of nothing or of blanks
			text += random() % 2 ? end : "  " + end;
			continue;
		}
		// Mostly three fields; now and then fewer or more.
		const int fields = kind == 1 ? 1 + static_cast<int>(random() % 2) : kind == 2 ? 4 + static_cast<int>(random() % 3) : 3;
		for(int f = 0; f < fields; f++) {
			if(f > 0)
				text += ',';
			for(int p = static_cast<int>(random() % 3); p > 0; p--)
				text += pieces[random() % pieces.size()];
		}
		// In a file with line feeds, a lone CR also ends a record.
		text += ends == Ends::LF && random() % 15 == 0 ? "\r" : end;
	}
	if(!lastend)
		text += "last,without,end";
	return text;
}

struct Loaded {
	std::vector<std::vector<std::string>> cells; // "<null>" for a null cell
	std::vector<std::string> headers;
	vm::LoadResult result;
};

tk::GridModel& Sheet(tk::GridModel& g)
{
	g.AddFixedColumn("", 50);
	for(const char* t : {"A", "B", "C"})
		g.AddColumn(t);
	return g;
}

Loaded Read(const tk::GridModel& g, vm::LoadResult r)
{
	Loaded l{{}, {}, std::move(r)};
	for(int c = 0; c < g.GetColumnCount(); c++)
		l.headers.push_back(g.GetHeader(c));
	for(int row = 0; row < g.GetRowCount(); row++) {
		std::vector<std::string> cells;
		for(int c = 0; c < g.GetColumnCount(); c++)
			cells.push_back(g.Get(row, c).IsNull() ? "<null>" : g.GetText(row, c));
		l.cells.push_back(cells);
	}
	return l;
}

vm::RowLoader Loader(bool replace)
{
	vm::RowLoader loader;
	// Fields with a comma or a quote are marked, so that one missed or substituted twice shows.
	if(replace)
		loader.replace = [](const std::string& s) { return "<" + s + ">"; };
	return loader;
}

// One row before the text, as a title taken as data is.
Loaded OneThread(const std::string& text, bool extended, const vm::RowLoader& loader)
{
	tk::GridModel g;
	vm::RowLoading loading(Sheet(g), loader, 0);
	loading.Add(std::vector<std::string>{"t1", "t2"});
	vm::StreamCsvRows(text, ',', extended, [&](vm::CsvFields f, bool blank) {
		if(!blank)
			loading.Add(f);
	});
	return Read(g, loading.Finish());
}

Loaded InParts(std::string text, char lineend, size_t partsize, bool extended, const vm::RowLoader& loader)
{
	const std::vector<vm::CsvPart> parts = vm::CutCsvText(text, lineend, partsize, 3);
	size_t at = 0;
	for(const vm::CsvPart& p : parts) {
		EXPECT_EQ(p.begin, at);
		EXPECT_GT(p.end, p.begin);
		at = p.end;
	}
	EXPECT_EQ(at, text.size());
	tk::GridModel g;
	vm::RowLoading loading(Sheet(g), loader, 0);
	loading.Add(std::vector<std::string>{"t1", "t2"});
	// Bytes told as read for good are spoilt: reading them again would show.
	loading.AddParts(text, parts, ',', extended, 3, [&](size_t from, size_t to) {
		EXPECT_LE(from, to);
		std::fill(text.begin() + static_cast<std::ptrdiff_t>(from), text.begin() + static_cast<std::ptrdiff_t>(to), '#');
		return to;
	});
	return Read(g, loading.Finish());
}

} // namespace

TEST(SheetRowsInParts, GiveWhatOneThreadGives)
{
	struct Case {
		Ends ends;
		bool lastend, extended, replace;
	};
	const Case cases[] = {
		{Ends::LF, true, true, false},   {Ends::LF, false, false, true}, {Ends::CRLF, true, false, false},
		{Ends::CRLF, false, true, true}, {Ends::CR, true, true, true},   {Ends::CR, false, false, false},
	};
	for(const Case& c : cases)
		for(unsigned seed = 1; seed <= 12; seed++) {
			const std::string text = Generate(seed, c.ends, c.lastend);
			const char lineend = c.ends == Ends::CR ? '\r' : '\n';
			const vm::RowLoader loader = Loader(c.replace);
			const Loaded one = OneThread(text, c.extended, loader);
			for(size_t partsize : {size_t(1), size_t(7), size_t(64), size_t(500)}) {
				const Loaded parts = InParts(text, lineend, partsize, c.extended, loader);
				const std::string what = "seed " + std::to_string(seed) + " part " + std::to_string(partsize) + " ends " +
				                         std::to_string(static_cast<int>(c.ends));
				EXPECT_EQ(parts.headers, one.headers) << what;
				EXPECT_EQ(parts.cells, one.cells) << what;
				EXPECT_EQ(parts.result.errors, one.result.errors) << what;
				EXPECT_EQ(parts.result.rows, one.result.rows) << what;
				EXPECT_FALSE(parts.result.stopped) << what;
			}
			// The pieces come through: wide rows add columns, short ones are reported.
			EXPECT_GT(one.headers.size(), 3u);
			EXPECT_TRUE(one.result.errors.find("found 1\n") != std::string::npos ||
			            one.result.errors.find("found 2\n") != std::string::npos);
		}
}

// A cut never falls inside quotes, even where a quoted line break stands just after the part size.
TEST(SheetRowsInParts, CutsOnlyAtRecordEndsOutsideQuotes)
{
	const std::string text = "a,\"b\nc\nd\"\ne,f\n\"g\"\"\nh\",i\nj\n";
	for(size_t partsize = 1; partsize < text.size(); partsize++)
		for(const vm::CsvPart& p : vm::CutCsvText(text, '\n', partsize, 2)) {
			const std::string before = text.substr(0, p.begin);
			EXPECT_TRUE(p.begin == 0 || text[p.begin - 1] == '\n') << partsize;
			EXPECT_EQ(std::count(before.begin(), before.end(), '"') % 2, 0) << partsize << " at " << p.begin;
		}
}

// The stop asked on the loading thread ends it with the rows of the text's start, in order, and
// only the reports of those rows.
TEST(SheetRowsInParts, StopKeepsTheFirstRowsInOrder)
{
	std::string text;
	for(int r = 0; r < 50000; r++)
		text += std::to_string(r) + (r % 7 == 0 ? ",x\n" : ",x,y\n");
	const std::thread::id self = std::this_thread::get_id();
	vm::RowLoader loader;
	loader.progress = [&](int at, int) {
		EXPECT_EQ(std::this_thread::get_id(), self);
		return at < 1000;
	};
	const Loaded all = OneThread(text, true, vm::RowLoader());
	const Loaded stopped = InParts(text, '\n', 20000, true, loader);
	EXPECT_TRUE(stopped.result.stopped);
	ASSERT_LT(stopped.cells.size(), all.cells.size());
	ASSERT_GT(stopped.cells.size(), 1u);
	EXPECT_EQ(stopped.cells, std::vector<std::vector<std::string>>(all.cells.begin(), all.cells.begin() + static_cast<std::ptrdiff_t>(stopped.cells.size())));
	EXPECT_EQ(all.result.errors.compare(0, stopped.result.errors.size(), stopped.result.errors), 0);
	EXPECT_EQ(stopped.cells.back()[0], std::to_string(stopped.cells.size() - 2));
}

// Once no part is left for the thread that asks the progress, it goes on asking while the others
// still read theirs: the bar moves to the end and a Stop is heeded at once.
TEST(SheetRowsInParts, ProgressIsAskedUntilThePartsOfTheOtherThreadsAreRead)
{
	std::string text;
	std::vector<vm::CsvPart> parts(2);
	for(vm::CsvPart& part : parts) {
		part.begin = text.size();
		for(int r = 0; r < 2048; r++)
			text += std::to_string(r) + ",x,y\n";
		part.end = text.size();
		part.rows = 2048;
	}
	const std::thread::id self = std::this_thread::get_id();
	std::mutex lock;
	std::condition_variable changed;
	bool otherstarted = false, ownread = false, askedafter = false;
	const auto until = [&](std::unique_lock<std::mutex>& hold, bool& flag) {
		return changed.wait_for(hold, std::chrono::seconds(30), [&] { return flag; });
	};
	vm::RowLoader loader;
	loader.progress = [&](int, int) {
		EXPECT_EQ(std::this_thread::get_id(), self);
		const std::lock_guard<std::mutex> hold(lock);
		if(ownread) {
			askedafter = true;
			changed.notify_all();
		}
		return true;
	};
	tk::GridModel g;
	vm::RowLoading loading(Sheet(g), loader, 0);
	bool seen = false;
	loading.AddParts(text, parts, ',', true, 2, [&](size_t, size_t to) {
		std::unique_lock<std::mutex> hold(lock);
		if(std::this_thread::get_id() == self) {
			// This thread's part waits for the other thread to take the other part; once read, no
			// part is left for it.
			EXPECT_TRUE(until(hold, otherstarted));
			if(to == parts[0].end || to == parts[1].end) {
				ownread = true;
				changed.notify_all();
			}
		}
		else {
			otherstarted = true;
			changed.notify_all();
			// The other part ends only once the progress was asked after this thread's own part.
			seen = until(hold, askedafter) || seen;
		}
		return to;
	});
	EXPECT_TRUE(seen);
	const vm::LoadResult result = loading.Finish();
	EXPECT_FALSE(result.stopped);
	EXPECT_EQ(g.GetRowCount(), 4096);
}
