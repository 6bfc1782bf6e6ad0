// Every reader of an opened worksheet file: the line count, the line rules, each format's header,
// the row collection and the loading into a grid, on arbitrary file contents; the count of its
// quotes with the folded-record rule, read whole and in parts alike; files made with slipped quotes
// from the input as a seed, each refused where its damage begins or with every other record kept;
// and the line ends made one as a byte-by-byte reading makes them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/damaged_csv.h"
#include "tests/support/damaged_csv_read.h"
#include "worksheetio/csv_parts.h"
#include "worksheetio/csv_text.h"
#include "worksheetio/file_layout.h"
#include "worksheetio/header_readers.h"
#include "worksheetio/sheet_rows.h"
#include "worksheetio/title_words.h"

namespace {

void Hold(bool ok, const std::string& what)
{
	if(ok)
		return;
	std::fprintf(stderr, "%s\n", what.c_str());
	std::abort();
}

void CheckQuoteCount(const std::string& text)
{
	const testing_support::CsvReading whole = testing_support::ReadLikeTheOpen(text);
	const testing_support::CsvReading parts = testing_support::ReadLikeTheOpen(text, 1 + text.size() % 61);
	Hold(whole.refused == parts.refused && whole.opened == parts.opened && whole.closes == parts.closes,
	     "the text read in parts is judged otherwise than read whole");
}

void CheckGenerated(const uint8_t* data, size_t size)
{
	uint32_t seed = 0;
	if(size > 0)
		std::memcpy(&seed, data, std::min(size, sizeof seed));
	const int slips = size > 4 ? data[4] % 4 : 1;
	const testing_support::DamagedCsv file = testing_support::MakeDamagedCsv(seed, slips);
	const testing_support::CsvReading r = testing_support::ReadLikeTheOpen(file.text);
	if(slips == 0)
		Hold(!r.refused, file.seed + ": a sound file is refused");
	const std::string wrong = r.refused ? testing_support::CheckRefusalNamed(file, r.opened, r.closes)
	                                    : testing_support::CheckRecordsKept(file, r.titles, r.rows);
	Hold(wrong.empty(), wrong);
}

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
	CheckQuoteCount(text);
	CheckGenerated(data, size);
	Hold(vm::NormaliseCsvText(text) == LineEndsByteByByte(text), "line ends normalised otherwise than byte by byte");
	// The records the line count finds are those it finds in parts, and, in a text the row reader
	// keeps whole (no byte it drops, no lone CR), the rows that reader cuts.
	const vm::LineCount count = vm::CountLines(text, '\n', ',', 16);
	Hold(vm::CountLinesInParts(text, '\n', ',', 16, 1 + size % 37, 2).records == count.records,
	     "the records counted in parts differ from those counted whole");
	bool whole = true;
	for(size_t i = 0; i < size && whole; i++)
		whole = static_cast<unsigned char>(text[i]) > 3 && (text[i] != '\r' || (i + 1 < size && text[i + 1] == '\n'));
	if(whole) {
		size_t rows = 0;
		vm::StreamCsvRows(text, ',', true, [&](vm::CsvFields, bool) { rows++; });
		Hold(rows == count.records, "the row reader cuts other rows than the count finds");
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
