#include "worksheet/search_filter.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/text_case.h"

namespace vm {

namespace {

void SetValue(SearchCriterion& c, const std::string& value)
{
	if(value.size() >= 2 && value.front() == '/' && value.back() == '/') {
		c.regex = true;
		c.pattern = value.size() < 3 ? tk::ReplaceAll(value, "/", "") : value.substr(1, value.size() - 2);
		if(!c.pattern.empty())
			c.re = std::make_shared<tk::RegExp>(c.pattern);
	}
	else if(value == "/") {
		c.regex = true;
	}
	else
		c.value_lower = tk::ToLower(value);
}

} // namespace

std::vector<SearchCriterion> ParseSearchCriteria(std::string_view text)
{
	std::vector<SearchCriterion> out;
	for(const std::string& piece : tk::Split(text, ",", true)) {
		SearchCriterion c;
		std::vector<std::string> parts = tk::Split(piece, "==");
		if(parts.size() == 2) {
			c.by_column = true;
			c.column_lower = tk::ToLower(parts[0]);
			SetValue(c, parts[1]);
		}
		else
			SetValue(c, piece);
		out.push_back(std::move(c));
	}
	return out;
}

SearchMatcher::SearchMatcher(std::vector<SearchCriterion> list, const std::vector<std::string>& titles)
	: criteria(std::move(list))
{
	std::vector<std::string> lower;
	for(const std::string& t : titles)
		lower.push_back(tk::ToLower(t));
	for(const SearchCriterion& c : criteria) {
		std::vector<int> cols;
		for(size_t i = 0; i < lower.size(); i++)
			if(!c.by_column || lower[i] == c.column_lower)
				cols.push_back(static_cast<int>(i));
		columns.push_back(std::move(cols));
	}
}

bool SearchMatcher::Matches(const SearchCriterion& c, const std::string& text) const
{
	if(c.regex) {
		if(c.pattern.empty())
			return true;
		return c.re && c.re->Match(text);
	}
	if(c.value_lower.empty())
		return true;
	return tk::ToLower(text).find(c.value_lower) != std::string::npos;
}

} // namespace vm
