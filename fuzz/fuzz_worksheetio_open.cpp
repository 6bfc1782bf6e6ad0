// Every reader of an opened worksheet file: the line count, the line rules, each format's header,
// the row collection and the loading into a grid, on arbitrary file contents.
#include <cstddef>
#include <cstdint>
#include <string>

#include "worksheetio/csv_parts.h"
#include "worksheetio/csv_text.h"
#include "worksheetio/file_layout.h"
#include "worksheetio/header_readers.h"
#include "worksheetio/sheet_rows.h"
#include "worksheetio/title_words.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string text(reinterpret_cast<const char*>(data), size);
	// The records the line count finds are those it finds in parts, and, in a text the row reader
	// keeps whole (no byte it drops, no lone CR), the rows that reader cuts.
	const vm::LineCount count = vm::CountLines(text, '\n', ',', 16);
	if(vm::CountLinesInParts(text, '\n', ',', 16, 1 + size % 37, 2).records != count.records)
		__builtin_trap();
	bool whole = true;
	for(size_t i = 0; i < size && whole; i++)
		whole = static_cast<unsigned char>(text[i]) > 3 && (text[i] != '\r' || (i + 1 < size && text[i + 1] == '\n'));
	if(whole) {
		size_t rows = 0;
		vm::StreamCsvRows(text, ',', true, [&](vm::CsvFields, bool) { rows++; });
		if(rows != count.records)
			__builtin_trap();
	}
	for(const char* ext : {".csv", ".qdx", ".bmd", ".cen", ".frg"}) {
		vm::FileLayout layout = vm::ReadFileLayout(text, ext, size % 2 == 0);
		vm::HeaderResult header = vm::ReadHeader(layout, ext);
		if(header.Failed())
			continue;
		vm::IsTitleRow(layout.title, "a||b", true);
		std::vector<std::string> rows;
		vm::CollectRows(layout, size % 3 == 0, true, true, rows);
		tk::GridModel grid;
		size_t columns = vm::SplitCsv(layout.title, layout.separator).size();
		for(size_t i = 0; i < columns && i < 64; i++)
			grid.AddColumn("c");
		vm::RowLoader loader;
		// Bounded so that one line of a million separators cannot make a million columns.
		loader.addcolumn = [&grid](int) {
			if(grid.GetColumnCount() > 256)
				throw 1;
			grid.AddColumn("e");
		};
		try {
			vm::LoadRows(grid, rows, layout.separator, loader);
		}
		catch(int) {
		}
	}
	return 0;
}
