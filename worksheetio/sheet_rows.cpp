#include "worksheetio/sheet_rows.h"

#include <algorithm>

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
	if(expected > 0)
		grid.SetRowCount(first + expected);
}

bool RowLoading::Add(std::vector<std::string>& fields)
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
	// From the last field back, so that the row's cells are sized once.
	for(int k = count - 1; k >= 0; k--) {
		std::string& field = fields[static_cast<size_t>(k)];
		// Substitution only touches commas and quotes: other fields go in as they are.
		if(loader.replace && std::any_of(field.begin(), field.end(), [](char c) { return c == ',' || c == '"'; }))
			grid.Set(row, k, tk::CellValue(loader.replace(field)));
		else
			grid.Set(row, k, tk::CellValue(field));
	}
	row++;
	number++;
	return true;
}

void RowLoading::Expect(int more)
{
	expected += more;
	if(grid.GetRowCount() < row + more)
		grid.SetRowCount(row + more);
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

void StreamCsvRows(std::string_view text, char separator, bool extended,
                   const std::function<void(std::vector<std::string>&, bool)>& row,
                   const std::function<void(size_t)>& behind)
{
	size_t told = 0;
	std::vector<std::string> fields;
	size_t count = 0;
	auto next = [&]() -> std::string* {
		if(count == fields.size())
			fields.emplace_back();
		std::string* f = &fields[count++];
		f->clear();
		return f;
	};
	std::string* field = next();
	bool quoted = false, pendingquote = false, inside = false, any = false, blank = true;
	auto keep = [extended](unsigned char b) { return extended ? b > 3 : (b >= 32 && b <= 126); };
	// One byte of the cleaned, normalised line through the splitter.
	auto put = [&](char c) {
		any = true;
		if(!tk::IsTrimByte(c))
			blank = false;
		if(pendingquote) {
			pendingquote = false;
			if(c == '"') {
				field->push_back('"');
				return;
			}
			quoted = false;
		}
		if(quoted) {
			if(c == '"')
				pendingquote = true;
			else
				field->push_back(c);
			return;
		}
		if(c == '"' && field->empty())
			quoted = true;
		else if(c == separator)
			field = next();
		else
			field->push_back(c);
	};
	auto endrow = [&] {
		if(any) {
			fields.resize(count);
			row(fields, blank);
		}
		count = 0;
		field = next();
		quoted = pendingquote = any = false;
		blank = true;
	};
	// The bytes that end a run of ordinary ones, looked up once per byte.
	bool stops[256];
	for(int b = 0; b < 256; b++)
		stops[b] = b == '"' || b == static_cast<unsigned char>(separator) || b == '\r' || b == '\n' ||
		           !keep(static_cast<unsigned char>(b));
	const size_t n = text.size();
	for(size_t i = 0; i < n; i++) {
		const char c = text[i];
		const unsigned char b = static_cast<unsigned char>(c);
		// A run of ordinary bytes goes into the field at once.
		if(!pendingquote && !stops[b]) {
			size_t j = i + 1;
			while(j < n && !stops[static_cast<unsigned char>(text[j])])
				j++;
			any = true;
			if(blank)
				for(size_t k = i; k < j && blank; k++)
					blank = tk::IsTrimByte(text[k]);
			field->append(text.data() + i, j - i);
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
			for(char m : kCellBreak)
				if(keep(static_cast<unsigned char>(m)))
					put(m);
			continue;
		}
		if(c == '"')
			inside = !inside;
		if(keep(b))
			put(c);
	}
	endrow();
}

} // namespace vm
