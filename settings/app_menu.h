#pragma once
// The Applications menu file (include/appmenu): up to ten "title,command" lines, read into the
// rows of the applications dialog and written back from them; and the menu entries the rows give.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

constexpr int kAppMenuRows = 10;

struct AppMenuRow {
	std::string title;
	std::string command;
};
using AppMenuRows = std::array<AppMenuRow, kAppMenuRows>;

// Reads the file's first ten (non-empty) lines into `rows`; the lines after them go to `rest`
// as they stand, so that writing back loses none. A line that does not split at "," into
// exactly two non-empty parts leaves its row as it was. The parts are taken as they stand,
// blanks included.
void ParseAppMenu(std::string_view text, AppMenuRows& rows, std::vector<std::string>* rest = nullptr);
// The file's text: one "title,command" CR LF line, both trimmed and without commas (a comma
// would split the line on reading), for each row that has both; then the `rest` lines.
std::string FormatAppMenu(const AppMenuRows& rows, const std::vector<std::string>& rest = {});

struct AppMenuEntry {
	std::string text;    // trimmed title without commas
	std::string command; // trimmed, backslashes as slashes, without commas
};
std::vector<AppMenuEntry> AppMenuEntries(const AppMenuRows& rows);

} // namespace vm
