#include "exports/gedcom_date.h"

#include <array>
#include <optional>

#include "exports/export_table.h"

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

} // namespace

std::string GedcomDate(std::string_view typed, bool day_first)
{
	static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
	                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
	std::optional<NumericDate> date = ParseNumericDate(TrimCell(typed));
	if(!date)
		return std::string(typed);
	std::array<std::pair<int, int>, 2> orders{std::pair{date->first, date->second}, std::pair{date->second, date->first}};
	if(!day_first)
		std::swap(orders[0], orders[1]);
	for(auto [day, month] : orders)
		if(IsRealDate(day, month, date->year))
			return std::to_string(day) + " " + months[month - 1] + " " + date->year;
	return std::string(typed);
}

} // namespace vm
