#pragma once
// Naming of condition-script functions, the skeleton script, the messages file, and the text
// rules of the script functions that need no worksheet.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/vector_map.h"

namespace vm {

// The identifier a column title gives: ASCII letters, digits and "_", never a leading digit.
std::string ScriptName(std::string_view title);

// The skeleton script: the header comment, then one empty function per titled column. The two
// comment texts come translated from the caller; lines end CR LF.
std::string ConditionsSkeleton(const std::string& templateid, const std::vector<std::string>& titles,
                               const std::string& header_text, const std::string& comment_text);

// Appends the (id, message) pairs of a messages file; each block starts with no id and no message.
void ReadScriptMessages(std::string_view text, tk::VectorMap<std::string, std::string>& messages);

// find('needle|text'): the 1-based position of the needle in the text, 0 for an empty needle,
// -1 when absent; no value with fewer than two parts. The needle is cleaned by the caller's rule.
std::optional<int> ScriptFind(const std::vector<std::string>& parts);

// capfirst: the first character upper case, the rest lower case.
std::string CapFirst(std::string_view text);

// The "|"-separated parts of a script argument.
std::vector<std::string> ScriptParts(std::string_view text, bool keep_empty);

// columninc over a column of `n` rows with the cursor in row `r`: `read(row)` gives a cell's
// whole number (none for other texts), `write(row, value)` sets it. A step that is no whole
// number does nothing.
void ColumnInc(std::optional<int> mode, std::optional<int> start, std::optional<int> step, int n, int r,
               const std::function<std::optional<int>(int row)>& read,
               const std::function<void(int row, long long value)>& write);

} // namespace vm
