/*
 * Builds a fixed set of title and command rows, places them from the window's width, and copies
 * their text to and from AppMenuRows.
 */
#include "settings/add_apps_dialog.h"

#include "toolkit/core/translate.h"
#include "toolkit/draw/program_images.h"

namespace vm {

AddAppsDialog::AddAppsDialog()
{
	SetRect(tk::RectC(0, 0, 700, 640));
	SetMinSize(tk::Size(700, 640));
	Sizeable();
	for(int r = 0; r < kAppMenuRows; r++) {
		std::string n = std::to_string(r + 1);
		titlecaptions[r].SetText(tk::t_("App Title ") + n);
		commandcaptions[r].SetText(tk::t_("App Path ") + n);
		browsebuttons[r].NoFrame().NoWantFocus();
		Add(titlecaptions[r]);
		Add(titlefields[r]);
		Add(commandcaptions[r]);
		Add(commandfields[r]);
		Add(browsebuttons[r]);
	}
	closebutton.SetLabel(tk::t_("Close"));
	Add(closebutton.RightPos(10, 120).BottomPos(10, 26));
	// The rows were added without positions; this gives them their first ones.
	Layout();
}

void AddAppsDialog::Layout()
{
	// The title column takes about a third of the width. At width 700, t is 233: titles span 5 to
	// 208 and commands 219 to 665, which leaves the last 35 for the browse button.
	int t = GetSize().cx / 3;
	for(int r = 0; r < kAppMenuRows; r++) {
		int top = 5 + 54 * r;
		titlecaptions[r].LeftPos(5, t - 30).TopPos(top, 24);
		titlefields[r].LeftPos(5, t - 30).TopPos(top + 22, 26);
		commandcaptions[r].RightPos(35, 2 * t - 20).TopPos(top, 24);
		commandfields[r].RightPos(35, 2 * t - 20).TopPos(top + 22, 26);
		browsebuttons[r].RightPos(5, 26).TopPos(top + 22, 26);
		browsebuttons[r].SetImage(Images::Get(Images::I_document_open));
	}
}

AppMenuRows AddAppsDialog::GetRows() const
{
	// The text goes out as typed; FormatAppMenu and AppMenuEntries do the trimming.
	AppMenuRows rows;
	for(int r = 0; r < kAppMenuRows; r++)
		rows[r] = AppMenuRow{titlefields[r].GetText(), commandfields[r].GetText()};
	return rows;
}

void AddAppsDialog::SetRows(const AppMenuRows& rows)
{
	for(int r = 0; r < kAppMenuRows; r++) {
		titlefields[r].SetText(rows[r].title);
		commandfields[r].SetText(rows[r].command);
	}
}

} // namespace vm
