#pragma once
// The main window with a small worksheet built in place: titled columns with their editors,
// rows of texts, default column settings.
#include "tests/app_worksheet/input_fixture.h"

class WorksheetTest : public InputTest {
protected:
	vellumark& Sheet(const std::vector<std::string>& titles, const std::vector<std::vector<std::string>>& rows)
	{
		vellumark& w = Start();
		tk::GridCtrl& g = w.worksheetgrid;
		g.ClearColumns();
		g.ClearRows();
		w.celleditors.clear();
		for(const std::string& t : titles) {
			int c = g.AddColumn(t, 100);
			w.celleditors.push_back(std::make_unique<vellumark::EditString>());
			g.Edit(c, *w.celleditors.back());
		}
		for(size_t r = 0; r < rows.size(); r++)
			for(size_t c = 0; c < rows[r].size(); c++)
				g.Set(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
		w.SetupCellEditors();
		w.InitColumnSettings();
		w.documentloaded = true;
		g.Enable();
		g.ClearModified();
		return w;
	}
	static std::vector<std::string> Column(const vellumark& w, int c)
	{
		std::vector<std::string> out;
		for(int r = 0; r < w.worksheetgrid.GetRowCount(); r++)
			out.push_back(w.worksheetgrid.GetText(r, c));
		return out;
	}
};
