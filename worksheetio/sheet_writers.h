#pragma once
// The worksheet files the program writes: CSV, QDX and the FreeBMD, FreeCEN and FreeREG upload
// formats, each built as the whole file text from the grid's titles and cells. Lines end in LF and
// are converted to the CHARSET set unless stated; a character it cannot hold becomes a blank here,
// and is reported where `unheld` watches: the save (sheet_save.h) then writes the file in UTF-8.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/charset.h"
#include "toolkit/core/files.h"
#include "toolkit/grid/grid_model.h"

namespace vm {

struct SheetWriteOptions {
	int charset = 0;       // 0 and 255: UTF-8, written unchanged
	// The byte-order mark the file begins with; a UTF-16 one makes every line UTF-16 of its order.
	tk::TextMark mark = tk::TextMark::None;
	// When given, set as soon as a line holds a character `charset` cannot hold (it is written as
	// a blank); the streaming CSV writer then stops.
	bool* unheld = nullptr;
	int fulltextcol = -1;  // CSV only: its title carries the mark "¬"
	// Comma and quote substitution of a cell value.
	std::function<std::string(const std::string&)> replace;
	// Called once per row with (row, rows), on the calling thread.
	std::function<void(int, int)> progress;
	// When given, called with each row before it goes out, on the calling thread; false stops the
	// rows there (the writer then returns false).
	std::function<bool(int)> proceed;
	// Rows per part when the rows are formatted on several threads; 0 leaves the choice (and whether
	// to use threads) to the sheet's size. Tests force small parts on small sheets.
	int partrows = 0;
};

// How rows become lines of quoted values. The CSV save's form by default: values trimmed at the
// end, LF line ends, "¬n¬" and backslash + n as line feeds outside the first column.
struct RowForm {
	bool trimstart = false; // values trimmed at both ends
	std::string_view lineend = "\n";
	// What a value outside the first column becomes when it holds one of `markbytes` (after the
	// comma and quote substitution, before its quotes are doubled); null: the CSV save's line
	// feeds. With no `markbytes`, values keep their marks.
	std::string (*marks)(std::string_view) = nullptr;
	std::string_view markbytes = "\xC2\\";
	// When given, applied to each line with its end, from `from` to the end of `text`, on the
	// thread that made it (lines may be made on several at once): what a receiver of lines kept as
	// they are (UTF-8) needs of them.
	std::function<void(std::string& text, size_t from)> finish;
};

// Appends the rows of `grid` in `form` to `out`, formatted in parts on several threads for a big
// sheet: `out` only grows at its end, so room taken ahead is never moved. False when
// `options.proceed` stopped the rows, or a letter the set cannot hold was met where
// `options.unheld` watches for one.
bool AppendSheetRows(std::string& out, const tk::GridModel& grid, const SheetWriteOptions& options, const RowForm& form);

// The FreeCEN field-format line: 25 samples giving the field widths, written as line 3.
extern const char* const kFreeCenFormatLine;

std::string CsvFileText(const tk::GridModel& grid, const SheetWriteOptions& options);
// The same bytes as CsvFileText, handed to the sink row by row; false when a write failed.
bool WriteCsvFile(const tk::GridModel& grid, const SheetWriteOptions& options, tk::SaveSink& sink);
// `values` are the ten QDX info values (fewer count as empty).
std::string QdxFileText(const tk::GridModel& grid, const std::vector<std::string>& values, const SheetWriteOptions& options);
// The header entries that name the file's set: the writers put the name of `options.charset` there,
// whatever the entry holds.
inline constexpr size_t kFreeBmdCharsetEntry = 5;
inline constexpr size_t kFreeRegCharsetEntry = 4;
std::string FreeBmdFileText(const tk::GridModel& grid, const std::vector<std::string>& info, const SheetWriteOptions& options);
std::string FreeCenFileText(const tk::GridModel& grid, const std::vector<std::string>& info, const SheetWriteOptions& options);
// Cleans entries 1 to 14 of `info` in place (the list keeps the cleaned texts, and the set's name).
std::string FreeRegFileText(const tk::GridModel& grid, std::vector<std::string>& info, const SheetWriteOptions& options);

// Header checks: the number of the first required entry that is empty, or -1 when complete.
int MissingFreeBmdEntry(const std::vector<std::string>& info);
int MissingFreeCenEntry(const std::vector<std::string>& info);
int MissingFreeRegEntry(const std::vector<std::string>& info);

// A header text as the upload formats hold it: trailing white space, double quotes and commas removed.
std::string CleanHeaderText(const std::string& text);

} // namespace vm
