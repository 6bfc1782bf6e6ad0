#include "worksheetio/sheet_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "templates/text_clean.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/translate.h"
#include "worksheetio/csv_text.h"
#include "worksheetio/field_cell.h"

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

RowLoading::RowLoading(tk::GridModel& g, const RowLoader& l, int expect)
    : grid(g), loader(l), expected(expect), counted(expect)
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


__attribute__((always_inline)) inline tk::CellValue RowLoading::CellOf(std::string_view field) const
{
	return FieldCell(loader.replace, field);
}

int RowLoading::Account(int count, int at)
{
	if(count < ncols)
		result.errors += tk::t_("Error at row") + " " + std::to_string(at) + ", " + tk::t_("expected") + " " +
		                 std::to_string(ncols) + ", " + tk::t_("found") + " " + std::to_string(count) + "\n";
	// Fields beyond the column limit are not taken: the opener refuses such files before.
	count = std::min(count, static_cast<int>(kMaxColumns));
	for(int k = columns; k < count; k++) {
		result.errors += "Error at row " + std::to_string(at) + ", expected " + std::to_string(ncols) + ", found " +
		                 std::to_string(k + 1) + "\n";
		columns++;
		if(loader.addcolumn)
			loader.addcolumn(columns);
		else
			grid.AddColumn("error" + std::to_string(columns));
	}
	return count;
}

bool RowLoading::Add(CsvFields fields)
{
	if(result.stopped)
		return false;
	// The progress window is repainted and asked every 256 rows: once per row would cost more
	// than the loading itself.
	if(loader.progress && (seen & 255) == 0 && !loader.progress(seen, std::max(counted, seen + 1))) {
		result.stopped = true;
		return false;
	}
	seen++;
	const int count = Account(static_cast<int>(fields.size()), number);
	if(row < grid.GetRowCount())
		grid.FillStoredRow(grid.ToStored(row), count, [&](std::span<tk::CellValue> slots) {
			for(size_t k = 0; k < slots.size(); k++)
				slots[k] = CellOf(fields[k]);
		});
	else // beyond the rows expected: each cell appends as the grid's own Set does
		for(int k = count - 1; k >= 0; k--)
			grid.Set(row, k, CellOf(fields[static_cast<size_t>(k)]));
	row++;
	number++;
	return true;
}

bool RowLoading::AddRows(int count, int width, const CellsGetter& get)
{
	if(result.stopped || width != columns || width != ncols || count <= 0)
		return false;
	if(loader.progress && !loader.progress(seen, std::max(counted, seen + count))) {
		result.stopped = true;
		return true;
	}
	if(grid.GetRowCount() < row + count)
		grid.SetRowCount(row + count);
	// A cell moved costs a few operations; one substituted, a hundred and more.
	grid.FillRows(row, count, width, loader.replace ? 100 : 4, [&](int i, std::span<tk::CellValue> cells) {
		get(i, cells);
		if(loader.replace)
			for(tk::CellValue& c : cells)
				if(c.IsText() && HasCommaOrQuote(c.GetText()))
					c = tk::CellValue(loader.replace(std::string(c.GetText())));
	});
	seen += count;
	row += count;
	number += count;
	return true;
}

void RowLoading::Expect(int more, int count)
{
	expected += more;
	counted += count < 0 ? more : count;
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

// The bytes a run of field text stops at, found sixteen at a time: a quote, CR, LF, the separator
// when there is one, and the bytes the cleaning drops (below 4 with extended characters, else
// below 32 and above 126). `table` says the same for single bytes.
struct RunStops {
	bool table[256];
	int separator; // or -1 for none
	bool extended;

	RunStops(bool ext, int sep, bool (*kept)(unsigned char, bool)) : separator(sep), extended(ext)
	{
		for(int b = 0; b < 256; b++)
			table[b] = b == '"' || b == '\r' || b == '\n' || b == sep || !kept(static_cast<unsigned char>(b), ext);
	}

	// The first stop at or after `i`, or text.size().
	size_t Find(std::string_view text, size_t i) const
	{
		const size_t n = text.size();
#if defined(__SSE2__)
		const __m128i quote = _mm_set1_epi8('"'), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
		const __m128i sep = _mm_set1_epi8(static_cast<char>(separator)), three = _mm_set1_epi8(3);
		const __m128i space = _mm_set1_epi8(32), del = _mm_set1_epi8(127);
		for(; i + 16 <= n; i += 16) {
			const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
			__m128i hit = _mm_or_si128(_mm_cmpeq_epi8(x, quote), _mm_or_si128(_mm_cmpeq_epi8(x, cr), _mm_cmpeq_epi8(x, lf)));
			if(separator >= 0)
				hit = _mm_or_si128(hit, _mm_cmpeq_epi8(x, sep));
			// Signed, bytes from 128 up are below 32 too.
			hit = _mm_or_si128(hit, extended ? _mm_cmpeq_epi8(_mm_min_epu8(x, three), x)
			                                 : _mm_or_si128(_mm_cmplt_epi8(x, space), _mm_cmpeq_epi8(x, del)));
			if(const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit)))
				return i + static_cast<size_t>(__builtin_ctz(mask));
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
	// of the row's buffers, reused from row to row, and its view set once the row is whole.
	std::vector<std::string_view> views(1);
	std::vector<std::string> buffers;
	std::vector<std::pair<size_t, size_t>> copied; // field, buffer
	size_t count = 1;
	// The field being read: its bytes in the text, or its buffer.
	const char* at = nullptr;
	size_t size = 0;
	size_t buffer = SIZE_MAX;
	auto close = [&] {
		if(buffer == SIZE_MAX)
			views[count - 1] = std::string_view(at, size);
		else
			copied.emplace_back(count - 1, buffer);
	};
	auto next = [&] {
		close();
		if(count == views.size())
			views.emplace_back();
		count++;
		size = 0;
		buffer = SIZE_MAX;
	};
	auto copy = [&](const char* s, size_t n) {
		if(buffer == SIZE_MAX) {
			buffer = copied.size();
			if(buffer == buffers.size())
				buffers.emplace_back();
			buffers[buffer].assign(at, size);
		}
		buffers[buffer].append(s, n);
		size = buffers[buffer].size();
	};
	// `own`: bytes that are not the text's own (they never extend a view).
	auto append = [&](const char* s, size_t n, bool own) __attribute__((always_inline)) {
		if(buffer == SIZE_MAX && !own) {
			if(size == 0) {
				at = s;
				size = n;
				return;
			}
			if(at + size == s) {
				size += n;
				return;
			}
		}
		copy(s, n);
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
		if(c == '"' && size == 0)
			quoted = true;
		else if(c == separator)
			next();
		else
			append(p, 1, own);
	};
	auto endrow = [&] {
		if(any) {
			close();
			for(const auto& [k, b] : copied)
				views[k] = buffers[b];
			row(CsvFields(views.data(), count), blank);
		}
		count = 1;
		size = 0;
		buffer = SIZE_MAX;
		copied.clear();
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
	// A separator that is only a separator (not a quote or a line end, not dropped) may be taken
	// straight after the field before it.
	const bool plainsep = keep(static_cast<unsigned char>(separator)) && separator != '"' && separator != '\r' && separator != '\n';
	// Most rows are plain: fields that are quoted with no quote inside or not quoted at all, each
	// a whole run of kept bytes, up to a line end. Such a row is cut at once, from views of the
	// text alone; any other row is read again from its start byte by byte below. `i` is a row's
	// start (outside quotes, nothing of it read); on success it becomes the row's end: its line
	// feed (or lone CR), or the text's end.
	auto quick = [&](size_t& i) {
		if(!plainsep)
			return false;
		const size_t start = i;
		size_t k = i, fc = 0;
		bool white = true;
		for(;;) {
			std::string_view f;
			if(k < n && text[k] == '"') {
				const size_t j = quotedstops.Find(text, k + 1);
				if(j >= n || text[j] != '"')
					return false;
				f = std::string_view(base + k + 1, j - k - 1);
				white = false;
				k = j + 1;
			}
			else {
				const size_t j = stops.Find(text, k);
				f = std::string_view(base + k, j - k);
				for(size_t m = k; m < j && white; m++)
					white = tk::IsTrimByte(text[m]);
				k = j;
			}
			if(fc == views.size())
				views.emplace_back();
			views[fc++] = f;
			if(k == n)
				break;
			const char c = text[k];
			if(c == separator) {
				white = white && tk::IsTrimByte(separator);
				k++;
				continue;
			}
			if(c == '\n')
				break;
			if(c != '\r')
				return false;
			if(k + 1 < n && text[k + 1] == '\n')
				k++;
			break;
		}
		// A line of nothing but its end (or a CR LF) is no row, as below.
		if(k > start && !(text[start] == '\r' && k == start + 1))
			row(CsvFields(views.data(), fc), white);
		i = k;
		return true;
	};
	// `behind` hears of a row's end `i` (outside quotes) once every 256 KB.
	auto tell = [&](size_t i) {
		if(behind && i - told >= (size_t(1) << 18)) {
			behind(i);
			told = i;
		}
	};
	bool rowstart = true;
	for(size_t i = 0; i < n; i++) {
		if(rowstart) {
			rowstart = false;
			if(quick(i)) {
				if(i < n)
					tell(i);
				rowstart = true;
				continue;
			}
		}
		const char c = text[i];
		const unsigned char b = static_cast<unsigned char>(c);
		// The common quoted field, "text" up to a separator or the line's end, in one step: its
		// two quotes leave the inside-quotes flag as it was.
		if(c == '"' && !quoted && !pendingquote && size == 0) {
			const size_t j = quotedstops.Find(text, i + 1);
			if(j < n && text[j] == '"' && (j + 1 == n || ends[static_cast<unsigned char>(text[j + 1])])) {
				any = true;
				blank = false;
				if(j > i + 1)
					append(base + i + 1, j - i - 1, false);
				i = j;
				// The separator after it starts the next field here, without a turn of the loop.
				if(plainsep && j + 1 < n && text[j + 1] == separator) {
					next();
					i++;
				}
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
			if(!quoted && j < n && text[j] == separator && plainsep) {
				blank = blank && tk::IsTrimByte(separator);
				next();
				i = j;
			}
			continue;
		}
		if(c == '\r' || c == '\n') {
			if(c == '\r' && i + 1 < n && text[i + 1] == '\n')
				continue;
			if(!inside) {
				endrow();
				rowstart = true;
				tell(i);
				continue;
			}
			// By one pointer and its size: clang with the address sanitizer took the start and the
			// end of a range over the marker from two copies of its text.
			const char* const mark = kCellBreak.data();
			for(size_t m = 0; m < kCellBreak.size(); m++)
				if(keep(static_cast<unsigned char>(mark[m])))
					put(mark + m, true);
			continue;
		}
		if(c == '"')
			inside = !inside;
		if(keep(b))
			put(base + i, false);
	}
	endrow();
}

bool RecordWiderThan(std::string_view record, char separator, bool extended, size_t width)
{
	// A record holds at most one field more than its separators: most are settled by a count.
	if(static_cast<size_t>(std::count(record.begin(), record.end(), separator)) < width)
		return false;
	size_t fields = 0;
	StreamCsvRows(record, separator, extended, [&](CsvFields f, bool) { fields = std::max(fields, f.size()); });
	return fields > width;
}

} // namespace vm
