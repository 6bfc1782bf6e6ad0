#pragma once
// Smart Paste's reading of pasted text: a table (one record a line) or one record of key and
// value pairs, turned into quoted comma-separated lines for the worksheet's CSV paste.
#include <string>
#include <string_view>
#include <vector>

namespace tk {
class GridModel;
}

namespace vm {

// What one run made of the text. When `usable` is false the run ends without rows.
struct SmartPasteRows {
	bool usable = false;
	bool resetgrid = false; // an unusable RECORD text also empties the preview
	std::string csv;        // quoted comma-separated lines, each ended by LF
	std::string titles;     // the title line: TABLE its first converted line, RECORD the keys by "|"
	std::string label;      // the text shown above the preview; its fields title the columns
	int ignored = 0;        // TABLE lines skipped because their field count differed
	bool previewed = false; // the preview given to ConvertTable shows the rows
};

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
// byte-order mark is no part of the text. `preview`, when given, gets the rows the clip-paste
// window's preview shows of the result (see ClipPasteDialog::ShowPreview) as the lines are
// converted, once a line is: a big table's lines are then split only once.
SmartPasteRows ConvertTable(std::string_view text, bool header, const std::string& offlabel,
                            tk::GridModel* preview = nullptr);
SmartPasteRows ConvertRecord(std::string_view text, bool header, const std::string& offlabel);

// The titles handed to a new worksheet: ',' becomes '|', double quotes go, and the text is
// cleaned as template texts are (`extended`: the EXTENDEDCHARS option).
std::string NewDocumentTitles(std::string_view titleline, bool extended);

} // namespace vm
