#pragma once
// The spreadsheet formats the worksheet is converted to by the outside program unoconv, and the
// argument vector that converts a CSV file into one of them.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

struct SpreadsheetFormat {
	const char* code;         // unoconv's format name
	const char* menu_label;   // the Export menu's item
	const char* type_label;   // the file selector's type
	const char* pattern;
	const char* extension;    // without the dot
	const char* image;        // the menu item's image, empty for none
	const char* office_filter; // the office suite's export filter that unoconv uses for it
};

// In the order of the Export menu.
const std::vector<SpreadsheetFormat>& SpreadsheetFormats();
// Null for an unknown code.
const SpreadsheetFormat* FindSpreadsheetFormat(const std::string& code);

// The formats whose filter is among `export_filters`, in menu order; every format when the set is
// empty (no office suite found, so nothing is known).
std::vector<const SpreadsheetFormat*> WritableSpreadsheetFormats(const std::set<std::string>& export_filters);

// The names of the filters that can export, read from the office suite's configuration files
// (*.xcd) in `registry_folder`; empty when there are none.
std::set<std::string> OfficeExportFilters(const std::string& registry_folder);
// The configuration folder of the LibreOffice whose soffice is on the PATH; empty when none is.
std::string OfficeRegistryFolder();

// CSV read as comma-separated, double-quoted UTF-8 from line 1, the first column as text, in
// the name=value form of unoconv 0.7 (a bare option string is ignored with a warning).
inline constexpr const char* kUnoconvCsvOptions = "FilterOptions=44,34,76,1,1/2";

std::vector<std::string> UnoconvArgs(const std::string& code, const std::string& output, const std::string& csv);

// unoconv is a python script that needs the office suite's python bridge ("uno"), which Debian
// installs for the system python only; a python found first on the PATH may lack it. Returns the
// argument vector that runs `args` (UnoconvArgs) with the first of the PATH's python3 and
// /usr/bin/python3 that has the bridge; `args` unchanged when unoconv is not a python script or
// no python has it (unoconv then says so itself).
std::vector<std::string> UnoconvCommand(const std::vector<std::string>& args);

// The line of unoconv's output (standard output and error) that says why a conversion failed:
// the first message line that is neither a warning nor a traceback frame; empty when none.
std::string UnoconvFailureReason(std::string_view output);

} // namespace vm
