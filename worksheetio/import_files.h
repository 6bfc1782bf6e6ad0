#pragma once
// The import converter's fixed parts: the temporary CSV file's name, the first line tests, and the
// sheet a converter has just written, kept for the opener.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/files.h"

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
	// Appends the rows of `more`, a sheet of the same title line, after that line: as if each had
	// been given to AddRow here.
	void Append(const ConvertedSheet& more);
	// Room for about `rows` more rows of `bytes` in all (after the title line).
	void Reserve(size_t rows, size_t bytes);
	// Whether the reader takes every field as it was given under this `extended` setting: no field
	// holds a byte it would change.
	bool Readable(bool extended) const;
	// The rows after the title line.
	size_t RowCount() const { return starts.size(); }
	size_t Width() const { return width; }
	// Row i after the title line, with its fields as given to AddRow: views into the text, or into
	// `unquoted` for a field whose doubled quotes are undone. Safe from several threads at once.
	void RowAt(size_t i, std::span<std::string_view> fields, std::vector<std::string>& unquoted) const;
	// Every row after the title line, when Readable; false, with nothing given, otherwise.
	bool Rows(bool extended, const std::function<void(std::span<const std::string_view>)>& row) const;
	// Where the first row after the title line starts.
	size_t Body() const { return body; }
	// Whether the text is printable ASCII and line ends alone: it then reads the same in every set.
	bool PrintableAscii() const { return !extendedonly; }
	// The file at `path` as it was when the sheet was kept (a later write or replacement changes it);
	// none for a sheet that was never written.
	std::optional<tk::FileStamp> written;

private:
	size_t body = 0, width = 0;
	std::vector<uint32_t> lengths; // of each field in the text, its quotes doubled
	std::vector<size_t> starts;    // of each row after the title line in the text
	bool quotes = false;           // some field holds a quote
	// Some field holds a byte outside printable ASCII, which the reader keeps only with extended
	// characters; or one it never keeps as it stands (a line end, a byte below 4).
	bool extendedonly = false, unreadable = false;
};

// Keeps `sheet` for the opener of sheet.path, in place of any kept before: `written` when its text
// was just saved there, so that it stands for the file only while the file is that one; otherwise
// it stands for a file that was never written.
void KeepConvertedSheet(ConvertedSheet sheet, bool written = true);

// The kept sheet for `path`: one never written, or one whose file there is still the one written,
// so that its text is the file's bytes without reading them; none otherwise. The kept sheet is let
// go either way.
std::optional<ConvertedSheet> TakeConvertedSheet(const std::string& path);

} // namespace vm
