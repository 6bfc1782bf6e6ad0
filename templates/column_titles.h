#pragma once
// Column titles as the column control accepts them.
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// Whether two titles are equal with every letter folded to upper case.
bool SameTitle(std::string_view a, std::string_view b);

// A title cleaned of what the template grammar and the index keys cannot carry: non-printable
// bytes (by the EXTENDEDCHARS rule), ">", "{", "}" and "=".
std::string CleanTitle(std::string_view title, bool extended);

// Create New Document's numbering: later titles equal (ignoring case) to an earlier one take its
// text with 2, 3, ... appended, until no two titles are equal. Returns how many were changed.
int NumberDuplicateTitles(std::vector<std::string>& titles);

} // namespace vm
