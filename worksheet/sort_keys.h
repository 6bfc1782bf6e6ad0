#pragma once
// The keys of the special sorts: each turns a cell's text into a text that sorts as wanted.
#include <string>
#include <string_view>

namespace vm {

// Year, month and day separated by blanks, month and day with two digits; `day_first` decides
// numeric dates whose first two parts are both numbers.
std::string DateSortKey(std::string_view text, bool day_first);
std::string LastWordSortKey(std::string_view text);
std::string BackwardsWordsSortKey(std::string_view text);
// The bytes in reverse order; a cell empty once trailing white space is removed gets no key.
std::string BackwardsCharsSortKey(std::string_view text);

} // namespace vm
