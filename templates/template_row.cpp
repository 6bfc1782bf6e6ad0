/*
 * Builds default rows and turns template text into integer cells, keeping empty, numeric and
 * invalid input apart.
 */
#include "templates/template_row.h"

#include "toolkit/core/numbers.h"

namespace vm {

TemplateRow DefaultTemplateRow(const std::string& title, int width)
{
	TemplateRow row;
	row[kTitleCell] = title;
	row[kVisibleCell] = 1;
	row[kWidthCell] = width;
	for(int c : {kPickListCell, kAutoIncCell, kImageRefCell, kAutoCopyCell, kAutoCaseCell, kHyperlinkCell,
	             kColumnSyncCell})
		row[c] = 0;
	// These start as empty strings, not null; the hint button and spacer cells keep the cell
	// type's default value.
	for(int c : {kHintCell, kFixedListCell, kMaxCharsCell})
		row[c] = std::string();
	return row;
}

tk::CellValue TemplateInt(std::string_view value)
{
	tk::IntValue v = tk::StrIntValue(value);
	if(v.IsNumber())
		return tk::CellValue(v.value);
	if(v.IsError())
		return tk::CellValue::Error("");
	return tk::CellValue();
}

bool CellIs(const tk::CellValue& v, int n)
{
	return v.IsInt() && v.ToInt() == n;
}

} // namespace vm
