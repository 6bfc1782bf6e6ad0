// The log of the lines no rule took, each with the structures that enclose it.
#include <algorithm>

#include "worksheetio/gedcom_importer.h"

namespace vm::gedcom {

namespace {

// The first two words of a line (runs of bytes between blanks); false when it has no second.
bool FirstWords(std::string_view line, std::string_view& first, std::string_view& second)
{
	const size_t n = line.size();
	size_t a = 0;
	while(a < n && line[a] == ' ')
		a++;
	size_t b = a;
	while(b < n && line[b] != ' ')
		b++;
	size_t c = b;
	while(c < n && line[c] == ' ')
		c++;
	if(c >= n)
		return false;
	size_t d = c;
	while(d < n && line[d] != ' ')
		d++;
	first = line.substr(a, b - a);
	second = line.substr(c, d - c);
	return true;
}

} // namespace

// A path holds the line of each level; what the log shows of it is made only when a line is
// logged: the whole record line at level 0 (cleaned, for an individual), else "level tag".
std::string Importer::PathText(const std::vector<std::string_view>& p, size_t i, bool family)
{
	if(i == 0)
		return family ? std::string(p[0]) : GedcomCleanText(p[0]);
	std::string_view first, second;
	if(!FirstWords(p[i], first, second))
		return std::string();
	return std::string(first).append(" ").append(second);
}

int Importer::UpdatePathFully(std::string_view line, std::vector<std::string_view>& p, int& level, bool family)
{
	int k;
	if(line.size() >= 3 && line[0] >= '0' && line[0] <= '9' && line[1] == ' ' && line[2] != ' ')
		k = line[0] - '0'; // nearly every line: a level digit, one blank and a tag
	else {
		std::string_view first, second;
		if(!FirstWords(line, first, second))
			return level;
		if(first.empty() || first.size() > 2 || !std::all_of(first.begin(), first.end(), [](char c) { return c >= '0' && c <= '9'; }))
			return level; // not a level number: the path is left as it is
		k = first.size() == 1 ? first[0] - '0' : (first[0] - '0') * 10 + (first[1] - '0');
	}
	level = k;
	if(k == 0) {
		p.clear();
		if(!family)
			fampath.clear();
		p.push_back(line);
		return level;
	}
	if(p.size() <= static_cast<size_t>(k))
		p.resize(static_cast<size_t>(k) + 1);
	p[static_cast<size_t>(k)] = line;
	return level;
}

// A logged line of a person goes to the log with the family lines logged before it behind it; a
// family's waits for the next. A separator goes before each when its record is not the last one's.
void Importer::Log(bool family, std::optional<std::string> top, std::string text)
{
	if(steps) {
		steps->log.push_back({family, std::move(top), std::move(text)});
		return;
	}
	std::string& last = family ? lastfam : lastindi;
	std::string& log = family ? famlog : r.log;
	if(top) {
		if(*top != last)
			log += kSeparator;
		last = std::move(*top);
	}
	log += text;
	if(!family) {
		r.log += famlog;
		famlog.clear();
	}
}

void Importer::LogIndividual(std::string_view line)
{
	if(!o.log)
		return;
	std::optional<std::string> top;
	std::string pathtext;
	if(!indipath.empty() && static_cast<size_t>(indilevel) <= indipath.size()) {
		top = PathText(indipath, 0, false);
		for(int i = 0; i < indilevel; i++)
			pathtext += " " + PathText(indipath, static_cast<size_t>(i), false) + " >";
	}
	std::erase(pathtext, '@');
	Log(false, std::move(top), pathtext + GedcomCleanText(line) + kCrLf);
}

void Importer::LogFamily(std::string_view line, int k)
{
	if(!o.log)
		return;
	std::optional<std::string> top;
	std::string pathtext;
	if(k >= 1 && !fampath.empty() && static_cast<size_t>(k) <= fampath.size()) {
		top = PathText(fampath, 0, true);
		for(int i = 0; i < k; i++)
			pathtext += " " + PathText(fampath, static_cast<size_t>(i), true) + " >";
	}
	std::erase(pathtext, '@');
	std::string text = !fampath.empty() && line == PathText(fampath, fampath.size() - 1, true) ? std::string() : std::string(line);
	Log(true, std::move(top), " 0 " + personid + " INDI > " + pathtext + GedcomCleanText(text) + kCrLf);
}

} // namespace vm::gedcom
