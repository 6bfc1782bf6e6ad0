/*
 * Builds the unoconv command lines for spreadsheet exports and imports, from a fixed format table
 * to the finished argument vector. OfficeRegistryFolder finds the folder that OfficeExportFilters
 * reads, and the resulting set narrows the table in WritableSpreadsheetFormats.
 * ChooseSpreadsheetTextSet picks the character set that UnoconvExportOptions turns into filter
 * options. UnoconvCommand comes last, once UnoconvRunner has put the connection in front, and
 * UnoconvFailureReason works on the output of the run. WithDbfLanguageDriver stands apart: it
 * patches the bytes of a finished dBase file.
 */
#include "exports/unoconv_export.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "toolkit/core/bytes.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/process.h"
#include "toolkit/core/text_case.h"

namespace vm {

const std::vector<SpreadsheetFormat>& SpreadsheetFormats()
{
	// Built on the first call, as the dBase row's set is looked up by name at run time, and
	// constant from then on, so the element pointers that FindSpreadsheetFormat and
	// WritableSpreadsheetFormats hand out stay valid.
	static const std::vector<SpreadsheetFormat> formats = {
		// LibreOffice reads a DIF file as Windows-1252 and a dBase file as DOS-850 unless told
		// otherwise, whatever the dBase file's code-page byte says.
		{"dif", "Data Interchange Format [.dif]", "Data Interchange Format [.dif]", "*.dif", "dif", "export_any", "DIF",
		 tk::CHARSET_WIN1252},
		{"dbf", "dBase database [.dbf]", "dBase database [.dbf]", "*.dbf", "dbf", "", "dBase", tk::CharsetByName("cp850")},
		{"ods", "Open Document Spreadsheet [.ods]", "Open Document Spreadsheet [.ods]", "*.ods", "ods", "", "calc8"},
		{"ooxml", "Microsoft Excel 2003 XML [.xml]", "Microsoft Excel 2003 XML [.xml]", "*.xml", "xml", "export_xml",
		 "MS Excel 2003 XML"},
		{"xls", "Microsoft Excel 97/2000/XP [.xls]", "Microsoft Excel 97/2000/XP [.xls]", "*.xls", "xls", "export_xls",
		 "MS Excel 97"},
		{"xls95", "Microsoft Excel 95 [.xls]", "Microsoft Excel 95 [.xls]", "*.xls", "xls", "export_xls", "MS Excel 95"},
		{"xls5", "Microsoft Excel 5.0 [.xls]", "Microsoft Excel 5.0 [.xls]", "*.xls", "xls", "export_xls", "MS Excel 5.0/95"},
		{"xlsx", "Microsoft Excel XLSX [.xlsx]", "Microsoft Excel [.xlsx]", "*.xlsx", "xlsx", "export_xls",
		 "Calc MS Excel 2007 XML"},
		{"sxc", "OpenOffice.org 1.0 Spreadsheet [.sxc]", "OpenOffice.org 1.0 Spreadsheet [.sxc]", "*.sxc", "sxc", "",
		 "StarOffice XML (Calc)"},
		{"pxl", "Pocket Excel [.pxl]", "Pocket Excel [.pxl]", "*.pxl", "pxl", "", "Pocket Excel"},
		{"sdc", "StarCalc 5.0 [.sdc]", "StarCalc 5.0 [.sdc]", "*.sdc", "sdc", "", "StarCalc 5.0"},
		{"sdc4", "StarCalc 4.0 [.sdc]", "StarCalc 4.0 [.sdc]", "*.sdc", "sdc", "", "StarCalc 4.0"},
		{"sdc3", "StarCalc 3.0 [.sdc]", "StarCalc 3.0 [.sdc]", "*.sdc", "sdc", "", "StarCalc 3.0"},
		{"slk", "SYLK [.slk]", "SYLK files [.slk]", "*.slk", "slk", "", "SYLK"},
	};
	return formats;
}

const SpreadsheetFormat* FindSpreadsheetFormat(const std::string& code)
{
	for(const SpreadsheetFormat& f : SpreadsheetFormats())
		if(code == f.code)
			return &f;
	return nullptr;
}

std::vector<const SpreadsheetFormat*> WritableSpreadsheetFormats(const std::set<std::string>& export_filters)
{
	std::vector<const SpreadsheetFormat*> out;
	for(const SpreadsheetFormat& f : SpreadsheetFormats())
		if(export_filters.empty() || export_filters.contains(f.office_filter))
			out.push_back(&f);
	return out;
}

namespace {

// Every filter node of one configuration file: <node oor:name="NAME" ...> holding a "Flags" property
// whose value lists EXPORT.
void AddExportFilters(std::string_view xcd, std::set<std::string>& out)
{
	const std::string_view open = "<node oor:name=\"";
	for(size_t at = xcd.find(open); at != std::string_view::npos; at = xcd.find(open, at + 1)) {
		size_t name_start = at + open.size();
		size_t name_end = xcd.find('"', name_start);
		if(name_end == std::string_view::npos)
			return;
		// npos is the largest size_t, so min takes whichever tag exists. Stopping at the next node
		// as well keeps that node's Flags from being credited to this name; with neither tag the
		// body runs to the end of the text.
		size_t body_end = std::min(xcd.find("</node>", name_end), xcd.find("<node ", name_end));
		std::string_view body = xcd.substr(name_end, body_end == std::string_view::npos ? body_end : body_end - name_end);
		size_t flags = body.find("oor:name=\"Flags\"");
		if(flags == std::string_view::npos)
			continue;
		size_t value = body.find("<value>", flags);
		size_t value_end = value == std::string_view::npos ? value : body.find("</value>", value);
		if(value_end == std::string_view::npos)
			continue;
		// 7 is the length of "<value>". Flags are compared as whole words, so "IMPORT EXPORT"
		// matches, while a longer word that merely contains EXPORT does not.
		for(std::string_view flag : tk::SplitViews(body.substr(value + 7, value_end - value - 7), ' '))
			if(flag == "EXPORT")
				out.insert(std::string(xcd.substr(name_start, name_end - name_start)));
	}
}

} // namespace

std::set<std::string> OfficeExportFilters(const std::string& registry_folder)
{
	std::set<std::string> out;
	std::error_code ec;
	// A folder that cannot be opened sets ec and yields no entries. The set then stays empty,
	// which WritableSpreadsheetFormats takes as nothing known and answers with every format.
	for(const auto& entry : std::filesystem::directory_iterator(registry_folder, ec))
		if(entry.path().extension() == ".xcd")
			AddExportFilters(tk::LoadFile(entry.path().string()), out);
	return out;
}

std::string OfficeRegistryFolder()
{
	std::string soffice = tk::FindProgram("soffice");
	if(soffice.empty())
		return std::string();
	std::error_code ec;
	// The program on the PATH may be a symbolic link, which has to be resolved before going up two
	// levels: /usr/bin/soffice itself would lead to /usr/share/registry, while a target
	// /opt/office/program/soffice leads to /opt/office/share/registry.
	std::filesystem::path program = std::filesystem::canonical(soffice, ec);
	if(ec)
		return std::string();
	// <office>/program/soffice beside <office>/share/registry
	return (program.parent_path().parent_path() / "share" / "registry").string();
}

std::string UnoconvCsvOptions(int columns)
{
	std::string options = "FilterOptions=44,34,76,1,";
	// Each column adds its number and type 2 (text), parted by slashes: 3 columns give
	// "1/2/2/2/3/2". Zero or a negative count still gives "1/2".
	for(int c = 1; c <= std::max(columns, 1); c++)
		options += (c > 1 ? "/" : "") + std::to_string(c) + "/2";
	return options;
}

SpreadsheetTextSet ChooseSpreadsheetTextSet(const SpreadsheetFormat& format, std::string_view utf8)
{
	if(!format.reader_charset)
		return {};
	// dBase field names are the titles in capitals.
	const std::string titles = tk::ToUpper(utf8.substr(0, utf8.find('\n')));
	// The titles are tested a second time in capitals because a set can hold a small letter
	// without its capital: DOS-850 has ÿ but not Ÿ.
	if(tk::CharsetHolds(utf8, format.reader_charset) && tk::CharsetHolds(titles, format.reader_charset))
		return {format.reader_charset, 0};
	return {tk::CHARSET_UTF8, format.reader_charset};
}

namespace {

// The office suite's number of a set in its filter options.
std::string OfficeEncoding(int charset)
{
	// Sets are matched one by one and whatever is left counts as UTF-8, so a further single-byte
	// reader_charset in the format table needs its own branch here.
	if(charset == tk::CHARSET_WIN1252)
		return "1";
	if(charset == tk::CharsetByName("cp850"))
		return "4";
	return "76"; // UTF-8
}

} // namespace

std::vector<std::string> UnoconvExportOptions(const std::string& code, const std::string& output, const std::string& csv,
                                              int columns, int charset)
{
	std::vector<std::string> options = {"-i", UnoconvCsvOptions(columns), "-d", "spreadsheet", "-f", code};
	// Set 0 has to be kept away from OfficeEncoding, which would answer UTF-8 for it and so
	// override the office suite's own choice.
	if(charset)
		options.insert(options.end(), {"-e", "FilterOptions=" + OfficeEncoding(charset)});
	options.insert(options.end(), {"-o", output, csv});
	return options;
}

unsigned char DbfLanguageDriver(int charset)
{
	return charset == tk::CharsetByName("cp850") ? 0x02 : 0x00;
}

std::optional<std::string> WithDbfLanguageDriver(std::string_view dbf, unsigned char driver)
{
	// The header: a version byte of a dBase, FoxPro or Visual FoxPro table, 32 bytes and more,
	// the code-page byte at offset 29, and the header's length within the file.
	static const unsigned char kVersions[] = {0x02, 0x03, 0x04, 0x05, 0x30, 0x31, 0x32, 0x43, 0x63, 0x83, 0x8B, 0xCB, 0xF5, 0xFB};
	if(dbf.size() < 32 ||
	   std::find(std::begin(kVersions), std::end(kVersions), static_cast<unsigned char>(dbf[0])) == std::end(kVersions))
		return std::nullopt;
	// The header's length is stored low byte first: 0x41 0x01 gives 0x41 + 0x01 * 256 = 321. The
	// casts to unsigned char stop a byte of 0x80 or more from being sign-extended into the upper
	// bits.
	const size_t header = static_cast<unsigned char>(dbf[8]) | static_cast<size_t>(static_cast<unsigned char>(dbf[9])) << 8;
	// The smallest header is the fixed 32 bytes and the terminator byte after the field
	// descriptors. A length past the end of the data means a cut-off file or one of another kind
	// that happens to begin with a listed version byte.
	if(header < 33 || header > dbf.size())
		return std::nullopt;
	std::string out(dbf);
	out[29] = static_cast<char>(driver);
	return out;
}

std::vector<std::string> UnoconvImportOptions(const std::string& input, const std::string& output)
{
	return {"-i", UnoconvCsvOptions(1), "-d", "spreadsheet", "-f", "csv", "-o", output, input};
}

std::vector<std::string> UnoconvCommand(const std::vector<std::string>& args)
{
	// at(0) throws on an empty vector, so args must hold at least the program's name.
	std::string script = tk::FindProgram(args.at(0));
	if(script.empty())
		return args;
	std::string head = tk::LoadFile(script).substr(0, 128);
	// Only the first line counts, within the first 128 bytes, so a later mention of python does
	// not make a shell script pass for a python one.
	if(!head.starts_with("#!") || head.substr(0, head.find('\n')).find("python") == std::string::npos)
		return args;
	for(const std::string& python : {tk::FindProgram("python3"), std::string("/usr/bin/python3")}) {
		// The bridge is tested by really importing it, which starts one python process per
		// candidate on each call.
		if(python.empty() || tk::RunProcess({python, "-c", "import uno"}).exit_code != 0)
			continue;
		// The script's full path takes the place of args[0]. UnoconvRunner::StartListener relies
		// on this: a first element that is still "unoconv" tells it that no listener can be
		// started.
		std::vector<std::string> command = {python, script};
		command.insert(command.end(), args.begin() + 1, args.end());
		return command;
	}
	return args;
}

std::string UnoconvFailureReason(std::string_view output)
{
	for(std::string_view line : tk::SplitViews(output, '\n')) {
		// Indented lines are traceback frames and code; messages start at the margin.
		if(line.empty() || line[0] == ' ' || line[0] == '\t')
			continue;
		// Trimming has to follow the margin test, since it removes the very indentation that marks
		// a traceback frame.
		line = tk::TrimView(line);
		if(line.empty() || line.starts_with("Traceback") || line.starts_with("During handling") ||
		   line.find("Warning") != std::string_view::npos)
			continue;
		std::string reason(line);
		// The message is cut at the source position: "Store failed at ./a/b.cxx:12" becomes "Store
		// failed".
		size_t at = reason.find(" at ./"); // the office suite's source positions
		if(at != std::string::npos)
			reason.erase(at);
		return reason;
	}
	return std::string();
}

} // namespace vm
