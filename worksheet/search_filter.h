#pragma once
// The search filter's criteria: "," separates them, "column==value" limits one to the columns of
// that title, "/pattern/" is a regular expression. Nothing is trimmed.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/regex.h"

namespace tk {
class GridModel;
}

namespace vm {

struct SearchCriterion {
	bool by_column = false;
	std::string column_lower; // the column title, lower-cased
	bool regex = false;
	std::string value_lower;  // plain value, lower-cased
	bool value_ascii = true;  // value_lower has no byte above 0x7F
	std::string pattern;      // regex pattern (empty matches every cell)
	std::shared_ptr<tk::RegExp> re;
	bool EmptyValue() const { return regex ? pattern.empty() : value_lower.empty(); }
};

std::vector<SearchCriterion> ParseSearchCriteria(std::string_view text);

// Number of pairs of criterion and column that match, over one row: a plain value is looked for
// in the lower-cased cell, a pattern in the cell as it is.
class SearchMatcher {
public:
	SearchMatcher(std::vector<SearchCriterion> criteria, const std::vector<std::string>& titles);
	// A copy has patterns of its own: a pattern keeps the state of its last match, so each
	// thread that searches needs its own copy.
	SearchMatcher(const SearchMatcher& m);
	SearchMatcher& operator=(const SearchMatcher&) = delete;
	int CriteriaCount() const { return static_cast<int>(criteria.size()); }
	// `cell(col)` gives the text of the row's cell in that column (anything a string_view takes).
	template <class CellFn>
	int Hits(CellFn cell) const;
	// Hits(cell) >= CriteriaCount(), found without counting past it.
	template <class CellFn>
	bool Holds(CellFn cell) const;
	bool LastCriterionEmpty() const { return !criteria.empty() && criteria.back().EmptyValue(); }

private:
	std::vector<SearchCriterion> criteria;
	std::vector<std::vector<int>> columns; // per criterion: the columns it tests
	mutable std::string lowered;           // the last non-ASCII cell in lower case
	bool Matches(const SearchCriterion& c, std::string_view text) const;
	template <class CellFn>
	int Count(CellFn cell, int enough) const;
};

template <class CellFn>
int SearchMatcher::Count(CellFn cell, int enough) const
{
	int hits = 0;
	for(size_t i = 0; i < criteria.size(); i++)
		for(int col : columns[i])
			if(Matches(criteria[i], cell(col)) && ++hits >= enough)
				return hits;
	return hits;
}

template <class CellFn>
int SearchMatcher::Hits(CellFn cell) const
{
	return Count(cell, std::numeric_limits<int>::max());
}

template <class CellFn>
bool SearchMatcher::Holds(CellFn cell) const
{
	return Count(cell, CriteriaCount()) >= CriteriaCount();
}

// For each display row of `grid`: whether it holds the criteria. A big sheet is searched on
// several threads, in parts; `done(rows)` is called on this thread after each part.
std::vector<char> SearchRows(const tk::GridModel& grid, const SearchMatcher& matcher, const std::function<void(int rows)>& done);

} // namespace vm
