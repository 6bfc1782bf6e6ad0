#pragma once
// The import converter's fixed parts: the temporary CSV file's name and the first line tests.
#include <string>
#include <vector>

namespace vm {

// "x/parish.ged" -> "x/parish~tmp.csv"; a name without "." keeps its whole path in front.
std::string ImportTempPath(const std::string& path);

// Whether a FreeBMD search-result text begins its first line (byte-order mark and leading white
// space skipped) with "Crown".
bool IsSearchResultText(const std::string& firstline);

// The first line of a file's text (up to a line feed, a carriage return before it dropped).
std::string FirstLine(const std::string& text);

} // namespace vm
