#include "textpad/smart_paste.h"

#include "templates/text_clean.h"
#include "toolkit/core/bytes.h"
#include "worksheetio/csv_text.h"

namespace vm {

bool IsBlankText(std::string_view text)
{
	return tk::TrimView(text).empty();
}

char ChooseTableSeparator(std::string_view line)
{
	bool semicolon = line.find(';') != std::string_view::npos;
	bool comma = line.find(',') != std::string_view::npos;
	bool tab = line.find('\t') != std::string_view::npos;
	if(semicolon && !comma && !tab)
		return ';';
	if(tab && !comma)
		return '\t';
	return ',';
}

std::string QuoteCsvLine(const std::vector<std::string>& fields)
{
	std::string out;
	for(size_t i = 0; i < fields.size(); i++) {
		if(i)
			out += ',';
		out += '"';
		out += tk::ReplaceAll(fields[i], "\"", "\"\"");
		out += '"';
	}
	return out;
}

// Line ends as one LF: CR LF, then LF CR, then any CR left joins its two lines.
static std::string UnifyLineEnds(std::string_view text)
{
	std::string s = tk::ReplaceAll(text, "\r\n", "\n");
	s = tk::ReplaceAll(s, "\n\r", "\n");
	return tk::ReplaceAll(s, "\r", "");
}

SmartPasteRows ConvertTable(std::string_view text, bool header, const std::string& offlabel)
{
	SmartPasteRows rows;
	if(IsBlankText(text))
		return rows;
	std::vector<std::string> lines = SplitNonEmptyLines(NormaliseCsvText(UnifyLineEnds(text)));
	if(lines.empty() || lines.front().size() < 2)
		return rows;
	rows.usable = true;
	char separator = ChooseTableSeparator(lines.front());
	size_t n = SplitCsv(lines.front(), separator).size();
	if(n <= 2)
		return rows;
	// Each line is rebuilt from its fields, so separators inside quoted fields and quotes
	// inside fields survive the conversion.
	std::vector<std::string> fields;
	bool first = true;
	for(const std::string& line : lines) {
		if(IsBlankText(line))
			continue;
		SplitCsvInto(line, separator, fields);
		if(fields.size() != n) {
			rows.ignored++;
			continue;
		}
		rows.csv += QuoteCsvLine(fields);
		rows.csv += '\n';
		if(first) {
			first = false;
			if(header)
				rows.titles = rows.label = rows.csv;
			else
				rows.label = offlabel;
		}
	}
	return rows;
}

SmartPasteRows ConvertRecord(std::string_view text, bool header, const std::string& offlabel)
{
	SmartPasteRows rows;
	if(IsBlankText(text))
		return rows;
	std::vector<std::string> lines = SplitNonEmptyLines(NormaliseCsvText(text));
	if(lines.empty() || lines.front().find_first_of(":\t") == std::string::npos) {
		rows.resetgrid = true;
		return rows;
	}
	rows.usable = true;
	std::vector<std::string> keys, values;
	for(const std::string& line : lines) {
		size_t colon = line.find(':');
		size_t tab = line.find('\t');
		if(colon != std::string::npos && colon > 0) {
			// The value is all that follows the first colon, so times and addresses stay whole.
			keys.push_back(tk::TrimBoth(line.substr(0, colon)));
			values.push_back(tk::TrimBoth(line.substr(colon + 1)));
		}
		else if(tab != std::string::npos && tab > 0) {
			std::vector<std::string> pieces = tk::SplitBytes(line, '\t');
			keys.push_back(pieces[0]);
			values.push_back(pieces.size() > 1 ? pieces[1] : std::string());
		}
	}
	std::string keyline = QuoteCsvLine(keys);
	rows.csv = keyline + "\n" + QuoteCsvLine(values) + "\n";
	rows.label = header ? keyline + "\n" : offlabel;
	rows.titles = tk::Join(keys, "|");
	return rows;
}

std::string NewDocumentTitles(std::string_view titleline, bool extended)
{
	std::string s = tk::ReplaceAll(titleline, ",", "|");
	s = tk::ReplaceAll(s, "\"", "");
	return CleanText(s, extended);
}

} // namespace vm
