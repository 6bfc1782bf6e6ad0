#pragma once
// One row of the column control, the in-memory template of one worksheet column.
#include <array>

#include "toolkit/grid/cell_value.h"

namespace vm {

// Cell numbers of a column-control row.
enum TemplateCell {
	kTitleCell = 0,
	kVisibleCell = 1,
	kWidthCell = 2,
	kPickListCell = 3,
	kAutoIncCell = 4,
	kImageRefCell = 5,
	kAutoCopyCell = 6,
	kAutoCaseCell = 7,
	kHintCell = 8,
	kFixedListCell = 9,
	kHintButtonCell = 10,
	kMaxCharsCell = 11,
	kHyperlinkCell = 12,
	kSpacerCell = 13,
	kColumnSyncCell = 14,
	kTemplateCellCount = 15
};

using TemplateRow = std::array<tk::CellValue, kTemplateCellCount>;

// The row a new column gets: the title, shown, `width` wide, every option off, texts empty.
TemplateRow DefaultTemplateRow(const std::string& title, int width);

// What the template's integer conversion gives: empty is null, a whole number is that number,
// anything else is an error value whose text form is empty.
tk::CellValue TemplateInt(std::string_view value);

// Whether a cell holds the integer `n` (a text "1" is not the integer 1).
bool CellIs(const tk::CellValue& v, int n);

} // namespace vm
