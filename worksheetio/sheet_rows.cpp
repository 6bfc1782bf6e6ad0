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

LoadResult LoadRows(tk::GridModel& grid, const std::vector<std::string>& rows, char separator, const RowLoader& loader)
{
	LoadResult result;
	const int ncols = grid.GetColumnCount();
	int columns = ncols;
	int number = 1;
	int first = grid.GetRowCount();
	grid.SetRowCount(first + static_cast<int>(rows.size()));
	int row = first;
	std::vector<std::string> fields;
	const int total = static_cast<int>(rows.size());
	for(int i = 0; i < total; i++) {
		// The progress window is repainted and asked every 256 rows: once per row would cost more
		// than the loading itself.
		if(loader.progress && (i & 255) == 0 && !loader.progress(i, total)) {
			result.stopped = true;
			break;
		}
		const std::string& line = rows[static_cast<size_t>(i)];
		if(tk::TrimView(line).empty())
			continue;
		SplitCsvInto(line, separator, fields);
		int count = static_cast<int>(fields.size());
		if(count < ncols)
			result.errors += tk::t_("Error at row") + " " + std::to_string(number) + ", " + tk::t_("expected") + " " +
			                 std::to_string(ncols) + ", " + tk::t_("found") + " " + std::to_string(count) + "\n";
		for(int k = columns; k < count; k++) {
			result.errors += "Error at row " + std::to_string(number) + ", expected " + std::to_string(ncols) +
			                 ", found " + std::to_string(k + 1) + "\n";
			columns++;
			if(loader.addcolumn)
				loader.addcolumn(columns);
			else
				grid.AddColumn("error" + std::to_string(columns));
		}
		// From the last field back, so that the row's cells are sized once.
		for(int k = count - 1; k >= 0; k--) {
			std::string& field = fields[static_cast<size_t>(k)];
			grid.Set(row, k, tk::CellValue(loader.replace ? loader.replace(field) : field));
		}
		row++;
		number++;
	}
	grid.SetRowCount(row);
	result.rows = row - first;
	return result;
}

} // namespace vm
