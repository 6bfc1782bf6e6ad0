#pragma once
// The six conversions of the filter programs, as plain functions of the pasted text.
#include <string>
#include <string_view>

namespace filters {

// Key-value lists into quoted CSV with a title line; empty when the text does not apply.
std::string DeathListToCsv(std::string_view text);
std::string SsnListToCsv(std::string_view text);
std::string ResidenceToCsv(std::string_view text);

// Tab-separated cells into ';'-separated rows.
std::string TabsToRows(std::string_view text);
std::string HtmlTableToRows(std::string_view text);
std::string ResultListToRows(std::string_view text);

} // namespace filters
