#pragma once
// The spreadsheet formats the worksheet is converted to by the outside program unoconv, and the
// argument vector that converts a CSV file into one of them.
#include <string>
#include <vector>

namespace vm {

struct SpreadsheetFormat {
	const char* code;       // unoconv's format name
	const char* menu_label; // the Export menu's item
	const char* type_label; // the file selector's type
	const char* pattern;
	const char* extension;  // without the dot
	const char* image;      // the menu item's image, empty for none
};

// In the order of the Export menu.
const std::vector<SpreadsheetFormat>& SpreadsheetFormats();
// Null for an unknown code.
const SpreadsheetFormat* FindSpreadsheetFormat(const std::string& code);

// CSV read as comma-separated, double-quoted UTF-8 from line 1, the first column as text.
inline constexpr const char* kUnoconvCsvOptions = "44,34,76,1,1/2";

std::vector<std::string> UnoconvArgs(const std::string& code, const std::string& output, const std::string& csv);

} // namespace vm
