#include "worksheetio/sheet_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "templates/text_clean.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/translate.h"
#include "worksheetio/csv_text.h"

namespace vm {

std::string LetterName(int index)
{
	std::string name;
	for(int n = index + 1; n > 0; n = (n - 1) / 26)
		name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
	return name;
}

size_t WidestRow(const std::vector<std::string>& rows, size_t first, char separator)
{
	size_t widest = 0;
	for(size_t i = first; i < rows.size(); i++)
		widest = std::max(widest, CountCsvFields(rows[i], separator));
	return widest;
}

void CollectRows(const FileLayout& f, bool takentitles, bool showoffsets, bool extended, std::vector<std::string>& rows)
{
	if(!takentitles)
		rows.push_back(f.title);
	size_t n = f.data;
	if(f.searchresult)
		n++;
	if(f.offset && showoffsets) {
		std::vector<std::string> fields = SplitCsv(f.offsetline, f.separator);
		std::vector<std::string> parts = tk::SplitBytes(fields[0], ' ');
		std::string row = (parts.empty() ? std::string() : parts[0]) + "/" + (parts.size() > 1 ? parts[1] : std::string());
		row.append(fields.size() - 1, ',');
		rows.push_back(row);
	}
	for(; n < f.lines.size(); n++) {
		const std::string& line = f.lines[n];
		if(f.searchresult && !line.starts_with("Marr") && !line.starts_with("Death") && !line.starts_with("Birth"))
			break;
		rows.push_back(CleanText(line, extended));
	}
}

RowLoading::RowLoading(tk::GridModel& g, const RowLoader& l, int expect) : grid(g), loader(l), expected(expect)
{
	ncols = columns = grid.GetColumnCount();
	first = row = grid.GetRowCount();
	// Sized once for the rows expected; Finish cuts to the rows there were.
	if(expected > 0) {
		grid.SetRowCount(first + expected);
		grid.ReserveCells(expected);
	}
}

bool RowLoading::Add(const std::vector<std::string>& fields)
{
	views.assign(fields.begin(), fields.end());
	return Add(CsvFields(views));
}

namespace {

bool HasCommaOrQuote(std::string_view s)
{
	for(char c : s)
		if(c == ',' || c == '"')
			return true;
	return false;
}

} // namespace

bool RowLoading::Add(CsvFields fields)
{
	if(result.stopped)
		return false;
	// The progress window is repainted and asked every 256 rows: once per row would cost more
	// than the loading itself.
	if(loader.progress && (seen & 255) == 0 && !loader.progress(seen, std::max(expected, seen + 1))) {
		result.stopped = true;
		return false;
	}
	seen++;
	int count = static_cast<int>(fields.size());
	if(count < ncols)
		result.errors += tk::t_("Error at row") + " " + std::to_string(number) + ", " + tk::t_("expected") + " " +
		                 std::to_string(ncols) + ", " + tk::t_("found") + " " + std::to_string(count) + "\n";
	// Fields beyond the column limit are not taken: the opener refuses such files before.
	count = std::min(count, static_cast<int>(kMaxColumns));
	for(int k = columns; k < count; k++) {
		result.errors += "Error at row " + std::to_string(number) + ", expected " + std::to_string(ncols) + ", found " +
		                 std::to_string(k + 1) + "\n";
		columns++;
		if(loader.addcolumn)
			loader.addcolumn(columns);
		else
			grid.AddColumn("error" + std::to_string(columns));
	}
	cells.resize(static_cast<size_t>(count));
	for(int k = 0; k < count; k++) {
		const std::string_view field = fields[static_cast<size_t>(k)];
		// Substitution only touches commas and quotes: other fields go in as they are.
		if(loader.replace && HasCommaOrQuote(field))
			cells[static_cast<size_t>(k)] = tk::CellValue(loader.replace(std::string(field)));
		else
			cells[static_cast<size_t>(k)] = tk::CellValue(field);
	}
	if(row < grid.GetRowCount())
		grid.SetStoredRow(grid.ToStored(row), cells);
	else // beyond the rows expected: each cell appends as the grid's own Set does
		for(int k = count - 1; k >= 0; k--)
			grid.Set(row, k, std::move(cells[static_cast<size_t>(k)]));
	row++;
	number++;
	return true;
}

void RowLoading::Expect(int more)
{
	expected += more;
	if(grid.GetRowCount() < row + more) {
		grid.SetRowCount(row + more);
		grid.ReserveCells(more);
	}
}

LoadResult RowLoading::Finish()
{
	grid.SetRowCount(row);
	result.rows = row - first;
	return result;
}

LoadResult LoadRows(tk::GridModel& grid, const std::vector<std::string>& rows, char separator, const RowLoader& loader)
{
	RowLoading loading(grid, loader, static_cast<int>(rows.size()));
	std::vector<std::string> fields;
	for(const std::string& line : rows) {
		if(tk::TrimView(line).empty())
			continue;
		SplitCsvInto(line, separator, fields);
		if(!loading.Add(fields))
			break;
	}
	return loading.Finish();
}

namespace {

// The bytes a run of field text stops at, found eight at a time: a quote, CR, LF, the separator
// when there is one, and the bytes the cleaning drops (below 4 with extended characters, else
// below 32 and above 126). `table` says the same for single bytes.
struct RunStops {
	bool table[256];
	uint64_t separator = 0; // the separator in every byte, or 0 for none
	bool extended = true;

	RunStops(bool ext, int sep, bool (*kept)(unsigned char, bool)) : extended(ext)
	{
		for(int b = 0; b < 256; b++)
			table[b] = b == '"' || b == '\r' || b == '\n' || b == sep || !kept(static_cast<unsigned char>(b), ext);
		if(sep >= 0)
			separator = Spread(static_cast<unsigned char>(sep));
	}
	static constexpr uint64_t Spread(unsigned char b) { return 0x0101010101010101ull * b; }
	// High bit set in each byte of x below n (n at most 128), exact for the lowest such byte.
	static uint64_t Below(uint64_t x, unsigned char n) { return (x - Spread(n)) & ~x & Spread(0x80); }
	static uint64_t Equal(uint64_t x, unsigned char b) { return Below(x ^ Spread(b), 1); }

	// The first stop at or after `i`, or text.size().
	size_t Find(std::string_view text, size_t i) const
	{
		const size_t n = text.size();
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
		for(; i + 8 <= n; i += 8) {
			uint64_t x;
			std::memcpy(&x, text.data() + i, 8);
			uint64_t hit = Equal(x, '"') | Equal(x, '\r') | Equal(x, '\n');
			if(separator)
				hit |= Below(x ^ separator, 1);
			hit |= extended ? Below(x, 4) : Below(x, 32) | (x & Spread(0x80)) | Equal(x, 127);
			if(hit)
				return i + static_cast<size_t>(__builtin_ctzll(hit)) / 8;
		}
#endif
		while(i < n && !table[static_cast<unsigned char>(text[i])])
			i++;
		return i;
	}
};

bool KeptByte(unsigned char b, bool extended)
{
	return extended ? b > 3 : (b >= 32 && b <= 126);
}

} // namespace

void StreamCsvRows(std::string_view text, char separator, bool extended, const std::function<void(CsvFields, bool)>& row,
                   const std::function<void(size_t)>& behind)
{
	size_t told = 0;
	// A field is a view of the text as long as its bytes lie there side by side (most fields); one
	// that does not (a doubled quote, a dropped byte, a line break inside quotes) is copied to one
	// of the row's buffers, reused from row to row.
	struct Field {
		const char* at = nullptr;
		size_t size = 0;
		int buffer = -1;
	};
	std::vector<Field> fields(1);
	std::vector<std::string> buffers;
	std::vector<std::string_view> views;
	size_t count = 1, used = 0;
	Field* field = &fields[0];
	auto next = [&] {
		if(count == fields.size())
			fields.emplace_back();
		field = &fields[count++];
		*field = Field();
	};
	auto tobuffer = [&] {
		if(used == buffers.size())
			buffers.emplace_back();
		buffers[used].assign(field->at, field->size);
		field->buffer = static_cast<int>(used++);
	};
	// `own`: bytes that are not the text's own (they never extend a view).
	auto append = [&](const char* s, size_t n, bool own) {
		if(field->buffer < 0) {
			if(field->size == 0 && !own) {
				field->at = s;
				field->size = n;
				return;
			}
			if(!own && field->at + field->size == s) {
				field->size += n;
				return;
			}
			tobuffer();
		}
		std::string& b = buffers[static_cast<size_t>(field->buffer)];
		b.append(s, n);
		field->size = b.size();
	};
	bool quoted = false, pendingquote = false, inside = false, any = false, blank = true;
	auto keep = [extended](unsigned char b) { return KeptByte(b, extended); };
	// One byte of the cleaned, normalised line through the splitter.
	auto put = [&](const char* p, bool own) {
		const char c = *p;
		any = true;
		if(!tk::IsTrimByte(c))
			blank = false;
		if(pendingquote) {
			pendingquote = false;
			if(c == '"') {
				append(p, 1, own);
				return;
			}
			quoted = false;
		}
		if(quoted) {
			if(c == '"')
				pendingquote = true;
			else
				append(p, 1, own);
			return;
		}
		if(c == '"' && field->size == 0)
			quoted = true;
		else if(c == separator)
			next();
		else
			append(p, 1, own);
	};
	auto endrow = [&] {
		if(any) {
			views.resize(count);
			for(size_t k = 0; k < count; k++) {
				const Field& f = fields[k];
				views[k] = f.buffer < 0 ? std::string_view(f.at, f.size) : std::string_view(buffers[static_cast<size_t>(f.buffer)]);
			}
			row(views, blank);
		}
		count = 1;
		used = 0;
		field = &fields[0];
		*field = Field();
		quoted = pendingquote = any = false;
		blank = true;
	};
	// The bytes that end a run of ordinary ones; those that end one inside quotes; and those that
	// may follow a closing quote for the field to end there.
	const RunStops stops(extended, static_cast<unsigned char>(separator), KeptByte), quotedstops(extended, -1, KeptByte);
	bool ends[256];
	for(int b = 0; b < 256; b++)
		ends[b] = b == '\r' || b == '\n' || (b == static_cast<unsigned char>(separator) && keep(static_cast<unsigned char>(b)));
	const size_t n = text.size();
	const char* const base = text.data();
	for(size_t i = 0; i < n; i++) {
		const char c = text[i];
		const unsigned char b = static_cast<unsigned char>(c);
		// The common quoted field, "text" up to a separator or the line's end, in one step: its
		// two quotes leave the inside-quotes flag as it was.
		if(c == '"' && !quoted && !pendingquote && field->size == 0) {
			const size_t j = quotedstops.Find(text, i + 1);
			if(j < n && text[j] == '"' && (j + 1 == n || ends[static_cast<unsigned char>(text[j + 1])])) {
				any = true;
				blank = false;
				if(j > i + 1)
					append(base + i + 1, j - i - 1, false);
				i = j;
				continue;
			}
		}
		// A run of ordinary bytes goes into the field at once.
		if(!pendingquote && !stops.table[b]) {
			const size_t j = stops.Find(text, i + 1);
			any = true;
			if(blank)
				for(size_t k = i; k < j && blank; k++)
					blank = tk::IsTrimByte(text[k]);
			append(base + i, j - i, false);
			i = j - 1;
			continue;
		}
		if(c == '\r' || c == '\n') {
			if(c == '\r' && i + 1 < n && text[i + 1] == '\n')
				continue;
			if(!inside) {
				endrow();
				if(behind && i - told >= (size_t(1) << 18)) {
					behind(i);
					told = i;
				}
				continue;
			}
			for(const char& m : kCellBreak)
				if(keep(static_cast<unsigned char>(m)))
					put(&m, true);
			continue;
		}
		if(c == '"')
			inside = !inside;
		if(keep(b))
			put(base + i, false);
	}
	endrow();
}

} // namespace vm
