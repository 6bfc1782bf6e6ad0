#pragma once
// Smart Paste's reading of pasted text: a table (one record a line) or one record of key and
// value pairs, turned into quoted comma-separated lines for the worksheet's CSV paste.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// What one run made of the text. When `usable` is false the run ends without rows.
struct SmartPasteRows {
	bool usable = false;
	bool resetgrid = false; // an unusable RECORD text also empties the preview
	std::string csv;        // quoted comma-separated lines, each ended by LF
	std::string titles;     // the title line: TABLE its first converted line, RECORD the keys by "|"
	std::string label;      // the text shown above the preview; its fields title the columns
	int ignored = 0;        // TABLE lines skipped because their field count differed
};

// A text cut into pieces of about `bytes` bytes, each ending just after an LF (the last at the
// text's end), for work on a big table in parts: where each starts, the text's size last.
std::vector<size_t> LinePieces(std::string_view text, size_t bytes);
// The LFs of a text so cut, counted on several threads.
size_t CountLineFeeds(std::string_view text, std::span<const size_t> pieces);

// True when the text holds nothing but blanks and bytes 9 to 13.
bool IsBlankText(std::string_view text);

// The separator of a table, chosen from the bytes of its first line: ';' with neither ',' nor
// TAB; else TAB without ','; else ','.
char ChooseTableSeparator(std::string_view line);

// One CSV line: every field in double quotes, quotes inside doubled, joined by ','.
std::string QuoteCsvLine(const std::vector<std::string>& fields);
// The same appended to `out`.
void AppendQuotedCsvLine(std::string& out, const std::vector<std::string>& fields);

// `header`: the first line holds the titles. `offlabel` is the label while it is off. A leading
// byte-order mark is no part of the text.
SmartPasteRows ConvertTable(std::string_view text, bool header, const std::string& offlabel);
SmartPasteRows ConvertRecord(std::string_view text, bool header, const std::string& offlabel);

// The titles handed to a new worksheet: ',' becomes '|', double quotes go, and the text is
// cleaned as template texts are (`extended`: the EXTENDEDCHARS option).
std::string NewDocumentTitles(std::string_view titleline, bool extended);

} // namespace vm
