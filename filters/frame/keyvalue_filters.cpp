// deathlist2csv, ssnlist2csv and residence2csv: lists of "key: value" lines into quoted CSV.
#include "filters/frame/conversions.h"

#include "toolkit/core/bytes.h"

#include <vector>

namespace filters {
namespace {

constexpr int kMinimumCountedLines = 5;

enum class Family { DeathList, SsnList, Residence };

// Whether `line` holds `lower_word` (given in lower case) with ASCII letters in any case.
bool ContainsNoCase(std::string_view line, std::string_view lower_word)
{
	auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
	for(size_t i = 0; i + lower_word.size() <= line.size(); i++) {
		size_t k = 0;
		while(k < lower_word.size() && lower(line[i + k]) == lower_word[k])
			k++;
		if(k == lower_word.size())
			return true;
	}
	return false;
}

// Gathers the usable lines, marking each person's start with "^Name:". Returns the number of
// key-value lines counted; only those decide whether the text is a list at all.
int Gather(std::string_view text, Family family, std::string& gathered)
{
	int counted = 0;
	std::string_view prefix;
	for(std::string_view line : tk::SplitViews(text, '\n')) {
		std::string_view trimmed = tk::TrimView(line);
		if(trimmed.empty())
			continue;
		if(family == Family::Residence) {
			if(ContainsNoCase(line, "residence:")) {
				prefix = "LKR_";
				continue;
			}
			if(ContainsNoCase(line, "paid:")) {
				prefix = "LLBP_";
				continue;
			}
		}
		if(line.find(':') != std::string_view::npos) {
			if(family == Family::SsnList)
				gathered += line;
			else {
				gathered += prefix;
				gathered += trimmed;
			}
			gathered += '\n';
			counted++;
		}
		else if(family != Family::Residence) {
			gathered += "^Name:";
			gathered += line;
			gathered += '\n';
		}
	}
	return counted;
}

void AppendQuoted(std::string& out, std::string_view text, bool comma)
{
	if(comma)
		out += ',';
	out += '"';
	out += text;
	out += '"';
}

// Appends one record's values line to `out`; while `build_title` is set, its keys extend the title
// line too. Only the text between the first and the second ':' is the value.
void AppendRecordLine(std::string_view record, std::string& title, bool build_title, std::string& out)
{
	std::vector<std::string_view> lines = tk::SplitViews(record, '\n');
	for(size_t i = 0; i < lines.size(); i++) {
		std::string_view line = lines[i];
		size_t colon = line.find(':');
		if(colon == std::string_view::npos || colon == 0)
			continue;
		std::string_view key = tk::TrimView(line.substr(0, colon));
		std::string_view rest = line.substr(colon + 1);
		std::string_view value = tk::TrimView(rest.substr(0, rest.find(':')));
		AppendQuoted(out, value, i != 0);
		if(i == 0) {
			if(title.empty())
				AppendQuoted(title, key, false);
		}
		else if(build_title)
			AppendQuoted(title, key, true);
	}
	out += '\n';
}

std::string KeyValueToCsv(std::string_view text, Family family)
{
	bool marked = family == Family::SsnList ? text.find("SSN") != std::string_view::npos
	                                        : tk::ToLowerAscii(text).find("state") != std::string::npos;
	if(!marked)
		return std::string();
	std::string source = family == Family::DeathList ? tk::ReplaceAll(text, "Died:", "\nDied:")
	                                                 : std::string(text);
	std::string gathered;
	if(Gather(source, family, gathered) < kMinimumCountedLines)
		return std::string();

	std::string title;
	std::string body;
	if(family == Family::Residence)
		AppendRecordLine(gathered, title, true, body);
	else {
		bool first = true;
		for(std::string_view record : tk::SplitViews(gathered, '^')) {
			AppendRecordLine(record, title, first, body);
			first = false;
		}
	}
	return title + '\n' + body;
}

} // namespace

std::string DeathListToCsv(std::string_view text) { return KeyValueToCsv(text, Family::DeathList); }
std::string SsnListToCsv(std::string_view text) { return KeyValueToCsv(text, Family::SsnList); }
std::string ResidenceToCsv(std::string_view text) { return KeyValueToCsv(text, Family::Residence); }

} // namespace filters
