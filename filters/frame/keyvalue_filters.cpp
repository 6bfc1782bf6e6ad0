// deathlist2csv, ssnlist2csv and residence2csv: lists of "key: value" lines into quoted CSV.
#include "filters/frame/conversions.h"

#include "toolkit/core/bytes.h"

#include <cstdint>
#include <unordered_map>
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
	std::string_view prefix;
	for(std::string_view line : tk::SplitViews(text, '\n')) {
		std::string_view trimmed = tk::TrimView(line);
		if(trimmed.empty())
			continue;
		if(family == Family::Residence) {
			if(tk::ContainsNoCaseAscii(line, "residence:")) {
				prefix = "LKR_";
				continue;
			}
			if(tk::ContainsNoCaseAscii(line, "paid:")) {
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

// A CSV field: double quotes around, and every double quote inside doubled, as CSV readers expect.
void AppendQuoted(std::string& out, std::string_view text, bool comma)
{
	if(comma)
		out += ',';
	out += '"';
	for(char c : text) {
		if(c == '"')
			out += '"';
		out += c;
	}
	out += '"';
}

struct Record {
	std::vector<std::string_view> keys, values;
};

// One record's keys and values. Only the text between the first and the second ':' is the value.
Record ReadRecord(std::string_view record)
{
	Record r;
	for(std::string_view line : tk::SplitViews(record, '\n')) {
		size_t colon = line.find(':');
		if(colon == std::string_view::npos || colon == 0)
			continue;
		std::string_view rest = line.substr(colon + 1);
		r.keys.push_back(tk::TrimView(line.substr(0, colon)));
		r.values.push_back(tk::TrimView(rest.substr(0, rest.find(':'))));
	}
	return r;
}

// More titles than this make no table anyone pastes; past it, only keys that several records
// share keep a column of their own, so that the result stays in proportion to the list.
constexpr size_t kMaxTitles = 100;
constexpr std::string_view kGatheredTitle = "Keys without a column of their own";
constexpr size_t kGathered = SIZE_MAX;

// Each title column's place in the result (kGathered for the last, gathering column); empty
// while the titles are few enough to keep. Otherwise the shared keys' columns keep their order,
// up to the cap, and `title` becomes theirs and the gathering column's.
std::vector<size_t> PlaceTitles(std::vector<std::string_view>& title, const std::vector<std::vector<size_t>>& placed)
{
	std::vector<size_t> target;
	if(title.size() <= kMaxTitles || placed.size() < 2)
		return target;
	target.resize(title.size());
	std::vector<size_t> holders(title.size(), 0);
	for(const std::vector<size_t>& columns : placed)
		for(size_t col : columns)
			holders[col]++;
	std::vector<std::string_view> kept;
	for(size_t i = 0; i < title.size(); i++) {
		target[i] = holders[i] > 1 && kept.size() < kMaxTitles ? kept.size() : kGathered;
		if(target[i] != kGathered)
			kept.push_back(title[i]);
	}
	kept.push_back(kGatheredTitle);
	title = std::move(kept);
	return target;
}

// The title line is every key in the order first seen, the first record's keys first. Each
// record line has one field per title key, holding the value under its own key and empty where
// the record lacks it, so a person without one key never shifts the others into wrong columns.
// A key a record holds twice takes the next title column of that name, added when needed. With
// more than kMaxTitles titles, the keys met in one record only (and those past the cap) go into
// a last column as "Key: value" pairs, its title saying so.
std::string RecordsToCsv(const std::vector<Record>& records)
{
	std::vector<std::string_view> title;
	std::unordered_map<std::string_view, std::vector<size_t>> columns; // key to its title columns
	std::vector<std::vector<size_t>> placed(records.size());           // each value's title column
	std::unordered_map<std::string_view, size_t> seen;                  // key to its count in one record
	for(size_t r = 0; r < records.size(); r++) {
		seen.clear();
		for(std::string_view key : records[r].keys) {
			size_t nth = seen[key]++;
			std::vector<size_t>& named = columns[key];
			if(nth == named.size()) {
				named.push_back(title.size());
				title.push_back(key);
			}
			placed[r].push_back(named[nth]);
		}
	}
	const std::vector<size_t> target = PlaceTitles(title, placed);
	const bool gathering = !target.empty();
	std::string out;
	for(size_t i = 0; i < title.size(); i++)
		AppendQuoted(out, title[i], i != 0);
	out += '\n';
	std::vector<std::string_view> fields;
	std::string gathered;
	for(size_t r = 0; r < records.size(); r++) {
		fields.assign(title.size(), std::string_view());
		gathered.clear();
		for(size_t k = 0; k < placed[r].size(); k++) {
			size_t col = gathering ? target[placed[r][k]] : placed[r][k];
			if(col != kGathered) {
				fields[col] = records[r].values[k];
				continue;
			}
			if(!gathered.empty())
				gathered += "; ";
			gathered += records[r].keys[k];
			gathered += ": ";
			gathered += records[r].values[k];
		}
		if(gathering)
			fields.back() = gathered;
		for(size_t i = 0; i < fields.size(); i++)
			AppendQuoted(out, fields[i], i != 0);
		out += '\n';
	}
	return out;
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

	std::vector<Record> records;
	if(family == Family::Residence)
		records.push_back(ReadRecord(gathered));
	else
		for(std::string_view record : tk::SplitViews(gathered, '^'))
			records.push_back(ReadRecord(record));
	return RecordsToCsv(records);
}

} // namespace

std::string DeathListToCsv(std::string_view text) { return KeyValueToCsv(text, Family::DeathList); }
std::string SsnListToCsv(std::string_view text) { return KeyValueToCsv(text, Family::SsnList); }
std::string ResidenceToCsv(std::string_view text) { return KeyValueToCsv(text, Family::Residence); }

} // namespace filters
