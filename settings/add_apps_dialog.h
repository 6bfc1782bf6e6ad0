#pragma once
// The Applications menu editor: ten rows of title and command line, each with a browse button,
// and "Close". Built once with the main window and reused.
#include <array>
#include <string>
#include <vector>

#include "settings/app_menu.h"
#include "toolkit/gui/button.h"
#include "toolkit/gui/edit_string.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/top_window.h"

namespace vm {

class AddAppsDialog : public tk::TopWindow {
public:
	AddAppsDialog();

	// Places the rows by the window's width.
	void Layout() override;

	AppMenuRows GetRows() const;
	void SetRows(const AppMenuRows& rows);

	std::array<tk::Label, kAppMenuRows> titlecaptions;
	std::array<tk::EditString, kAppMenuRows> titlefields;
	std::array<tk::Label, kAppMenuRows> commandcaptions;
	std::array<tk::EditString, kAppMenuRows> commandfields;
	std::array<tk::Button, kAppMenuRows> browsebuttons;
	tk::Button closebutton;
	// Lines of the menu file beyond the rows, written back as they were read.
	std::vector<std::string> extralines;
};

} // namespace vm
