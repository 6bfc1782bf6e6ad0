#pragma once
// The column control's rows as template rows, and back.
#include <vector>

#include "templates/template_row.h"
#include "toolkit/grid/grid_ctrl.h"

namespace vm {

std::vector<TemplateRow> GridTemplateRows(const tk::GridModel& grid);
// Appends the rows, each with the given background. These rows come from a template, not from
// the user: the grid's row-appended event is not raised for them.
void AppendGridTemplateRows(tk::GridCtrl& grid, const std::vector<TemplateRow>& rows, tk::Color paper);

} // namespace vm
