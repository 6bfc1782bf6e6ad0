#include "exports/gedcom_date.h"

#include <algorithm>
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

// A qualifier as typed (upper-cased, without its dot), its GEDCOM word, and the word that joins
// the two dates of a range.
struct Qualifier {
	std::string_view typed, word, joint;
};

constexpr Qualifier kQualifiers[] = {
	{"ABT", "ABT", ""},     {"ABOUT", "ABT", ""},  {"CIRCA", "ABT", ""},         {"C", "ABT", ""},
	{"CA", "ABT", ""},      {"EST", "EST", ""},    {"CAL", "CAL", ""},           {"BEF", "BEF", ""},
	{"BEFORE", "BEF", ""},  {"AFT", "AFT", ""},    {"AFTER", "AFT", ""},         {"BET", "BET", "AND"},
	{"BETWEEN", "BET", "AND"}, {"FROM", "FROM", "TO"}, {"TO", "TO", ""},        {"INT", "INT", ""},
};

bool IsDigit(char c)
{
	return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
	return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The qualifier that opens `s` ("bef", "Bef.", "c.1850") and the rest of the text after it;
// nothing when `s` opens with no known one.
std::optional<std::pair<const Qualifier*, std::string>> SplitQualifier(std::string_view s)
{
	size_t at = 0;
	while(at < s.size() && IsLetter(s[at]))
		at++;
	const std::string word = tk::ToUpperAscii(s.substr(0, at));
	const bool dot = at < s.size() && s[at] == '.';
	if(dot)
		at++;
	// A blank follows the word, or a dot ends it right before the date.
	if(word.empty() || at >= s.size() || !(s[at] == ' ' || s[at] == '\t' || (dot && IsDigit(s[at]))))
		return std::nullopt;
	for(const Qualifier& q : kQualifiers)
		if(q.typed == word)
			return std::pair{&q, TrimCell(s.substr(at))};
	return std::nullopt;
}

// A date of a qualified text in the GEDCOM form: a numeric one converted as a plain date is, a
// year, a month and year or a day, month and year with the month's English short name; nothing
// for any other text.
std::optional<std::string> DatePart(std::string_view part, bool day_first)
{
	if(ParseNumericDate(part))
		return NumericGedcomDate(part, day_first);
	static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
	                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
	std::vector<std::string> words;
	for(std::string_view w : tk::SplitViews(part, ' '))
		if(!w.empty())
			words.push_back(tk::ToUpperAscii(w));
	auto digits = [](const std::string& w, size_t max) {
		return !w.empty() && w.size() <= max && std::all_of(w.begin(), w.end(), IsDigit);
	};
	if(words.empty() || words.size() > 3 || !digits(words.back(), 4))
		return std::nullopt;
	if(words.size() >= 2 && std::find(std::begin(months), std::end(months), words[words.size() - 2]) == std::end(months))
		return std::nullopt;
	if(words.size() == 3 && (!digits(words[0], 2) || std::stoi(words[0]) < 1 || std::stoi(words[0]) > 31))
		return std::nullopt;
	std::string out;
	for(const std::string& w : words)
		out += (out.empty() ? "" : " ") + w;
	return out;
}

// The qualified text in the GEDCOM form, or nothing when a part is no date this can write.
std::optional<std::string> QualifiedDate(std::string_view s, bool day_first)
{
	auto qualified = SplitQualifier(s);
	if(!qualified)
		return std::nullopt;
	const Qualifier& q = *qualified->first;
	const std::string& rest = qualified->second;
	std::vector<std::string> parts{rest};
	if(!q.joint.empty()) {
		const std::string joint = " " + std::string(q.joint) + " ";
		size_t at = tk::ToUpperAscii(rest).find(joint);
		if(at != std::string::npos)
			parts = {TrimCell(rest.substr(0, at)), TrimCell(rest.substr(at + joint.size()))};
		else if(q.word == "BET")
			return std::nullopt;
	}
	std::string out(q.word);
	for(size_t i = 0; i < parts.size(); i++) {
		std::optional<std::string> date = DatePart(parts[i], day_first);
		if(!date)
			return std::nullopt;
		out += (i == 0 ? " " : " " + std::string(q.joint) + " ") + *date;
	}
	return out;
}

// Whether `s` holds a numeric day, month and year anywhere ("ok. 12/05/1820", "12/05/20").
bool HoldsNumericDate(std::string_view s)
{
	for(size_t i = 0; i < s.size(); i++) {
		if(!IsDigit(s[i]) || (i > 0 && IsDigit(s[i - 1])))
			continue;
		size_t at = i;
		auto number = [&] {
			size_t from = at;
			while(at < s.size() && IsDigit(s[at]))
				at++;
			return at > from;
		};
		number();
		if(at >= s.size() || (s[at] != '/' && s[at] != '.' && s[at] != '-'))
			continue;
		const char sep = s[at++];
		if(!number() || at >= s.size() || s[at++] != sep)
			continue;
		if(number())
			return true;
	}
	return false;
}

} // namespace

std::string GedcomDate(std::string_view typed, bool day_first)
{
	const std::string trimmed = TrimCell(typed);
	if(std::optional<std::string> plain = NumericGedcomDate(trimmed, day_first))
		return *plain;
	if(std::optional<std::string> qualified = QualifiedDate(trimmed, day_first))
		return *qualified;
	// A reader would take such a date month first: as a phrase it stays the text it is.
	if(HoldsNumericDate(trimmed))
		return "(" + trimmed + ")";
	return std::string(typed);
}

} // namespace vm
