#include "worksheetio/file_layout.h"

#include "templates/text_clean.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/text_case.h"
#include "worksheetio/csv_text.h"

namespace vm {

std::string LineKey(std::string_view line)
{
	size_t i = 0;
	while(i < line.size() && tk::IsTrimByte(line[i]))
		i++;
	std::string key = tk::ToLower(line.substr(i));
	std::erase(key, '"');
	return key;
}

static bool EndsWith(std::string_view s, std::string_view end)
{
	return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

char ChooseSeparator(std::string_view title)
{
	bool comma = title.find(',') != std::string_view::npos;
	bool tab = title.find('\t') != std::string_view::npos;
	if(title.find(';') != std::string_view::npos && !comma && !tab)
		return ';';
	if(tab && !comma)
		return '\t';
	return ',';
}

static void ApplyLineRules(FileLayout& f, const std::string& ext, bool extended);

FileLayout ReadFileLayout(std::string_view text, const std::string& ext, bool extended)
{
	FileLayout f;
	f.lines = SplitNonEmptyLines(NormaliseCsvText(text));
	ApplyLineRules(f, ext, extended);
	return f;
}

FileLayout ReadFileLayoutHead(std::string_view text, const std::string& ext, bool extended, size_t count,
                              std::vector<size_t>& offsets)
{
	FileLayout f;
	offsets.clear();
	size_t start = 0;
	bool inside = false;
	std::string line;
	const size_t n = text.size();
	size_t i = 0;
	for(; i < n && f.lines.size() < count; i++) {
		// The bytes up to the next quote or line end go in at once.
		size_t j = i;
		while(j < n && text[j] != '"' && text[j] != '\r' && text[j] != '\n')
			j++;
		if(j > i) {
			line.append(text.data() + i, j - i);
			i = j - 1;
			continue;
		}
		char c = text[i];
		if(c == '"')
			inside = !inside;
		if(c != '\r' && c != '\n') {
			line.push_back(c);
			continue;
		}
		if(c == '\r' && i + 1 < n && text[i + 1] == '\n')
			continue;
		if(inside) {
			line.append(kCellBreak);
			continue;
		}
		if(!line.empty()) {
			f.lines.push_back(std::move(line));
			offsets.push_back(start);
		}
		line.clear();
		start = i + 1;
	}
	if(i == n && !line.empty() && f.lines.size() < count) {
		f.lines.push_back(std::move(line));
		offsets.push_back(start);
		start = n;
	}
	offsets.push_back(start);
	ApplyLineRules(f, ext, extended);
	return f;
}

static void ApplyLineRules(FileLayout& f, const std::string& ext, bool extended)
{
	if(!f.lines.empty())
		f.lines[0] = RemoveBom(f.lines[0]);
	size_t title = 0;
	f.data = 1;
	std::string first = LineKey(f.Line(0));
	if(first.starts_with("crown")) {
		f.searchresult = true;
		title = 9;
		f.data = 10;
		for(size_t i = 1; i <= 9 && i < f.lines.size(); i++)
			if(LineKey(f.lines[i]).starts_with("results")) {
				title = i + 1;
				f.data = i + 1;
				break;
			}
	}
	else if(first.starts_with(",,,,,,,")) {
		if(LineKey(f.Line(1)).find("offset") == std::string::npos) {
			title = 1;
			f.data = 2;
		}
		else {
			f.offset = true;
			f.offsetline = f.Line(1);
			title = 7;
			for(size_t i = 3; i <= 7 && i < f.lines.size(); i++)
				if(!EndsWith(LineKey(f.lines[i]), ",,")) {
					title = i;
					break;
				}
			f.data = title + 1;
		}
	}
	f.title = CleanText(f.Line(title), extended);
	f.separator = ext == ".csv" && !f.title.empty() ? ChooseSeparator(f.title) : ',';
}

} // namespace vm
