#include "worksheet/clip_text.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/text_case.h"

namespace vm {

char DetectPasteSeparator(std::string_view line)
{
	bool comma = line.find(',') != std::string_view::npos;
	bool semicolon = line.find(';') != std::string_view::npos;
	bool tab = line.find('\t') != std::string_view::npos;
	bool bar = line.find('|') != std::string_view::npos;
	if(semicolon && !tab && !comma)
		return bar ? '|' : ';';
	if(bar && !tab && !comma)
		return '|';
	if(tab && !comma)
		return '\t';
	return ',';
}

std::string SmartPasteKey(std::string_view title)
{
	std::string out;
	for(char c : tk::ToLower(tk::TrimBoth(title)))
		if(c != ' ' && c != '-' && c != '_')
			out += c;
	return out;
}

std::vector<CellLink> LinkTemplateLinks(std::string_view text)
{
	std::vector<CellLink> links;
	std::vector<std::string> parts = tk::Split(text, ",", true);
	size_t hash = text.find('#');
	if(parts.size() < 2 || hash == std::string_view::npos || hash == 0)
		return links;
	const std::string& tpl = parts[0];
	for(size_t i = 1; i < parts.size(); i++) {
		std::string p = tk::TrimBoth(parts[i]);
		// The target goes to the opener as one argument, so a path needs no quotes around it.
		links.push_back({tk::ReplaceAll(tpl, "#", p), p});
	}
	return links;
}

bool LooksLikeLink(std::string_view text)
{
	std::string t = tk::ToLower(tk::TrimBoth(text));
	for(const char* p : {"http:", "file:", "pal:", "../", "./", "/"})
		if(t.compare(0, std::string_view(p).size(), p) == 0)
			return true;
	return t.size() >= 4 && t.compare(t.size() - 4, 4, ".txt") == 0;
}

void AppendQuotedCsv(std::string& out, std::string_view value)
{
	out += '"';
	for(size_t at = 0;;) {
		size_t quote = value.find('"', at);
		out.append(value.substr(at, quote == std::string_view::npos ? std::string_view::npos : quote + 1 - at));
		if(quote == std::string_view::npos)
			break;
		out += '"';
		at = quote + 1;
	}
	out += '"';
}

std::string QuoteCsv(std::string_view value)
{
	std::string out;
	out.reserve(value.size() + 2);
	AppendQuotedCsv(out, value);
	return out;
}

} // namespace vm
