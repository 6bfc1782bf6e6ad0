/*
 * Works out how pasted text maps onto the sheet's columns, and shapes cell texts as links, short
 * lists or quoted CSV. For a paste, the first line gives the separator, and the header and column
 * titles go into PasteColumns, whose constructor settles every target; its queries afterwards only
 * read them. Titles on both sides pass through the same key function, which is what lets
 * differently written titles meet. The free functions keep no state between calls.
 */
#include "worksheet/clip_text.h"

#include <algorithm>
#include <unordered_map>

#include "toolkit/core/bytes.h"
#include "toolkit/core/text_case.h"

namespace vm {

// A comma anywhere wins, then a tab, then a bar, then a semicolon. So "a,b;c" gives a comma, "a;b"
// with a tab in it gives the tab, and "a;b|c" gives the bar. A line with none of them counts as
// comma separated.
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

// "Order-No", "order_no" and " ORDER NO " all become "orderno".
std::string SmartPasteKey(std::string_view title)
{
	std::string out;
	for(char c : tk::ToLower(tk::TrimBoth(title)))
		if(c != ' ' && c != '-' && c != '_')
			out += c;
	return out;
}

PasteColumns::PasteColumns(const std::vector<std::string>& header, const std::vector<std::string>& titles, bool bytitle)
	: bytitle(bytitle), columns(static_cast<int>(titles.size())), headerfields(header.size())
{
	if(!bytitle)
		return;
	// The first column of each key: a sheet may title two columns alike.
	std::unordered_map<std::string, int> first;
	// emplace leaves an existing entry alone, so with the titles "Name" and "name" the key "name"
	// stays on column 0.
	for(size_t c = 0; c < titles.size(); c++)
		first.emplace(SmartPasteKey(titles[c]), static_cast<int>(c));
	targets.reserve(header.size());
	for(const std::string& h : header) {
		const auto it = first.find(SmartPasteKey(h));
		targets.push_back(it == first.end() ? -1 : it->second);
	}
}

// By position, 5 header fields on 3 columns reach 3. By title, fields are counted and not columns,
// so two header fields with one key count twice.
size_t PasteColumns::Reached() const
{
	if(!bytitle)
		return std::min(static_cast<size_t>(columns), headerfields);
	return static_cast<size_t>(std::count_if(targets.begin(), targets.end(), [](int t) { return t >= 0; }));
}

std::string ListedFields(const std::vector<std::string>& fields, size_t most)
{
	std::string out;
	// Fields past the cut are not joined: a first line may hold a great many.
	for(size_t i = 0; i < fields.size() && out.size() <= most; i++) {
		if(i)
			out += ", ";
		out += fields[i];
	}
	if(out.size() <= most)
		return out;
	size_t cut = most;
	// Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to where one
	// starts. With most at 5, "abcdé" has 6 bytes and its last one is a continuation; the cut goes
	// from 5 to 4 and gives "abcd...".
	while(cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
		cut--;
	out.resize(cut);
	return out + "...";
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
	// The length is tested first because size() - 4 would wrap around on a shorter text.
	return t.size() >= 4 && t.compare(t.size() - 4, 4, ".txt") == 0;
}

void AppendQuotedCsv(std::string& out, std::string_view value)
{
	out += '"';
	for(size_t at = 0;;) {
		size_t quote = value.find('"', at);
		// Each run is copied up to and including its quote, and the second quote follows: a"b is
		// copied as a" then " then b. The last run has no quote and ends the loop, also for an
		// empty value.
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
