#pragma once
// Texts the worksheet exchanges: the separator of pasted text, the title keys of Smart Paste,
// link templates and the link-cell test of the context menus.
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// The separator of pasted text from its first line: ";" or "|" or tab or ",".
char DetectPasteSeparator(std::string_view first_line);

// A title's key: trimmed, lower-cased, with every blank, "-" and "_" removed.
std::string SmartPasteKey(std::string_view title);

// The links of a link template ("http://x/p#.htm,12,13": one per part after the first, "#"
// replaced by the part). Empty when the text is a single link.
struct CellLink {
	std::string target;
	std::string label;
};
std::vector<CellLink> LinkTemplateLinks(std::string_view text);

// The text, trimmed and lower-cased, looks like a link.
bool LooksLikeLink(std::string_view text);

// A value of the CSV row copy: in double quotes, inner quotes doubled so the line reads back.
std::string QuoteCsv(std::string_view value);
// QuoteCsv appended to `out`.
void AppendQuotedCsv(std::string& out, std::string_view value);

} // namespace vm
