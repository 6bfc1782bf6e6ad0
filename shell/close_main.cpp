// Close and quit: the questions about unsaved work, then the files written on the way out.
#include "shell/vellumark.h"

#include "toolkit/core/files.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/core/serialize.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/prompt.h"

void vellumark::CloseMain()
{
	textpickrect = textpickdialog.GetRect();
	pickexpandrect = pickexpanddialog.GetRect();
	SaveTextPadPickList();

	if(worksheetgrid.IsModified() || textpad.IsModified()) {
		if(worksheetgrid.IsModified()) {
			int answer = tk::PromptYesNoCancel(tk::t_("Worksheet was modified. Do you want to save it?"));
			if(answer != tk::IDYES && answer != tk::IDNO)
				return;
			if(answer == tk::IDYES) {
				SaveCsv();
				// A save that was cancelled or failed keeps the program running with nothing lost.
				if(worksheetgrid.IsModified())
					return;
				SaveTempTemplate();
			}
		}
		if(textpad.IsModified()) {
			int answer = tk::PromptYesNoCancel(tk::t_("Textpad was modified. Do you want to save it?"));
			if(answer != tk::IDYES && answer != tk::IDNO)
				return;
			if(answer == tk::IDYES) {
				SaveTextPadAs();
				if(textpad.IsModified())
					return;
				SaveTempTemplate();
			}
		}
	}
	else if(tk::PromptYesNo(tk::t_("QUIT! Are you sure?")) != tk::IDYES)
		return;

	// From here on the close is certain. A linked file of the last import that could not be
	// written is named before the program goes.
	FinishGedcomFiles();
	if(settings.adminmode > 0 &&
	   tk::PromptYesNo(tk::t_("You are still in ADMIN MODE") + "!    &" + tk::t_("Do you want to turn off admin mode?")) ==
	       tk::IDYES)
		ExitAdminMode();

	if(templateid.empty())
		templateid = lasttemplateid;
	if(!templateid.empty() && tk::FileExists(tk::GetProgramFile("include/tmp/" + templateid + ".tpl")))
		SaveTempTemplate();

	SaveUserSettings();
	tk::StoreToFile(*this, WindowStatePath());

	// The rows go only now, after every question, so a cancelled close never loses them.
	worksheetgrid.ClearRows();
	ReturnToImageFolder();
	Break(tk::IDOK);
}
