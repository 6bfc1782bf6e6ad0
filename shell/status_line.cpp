// The status line and what a change of the main tab page does.
#include "shell/vellumark.h"

#include "settings/main_settings.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/menu_bar.h"
#include "toolkit/gui/prompt.h"

void vellumark::UpdateStatusLabel()
{
	// The note of what just happened matters most and goes last; of the segments the file and the
	// record count matter most, the conditions flags least.
	statuslabel.SetSegments("  ", {{statusfile, 4}, {statusrecords, 3}, {statustemplate, 2}, {statusconditions, 0},
	                               {statuscolumns, 1}, {statusnote.empty() ? std::string() : "  " + statusnote, 5}});
}

void vellumark::NoteJobEnd(const std::string& note)
{
	// The same note again leaves the line as it is, without refitting it.
	if(note == statusnote)
		return;
	statusnote = note;
	UpdateStatusLabel();
}

void vellumark::GotTabAction()
{
	int page = tabview.Get();
	// The picklist window does not stay open over the worksheet or column options pages.
	if((page == 0 || page == 1) && textpickdialog.IsOpen())
		textpickdialog.Close();
	// With the worksheet and column pages removed, TextPad itself is page 0 and the only tab, so
	// the count keeps it out of this branch.
	if(page == 0 && tabview.GetCount() > 1) {
		currenttab = 0;
		// The bottom margin of 28 clears the status line, which takes up 1 to 27 from the bottom
		// edge; the TextPad page leaves only 5.
		mainsplitter.VSizePos(tk::MenuBar::GetStdHeight() + 5, 28);
		opensearchbutton.Show();
		if(documentloaded) {
			// Resetting the cursor to (-1, -1) keeps the name check from running again on the next
			// visit unless the cursor has been set anew.
			if(colgridcursor.x == 0 && colgridcursor.y >= 0) {
				CheckColumnNames();
				colgridcursor = tk::Point(-1, -1);
			}
			statusconditions = " [" + tk::t_("conditions") + ":" + (scriptready ? "1" : "0") + "/" +
			                   tk::t_("active") + ":" + (settings.useconditions == 1 ? "1" : "0") + "] ";
			UpdateStatusLabel();
			columncontrol.Refresh();
			RefreshRowNumbers();
			// Opening the column options page fills this field from the setting, so a difference
			// means it was edited there. Storing the new value stops the message from repeating.
			if(rowheight_edit.GetData() != settings.rowheight) {
				tk::PromptOK(tk::t_("The row height setting will be applied on the next file load"));
				settings.rowheight = rowheight_edit.GetData();
				worksheetgrid.SetDefaultRowHeight(settings.rowheight);
				GoLastRow();
				GoFirstRow();
				GoFirstColumn();
			}
			// An empty field falls back to the stored setting. Text that is not a number reads as
			// 0, and 0 gives a delay of 99999 ms, about 100 seconds, which in practice turns tips
			// off.
			double delay = tooltipdelay_edit.GetText().empty() ? settings.tooltipdelay : std::atof(tooltipdelay_edit.GetText().c_str());
			tk::SetToolTipDelay(delay == 0 ? 99999 : vm::ToolTipDelayMs(delay));
			ApplyGridStyle();
			UpdateColumns();
			worksheetgrid.Refresh();
		}
	}
	else if(page == 1) {
		currenttab = 1;
		worksheetgrid.EndEdit();
		UpdateColumnControl();
		rowheight_edit.SetData(settings.rowheight);
		rowheight_edit.Refresh();
	}
	else if(page == 2) {
		currenttab = 2;
		mainsplitter.VSizePos(tk::MenuBar::GetStdHeight() + 5, 5);
		opensearchbutton.Hide();
		worksheetgrid.EndEdit();
	}
	HideSearchFilter();
}
