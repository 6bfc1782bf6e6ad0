/*
 * Turns the menu file's text into rows and back, and the rows into menu entries, with the comma as
 * a separator that is stripped from both parts on the way out.
 */
#include "settings/app_menu.h"

#include "toolkit/core/bytes.h"

namespace vm {

void ParseAppMenu(std::string_view text, AppMenuRows& rows, std::vector<std::string>* rest)
{
	std::vector<std::string> lines = tk::SplitBytes(tk::ReplaceAll(text, "\r\n", "\n"), '\n');
	if(rest)
		rest->clear();
	for(size_t k = 0; k < lines.size(); k++) {
		if(k >= rows.size()) {
			if(rest)
				rest->push_back(lines[k]);
			continue;
		}
		std::vector<std::string> parts = tk::SplitBytes(lines[k], ',');
		// A line such as "a" or "a,b,c" changes nothing in row k but still uses up its place.
		if(parts.size() == 2)
			rows[k] = AppMenuRow{parts[0], parts[1]};
	}
}

std::string FormatAppMenu(const AppMenuRows& rows, const std::vector<std::string>& rest)
{
	std::string out;
	for(const AppMenuRow& r : rows) {
		// Commas go before the trim, so "Edit ," comes out as "Edit" without a blank at its end.
		std::string title = tk::TrimBoth(tk::ReplaceAll(r.title, ",", ""));
		std::string command = tk::TrimBoth(tk::ReplaceAll(r.command, ",", ""));
		// A row without both parts is not written, so the rows below it move up on the next read.
		if(!title.empty() && !command.empty())
			out += title + "," + command + "\r\n";
	}
	for(const std::string& line : rest)
		out += line + "\r\n";
	return out;
}

std::vector<AppMenuEntry> AppMenuEntries(const AppMenuRows& rows)
{
	std::vector<AppMenuEntry> out;
	for(const AppMenuRow& r : rows) {
		std::string title = tk::TrimBoth(r.title);
		std::string command = tk::ReplaceAll(tk::ReplaceAll(tk::TrimBoth(r.command), "\\", "/"), ",", "");
		if(tk::ReplaceAll(title, "\\", "/").empty() || command.empty())
			continue;
		out.push_back(AppMenuEntry{tk::ReplaceAll(title, ",", ""), command});
	}
	return out;
}

} // namespace vm
