/*
 * Compares, cleans and numbers column titles, with SameTitle deciding what counts as a duplicate
 * during numbering.
 */
#include "templates/column_titles.h"

#include "templates/text_clean.h"
#include "toolkit/core/text_case.h"

namespace vm {

bool SameTitle(std::string_view a, std::string_view b)
{
	return a == b || tk::ToUpper(a) == tk::ToUpper(b);
}

std::string CleanTitle(std::string_view title, bool extended)
{
	std::string out;
	for(char c : CleanText(title, extended))
		if(c != '>' && c != '{' && c != '}' && c != '=')
			out.push_back(c);
	return out;
}

int NumberDuplicateTitles(std::vector<std::string>& titles)
{
	int changed = 0;
	for(size_t i = 0; i < titles.size(); i++) {
		const std::string s = titles[i];
		int k = 1;
		for(size_t j = 0; j < titles.size(); j++) {
			if(j == i || !SameTitle(titles[j], s))
				continue;
			// The number goes up until the new title is taken by no other one.
			std::string next;
			// The counter runs on across the duplicates of one title: "A", "a", "A2" becomes "A",
			// "A3", "A2", because "A2" is already taken.
			do
				next = s + std::to_string(++k);
			while([&] {
				for(size_t x = 0; x < titles.size(); x++)
					if(x != j && SameTitle(titles[x], next))
						return true;
				return false;
			}());
			titles[j] = next;
			changed++;
		}
	}
	return changed;
}

} // namespace vm
