// The loading of a big text's rows on several threads: each part of the text is read into rows
// of its own, taken in order beforehand; the reports and extra columns, which depend on the rows
// before, are made once the parts are joined.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "toolkit/draw/parallel_rows.h"
#include "worksheetio/field_cell.h"
#include "worksheetio/sheet_rows.h"

namespace vm {

namespace {

// Thrown out of a part's reading when the loading was stopped.
struct PartStopped {};

// A row not exactly as wide as the sheet: reported at the join, its fields beyond the sheet's
// columns put in then.
struct OddRow {
	int row; // in its part
	int count;
	std::vector<tk::CellValue> beyond;
};

struct PartRows {
	int rows = 0;
	bool whole = false; // read to its end (not stopped)
	std::vector<OddRow> odd;
};

// Rows whose cells a part takes at once, and the rows between two looks at the stop.
constexpr int kBatch = 256;

} // namespace

bool RowLoading::AddParts(std::string_view text, std::span<const CsvPart> parts, char separator, bool extended,
                          int threads, const Forget& forget)
{
	if(result.stopped)
		return false;
	// Part p's rows begin at base[p]; the rows it does not fill are taken out at the join.
	std::vector<int> base(parts.size() + 1, row);
	for(size_t p = 0; p < parts.size(); p++)
		base[p + 1] = base[p] + static_cast<int>(parts[p].rows);
	if(grid.GetRowCount() < base.back())
		grid.SetRowCount(base.back());
	const int width = ncols;
	std::vector<PartRows> read(parts.size());
	std::atomic<size_t> next{0};
	std::atomic<bool> stop{false};
	std::atomic<int> done{0}; // rows read: whole batches, and whole parts
	auto ask = [&] {
		const int at = seen + done.load(std::memory_order_relaxed);
		if(loader.progress && !loader.progress(at, std::max(counted, at + 1)))
			stop = true;
	};
	// The parts read to their end or stopped, however their reading ended.
	std::mutex ending;
	std::condition_variable ended;
	size_t finished = 0;
	struct Finished {
		std::mutex& ending;
		std::condition_variable& ended;
		size_t& finished;
		~Finished()
		{
			{
				const std::lock_guard<std::mutex> hold(ending);
				finished++;
			}
			ended.notify_one();
		}
	};
	auto readpart = [&](size_t p, bool here) {
		const Finished end{ending, ended, finished};
		const CsvPart& part = parts[p];
		PartRows& out = read[p];
		std::vector<std::span<tk::CellValue>> cells;
		int taken = 0; // rows of the part whose cells are taken
		size_t kept = part.begin;
		try {
			StreamCsvRows(
				text.substr(part.begin, part.end - part.begin), separator, extended,
				[&](CsvFields fields, bool blank) {
					if(blank)
						return;
					if(out.rows == taken) {
						if(here)
							ask();
						if(stop)
							throw PartStopped();
						const int more = std::min(kBatch, static_cast<int>(part.rows) - taken);
						if(more <= 0)
							throw std::logic_error("more rows in a part than its line ends");
						grid.TakeRowCells(base[p] + taken, more, width, cells);
						taken += more;
					}
					std::span<tk::CellValue> slots = cells[static_cast<size_t>(out.rows - (taken - static_cast<int>(cells.size())))];
					const size_t count = fields.size(), filled = std::min(count, slots.size());
					for(size_t k = 0; k < filled; k++)
						slots[k] = FieldCell(loader.replace, fields[k]);
					if(count != slots.size()) {
						OddRow odd{out.rows, static_cast<int>(count), {}};
						for(size_t k = filled; k < std::min(count, kMaxColumns); k++)
							odd.beyond.push_back(FieldCell(loader.replace, fields[k]));
						out.odd.push_back(std::move(odd));
					}
					if(++out.rows % kBatch == 0)
						done.fetch_add(kBatch, std::memory_order_relaxed);
				},
				[&](size_t at) { kept = forget(kept, part.begin + at); });
			out.whole = true;
			// The rows past the last whole batch are counted too: the bar reaches its end.
			done.fetch_add(out.rows % kBatch, std::memory_order_relaxed);
			forget(kept, part.end);
		}
		catch(const PartStopped&) {
		}
	};
	// Part 0 of the run is this thread's: the progress window is asked from it alone, also once
	// no part is left for it while the others still read theirs, so that the bar goes on and a
	// Stop is heeded at once to the end. (Every part taken is being read on a thread that runs.)
	// The events it handles meanwhile may paint the sheet: its rows are not read until the join.
	const auto watch = [&] {
		std::unique_lock<std::mutex> hold(ending);
		while(!stop && finished < parts.size()) {
			if(ended.wait_for(hold, std::chrono::milliseconds(20), [&] { return finished == parts.size(); }))
				break;
			hold.unlock();
			ask();
			hold.lock();
		}
	};
	struct Filling {
		tk::GridModel& grid;
		explicit Filling(tk::GridModel& g) : grid(g) { grid.SetFilling(true); }
		~Filling() { grid.SetFilling(false); }
	};
	{
		const Filling filling(grid);
		tk::RunParts(std::max(1, threads), [&](int t) {
			for(size_t p; !stop && (p = next++) < parts.size();)
				readpart(p, t == 0);
			if(t == 0 && loader.progress)
				watch();
		});
	}

	// Joined in order: a part stopped ends the rows kept (the rows read so far, as one thread
	// would have left them); rows of a part not filled, and all after the stop, go.
	std::vector<int> gone;
	bool cut = false;
	for(size_t p = 0; p < parts.size(); p++) {
		const PartRows& r = read[p];
		int from = base[p];
		if(!cut) {
			for(const OddRow& odd : r.odd) {
				const int count = Account(odd.count, number + odd.row);
				for(int k = width; k < count; k++)
					grid.Set(base[p] + odd.row, k, odd.beyond[static_cast<size_t>(k - width)]);
			}
			number += r.rows;
			seen += r.rows;
			row += r.rows;
			from += r.rows;
			cut = !r.whole;
		}
		for(int i = from; i < base[p + 1]; i++)
			gone.push_back(i);
	}
	if(!gone.empty()) {
		const bool modified = grid.IsModified();
		grid.RemoveRows(std::move(gone));
		if(!modified)
			grid.ClearModified();
	}
	grid.CellsFilled();
	if(cut)
		result.stopped = true;
	return !result.stopped;
}

} // namespace vm
