#include "toolkit/grid/grid_model.h"

#include "toolkit/core/memory_pages.h"
#include "toolkit/core/text_case.h"
#include "toolkit/draw/parallel_rows.h"

#include <algorithm>
#include <deque>
#include <new>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <utility>
#include <unordered_map>

namespace tk {

namespace {

const CellValue& NullCell()
{
	static const CellValue null;
	return null;
}

} // namespace

// Columns.

void GridModel::Row::Take(Row& r)
{
	cells = r.cells;
	size = r.size;
	owned = r.owned;
	hidden = r.hidden;
	height = r.height;
	paper = r.paper;
	r.cells = nullptr;
	r.size = 0;
	r.owned = false;
}

void GridModel::Row::Release()
{
	if(owned)
		delete[] cells;
	else
		for(uint32_t k = 0; k < size; k++)
			cells[k] = CellValue(); // the slot stays in its block, null
	cells = nullptr;
	size = 0;
	owned = false;
}

GridModel::CellBlock::CellBlock(size_t n, bool huge) : size(n)
{
	cells = static_cast<CellValue*>(AllocatePages(n * sizeof(CellValue), huge));
	if(!cells)
		throw std::bad_alloc();
}

GridModel::CellBlock::~CellBlock()
{
	if(!cells)
		return;
	CellValue::DestroyAll(std::span<CellValue>(cells, used));
	FreePages(cells, size * sizeof(CellValue));
}

CellValue* GridModel::CellBlock::Take(size_t n)
{
	CellValue* first = TakeUnmade(n);
	for(size_t k = 0; k < n; k++)
		new(first + k) CellValue();
	return first;
}

CellValue* GridModel::CellBlock::TakeUnmade(size_t n)
{
	CellValue* first = cells + used;
	used += n;
	return first;
}

void GridModel::Reserve(Row& r, size_t i, bool unmade)
{
	if(i < r.size)
		return;
	const size_t need = std::max(i + 1, columns.size() - static_cast<size_t>(lead));
	if(!r.cells) {
		if(blocks.empty() || blocks.back().size - blocks.back().used < need) {
			// A few hundred rows at least; then as big as all blocks so far, up to 16 MB: few
			// allocations for a big sheet, little left unused at the end of a small one.
			const size_t grown = std::clamp<size_t>(block_total, 4096, size_t(1) << 20);
			blocks.emplace_back(std::max(need * 256, grown), false);
			block_total += blocks.back().size;
		}
		r.cells = unmade ? blocks.back().TakeUnmade(need) : blocks.back().Take(need);
		r.size = static_cast<uint32_t>(need);
		r.owned = false;
		return;
	}
	CellValue* grown = new CellValue[need];
	for(uint32_t k = 0; k < r.size; k++)
		grown[k] = std::move(r.cells[k]);
	if(r.owned)
		delete[] r.cells;
	r.cells = grown;
	r.size = static_cast<uint32_t>(need);
	r.owned = true;
}

void GridModel::ReserveCells(int count)
{
	const size_t need = static_cast<size_t>(std::max(0, count)) * (columns.size() - static_cast<size_t>(lead));
	if(need == 0 || (!blocks.empty() && blocks.back().size - blocks.back().used >= need))
		return;
	// Filled from end to end, so huge pages cost nothing unused.
	blocks.emplace_back(need, true);
	block_total += need;
}

void GridModel::DropBlocksIfEmpty()
{
	if(rows.empty()) {
		blocks.clear();
		block_total = 0;
	}
}

void GridModel::InsertColumnAt(size_t index, GridColumn c)
{
	const bool indicator = c.indicator;
	columns.insert(columns.begin() + static_cast<long>(index), std::move(c));
	if(indicator) {
		lead = 1;
		Changed();
		return;
	}
	index -= static_cast<size_t>(lead);
	// Rows hold slots only up to the columns they had; only those reaching past index shift.
	for(Row& r : rows)
		if(r.size > index) {
			CellValue* grown = new CellValue[r.size + 1];
			for(uint32_t k = 0; k < r.size; k++)
				grown[k < index ? k : k + 1] = std::move(r.cells[k]);
			if(r.owned)
				delete[] r.cells;
			r.cells = grown;
			r.size++;
			r.owned = true;
		}
	Changed();
}

void GridModel::EraseColumnAt(size_t index)
{
	const bool indicator = columns[index].indicator;
	columns.erase(columns.begin() + static_cast<long>(index));
	if(indicator) {
		lead = 0;
		Changed();
		return;
	}
	index -= static_cast<size_t>(lead);
	for(Row& r : rows)
		if(r.size > index) {
			for(size_t k = index; k + 1 < r.size; k++)
				r.cells[k] = std::move(r.cells[k + 1]);
			r.cells[r.size - 1] = CellValue();
			r.size--;
		}
	Changed();
}

int GridModel::AddColumn(std::string title, int width, const std::string& id)
{
	GridColumn c;
	c.title = std::move(title);
	c.id = id;
	c.width = std::max(0, width);
	InsertColumnAt(columns.size(), std::move(c));
	return GetColumnCount() - 1;
}

void GridModel::AddFixedColumn(const std::string& title, int width)
{
	GridColumn c;
	c.title = title;
	c.width = std::max(0, width);
	c.fixed = true;
	InsertColumnAt(static_cast<size_t>(fixed), std::move(c));
	fixed++;
}

bool GridModel::HasIndicator() const
{
	return fixed > 0 && columns[0].indicator;
}

void GridModel::Indicator(bool on, int width)
{
	if(on == HasIndicator()) {
		if(on)
			columns[0].width = width;
		return;
	}
	if(on) {
		GridColumn c;
		c.width = width;
		c.fixed = true;
		c.indicator = true;
		InsertColumnAt(0, std::move(c));
		fixed++;
	}
	else {
		EraseColumnAt(0);
		fixed--;
	}
}

void GridModel::RemoveColumn(int col)
{
	if(col < 0 || col >= GetColumnCount())
		return;
	RemovingColumn(col);
	EraseColumnAt(static_cast<size_t>(col + fixed));
	// The sort forgets the column; the rows keep the order it gave them.
	std::vector<GridSortItem> kept;
	for(GridSortItem s : sort)
		if(s.column != col) {
			if(s.column > col)
				s.column--;
			kept.push_back(s);
		}
	sort = std::move(kept);
	ColumnRemoved(col);
}

void GridModel::RemoveLastColumn()
{
	RemoveColumn(GetColumnCount() - 1);
}

bool GridModel::RemoveColumn(const std::string& id)
{
	int col = FindColumn(id);
	if(col < 0)
		return false;
	RemoveColumn(col);
	return true;
}

int GridModel::FindColumn(const std::string& id) const
{
	for(int i = 0; i < GetColumnCount(); i++)
		if(Column(i).id == id)
			return i;
	return -1000;
}

void GridModel::ClearColumns()
{
	while(GetColumnCount() > 0)
		RemoveLastColumn();
}

std::unique_ptr<GridModel> GridModel::MakeAside() const
{
	auto aside = std::make_unique<GridModel>();
	for(int c = -fixed; c < 0; c++) {
		const GridColumn& f = Column(c);
		if(f.indicator)
			aside->Indicator(true, f.width);
		else
			aside->AddFixedColumn(f.title, f.width);
	}
	aside->default_height = default_height;
	return aside;
}

void GridModel::TakeSheet(GridModel& aside)
{
	// The rows' slots are laid out by the fixed columns: both models must have the same.
	if(aside.fixed != fixed || aside.lead != lead)
		throw std::logic_error("a sheet made aside with other fixed columns");
	DropAllRows();
	order.clear();
	OrderChanged();
	// Told to the view column by column (its editors, its cursor), now that no row has cells.
	ClearColumns();
	for(size_t c = static_cast<size_t>(fixed); c < aside.columns.size(); c++) {
		GridColumn taken;
		taken.title = std::move(aside.columns[c].title);
		taken.id = std::move(aside.columns[c].id);
		taken.width = aside.columns[c].width;
		taken.hidden = aside.columns[c].hidden;
		columns.push_back(std::move(taken));
	}
	aside.columns.resize(static_cast<size_t>(aside.fixed));
	// The blocks go first, the rows whose slots lie in them after, as they stand in a model.
	blocks = std::move(aside.blocks);
	block_total = std::exchange(aside.block_total, 0);
	rows = std::move(aside.rows);
	order = std::move(aside.order);
	aside.blocks.clear();
	aside.rows.clear();
	aside.order.clear();
	sort.clear();
	rank_valid = false;
	modified = false;
	OrderChanged();
}

void GridModel::SetHeader(int col, const std::string& title)
{
	if(IsColumn(col)) {
		Column(col).title = title;
		Changed();
	}
}

void GridModel::SetColumnWidth(int col, int width)
{
	if(IsColumn(col)) {
		Column(col).width = std::max(0, width);
		Changed();
	}
}

std::string GridModel::GetColumnWidths() const
{
	std::string s;
	for(int c = 0; c < GetColumnCount(); c++)
		s += std::to_string(Column(c).width) + ' ';
	return s;
}

void GridModel::HideColumn(int col, bool hide)
{
	if(IsColumn(col)) {
		Column(col).hidden = hide;
		Changed();
	}
}

// Rows.

void GridModel::OrderChanged()
{
	rank_valid = false;
	tops_valid = false;
	Changed();
}

void GridModel::SetRowCount(int count)
{
	count = std::max(0, count);
	int old = GetRowCount();
	if(count < old) {
		// The last rows shown that are also the last stored (a bulk load cut to the rows it had)
		// go at once; any others are taken out with the order kept.
		bool tail = true;
		for(int i = count; i < old && tail; i++)
			tail = order[static_cast<size_t>(i)] >= count;
		if(tail) {
			rows.resize(static_cast<size_t>(count));
			order.resize(static_cast<size_t>(count));
			DropBlocksIfEmpty();
			OrderChanged();
			return;
		}
		std::vector<int> gone;
		for(int i = count; i < old; i++)
			gone.push_back(i);
		bool was_modified = modified;
		RemoveRows(std::move(gone));
		modified = was_modified;
		return;
	}
	// Room at once for a count set in bulk; rows added one by one still grow by doubling.
	const size_t room = std::max(static_cast<size_t>(count), 2 * rows.size());
	if(static_cast<size_t>(count) > rows.capacity()) {
		rows.reserve(room);
		order.reserve(room);
	}
	rows.resize(static_cast<size_t>(count));
	order.resize(static_cast<size_t>(count));
	std::iota(order.begin() + old, order.end(), old);
	OrderChanged();
}

int GridModel::AppendRow()
{
	return InsertRow(GetRowCount());
}

int GridModel::InsertRow(int row)
{
	int n = GetRowCount();
	row = std::clamp(row, 0, n);
	// The new row is stored where the row it displaces is stored (at the end when appended), so
	// without a sort display and storage stay the same.
	int stored = row < n ? order[static_cast<size_t>(row)] : n;
	rows.insert(rows.begin() + stored, Row());
	for(int& s : order)
		if(s >= stored)
			s++;
	order.insert(order.begin() + row, stored);
	modified = true;
	OrderChanged();
	return row;
}

int GridModel::InsertRows(int row, int count)
{
	const int n = GetRowCount();
	row = std::clamp(row, 0, n);
	if(count <= 0)
		return row;
	const int stored = row < n ? order[static_cast<size_t>(row)] : n;
	// All the memory first: a failure then leaves the rows as they were.
	rows.reserve(rows.size() + static_cast<size_t>(count));
	order.reserve(order.size() + static_cast<size_t>(count));
	rows.resize(rows.size() + static_cast<size_t>(count));
	std::rotate(rows.begin() + stored, rows.begin() + n, rows.end());
	for(int& s : order)
		if(s >= stored)
			s += count;
	order.insert(order.begin() + row, static_cast<size_t>(count), 0);
	for(int i = 0; i < count; i++)
		order[static_cast<size_t>(row + i)] = stored + i;
	modified = true;
	OrderChanged();
	return row;
}

void GridModel::RemoveInsertedRows(int row, int count)
{
	if(count <= 0 || !IsRow(row) || row + count > GetRowCount())
		return;
	const int stored = order[static_cast<size_t>(row)];
	rows.erase(rows.begin() + stored, rows.begin() + stored + count);
	order.erase(order.begin() + row, order.begin() + row + count);
	for(int& s : order)
		if(s >= stored + count)
			s -= count;
	DropBlocksIfEmpty();
	modified = true;
	OrderChanged();
}

void GridModel::RemoveRow(int row)
{
	RemoveRows({row});
}

void GridModel::RemoveRows(std::vector<int> display_rows)
{
	int n = GetRowCount();
	std::vector<char> gone_stored(static_cast<size_t>(n), 0);
	std::vector<char> gone_display(static_cast<size_t>(n), 0);
	bool any = false;
	for(int r : display_rows)
		if(IsRow(r)) {
			gone_display[static_cast<size_t>(r)] = 1;
			gone_stored[Stored(r)] = 1;
			any = true;
		}
	if(!any)
		return;
	// New storage index of each kept row.
	std::vector<int> remap(static_cast<size_t>(n), -1);
	size_t w = 0;
	for(size_t s = 0; s < rows.size(); s++)
		if(!gone_stored[s]) {
			remap[s] = static_cast<int>(w);
			if(w != s)
				rows[w] = std::move(rows[s]);
			w++;
		}
	rows.resize(w);
	DropBlocksIfEmpty();
	size_t o = 0;
	for(size_t d = 0; d < order.size(); d++)
		if(!gone_display[d])
			order[o++] = remap[static_cast<size_t>(order[d])];
	order.resize(o);
	modified = true;
	OrderChanged();
}

void GridModel::DropAllRows()
{
	for(Row& r : rows)
		if(!r.owned) {
			r.cells = nullptr;
			r.size = 0;
		}
	rows.clear();
	blocks.clear();
	block_total = 0;
}

void GridModel::ClearRows()
{
	if(rows.empty())
		return;
	DropAllRows();
	order.clear();
	modified = true;
	OrderChanged();
}

void GridModel::MoveRow(int from, int to)
{
	if(!IsRow(from) || !IsRow(to) || from == to)
		return;
	if(!IsSorted()) {
		Row r = std::move(rows[static_cast<size_t>(from)]);
		rows.erase(rows.begin() + from);
		rows.insert(rows.begin() + to, std::move(r));
	}
	else {
		int s = order[static_cast<size_t>(from)];
		order.erase(order.begin() + from);
		order.insert(order.begin() + to, s);
	}
	modified = true;
	OrderChanged();
}

void GridModel::SetDefaultRowHeight(int h)
{
	default_height = std::max(0, h);
	GeometryChanged();
	Changed();
}

void GridModel::SetRowHeight(int row, int h)
{
	if(!IsRow(row))
		return;
	rows[Stored(row)].height = std::max(0, h);
	GeometryChanged();
	Changed();
}

int GridModel::GetRowHeight(int row) const
{
	if(!IsRow(row))
		return 0;
	int h = rows[Stored(row)].height;
	return h < 0 ? default_height : h;
}

void GridModel::SetRowPaper(int row, Color c)
{
	if(IsRow(row)) {
		rows[Stored(row)].paper = c;
		Changed();
	}
}

void GridModel::HideRow(int row, bool hide)
{
	if(!IsRow(row))
		return;
	Row& r = rows[Stored(row)];
	if(r.hidden != hide) {
		r.hidden = hide;
		GeometryChanged();
		Changed();
	}
}

void GridModel::ShowAllRows()
{
	for(Row& r : rows)
		r.hidden = false;
	GeometryChanged();
	Changed();
}

void GridModel::FilterRows(std::span<const char> shown, Color c)
{
	const size_t n = std::min(shown.size(), order.size());
	for(size_t d = 0; d < n; d++) {
		Row& r = rows[static_cast<size_t>(order[d])];
		r.hidden = !shown[d];
		if(shown[d])
			r.paper = c;
	}
	GeometryChanged();
	Changed();
	RowsFiltered();
}

// Cells.

const CellValue& GridModel::GetStored(int stored, int col) const
{
	if(stored < 0 || stored >= GetRowCount() || !IsColumn(col))
		return NullCell();
	if(col == -fixed && lead)
		return NullCell();
	const Row& r = rows[static_cast<size_t>(stored)];
	size_t i = Slot(col);
	return i < r.size ? r.cells[i] : NullCell();
}

std::span<const CellValue> GridModel::GetStoredRow(int stored) const
{
	if(stored < 0 || stored >= GetRowCount())
		return {};
	const Row& r = rows[static_cast<size_t>(stored)];
	const size_t first = Slot(0);
	return first < r.size ? std::span<const CellValue>(r.cells + first, r.size - first) : std::span<const CellValue>();
}

void GridModel::SetStored(int stored, int col, CellValue v)
{
	if(stored < 0 || !IsColumn(col) || (col == -fixed && lead))
		return;
	if(stored >= GetRowCount()) {
		int first = GetRowCount();
		SetRowCount(stored + 1);
		RowsAppended(first, stored + 1 - first);
	}
	Row& r = rows[static_cast<size_t>(stored)];
	size_t i = Slot(col);
	if(i >= r.size) {
		if(v.IsNull())
			return;
		Reserve(r, i);
	}
	r.cells[i] = std::move(v);
	Changed();
}

void GridModel::SetStoredColumn(int col, const std::function<CellValue(int stored)>& value)
{
	if(!IsColumn(col) || (col == -fixed && lead))
		return;
	const size_t i = Slot(col);
	const int n = GetRowCount();
	// Slots are taken here, so that the threads only write cells of rows that have them.
	for(Row& r : rows)
		if(i >= r.size)
			Reserve(r, i);
	ParallelRows(n, static_cast<long long>(n) * 64, [&](int from, int to) {
		for(int k = from; k < to; k++)
			rows[static_cast<size_t>(k)].cells[i] = value(k);
	});
	Changed();
}

void GridModel::FillStoredRow(int stored, int count, const std::function<void(std::span<CellValue>)>& fill)
{
	if(stored < 0 || stored >= GetRowCount() || count <= 0 || count > GetColumnCount())
		return;
	Row& r = rows[static_cast<size_t>(stored)];
	Reserve(r, Slot(count - 1));
	fill(std::span<CellValue>(r.cells + Slot(0), static_cast<size_t>(count)));
	Changed();
}

void GridModel::FillRows(int first, int n, int count, int cellcost, const std::function<void(int, std::span<CellValue>)>& fill)
{
	if(first < 0 || n <= 0 || first + n > GetRowCount() || count <= 0 || count > GetColumnCount())
		return;
	// Slots are taken here, in order, so that the threads only write cells of their own rows.
	std::vector<std::span<CellValue>> cells;
	TakeRowCells(first, n, count, cells);
	ParallelRows(n, static_cast<long long>(n) * count * cellcost, [&](int from, int to) {
		for(int i = from; i < to; i++)
			fill(i, cells[static_cast<size_t>(i)]);
	});
	Changed();
}

void GridModel::TakeRowCells(int first, int n, int count, std::vector<std::span<CellValue>>& cells)
{
	cells.clear();
	if(first < 0 || n <= 0 || first + n > GetRowCount() || count <= 0 || count > GetColumnCount())
		return;
	cells.resize(static_cast<size_t>(n));
	// Rows new to cells get slots that are made null once the lock is let go: their memory's
	// first touch, most of the cost, is then spent on every thread at once.
	std::vector<std::span<CellValue>> unmade;
	{
		const std::lock_guard<std::mutex> hold(blocks_lock);
		for(int i = 0; i < n; i++) {
			Row& r = rows[static_cast<size_t>(ToStored(first + i))];
			const bool fresh = !r.cells;
			Reserve(r, Slot(count - 1), true);
			if(fresh)
				unmade.emplace_back(r.cells, r.size);
			cells[static_cast<size_t>(i)] = std::span<CellValue>(r.cells + Slot(0), static_cast<size_t>(count));
		}
	}
	for(std::span<CellValue> slots : unmade)
		for(CellValue& c : slots)
			new(&c) CellValue();
}

void GridModel::Set(int row, int col, CellValue v)
{
	// Below the last row, display and storage positions of the new rows are the same.
	SetStored(IsRow(row) ? ToStored(row) : row, col, std::move(v));
}

std::string GridModel::GetDisplayText(int row, int col) const
{
	const CellValue& v = Get(row, col);
	const Convert* c = IsColumn(col) ? Column(col).convert : nullptr;
	return c ? c->Format(v) : v.ToString();
}

std::string_view GridModel::GetDisplayText(int row, int col, std::string& scratch) const
{
	const CellValue& v = Get(row, col);
	if(v.IsText() && !(IsColumn(col) && Column(col).convert))
		return v.GetText();
	scratch = GetDisplayText(row, col);
	return scratch;
}

int GridModel::ToDisplay(int stored) const
{
	if(stored < 0 || stored >= GetRowCount())
		return -1;
	if(!rank_valid) {
		rank.assign(order.size(), 0);
		for(size_t d = 0; d < order.size(); d++)
			rank[static_cast<size_t>(order[d])] = static_cast<int>(d);
		rank_valid = true;
	}
	return rank[static_cast<size_t>(stored)];
}

// Sorting.

int CompareCells(const CellValue& a, const CellValue& b)
{
	auto rank = [](const CellValue& v) { return v.IsNull() ? 0 : v.IsInt() ? 1 : 2; };
	int ra = rank(a), rb = rank(b);
	if(ra != rb)
		return ra < rb ? -1 : 1;
	if(ra == 0)
		return 0;
	if(ra == 1) {
		int64_t x = a.ToInt(), y = b.ToInt();
		return x < y ? -1 : x > y ? 1 : 0;
	}
	std::string ta = a.ToString(), tb = b.ToString();
	int c = ToLower(ta).compare(ToLower(tb));
	if(c == 0)
		c = ta.compare(tb);
	return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool GridModel::Sort(int col, bool descending, bool add)
{
	if(col < 0 || col >= GetColumnCount())
		return true;
	std::vector<GridSortItem> items = add ? sort : std::vector<GridSortItem>();
	std::erase_if(items, [&](const GridSortItem& s) { return s.column == col; });
	items.push_back({col, descending});
	return Sort(items);
}

bool GridModel::Sort(const std::vector<GridSortItem>& items)
{
	std::vector<GridSortItem> wanted;
	for(const GridSortItem& s : items)
		if(s.column >= 0 && s.column < GetColumnCount())
			wanted.push_back(s);
	return ApplySort(std::move(wanted));
}

void GridModel::UnSort()
{
	ApplySort({});
}

namespace {

// The ranks of n values in the grid's order (CompareCells): equal values share a rank, so the sort
// compares numbers. Rows repeat values (ages, places, years), so each distinct value is lowered and
// compared once; `step` is called every 65536 values, and its false stops the ranking (nothing is
// returned then).
template <class Value, class Step>
std::optional<std::vector<uint32_t>> RankValues(size_t n, Value value, Step step)
{
	struct Distinct {
		int rank; // 0 null, 1 number, 2 text
		int64_t number;
		std::string lower;
		std::string_view exact;
	};
	std::vector<Distinct> distinct;
	std::vector<uint32_t> of(n);
	std::unordered_map<std::string_view, uint32_t> texts;
	std::unordered_map<int64_t, uint32_t> numbers;
	std::deque<std::string> converted; // texts of other values, kept in place for `exact`
	uint32_t null_id = UINT32_MAX;
	for(size_t s = 0; s < n; s++) {
		if((s & 0xFFFF) == 0 && !step(static_cast<int>(s)))
			return std::nullopt;
		const CellValue& v = value(s);
		const uint32_t fresh = static_cast<uint32_t>(distinct.size());
		if(v.IsNull()) {
			if(null_id == UINT32_MAX) {
				null_id = fresh;
				distinct.push_back({0, 0, {}, {}});
			}
			of[s] = null_id;
			continue;
		}
		if(v.IsInt()) {
			auto [at, added] = numbers.try_emplace(v.ToInt(), fresh);
			if(added)
				distinct.push_back({1, v.ToInt(), {}, {}});
			of[s] = at->second;
			continue;
		}
		std::string_view exact = v.GetText();
		if(!v.IsText() && !v.IsError()) {
			converted.push_back(v.ToString());
			exact = converted.back();
		}
		auto [at, added] = texts.try_emplace(exact, fresh);
		if(added)
			distinct.push_back({2, 0, ToLower(exact), exact});
		of[s] = at->second;
	}
	auto compare = [&](const Distinct& a, const Distinct& b) {
		if(a.rank != b.rank)
			return a.rank < b.rank;
		if(a.rank == 1)
			return a.number < b.number;
		if(a.rank == 0)
			return false;
		const int c = a.lower.compare(b.lower);
		return c != 0 ? c < 0 : a.exact < b.exact;
	};
	std::vector<uint32_t> sorted(distinct.size());
	std::iota(sorted.begin(), sorted.end(), 0u);
	std::sort(sorted.begin(), sorted.end(), [&](uint32_t a, uint32_t b) { return compare(distinct[a], distinct[b]); });
	std::vector<uint32_t> rank(distinct.size());
	for(size_t i = 0; i < sorted.size(); i++)
		rank[sorted[i]] = static_cast<uint32_t>(i);
	for(uint32_t& r : of)
		r = rank[r];
	return of;
}

// The step a sort of n rows gives WhenSortStep as it ranks them: false, and `stopped` set, from
// the step the handler refused on.
auto SortSteps(const std::function<bool(int, int)>& when, int n, bool& stopped)
{
	return [&when, n, &stopped](int done) {
		stopped = stopped || (when && !when(done, n));
		return !stopped;
	};
}

} // namespace

void GridModel::OrderByRanks(const std::vector<std::vector<uint32_t>>& ranks, const std::vector<bool>& descending)
{
	std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
		for(size_t k = 0; k < ranks.size(); k++) {
			const uint32_t a = ranks[k][static_cast<size_t>(x)], b = ranks[k][static_cast<size_t>(y)];
			if(a != b)
				return descending[k] ? a > b : a < b;
		}
		return false;
	});
}

// The ranks are made from the stored rows before anything changes: a sort stopped on the way
// leaves the order and the sort columns as they were.
bool GridModel::ApplySort(std::vector<GridSortItem> wanted)
{
	const int n = GetRowCount();
	bool stopped = false;
	const auto step = SortSteps(WhenSortStep, n, stopped);
	std::vector<std::vector<uint32_t>> ranks;
	std::vector<bool> descending;
	for(const GridSortItem& s : wanted) {
		std::optional<std::vector<uint32_t>> r =
		    RankValues(rows.size(), [&](size_t r) -> const CellValue& { return GetStored(static_cast<int>(r), s.column); }, step);
		if(!r)
			break;
		ranks.push_back(std::move(*r));
		descending.push_back(s.descending);
	}
	if(!stopped) {
		std::iota(order.begin(), order.end(), 0);
		if(!ranks.empty())
			OrderByRanks(ranks, descending);
	}
	if(!wanted.empty() && WhenSortStep)
		WhenSortStep(n, n);
	if(stopped)
		return false;
	sort = std::move(wanted);
	OrderChanged();
	return true;
}

bool GridModel::SortByKeys(std::span<const CellValue> keys)
{
	const int n = GetRowCount();
	bool stopped = false;
	const auto step = SortSteps(WhenSortStep, n, stopped);
	static const CellValue none;
	std::optional<std::vector<uint32_t>> ranks =
	    RankValues(rows.size(), [&](size_t r) -> const CellValue& { return r < keys.size() ? keys[r] : none; }, step);
	if(ranks) {
		std::iota(order.begin(), order.end(), 0);
		OrderByRanks({std::move(*ranks)}, {false});
	}
	if(WhenSortStep)
		WhenSortStep(n, n);
	if(!ranks)
		return false;
	sort.clear();
	OrderChanged();
	return true;
}

// Geometry.

void GridModel::UpdateTops() const
{
	if(tops_valid)
		return;
	tops.resize(rows.size() + 1);
	int y = 0;
	for(size_t d = 0; d < order.size(); d++) {
		tops[d] = y;
		const Row& r = rows[static_cast<size_t>(order[d])];
		if(!r.hidden)
			y += r.height < 0 ? default_height : r.height;
	}
	tops[order.size()] = y;
	tops_valid = true;
}

int GridModel::GetRowTop(int row) const
{
	UpdateTops();
	row = std::clamp(row, 0, GetRowCount());
	return tops[static_cast<size_t>(row)];
}

int GridModel::GetVisibleRowHeight(int row) const
{
	if(!IsRow(row))
		return 0;
	UpdateTops();
	return tops[static_cast<size_t>(row) + 1] - tops[static_cast<size_t>(row)];
}

int GridModel::GetRowsHeight() const
{
	return GetRowTop(GetRowCount());
}

int GridModel::RowAtY(int y) const
{
	UpdateTops();
	if(y < 0 || y >= tops.back())
		return -1;
	// The last row whose top is <= y; hidden rows share their top with the next row, so the
	// upper bound lands on the one that has height.
	auto it = std::upper_bound(tops.begin(), tops.end(), y);
	return static_cast<int>(it - tops.begin()) - 1;
}

} // namespace tk
