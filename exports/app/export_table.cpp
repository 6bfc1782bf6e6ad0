// The worksheet grid and the column control read into the writers' table; the text functions the
// exports name.
#include "exports/gedcom_text.h"
#include "exports/xml_export.h"
#include "shell/vellumark.h"

namespace {

// The column control's cells read here.
constexpr int kVisibleCell = 1;
constexpr int kHyperlinkCell = 12;

} // namespace

vm::ExportTable vellumark::GetExportTable() const
{
	vm::ExportTable t;
	const int cols = worksheetgrid.GetColumnCount();
	for(int c = 0; c < cols; c++) {
		vm::ExportColumn col;
		col.title = worksheetgrid.GetHeader(c);
		col.width = worksheetgrid.GetColumnWidth(c);
		if(c < columncontrol.GetRowCount()) {
			col.visible = columncontrol.Get(c, kVisibleCell).ToInt(1) == 1;
			col.hyperlink = columncontrol.Get(c, kHyperlinkCell).ToInt(0) == 1;
		}
		t.columns.push_back(col);
	}
	t.rows.resize(static_cast<size_t>(worksheetgrid.GetRowCount()));
	for(int r = 0; r < worksheetgrid.GetRowCount(); r++)
		for(int c = 0; c < cols; c++)
			t.rows[static_cast<size_t>(r)].push_back(worksheetgrid.GetText(r, c));
	return t;
}

std::string vellumark::GedcomSplitText(const std::string& text, int level)
{
	return vm::GedcomSplitText(text, level);
}

std::string vellumark::XmlEscape(const std::string& value)
{
	return vm::XmlEscape(value);
}

std::string vellumark::XmlTagName(std::string& text)
{
	for(char& c : text)
		if(c == ':')
			c = '_';
	return vm::XmlTagName(text);
}
