// The GEDCOM writer on any sheet: the text's lines become rows, their tabs cells, under titles of
// every kind of person data. Every line of the file ends with CR LF and opens with a level, each
// record id is given once, every pointer names a record, every row holding a person is one
// person, and no DATE line holds a numeric day, month and year outside a date phrase.
#include "exports/gedcom_columns.h"
#include "exports/gedcom_date.h"
#include "exports/gedcom_ids.h"
#include "exports/gedcom_writer.h"
#include "toolkit/core/bytes.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// Whether `s` holds digits, a separator, digits, the same separator and digits.
bool HoldsNumericDate(std::string_view s)
{
	auto digits = [&s](size_t& at) {
		size_t from = at;
		while(at < s.size() && s[at] >= '0' && s[at] <= '9')
			at++;
		return at > from;
	};
	for(size_t i = 0; i < s.size(); i++) {
		size_t at = i;
		if(!digits(at) || at >= s.size() || (s[at] != '/' && s[at] != '.' && s[at] != '-'))
			continue;
		const char sep = s[at++];
		if(digits(at) && at < s.size() && s[at++] == sep && digits(at))
			return true;
	}
	return false;
}

bool IsPhrase(std::string_view s)
{
	return s.size() >= 2 && s.front() == '(' && s.back() == ')';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if(size == 0)
		return 0;
	const bool day_first = data[0] & 1;
	const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
	const std::string date = vm::GedcomDate(input, day_first);
	if(HoldsNumericDate(date) && !IsPhrase(date))
		std::abort();

	vm::ExportTable table;
	for(const char* title : {"ID", "Surname", "Given", "Sex", "Father", "Mother", "Spouse", "Married", "Marriage Place",
	                         "Spouse2", "Married2", "Birth", "Baptism", "Baptism Place", "Death", "Death Cause", "Burial",
	                         "Occupation", "Census Date", "Relationship", "Image"})
		table.columns.push_back({title});
	for(std::string_view line : tk::SplitViews(input, '\n', true)) {
		if(table.rows.size() == 200)
			break;
		std::vector<std::string> row;
		for(std::string_view cell : tk::SplitViews(line, '\t', true))
			row.emplace_back(cell);
		table.rows.push_back(std::move(row));
	}
	const vm::GedcomColumns columns = vm::RecognizeGedcomColumns(table.Titles());
	vm::GedcomMap famkeys, fammembers, indifams;
	const std::string ged =
		vm::BuildGedcom(table, columns, {"2.7.2", "Dec 5 2024", "f.ged", "EN-GB"}, {famkeys, fammembers, indifams}, day_first);

	std::set<std::string> records;
	std::vector<std::string> pointers;
	size_t persons = 0;
	for(size_t at = 0; at < ged.size();) {
		const size_t end = ged.find("\r\n", at);
		if(end == std::string::npos)
			std::abort();
		const std::string_view line(ged.data() + at, end - at);
		at = end + 2;
		if(line.empty() || line[0] < '0' || line[0] > '9' || line.find('\n') != std::string_view::npos)
			std::abort();
		if(line.starts_with("0 @")) {
			const std::string id(line.substr(2, line.find('@', 3) - 1));
			if(!records.insert(id).second)
				std::abort();
			persons += line.ends_with(" INDI");
		}
		for(const char* tag : {" FAMS ", " FAMC ", " HUSB ", " WIFE ", " CHIL "})
			if(line.substr(1).starts_with(tag))
				pointers.emplace_back(line.substr(1 + std::string_view(tag).size()));
		if(line.starts_with("2 DATE ")) {
			const std::string_view value = line.substr(7);
			if(HoldsNumericDate(value) && !IsPhrase(value))
				std::abort();
		}
	}
	for(const std::string& p : pointers)
		if(!records.count(p))
			std::abort();
	size_t expected = 0;
	for(const std::string& id : vm::CheckGedcomIds(table, columns).row_ids)
		expected += !id.empty();
	if(persons != expected)
		std::abort();
	return 0;
}
