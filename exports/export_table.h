#pragma once
// The worksheet as the exports read it, without any window: column titles and the column
// control's view of each column, and every cell as text, rows in worksheet order.
#include <string>
#include <string_view>
#include <vector>

namespace vm {

struct ExportColumn {
	std::string title;
	int width = 100;        // the grid's pixel width
	bool visible = true;    // the VISIBLE cell of the column control is 1
	bool hyperlink = false; // the HYPERLINK cell is 1
};

struct ExportTable {
	std::vector<ExportColumn> columns;
	std::vector<std::vector<std::string>> rows;

	int GetColumnCount() const { return static_cast<int>(columns.size()); }
	int GetRowCount() const { return static_cast<int>(rows.size()); }
	// Empty for a cell the row does not hold.
	const std::string& Cell(int row, int col) const;
	std::vector<std::string> Titles() const;
};

// Blanks and control characters (every byte up to 32) removed at both ends, or at the end.
std::string TrimCell(std::string_view s);
std::string TrimCellRight(std::string_view s);

} // namespace vm
