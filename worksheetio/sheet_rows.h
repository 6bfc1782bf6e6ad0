#pragma once
// The data lines of an opened file: which lines become rows, the letter names of untitled
// columns, and loading the rows into a grid with short rows reported and extra fields given
// columns of their own.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/grid/grid_model.h"
#include "worksheetio/csv_parts.h"
#include "worksheetio/file_layout.h"

namespace vm {

// More columns than this is not a worksheet: the opener refuses the file rather than freeze on it.
inline constexpr size_t kMaxColumns = 2000;

// The largest field count among `rows` from index `first` on.
size_t WidestRow(const std::vector<std::string>& rows, size_t first, char separator);

// Spreadsheet column names: 0 "A", 25 "Z", 26 "AA", 701 "ZZ", 702 "AAA", ...
std::string LetterName(int index);

// Appends the rows of one file to `rows`: the title line itself when it did not name the columns,
// the offset row (with `showoffsets`), then the data lines from the data position, cleaned.
void CollectRows(const FileLayout& layout, bool takentitles, bool showoffsets, bool extended,
                 std::vector<std::string>& rows);

// One row's fields, valid only during the call they are given to.
using CsvFields = std::span<const std::string_view>;

// Cuts `text` (starting at a line start outside quotes) into rows as NormaliseCsvText, line
// cutting, CleanText and SplitCsv would, in one pass and without copies of the text: calls `row`
// with each non-empty row's fields and whether its cleaned line held only blanks. `behind`, when
// given, is told now and then (at a line end) how many bytes of `text` have been read for good.
void StreamCsvRows(std::string_view text, char separator, bool extended, const std::function<void(CsvFields fields, bool blank)>& row,
                   const std::function<void(size_t done)>& behind = {});

// Whether the record `record` (from its start outside quotes to its end) gives more than `width`
// fields as StreamCsvRows cuts it.
bool RecordWiderThan(std::string_view record, char separator, bool extended, size_t width);

struct RowLoader {
	// Each field's value on its way into a cell: the comma and quote substitution, called only for
	// fields that hold a comma or a quote.
	std::function<std::string(const std::string&)> replace;
	// Adds a data column to the grid titled "error" + the new column count (and whatever belongs to
	// a column besides the grid's own).
	std::function<void(int newcount)> addcolumn;
	// Called every few rows; false stops the loading.
	std::function<bool(int index, int total)> progress;
};

struct LoadResult {
	std::string errors; // one line per report, each ending in a line feed
	bool stopped = false;
	int rows = 0;
};

// Loads `rows` below the grid's last row; rows of blanks only are skipped.
LoadResult LoadRows(tk::GridModel& grid, const std::vector<std::string>& rows, char separator, const RowLoader& loader);

// The same loading fed one row of fields at a time (several files may feed one loading).
class RowLoading {
public:
	RowLoading(tk::GridModel& grid, const RowLoader& loader, int expected);
	// False once the loading was stopped.
	bool Add(CsvFields fields);
	bool Add(const std::vector<std::string>& fields);
	// `count` rows exactly as wide as the grid, whose cells `get` moves into their slots one row at
	// a time, comma and quote signs then substituted as Add does; false, with nothing added, when
	// the grid is of another width.
	using CellsGetter = std::function<void(int i, std::span<tk::CellValue> cells)>;
	bool AddRows(int count, int width, const CellsGetter& get);
	// The rows StreamCsvRows gives for `text` (rows of blanks skipped), read in `parts` of it
	// (CutCsvText) on up to `threads` threads, each part into rows of its own, then joined in
	// order: the cells, reports and columns the same rows give through Add. `forget(from, to)` is
	// told, on those threads, of bytes of `text` read for good, and gives the first of them it
	// kept (the next `from`). The progress and the stop are asked on this thread only. False once
	// the loading was stopped.
	using Forget = std::function<size_t(size_t from, size_t to)>;
	bool AddParts(std::string_view text, std::span<const CsvPart> parts, char separator, bool extended, int threads,
	              const Forget& forget);
	// At most `more` rows follow (the grid is sized for them at once), `count` of them as the bar
	// counts them (the records of a text that holds line ends inside quotes are fewer than its
	// line ends; `more` when not given).
	void Expect(int more, int count = -1);
	bool Stopped() const { return result.stopped; }
	LoadResult Finish();

private:
	tk::CellValue CellOf(std::string_view field) const;
	// Reports row `at` of `count` fields (too few, or more than the columns so far, which are
	// added); gives the count of fields that go into the row.
	int Account(int count, int at);
	tk::GridModel& grid;
	const RowLoader& loader;
	LoadResult result;
	std::vector<std::string_view> views;
	int ncols, columns, number = 1, first, row, seen = 0, expected;
	int counted; // the rows the bar counts, `expected` unless told
};

} // namespace vm
