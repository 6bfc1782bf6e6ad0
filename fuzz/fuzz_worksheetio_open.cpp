// Every reader of an opened worksheet file: the line rules, each format's header, the row
// collection and the loading into a grid, on arbitrary file contents.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "worksheetio/csv_text.h"
#include "worksheetio/file_layout.h"
#include "worksheetio/header_readers.h"
#include "worksheetio/sheet_rows.h"
#include "worksheetio/title_words.h"

namespace {

// The line ends made one LF a byte at a time: what the reader gives, however it goes about it.
std::string LineEndsByteByByte(std::string_view text)
{
	std::string out;
	bool inside = false;
	for(size_t i = 0; i < text.size(); i++) {
		const char c = text[i];
		if(c == '"')
			inside = !inside;
		if(c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
			continue;
		if(c == '\r' || c == '\n')
			out += inside ? std::string(vm::kCellBreak) : std::string("\n");
		else
			out += c;
	}
	return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string text(reinterpret_cast<const char*>(data), size);
	if(vm::NormaliseCsvText(text) != LineEndsByteByByte(text))
		std::abort();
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
