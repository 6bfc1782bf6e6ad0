#pragma once
// The spreadsheet formats the worksheet is converted to by the outside program unoconv, and the
// argument vector that converts a CSV file into one of them.
#include <optional>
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
	// For a format whose file holds one single-byte set and does not say which: the set the office
	// suite reads such a file in when it is not told (the toolkit's number); 0 for formats that
	// hold every letter.
	int reader_charset = 0;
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

// The office suite's CSV import options in the name=value form of unoconv 0.7 (a bare option
// string is ignored with a warning): comma-separated, double-quoted UTF-8 from line 1, and each of
// the first `columns` columns (at least one) read as text, so that no cell is taken for a date or
// a number and every cell arrives as it was typed.
std::string UnoconvCsvOptions(int columns);

// The set the text of a format's file is written in: the set its reader takes when not told,
// while that set holds every letter of `utf8` (the sheet as the converter reads it), else UTF-8,
// and then `lacking` names the reader's set. Formats that hold every letter have set 0.
struct SpreadsheetTextSet {
	int charset = 0;
	int lacking = 0;
};
SpreadsheetTextSet ChooseSpreadsheetTextSet(const SpreadsheetFormat& format, std::string_view utf8);

// unoconv's options after the connection for the export of `csv` (of `columns` columns) to `code`,
// its text in `charset` (the toolkit's number; 0 leaves the office suite's own choice).
std::vector<std::string> UnoconvExportOptions(const std::string& code, const std::string& output, const std::string& csv,
                                              int columns, int charset = 0);

// The dBase file's code-page (language driver) byte that names `charset`: DOS-850 has one, UTF-8
// has none (0).
unsigned char DbfLanguageDriver(int charset);
// The file `dbf` with its code-page byte set to `driver`; nothing when the bytes are no dBase table.
std::optional<std::string> WithDbfLanguageDriver(std::string_view dbf, unsigned char driver);
// The same for the import of any file unoconv reads into the CSV file `output`.
std::vector<std::string> UnoconvImportOptions(const std::string& input, const std::string& output);

// unoconv is a python script that needs the office suite's python bridge ("uno"), which Debian
// installs for the system python only; a python found first on the PATH may lack it. Returns the
// argument vector that runs `args` (the program's name and its arguments) with the first of the PATH's python3 and
// /usr/bin/python3 that has the bridge; `args` unchanged when unoconv is not a python script or
// no python has it (unoconv then says so itself).
std::vector<std::string> UnoconvCommand(const std::vector<std::string>& args);

// The line of unoconv's output (standard output and error) that says why a conversion failed:
// the first message line that is neither a warning nor a traceback frame; empty when none.
std::string UnoconvFailureReason(std::string_view output);

} // namespace vm
