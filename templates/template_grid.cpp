/*
 * Copies cells between a grid and template rows, in either direction, limited to the columns both
 * sides have.
 */
#include "templates/template_grid.h"

namespace vm {

std::vector<TemplateRow> GridTemplateRows(const tk::GridModel& grid)
{
	std::vector<TemplateRow> rows(static_cast<size_t>(grid.GetRowCount()));
	for(int r = 0; r < grid.GetRowCount(); r++)
		for(int c = 0; c < kTemplateCellCount && c < grid.GetColumnCount(); c++)
			rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = grid.Get(r, c);
	return rows;
}

void AppendGridTemplateRows(tk::GridCtrl& grid, const std::vector<TemplateRow>& rows, tk::Color paper)
{
	// The handler is set aside so that AppendRow finds none, then put back after the last row for
	// the user's own appends.
	std::function<void()> appended = std::move(grid.WhenAppendRow);
	grid.WhenAppendRow = nullptr;
	for(const TemplateRow& row : rows) {
		int r = grid.AppendRow();
		for(int c = 0; c < kTemplateCellCount && c < grid.GetColumnCount(); c++)
			grid.Set(r, c, row[static_cast<size_t>(c)]);
		grid.SetRowPaper(r, paper);
	}
	grid.WhenAppendRow = std::move(appended);
}

} // namespace vm
