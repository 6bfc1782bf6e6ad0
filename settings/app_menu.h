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

// Reads the file's text into `rows`: nothing at all when it has no line or more than ten; a
// line that does not split at "," into exactly two non-empty parts leaves its row as it was.
// The parts are taken as they stand, blanks included.
void ParseAppMenu(std::string_view text, AppMenuRows& rows);
// The file's text: one "title,command" CR LF line, both trimmed, for each row that has both.
std::string FormatAppMenu(const AppMenuRows& rows);

struct AppMenuEntry {
	std::string text;    // trimmed title without commas
	std::string command; // trimmed, backslashes as slashes, without commas
};
std::vector<AppMenuEntry> AppMenuEntries(const AppMenuRows& rows);

} // namespace vm
