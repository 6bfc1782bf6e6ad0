#pragma once
// A worksheet file read as the open reads a plain CSV file, without a window: its first lines and
// separator, the count of its quotes with the folded-record rule (refused where a quote is never
// closed or folds records), then its titles and rows.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/bytes.h"
#include "worksheetio/csv_damage.h"
#include "worksheetio/csv_parts.h"
#include "worksheetio/csv_text.h"
#include "worksheetio/file_layout.h"
#include "worksheetio/sheet_rows.h"

namespace testing_support {

struct CsvReading {
	bool refused = false;
	int opened = 0, closes = 0; // the lines a refusal names; closes 0 for a quote never closed
	std::vector<std::string> titles;
	std::vector<std::vector<std::string>> rows;
};

// `partsize` 0 counts the text in one reading, else in parts of that size on three threads.
inline CsvReading ReadLikeTheOpen(std::string_view text, size_t partsize = 0)
{
	CsvReading reading;
	std::vector<size_t> offsets;
	const vm::FileLayout layout = vm::ReadFileLayoutHead(text, ".csv", true, 40, offsets);
	const char separator = layout.separator;
	const char lineend = text.find('\n') != std::string_view::npos ? '\n' : '\r';
	const size_t body = layout.data < offsets.size() ? offsets[layout.data] : text.size();
	const vm::FoldTest test{separator, true, vm::CountCsvFields(layout.title, separator), body};
	const vm::RecordTest folded = [&](std::string_view whole, size_t start, size_t stop) {
		return vm::RecordFolded(whole, start, stop, test);
	};
	const vm::LineCount count =
		partsize ? vm::CountLinesInParts(text, lineend, separator, vm::kMaxColumns, partsize, 3, nullptr, folded)
		         : vm::CountLines(text, lineend, separator, vm::kMaxColumns, folded);
	const auto line = [&](size_t at) {
		return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), lineend));
	};
	if(count.foldquote != std::string_view::npos) {
		reading.refused = true;
		reading.opened = line(count.foldquote);
		reading.closes = line(count.foldend);
		return reading;
	}
	if(count.openquote != std::string_view::npos) {
		reading.refused = true;
		reading.opened = line(count.openquote);
		return reading;
	}
	for(const std::string& t : vm::SplitCsv(layout.title, separator))
		reading.titles.push_back(tk::TrimRight(t));
	vm::StreamCsvRows(text.substr(body), separator, true, [&](vm::CsvFields fields, bool blank) {
		if(!blank)
			reading.rows.emplace_back(fields.begin(), fields.end());
	});
	return reading;
}

} // namespace testing_support
