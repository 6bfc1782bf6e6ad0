#pragma once
// Find and replace over the texts of one worksheet column.
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// Every occurrence of `find`, found without regard to case, replaced by `with`; the rest of the
// text keeps its case. Case is compared character by character, so characters whose lower case
// has another byte length (the Kelvin sign) are found and replaced in place.
std::string ReplaceNoCase(std::string_view text, std::string_view find, std::string_view with);

enum class FindMethod { Exact, Contains, Left, Regex };
enum class ReplaceMethod { Replace, Append, Prepend };

FindMethod FindMethodFromKey(std::string_view key);       // "exact", "any", "left", "regex"
ReplaceMethod ReplaceMethodFromKey(std::string_view key); // "replace", "append", "prepend"

struct FindReplaceRun {
	// A message that stops the run before any cell is touched; empty when the run went on.
	std::string refusal;
	int count = 0;
	// The replacement as the result message shows it (regex: enclosed in brackets).
	std::string shown_replacement;
};

// Runs over `cells`, changing matching non-blank cells in place. A refusal (the star rules)
// leaves them unchanged. Messages are English; the caller translates.
FindReplaceRun ColumnFindReplaceTexts(std::vector<std::string>& cells, const std::string& search,
                                      const std::string& replacement, ReplaceMethod how, FindMethod method);

} // namespace vm
