#include "exports/unoconv_export.h"

namespace vm {

const std::vector<SpreadsheetFormat>& SpreadsheetFormats()
{
	static const std::vector<SpreadsheetFormat> formats = {
		{"dif", "Data Interchange Format [.dif]", "Data Interchange Format [.dif]", "*.dif", "dif", "export_any"},
		{"dbf", "dBase database [.dbf]", "dBase database [.dbf]", "*.dbf", "dbf", ""},
		{"ods", "Open Document Spreadsheet [.ods]", "Open Document Spreadsheet [.ods]", "*.ods", "ods", ""},
		{"ooxml", "Microsoft Excel 2003 XML [.xml]", "Microsoft Excel 2003 XML [.xml]", "*.xml", "xml", "export_xml"},
		{"xls", "Microsoft Excel 97/2000/XP [.xls]", "Microsoft Excel 97/2000/XP [.xls]", "*.xls", "xls", "export_xls"},
		{"xls95", "Microsoft Excel 95 [.xls]", "Microsoft Excel 95 [.xls]", "*.xls", "xls", "export_xls"},
		{"xls5", "Microsoft Excel 5.0 [.xls]", "Microsoft Excel 5.0 [.xls]", "*.xls", "xls", "export_xls"},
		{"xlsx", "Microsoft Excel XLSX [.xlsx]", "Microsoft Excel [.xlsx]", "*.xlsx", "xlsx", "export_xls"},
		{"sxc", "OpenOffice.org 1.0 Spreadsheet [.sxc]", "OpenOffice.org 1.0 Spreadsheet [.sxc]", "*.sxc", "sxc", ""},
		{"pxl", "Pocket Excel [.pxl]", "Pocket Excel [.pxl]", "*.pxl", "pxl", ""},
		{"sdc", "StarCalc 5.0 [.sdc]", "StarCalc 5.0 [.sdc]", "*.sdc", "sdc", ""},
		{"sdc4", "StarCalc 4.0 [.sdc]", "StarCalc 4.0 [.sdc]", "*.sdc", "sdc", ""},
		{"sdc3", "StarCalc 3.0 [.sdc]", "StarCalc 3.0 [.sdc]", "*.sdc", "sdc", ""},
		{"slk", "SYLK [.slk]", "SYLK files [.slk]", "*.slk", "slk", ""},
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

std::vector<std::string> UnoconvArgs(const std::string& code, const std::string& output, const std::string& csv)
{
	return {"unoconv", "-i", kUnoconvCsvOptions, "-d", "spreadsheet", "-f", code, "-o", output, csv};
}

} // namespace vm
