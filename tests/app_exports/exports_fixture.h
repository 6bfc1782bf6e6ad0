#pragma once
// The main window with a small worksheet loaded into its grids, file selectors answered by name,
// menus and tool bar buttons used as a user does, and outside programs replaced by scripts on the
// PATH where a test says so.
#include <cstdlib>

#include "tests/app/app_fixture.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/gui/file_sel.h"
#include "toolkit/gui/popup_menu.h"
#include "toolkit/gui/tool_bar.h"

class ExportsTest : public AppTest {
protected:
	std::string saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";

	void TearDown() override
	{
		setenv("PATH", saved_path.c_str(), 1);
		AppTest::TearDown();
	}

	// Columns with their titles and widths, every one visible, and the rows.
	void Load(vellumark& w, const std::vector<std::pair<std::string, int>>& columns,
	          const std::vector<std::vector<std::string>>& rows)
	{
		w.worksheetgrid.ClearRows();
		w.worksheetgrid.ClearColumns();
		w.columncontrol.ClearRows();
		for(size_t c = 0; c < columns.size(); c++) {
			w.worksheetgrid.AddColumn(columns[c].first, columns[c].second);
			w.columncontrol.Set(static_cast<int>(c), 1, int64_t(1));
			w.columncontrol.Set(static_cast<int>(c), 2, int64_t(columns[c].second));
		}
		for(size_t r = 0; r < rows.size(); r++)
			for(size_t c = 0; c < rows[r].size(); c++)
				w.worksheetgrid.Set(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
		w.worksheetloaded = true;
		w.fulltextcol = -1;
	}
	void Hide(vellumark& w, int col) { w.columncontrol.Set(col, 1, int64_t(0)); }

	// Inside the next selector titled `title`: type `name` and accept.
	void Choose(const std::string& title, const std::string& name)
	{
		screen.OnModal(title, [name](tk::TopWindow& win) {
			tk::FileSel& fs = static_cast<tk::FileSel&>(win);
			fs.GetNameField().SetText(name);
			fs.Accept();
		});
	}
	void CancelNext(const std::string& title)
	{
		screen.OnModal(title, [](tk::TopWindow& win) { win.EventCloseRequest(); });
	}


	// A script named `name` in a folder put first on the PATH.
	void FakeProgram(const std::string& name, const std::string& body)
	{
		std::string bin = Path("fakebin");
		tk::RealizeDirectory(bin);
		tk::SaveFile(bin + "/" + name, "#!/bin/sh\n" + body);
		tk::ChangeMode(bin + "/" + name, 0755);
		setenv("PATH", (bin + ":" + saved_path).c_str(), 1);
	}
	// Only the fake programs and the system's basic tools.
	void OnlyFakePrograms()
	{
		std::string bin = Path("fakebin");
		tk::RealizeDirectory(bin);
		setenv("PATH", (bin + ":/bin:/usr/bin").c_str(), 1);
	}
};
