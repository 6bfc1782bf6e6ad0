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

// The column each field of a pasted line goes to. By title: the first column whose title key is
// that of the field's header; a field past the header or under a title no column has goes
// nowhere. By position: field k to column k, while there is one.
class PasteColumns {
public:
	PasteColumns(const std::vector<std::string>& header, const std::vector<std::string>& titles, bool bytitle);
	// The column of field `k`, -1 for none.
	int Target(size_t k) const
	{
		if(!bytitle)
			return k < static_cast<size_t>(columns) ? static_cast<int>(k) : -1;
		return k < targets.size() ? targets[k] : -1;
	}
	// Some field of a line can reach a column.
	bool AnyTarget() const { return bytitle ? Reached() > 0 : columns > 0; }
	// The fields of a line as wide as the header that reach a column.
	size_t Reached() const;

private:
	bool bytitle;
	int columns;
	size_t headerfields;
	std::vector<int> targets; // by title: the column of each header field
};

// The fields of a line as a box lists them: joined by ", ", cut at about `most` bytes (at a
// character's start) with "..." after.
std::string ListedFields(const std::vector<std::string>& fields, size_t most);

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
