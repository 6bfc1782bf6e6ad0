/*
 * Gives the exports bounds-checked access to the worksheet's cells and trims blanks and control
 * characters off cell text.
 */
#include "exports/export_table.h"

namespace vm {

namespace {

bool IsTrimmed(char c)
{
	// Without the cast, bytes of 128 and up would be negative where char is signed, and UTF-8
	// letters would be trimmed.
	return static_cast<unsigned char>(c) <= 32;
}

} // namespace

const std::string& ExportTable::Cell(int row, int col) const
{
	// Static, so the returned reference outlives the call.
	static const std::string empty;
	if(row < 0 || row >= GetRowCount() || col < 0)
		return empty;
	const std::vector<std::string>& cells = rows[static_cast<size_t>(row)];
	return static_cast<size_t>(col) < cells.size() ? cells[static_cast<size_t>(col)] : empty;
}

std::vector<std::string> ExportTable::Titles() const
{
	std::vector<std::string> titles;
	for(const ExportColumn& c : columns)
		titles.push_back(c.title);
	return titles;
}

std::string TrimCell(std::string_view s)
{
	size_t b = 0;
	while(b < s.size() && IsTrimmed(s[b]))
		b++;
	size_t e = s.size();
	// Stops at b, so an all-blank text gives an empty string.
	while(e > b && IsTrimmed(s[e - 1]))
		e--;
	return std::string(s.substr(b, e - b));
}

std::string TrimCellRight(std::string_view s)
{
	size_t e = s.size();
	while(e > 0 && IsTrimmed(s[e - 1]))
		e--;
	return std::string(s.substr(0, e));
}

} // namespace vm
