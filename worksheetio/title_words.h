#pragma once
// Title-row detection: a line is taken as column titles when a known title word occurs in it.
// The built-in words are joined by the user's words from include/titles ("|"-separated).
#include <string>
#include <string_view>

namespace vm {

// True when a keyword occurs in the lower-cased line (word stems match by substring; no word
// boundaries). With `scan` off every line is a title line.
bool IsTitleRow(std::string_view line, std::string_view titlewords, bool scan);

// The text of include/titles as the "|"-separated, lower-cased `titlewords`.
std::string TitleWordsFromFile(std::string_view file);

// `titlewords` as include/titles holds it: one word a line, LF only, nothing after the last word.
std::string TitleWordsToFile(std::string_view titlewords);

} // namespace vm
