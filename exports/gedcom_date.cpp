#include "exports/gedcom_date.h"

#include <array>
#include <optional>
#include <vector>

#include "exports/export_table.h"
#include "toolkit/core/bytes.h"

namespace vm {

namespace {

struct NumericDate {
	int first = 0, second = 0;
	std::string year;
};

// "dd/mm/yyyy" and its kin: one or two digits, a separator, one or two digits, the same
// separator, four digits.
std::optional<NumericDate> ParseNumericDate(std::string_view s)
{
	auto number = [&s](size_t& at, size_t min, size_t max) {
		size_t from = at;
		while(at < s.size() && at - from < max && s[at] >= '0' && s[at] <= '9')
			at++;
		return at - from >= min ? std::optional<std::string_view>(s.substr(from, at - from)) : std::nullopt;
	};
	auto value = [](std::string_view digits) {
		int v = 0;
		for(char c : digits)
			v = v * 10 + (c - '0');
		return v;
	};
	size_t at = 0;
	auto a = number(at, 1, 2);
	if(!a || at >= s.size())
		return std::nullopt;
	char sep = s[at++];
	if(sep != '/' && sep != '.' && sep != '-')
		return std::nullopt;
	auto b = number(at, 1, 2);
	if(!b || at >= s.size() || s[at++] != sep)
		return std::nullopt;
	auto y = number(at, 4, 4);
	if(!y || at != s.size())
		return std::nullopt;
	return NumericDate{value(*a), value(*b), std::string(*y)};
}

bool IsRealDate(int day, int month, const std::string& year)
{
	static constexpr std::array<int, 12> days{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
	if(month < 1 || month > 12 || day < 1 || day > days[static_cast<size_t>(month - 1)])
		return false;
	if(month != 2 || day != 29)
		return true;
	int y = std::stoi(year);
	return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// A numeric day, month and year in the GEDCOM form, or nothing when `s` is no such real date.
std::optional<std::string> NumericGedcomDate(std::string_view s, bool day_first)
{
	static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
	                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
	std::optional<NumericDate> date = ParseNumericDate(s);
	if(!date)
		return std::nullopt;
	std::array<std::pair<int, int>, 2> orders{std::pair{date->first, date->second}, std::pair{date->second, date->first}};
	if(!day_first)
		std::swap(orders[0], orders[1]);
	for(auto [day, month] : orders)
		if(IsRealDate(day, month, date->year))
			return std::to_string(day) + " " + months[month - 1] + " " + date->year;
	return std::nullopt;
}

// The word that opens a qualified date ("bef", "BET", "abt"), in capitals, and the rest of the
// text after the blanks that follow it; nothing when `s` does not open with one.
std::optional<std::pair<std::string, std::string>> SplitQualifier(std::string_view s)
{
	static const char* const words[] = {"ABT", "CAL", "EST", "BEF", "AFT", "BET", "FROM", "TO", "INT"};
	size_t blank = s.find(' ');
	if(blank == std::string_view::npos)
		return std::nullopt;
	std::string word = tk::ToUpperAscii(s.substr(0, blank));
	for(const char* w : words)
		if(word == w)
			return std::pair{word, TrimCell(s.substr(blank))};
	return std::nullopt;
}

} // namespace

std::string GedcomDate(std::string_view typed, bool day_first)
{
	const std::string trimmed = TrimCell(typed);
	if(std::optional<std::string> plain = NumericGedcomDate(trimmed, day_first))
		return *plain;
	// "bef 12/05/1820", "bet 1/2/1820 and 3/4/1821", "from 1/2/1820 to 1821": each numeric part
	// is converted as a plain date is, or the whole text stays as typed.
	std::optional<std::pair<std::string, std::string>> qualified = SplitQualifier(trimmed);
	if(!qualified)
		return std::string(typed);
	const std::string& word = qualified->first;
	const std::string& rest = qualified->second;
	std::vector<std::string> parts{rest};
	std::string joint;
	if(word == "BET" || word == "FROM") {
		joint = word == "BET" ? "AND" : "TO";
		const std::string upper = tk::ToUpperAscii(rest);
		size_t at = upper.find(" " + joint + " ");
		if(at != std::string::npos)
			parts = {TrimCell(rest.substr(0, at)), TrimCell(rest.substr(at + joint.size() + 2))};
		else if(word == "BET")
			return std::string(typed);
	}
	std::string out = word;
	bool converted = false;
	for(size_t i = 0; i < parts.size(); i++) {
		std::string part = parts[i];
		if(ParseNumericDate(part)) {
			std::optional<std::string> date = NumericGedcomDate(part, day_first);
			if(!date)
				return std::string(typed);
			part = *date;
			converted = true;
		}
		out += (i == 0 ? " " : " " + joint + " ") + part;
	}
	return converted ? out : std::string(typed);
}

} // namespace vm
