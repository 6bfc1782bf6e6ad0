/*
 * Writes the worksheet table as QTF markup and picks a page size to fit it. Head comes first, then
 * one Row per record, then Tail, which closes the table that Head opened. Columns decides which
 * columns appear and in what order, and Head, Cells and TotalWidth all go through it, so widths,
 * titles and cells stay aligned.
 */
#include "exports/worksheet_qtf.h"

#include "toolkit/richtext/qtf.h"

namespace vm {

namespace {

constexpr int kPrintScale = 160;

} // namespace

std::vector<int> WorksheetQtf::Columns() const
{
	std::vector<int> cols;
	// The test for column 0 comes first, so it is kept even when its visible flag is off.
	for(int c = 0; c < table.GetColumnCount(); c++)
		if(c == 0 || table.columns[static_cast<size_t>(c)].visible)
			cols.push_back(c);
	return cols;
}

int WorksheetQtf::TotalWidth() const
{
	int total = 0;
	for(int c : Columns())
		total += table.columns[static_cast<size_t>(c)].width * (target == QtfTarget::PRINT ? kPrintScale : 1);
	return total;
}

std::string WorksheetQtf::Head() const
{
	const bool print = target == QtfTarget::PRINT;
	std::string s = print ? "[ $$0,0#00000000000000000000000000000000:Default][{_}\r\n[ {{" : "[ {{";
	std::vector<int> cols = Columns();
	// The widths are joined by colons: 80 and 120 pixels give "80:120" for the PDF and
	// "12800:19200" for print.
	for(size_t i = 0; i < cols.size(); i++) {
		if(i > 0)
			s += ":";
		s += std::to_string(table.columns[static_cast<size_t>(cols[i])].width * (print ? kPrintScale : 1));
	}
	s += "h1; ";
	const std::string format = print ? "[*2 " : "[*+" + std::to_string(gridfontsize * 8) + " ";
	for(size_t i = 0; i < cols.size(); i++)
		s += std::string(i ? ":: " : " ") + "[s0;= " + format + tk::QtfEscape(TrimCell(table.columns[static_cast<size_t>(cols[i])].title)) + "]]";
	return s + ":: [s0; ]\r\n";
}

std::vector<std::string> WorksheetQtf::Cells(int row) const
{
	std::vector<std::string> cells;
	for(int c : Columns())
		cells.push_back(TrimCell(table.Cell(row, c)));
	return cells;
}

std::string WorksheetQtf::Row(const std::vector<std::string>& cells) const
{
	// The PDF size follows gridfontsize, where 14 gives "[+112 ", while print has a fixed size
	// that ignores it.
	const std::string format = target == QtfTarget::PRINT ? "[2 " : "[+" + std::to_string(gridfontsize * 8) + " ";
	std::string s;
	for(size_t i = 0; i < cells.size(); i++)
		s += std::string(i ? " :: " : " ") + "[s0; " + format + tk::QtfEscape(cells[i]) + "]]";
	return s + ":: [s0; ]\r\n";
}

tk::Size PrintPageSize(int total_width)
{
	return total_width > 3900 ? tk::Size(6074, 3967) : tk::Size(3967, 6074);
}

tk::Size PdfPageSize(int total_pixels)
{
	// 6000 / 254 is 600 dots per inch over 25.4 mm, so 2.8 pixels count as one millimetre. 490
	// pixels are 175 mm or 4133.9 dots, just too wide for portrait.
	double w = total_pixels / 2.8 * 6000 / 254;
	if(w <= 4133)
		return tk::Size(4133, 6543);
	if(w <= 6543)
		return tk::Size(6543, 4133);
	// Wider tables enlarge the landscape page in proportion: 840 pixels give 7086 x 4476 dots.
	return tk::Size(static_cast<int>(w), static_cast<int>(w / 6543 * 4133));
}

} // namespace vm
