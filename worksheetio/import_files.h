#pragma once
// The import converter's fixed parts: the intermediate CSV file's name, the first line tests, and the
// sheet a converter has just written, kept for the opener.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/memory_pages.h"
#include "toolkit/grid/cell_value.h"

namespace vm {

// A fresh path for the CSV file an import of `path` is converted into: "x/parish.ged" -> "parish.csv"
// in a private folder of its own in the temporary folder (tk::MakeIntermediatePath), so that no
// user's file is touched; empty when none can be made. tk::RemoveIntermediateFile removes it.
std::string ImportTempPath(const std::string& path);

// Whether a FreeBMD search-result text begins its first line (byte-order mark and leading white
// space skipped) with "Crown".
bool IsSearchResultText(const std::string& firstline);

// The first line of a file's text (up to a line feed, a carriage return before it dropped).
std::string FirstLine(const std::string& text);

// The sheet a converter has made, for the opener to take its cells as they stand instead of
// reading a text back. Its text, made only when asked for, is the title line and then the rows,
// each of `width` fields in quotes (a quote inside doubled), separated by commas and ended by CR LF.
class ConvertedSheet {
public:
	std::string path; // of the file it stands for

	// Appends a line of fields, the first one the title line, each later one as wide.
	void AddRow(std::span<const std::string_view> fields);
	// A field of a row given by the fields it has: its column, below the title line's width.
	struct Field {
		uint16_t column;
		std::string_view text;
	};
	// Appends a row after the title line that has these fields, in any order, and empty ones
	// elsewhere: as AddRow of the whole row. `printable`: the caller knows that every field is
	// printable ASCII, so that their bytes need no look.
	void AddRow(std::span<const Field> fields, bool printable = false);
	// Appends the rows of `more`, a sheet of the same title line, taking its cells: as if each had
	// been given to AddRow here.
	void Append(ConvertedSheet&& more);
	// Room for about `rows` more rows holding about `fields` fields that are not empty.
	void Reserve(size_t rows, size_t fields = 0);
	// Whether the reader takes every field as it was given under this `extended` setting: no field
	// holds a byte it would change.
	bool Readable(bool extended) const;
	// Whether reading its text as a file gives its cells as they stand under this `extended`
	// setting: readable, and printable ASCII or UTF-8 throughout, so that no set is to be worked out.
	bool Straight(bool extended) const { return Readable(extended) && !badutf8; }
	// The rows after the title line.
	size_t RowCount() const { return rows; }
	// For each column, whether some row has a field there that is not empty; as the rows were
	// given, taken or not.
	std::vector<bool> FilledColumns() const;
	size_t Width() const { return width; }
	// Moves the cells of row i after the title line into `out`, as wide: each row once. Safe from
	// several threads at once, for different rows.
	void TakeRow(size_t i, std::span<tk::CellValue> out);
	// Every row after the title line whose cells are still here, when Readable; false, with nothing
	// given, otherwise.
	bool Rows(bool extended, const std::function<void(std::span<const std::string_view>)>& row) const;
	// The title line and its line end; the rows start where it ends.
	const std::string& Head() const { return head; }
	size_t Body() const { return head.size(); }
	// The whole text, made at the first call from the cells still here.
	const std::string& Text() const;
	// Whether the text is printable ASCII and line ends alone: it then reads the same in every set.
	bool PrintableAscii() const { return !extendedonly; }

private:
	std::string head;
	// The fields that are not empty, row after row, with their columns; `starts` holds where each
	// row's begin, and their end. Most fields of a converted sheet are empty: they are made as the
	// rows are taken.
	std::vector<tk::CellValue, tk::PageAllocator<tk::CellValue>> cells;
	std::vector<uint16_t> columns;
	std::vector<size_t> starts{0};
	// each(fields) for every row after the title line, as wide as it, the fields taken or moved
	// away empty.
	template <class Each>
	void ForRows(Each each) const;
	// Notes what the reader does with the bytes of a field that holds one outside printable ASCII.
	void LookOdd(std::string_view v);
	// Appends the cell of a field that is not empty: a long text the sheet made lately is shared.
	void AddCell(std::string_view v, uint16_t column, bool printable);
	// The cell index + 1 of a recent long text, by a hash of its length and ends.
	std::array<uint32_t, 256> recent{};
	size_t width = 0, rows = 0;
	// Some field holds a byte outside printable ASCII, which the reader keeps only with extended
	// characters; or one it never keeps as it stands (a line end, a byte below 4); or bytes that are
	// not UTF-8, whose set the reader works out.
	bool extendedonly = false, unreadable = false, badutf8 = false;
	// Some row's fields were given out of column order.
	bool unordered = false;
	mutable std::string text; // made by Text()
};

// Keeps `sheet` for the opener of sheet.path, in place of any kept before: it stands for a file of
// that path that is never written, whatever is at the path.
void KeepConvertedSheet(ConvertedSheet sheet);

// The kept sheet when it stands for `path`; none otherwise. The kept sheet is let go either way.
std::optional<ConvertedSheet> TakeConvertedSheet(const std::string& path);

} // namespace vm
