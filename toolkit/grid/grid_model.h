#pragma once
// What a GridCtrl holds, without any window: columns, rows in storage order, the display order a
// sort makes, hidden rows and columns, per-row height and colour, and the modified flag.
//
// Rows are addressed in display order unless a name says "Stored". Hidden rows keep their
// positions (they only take no height). Columns are addressed by data index from 0; the fixed
// columns at the left are -1 (the one just before the data) down to -GetFixedColumnCount().
// A sort changes only the display order; UnSort returns to storage order.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "toolkit/core/memory_pages.h"
#include "toolkit/grid/cell_value.h"
#include "toolkit/grid/convert.h"

namespace tk {

class Ctrl;

struct GridColumn {
	std::string title;
	std::string id;
	int width = 100;
	bool hidden = false;
	bool fixed = false;
	bool indicator = false; // draws the cursor mark instead of a value
	Ctrl* editor = nullptr; // shown over the cell being edited; not owned
	bool row_control = false; // the editor is shown in the whole edited row and edits nothing
	std::function<void(const CellValue&)> put; // loads a cell's value into the editor
	std::function<CellValue()> take;           // reads the edited value back
	const Convert* convert = nullptr;
};

struct GridSortItem {
	int column = 0; // data index
	bool descending = false;
	bool operator==(const GridSortItem&) const = default;
};

class GridModel {
public:
	GridModel() = default;
	virtual ~GridModel() { DropAllRows(); }
	GridModel(const GridModel&) = delete;
	GridModel& operator=(const GridModel&) = delete;

	// Columns.
	int AddColumn(std::string title, int width = 100, const std::string& id = std::string());
	// A fixed column after the existing fixed ones (it becomes index -1).
	void AddFixedColumn(const std::string& title, int width);
	// The row indicator, always the first fixed column; it holds no value (Get gives null).
	void Indicator(bool on = true, int width = 12);
	bool HasIndicator() const;
	int GetColumnCount() const { return static_cast<int>(columns.size()) - fixed; }
	int GetFixedColumnCount() const { return fixed; }
	bool IsColumn(int col) const { return col >= -fixed && col < GetColumnCount(); }
	void RemoveColumn(int col);
	void RemoveLastColumn();
	bool RemoveColumn(const std::string& id);
	int FindColumn(const std::string& id) const; // -1000 when there is none
	// Removes every data column (and all cell values of them).
	void ClearColumns();
	// A model to be filled away from this one, for TakeSheet: this model's fixed columns (titles
	// and widths), no data columns, no rows.
	std::unique_ptr<GridModel> MakeAside() const;
	// This model's data columns and rows replaced by those of `aside` (made by MakeAside and
	// filled since), whose cells move over as they are: a sheet built aside comes in at once.
	// The sort and the modified flag start afresh; `aside` is left with no data columns
	// and no rows. The columns come with their titles and widths only (no editor, no converter).
	void TakeSheet(GridModel& aside);
	GridColumn& Column(int col) { return columns[static_cast<size_t>(col + fixed)]; }
	const GridColumn& Column(int col) const { return columns[static_cast<size_t>(col + fixed)]; }
	void SetHeader(int col, const std::string& title);
	const std::string& GetHeader(int col) const { return Column(col).title; }
	void SetColumnWidth(int col, int width);
	int GetColumnWidth(int col) const { return Column(col).width; }
	void HideColumn(int col, bool hide = true);
	void ShowColumn(int col) { HideColumn(col, false); }
	bool IsColumnHidden(int col) const { return Column(col).hidden; }
	// Shown: not hidden and wider than 0.
	bool IsColumnShown(int col) const { return !Column(col).hidden && Column(col).width > 0; }
	// Every data column's width in decimal, each followed by a blank ("100 0 80 ").
	std::string GetColumnWidths() const;
	void SetConvert(int col, const Convert* convert) { Column(col).convert = convert; Changed(); }

	// Rows (display positions).
	int GetRowCount() const { return static_cast<int>(rows.size()); }
	bool IsRow(int row) const { return row >= 0 && row < GetRowCount(); }
	void SetRowCount(int count);
	// Room for the cells of `count` more rows of every column, in one piece that such rows then
	// fill from end to end: for a sheet loaded in bulk.
	void ReserveCells(int count);
	int AppendRow();
	// A new empty row at display position `row` (0..count); returns it.
	int InsertRow(int row);
	// `count` new empty rows from display position `row` on, stored as InsertRow at row, row + 1,
	// ... would store them, in one pass over the rows; returns `row`.
	int InsertRows(int row, int count);
	// Takes out `count` rows from display position `row` on that InsertRows made together, in the
	// same places still: without taking any memory, so that a job short of it can undo its rows.
	void RemoveInsertedRows(int row, int count);
	void RemoveRow(int row);
	// Removes the rows at these display positions (any order, duplicates ignored).
	void RemoveRows(std::vector<int> display_rows);
	void ClearRows(); // columns stay
	// Moves the row at display position `from` to `to`; storage follows while unsorted.
	void MoveRow(int from, int to);
	void SetDefaultRowHeight(int h);
	int GetDefaultRowHeight() const { return default_height; }
	void SetRowHeight(int row, int h);
	int GetRowHeight(int row) const; // as set (hidden rows too)
	void SetRowPaper(int row, Color c);
	Color GetRowPaper(int row) const { return rows[Stored(row)].paper; }
	void HideRow(int row, bool hide = true);
	void ShowRow(int row) { HideRow(row, false); }
	bool IsRowHidden(int row) const { return rows[Stored(row)].hidden; }
	void ShowAllRows();
	// Every display row r hidden when shown[r] is 0, else shown with paper `c`: a filter's
	// result set at once (shown holds one entry a row).
	void FilterRows(std::span<const char> shown, Color c);

	// Cells in display order. Get of a missing cell gives null; Set below the last row appends
	// rows (each reported by RowsAppended).
	const CellValue& Get(int row, int col) const { return GetStored(ToStored(row), col); }
	void Set(int row, int col, CellValue v);
	std::string GetText(int row, int col) const { return Get(row, col).ToString(); }
	// The text the column shows: through its converter when it has one.
	std::string GetDisplayText(int row, int col) const;
	// The same without a copy of a plain text cell: a view of the cell, or of `scratch`.
	std::string_view GetDisplayText(int row, int col, std::string& scratch) const;
	// Cells in storage order.
	const CellValue& GetStored(int stored, int col) const;
	// The data cells of a stored row from column 0 on; columns past its end are null.
	std::span<const CellValue> GetStoredRow(int stored) const;
	void SetStored(int stored, int col, CellValue v);
	// Every stored row's cell of column `col` set to value(stored), on several threads for many
	// rows (`value` is called from them): the row numbers of a big sheet at once.
	void SetStoredColumn(int col, const std::function<CellValue(int stored)>& value);
	// Data columns 0 to count - 1 of storage row `stored`, which exists, set at once by `fill` on
	// their cells (null where the row had none): a fill of many rows builds each row's values in
	// place.
	void FillStoredRow(int stored, int count, const std::function<void(std::span<CellValue> cells)>& fill);
	// The same for the display rows first to first + rows - 1, which exist: fill(i, cells) sets the
	// ith of them, each row once, from several threads at once when the rows are many enough for
	// `cellcost`, about the operations fill spends on a cell.
	void FillRows(int first, int rows, int count, int cellcost, const std::function<void(int i, std::span<CellValue> cells)>& fill);
	// The cells of data columns 0 to count - 1 of the display rows first to first + rows - 1, which
	// exist, into `cells` (one span a row; null where a row had none), for those rows to be filled
	// from several threads: calls from several threads at once, each for rows of its own, take
	// the cells one after the other. The view is not told: CellsFilled does that once they are set.
	void TakeRowCells(int first, int rows, int count, std::vector<std::span<CellValue>>& cells);
	void CellsFilled() { Changed(); }
	// Set while rows are filled on other threads; the view paints none of them meanwhile.
	void SetFilling(bool on) { filling = on; }
	bool IsFilling() const { return filling; }

	// Order mapping.
	int ToStored(int row) const { return IsRow(row) ? order[static_cast<size_t>(row)] : row; }
	int ToDisplay(int stored) const;

	// Sorting by the grid's text comparison (CompareCells). `add` keeps the existing sort columns
	// as higher keys (multi-column sort); otherwise the sort replaces them. False when WhenSortStep
	// stopped it: the rows keep their order and the sort its columns.
	bool Sort(int col, bool descending = false, bool add = false);
	bool Sort(const std::vector<GridSortItem>& items);
	void UnSort();
	// Orders the rows as a sort on a column holding keys[stored row] would, and keeps no sort
	// column: the order stays until the next sort or UnSort. For sorts on keys made from cells.
	// False, the order unchanged, when WhenSortStep stopped it.
	bool SortByKeys(std::span<const CellValue> keys);
	// Called as a sort goes: (0, rows) before it, (rows, rows) once it is done or stopped, and steps
	// between; false from a step stops the sort.
	std::function<bool(int done, int rows)> WhenSortStep;
	bool IsSorted() const { return !sort.empty(); }
	const std::vector<GridSortItem>& GetSortOrder() const { return sort; }

	// Modified flag: row inserts, removes and moves set it (the view adds the user's edits); cell
	// values set by the program, the row count set in bulk and sorting leave it.
	bool IsModified() const { return modified; }
	void ClearModified() { modified = false; }
	void SetModified() { modified = true; }

	// Vertical geometry in display order: hidden rows have height 0.
	int GetRowTop(int row) const;
	int GetVisibleRowHeight(int row) const;
	int GetRowsHeight() const;
	// The row covering y (0 at the first row's top), or -1 outside all rows.
	int RowAtY(int y) const;

protected:
	// Notifications for the view; the model itself does nothing on them.
	virtual void RowsAppended(int /*first*/, int /*count*/) {}
	virtual void Changed() {}
	// FilterRows has set which rows are shown.
	virtual void RowsFiltered() {}
	// Data column `col` is about to go, and has gone.
	virtual void RemovingColumn(int /*col*/) {}
	virtual void ColumnRemoved(int /*col*/) {}

private:
	// A row's cells are a run of slots in one of the model's cell blocks, sized for every column
	// when the row gets its first value, so that a big sheet costs the cells and little besides.
	// A row that must grow past its run (a column inserted) moves its cells to an array of its own.
	struct Row {
		CellValue* cells = nullptr;
		uint32_t size = 0;  // slots from cells on; beyond the last one set they are null
		bool owned = false; // cells is this row's own array rather than block slots
		bool hidden = false;
		int height = -1; // -1: the default height
		Color paper;

		Row() = default;
		Row(Row&& r) noexcept { Take(r); }
		Row& operator=(Row&& r) noexcept
		{
			if(this != &r) {
				Release();
				Take(r);
			}
			return *this;
		}
		~Row() { Release(); }
		void Take(Row& r);
		void Release();
	};
	std::vector<GridColumn> columns;
	int fixed = 0;
	int lead = 0; // 1 with the indicator: it shows no value, so rows keep no slot for it
	// Memory for the slots of many rows, each slot made as a row takes it. Blocks grow with the
	// sheet, and big ones are of huge pages: filling a sheet of millions of cells is then not
	// spent mostly on first touching its memory.
	struct CellBlock {
		CellValue* cells = nullptr;
		size_t size = 0, used = 0;

		CellBlock(size_t n, bool huge);
		CellBlock(CellBlock&& b) noexcept : cells(b.cells), size(b.size), used(b.used) { b.cells = nullptr; }
		CellBlock(const CellBlock&) = delete;
		CellBlock& operator=(const CellBlock&) = delete;
		CellBlock& operator=(CellBlock&&) = delete;
		~CellBlock();
		CellValue* Take(size_t n); // n fresh null slots
		CellValue* TakeUnmade(size_t n); // n slots, to be made null by the taker before anything else
	};
	// Cell blocks before the rows: rows give their slots back (as nulls) while the blocks live.
	std::vector<CellBlock> blocks;
	std::mutex blocks_lock; // held by TakeRowCells
	size_t block_total = 0; // slots in all blocks
	std::vector<Row, PageAllocator<Row>> rows; // storage order
	std::vector<int, PageAllocator<int>> order; // display position -> storage index
	mutable std::vector<int> rank; // storage index -> display position (when rank_valid)
	mutable bool rank_valid = true;
	std::vector<GridSortItem> sort;
	int default_height = 26;
	bool modified = false;
	bool filling = false;
	mutable std::vector<int, PageAllocator<int>> tops; // display order, size rows+1
	mutable bool tops_valid = false;

	// The slot of data column `col` (fixed ones below 0) in a row's cells.
	size_t Slot(int col) const { return static_cast<size_t>(col + fixed - lead); }
	size_t Stored(int row) const { return static_cast<size_t>(order[static_cast<size_t>(row)]); }
	void InsertColumnAt(size_t index, GridColumn c);
	void EraseColumnAt(size_t index);
	void OrderChanged();
	void GeometryChanged() { tops_valid = false; }
	void UpdateTops() const;
	bool ApplySort(std::vector<GridSortItem> wanted);
	// Sets `order` by the ranks of the rows' keys, most significant first; stable on stored order.
	void OrderByRanks(const std::vector<std::vector<uint32_t>>& ranks, const std::vector<bool>& descending);
	// Gives `r` room for cell index `i` (slots for every column when it had none).
	// With `unmade`, a row that had no cells gets slots the caller makes null (TakeUnmade).
	void Reserve(Row& r, size_t i, bool unmade = false);
	// Frees the cell blocks once no row uses them.
	void DropBlocksIfEmpty();
	// Removes every row and frees the blocks: each cell is let go once, by its block, instead of
	// being made null by its row first.
	void DropAllRows();
};

// The grid's text comparison: null first, integers by value before texts, texts without regard
// to case and then by their bytes. Gives <0, 0, >0.
int CompareCells(const CellValue& a, const CellValue& b);

} // namespace tk
