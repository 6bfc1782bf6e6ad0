/*
 * Turns the filter text into criteria, ties each one to the column numbers it tests, and marks the
 * grid rows that hold them. SearchMatcher keeps criteria and columns parallel by index, which its
 * counting relies on. SearchRows hands out row ranges, and each range works on its own matcher
 * copy, because matching changes the expression's state and the lowered buffer.
 */
#include "worksheet/search_filter.h"

#include <algorithm>

#include "toolkit/core/bytes.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/utf8.h"
#include "toolkit/draw/parallel_rows.h"
#include "toolkit/grid/grid_model.h"

namespace vm {

namespace {

void SetValue(SearchCriterion& c, const std::string& value)
{
	// The length check keeps a lone "/" from serving as both delimiters. "/ab/" gives the pattern
	// "ab"; "//" gives an empty one, which matches every cell.
	if(value.size() >= 2 && value.front() == '/' && value.back() == '/') {
		c.regex = true;
		c.pattern = value.size() < 3 ? tk::ReplaceAll(value, "/", "") : value.substr(1, value.size() - 2);
		if(!c.pattern.empty())
			c.re = std::make_shared<tk::RegExp>(c.pattern);
	}
	else if(value == "/") {
		c.regex = true;
	}
	else {
		c.value_lower = tk::ToLower(value);
		c.value_ascii = tk::IsAscii(c.value_lower);
	}
}

} // namespace

std::vector<SearchCriterion> ParseSearchCriteria(std::string_view text)
{
	std::vector<SearchCriterion> out;
	for(const std::string& piece : tk::Split(text, ",", true)) {
		SearchCriterion c;
		std::vector<std::string> parts = tk::Split(piece, "==");
		// "a==b==c" makes three parts, so it is searched whole as a plain value.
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
		// A title shared by several columns selects them all; an unknown title leaves the list
		// empty, so its criterion adds no hits.
		for(size_t i = 0; i < lower.size(); i++)
			if(!c.by_column || lower[i] == c.column_lower)
				cols.push_back(static_cast<int>(i));
		columns.push_back(std::move(cols));
	}
}

SearchMatcher::SearchMatcher(const SearchMatcher& m) : criteria(m.criteria), columns(m.columns)
{
	for(SearchCriterion& c : criteria)
		if(c.re)
			c.re = std::make_shared<tk::RegExp>(c.pattern);
}

bool SearchMatcher::Matches(const SearchCriterion& c, std::string_view text) const
{
	if(c.regex) {
		if(c.pattern.empty())
			return true;
		return c.re && c.re->Match(text);
	}
	if(c.value_lower.empty())
		return true;
	// Most cells are ASCII: their lower case is ASCII too, and holds no other byte.
	if(tk::IsAscii(text))
		return c.value_ascii && tk::ContainsNoCaseAscii(text, c.value_lower);
	tk::ToLower(text, lowered);
	return lowered.find(c.value_lower) != std::string::npos;
}

std::vector<char> SearchRows(const tk::GridModel& grid, const SearchMatcher& matcher, const std::function<void(int rows)>& done)
{
	const int rows = grid.GetRowCount(), columns = grid.GetColumnCount();
	// Not vector<bool>: its packed bits would make threads that write neighbouring rows touch the
	// same byte.
	std::vector<char> holds(static_cast<size_t>(rows));
	// Parts small enough for the progress to move on; a few dozen bytes compared per cell.
	constexpr int kPart = 1 << 16;
	for(int first = 0; first < rows; first += kPart) {
		const int count = std::min(kPart, rows - first);
		tk::ParallelRows(count, static_cast<long long>(count) * columns * 32, [&](int from, int to) {
			const SearchMatcher mine(matcher);
			std::string other; // the text of a cell that holds no text
			for(int r = first + from; r < first + to; r++) {
				const std::span<const tk::CellValue> cells = grid.GetStoredRow(grid.ToStored(r));
				holds[static_cast<size_t>(r)] = mine.Holds([&](int col) -> std::string_view {
					// A stored row may be shorter than the column count; cells beyond its end read
					// as empty text.
					if(static_cast<size_t>(col) >= cells.size())
						return {};
					const tk::CellValue& v = cells[static_cast<size_t>(col)];
					if(v.IsNull())
						return {};
					if(v.IsText())
						return v.GetText();
					// The returned view points into other, so the string must outlive this lambda.
					// The next such cell overwrites it only after this one was compared.
					other = v.ToString();
					return other;
				});
			}
		});
		done(first + count);
	}
	return holds;
}

} // namespace vm
