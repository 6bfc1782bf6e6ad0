#pragma once
// The import converter's fixed parts: the temporary CSV file's name, the first line tests, and the
// sheet a converter has just written, kept for the opener.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// "x/parish.ged" -> "x/parish~tmp.csv"; a name without "." keeps its whole path in front.
std::string ImportTempPath(const std::string& path);

// Whether a FreeBMD search-result text begins its first line (byte-order mark and leading white
// space skipped) with "Crown".
bool IsSearchResultText(const std::string& firstline);

// The first line of a file's text (up to a line feed, a carriage return before it dropped).
std::string FirstLine(const std::string& text);

// The text of a temporary CSV file as its converter writes it, with the length of each field, so
// that the opener can take the rows as they stand instead of cutting the text it reads back. The
// text is the title line and then the rows, each of `width` fields in quotes (a quote inside
// doubled), separated by commas and ended by CR LF.
class ConvertedSheet {
public:
	std::string path; // of the file it was written to
	std::string text;

	// Appends a line of fields, the first one the title line, each later one as wide.
	void AddRow(std::span<const std::string_view> fields);
	// Room for about `rows` more rows of `bytes` in all (after the title line).
	void Reserve(size_t rows, size_t bytes);
	// The rows after the title line, with their fields as given to AddRow (views into the text, valid
	// for the call); false, with nothing given, when a field holds a byte that the reader would change under this `extended` setting.
	bool Rows(bool extended, const std::function<void(std::span<const std::string_view>)>& row) const;
	// Where the first row after the title line starts.
	size_t Body() const { return body; }

private:
	size_t body = 0, width = 0;
	std::vector<uint32_t> lengths; // of each field in the text, its quotes doubled
	bool quotes = false;           // some field holds a quote
	// Some field holds a byte outside printable ASCII, which the reader keeps only with extended
	// characters; or one it never keeps as it stands (a line end, a byte below 4).
	bool extendedonly = false, unreadable = false;
};

// Keeps `sheet` (written to sheet.path) for the opener, in place of any kept before.
void KeepConvertedSheet(ConvertedSheet sheet);

// Gives `row` the rows of the kept sheet when it is the one of `path`, holds exactly `text` with
// its rows from `body` on, and reads back unchanged under `extended`: the rows the reader would cut
// from `text`. False, with nothing given, otherwise. The kept sheet is let go either way.
bool TakeConvertedRows(const std::string& path, std::string_view text, size_t body, bool extended,
                       const std::function<void(std::span<const std::string_view>)>& row);

} // namespace vm
