// deathlist2csv, ssnlist2csv and residence2csv: lists of "key: value" lines into quoted CSV.
#include "filters/frame/conversions.h"

#include "toolkit/core/bytes.h"

#include <vector>

namespace filters {
namespace {

constexpr int kMinimumCountedLines = 5;

enum class Family { DeathList, SsnList, Residence };

// Gathers the usable lines, marking each person's start with "^Name:". Returns the number of
// key-value lines counted; only those decide whether the text is a list at all.
int Gather(std::string_view text, Family family, std::string& gathered)
{
	int counted = 0;
	std::string prefix;
	for(const std::string& line : tk::SplitBytes(text, '\n')) {
		std::string trimmed = tk::TrimBoth(line);
		if(trimmed.empty())
			continue;
		if(family == Family::Residence) {
			std::string lower = tk::ToLowerAscii(line);
			if(lower.find("residence:") != std::string::npos) {
				prefix = "LKR_";
				continue;
			}
			if(lower.find("paid:") != std::string::npos) {
				prefix = "LLBP_";
				continue;
			}
		}
		if(line.find(':') != std::string::npos) {
			if(family == Family::SsnList)
				gathered += line;
			else
				gathered += prefix + trimmed;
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

void AppendQuoted(std::string& out, const std::string& text, bool comma)
{
	if(comma)
		out += ',';
	out += '"';
	out += text;
	out += '"';
}

// One record's values line; while `build_title` is set, its keys extend the title line too.
std::string RecordLine(std::string_view record, std::string& title, bool build_title)
{
	std::string values;
	std::vector<std::string> lines = tk::SplitBytes(record, '\n');
	for(size_t i = 0; i < lines.size(); i++) {
		const std::string& line = lines[i];
		size_t colon = line.find(':');
		if(colon == std::string::npos || colon == 0)
			continue;
		std::vector<std::string> pieces = tk::SplitBytes(line, ':', true);
		std::string key = tk::TrimBoth(pieces[0]);
		std::string value = pieces.size() > 1 ? tk::TrimBoth(pieces[1]) : std::string();
		AppendQuoted(values, value, i != 0);
		if(i == 0) {
			if(title.empty())
				AppendQuoted(title, key, false);
		}
		else if(build_title)
			AppendQuoted(title, key, true);
	}
	return values;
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
	std::vector<std::string> rows;
	if(family == Family::Residence)
		rows.push_back(RecordLine(gathered, title, true));
	else {
		bool first = true;
		for(const std::string& record : tk::SplitBytes(gathered, '^')) {
			rows.push_back(RecordLine(record, title, first));
			first = false;
		}
	}
	std::string result = title + '\n';
	for(const std::string& row : rows) {
		result += row;
		result += '\n';
	}
	return result;
}

} // namespace

std::string DeathListToCsv(std::string_view text) { return KeyValueToCsv(text, Family::DeathList); }
std::string SsnListToCsv(std::string_view text) { return KeyValueToCsv(text, Family::SsnList); }
std::string ResidenceToCsv(std::string_view text) { return KeyValueToCsv(text, Family::Residence); }

} // namespace filters
