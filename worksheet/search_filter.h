#pragma once
// The search filter's criteria: "," separates them, "column==value" limits one to the columns of
// that title, "/pattern/" is a regular expression. Nothing is trimmed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/regex.h"

namespace vm {

struct SearchCriterion {
	bool by_column = false;
	std::string column_lower; // the column title, lower-cased
	bool regex = false;
	std::string value_lower;  // plain value, lower-cased
	std::string pattern;      // regex pattern (empty matches every cell)
	std::shared_ptr<tk::RegExp> re;
	bool EmptyValue() const { return regex ? pattern.empty() : value_lower.empty(); }
};

std::vector<SearchCriterion> ParseSearchCriteria(std::string_view text);

// Number of pairs of criterion and column that match, over one row. `titles_lower` and
// `cells_lower` are lower-cased; `cells` are the texts as they are (for the patterns).
class SearchMatcher {
public:
	SearchMatcher(std::vector<SearchCriterion> criteria, const std::vector<std::string>& titles);
	int CriteriaCount() const { return static_cast<int>(criteria.size()); }
	// `cell(col)` gives the text of the row's cell in that column.
	template <class CellFn>
	int Hits(CellFn cell) const;
	bool LastCriterionEmpty() const { return !criteria.empty() && criteria.back().EmptyValue(); }

private:
	std::vector<SearchCriterion> criteria;
	std::vector<std::vector<int>> columns; // per criterion: the columns it tests
	bool Matches(const SearchCriterion& c, const std::string& text) const;
};

template <class CellFn>
int SearchMatcher::Hits(CellFn cell) const
{
	int hits = 0;
	for(size_t i = 0; i < criteria.size(); i++)
		for(int col : columns[i])
			if(Matches(criteria[i], cell(col)))
				hits++;
	return hits;
}

} // namespace vm
