#pragma once
// The worksheet as one rich-text table in QTF markup, for printing and for the PDF file, and the
// page sizes (in dots, 600 to the inch) that fit the table. Titles and cells are escaped for
// QTF, so "[" or "&" print as themselves and a line feed starts a paragraph in its cell.
#include <string>
#include <string_view>

#include "exports/export_table.h"
#include "toolkit/draw/geometry.h"

namespace vm {

enum class QtfTarget { PRINT, PDF };

struct WorksheetQtf {
	const ExportTable& table;
	QtfTarget target = QtfTarget::PRINT;
	int gridfontsize = 14; // PDF cell font height: this times 8 dots

	// Column 0 always, then every visible column.
	std::vector<int> Columns() const;
	// The head, the widths and the header row, ending with CR LF.
	std::string Head() const;
	// Cell texts are given already substituted for commas and quotes.
	std::string Row(const std::vector<std::string>& cells) const;
	static std::string Tail() { return " }}&] "; }
	// The cells of the row r of Columns(), trimmed (the caller substitutes before Row()).
	std::vector<std::string> Cells(int row) const;
	// Sum of the column widths placed in the table (print: times 160).
	int TotalWidth() const;
};

// Print: landscape (6074 x 3967) when the total exceeds 3900 dots, else portrait.
tk::Size PrintPageSize(int total_width);
// PDF from the total of the unscaled pixel widths.
tk::Size PdfPageSize(int total_pixels);

} // namespace vm
