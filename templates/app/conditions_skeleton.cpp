// "Create Conditions Script": an empty function per titled column of the template in use.
#include "shell/vellumark.h"

#include "templates/condition_script.h"
#include "templates/template_index.h"
#include "templates/template_row.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/save_guard.h"

// Turns the titles in the column control into a starter script named after templateid, in the
// include/conditions folder. Three checks come before the write: a template file must exist on
// disk, the id must be usable as a file name, and the user must agree to replace an existing
// script. LoadTemplate and NewFromTemplate look in that folder for a script named after the
// template's id.
void vellumark::CreateConditionsScript()
{
	if(masterpath.empty() || !tk::FileExists(tk::UnixPath(masterpath))) {
		tk::Exclamation(tk::t_("You cannot create a conditions script without a template") + ".&" +
		                tk::t_("Save a master template first") + ".");
		return;
	}
	// The script is named after the id: an id that is empty or names another folder has none.
	if(!vm::IsSafeFileName(templateid)) {
		tk::Exclamation(tk::t_("cannot open") + " " + tk::MarkupEscape(templateid + ".vmc"));
		return;
	}
	const std::string name = templateid + ".vmc";
	const std::string folder = tk::GetProgramFile("include/conditions");
	const std::string path = folder + "/" + name;
	if(tk::FileExists(path)) {
		const std::string question = tk::t_("OVERWRITE CONDITIONS SCRIPT!") + "\n\n" + tk::t_("A file with the name") + " '" +
		                             name + "' " + tk::t_("already exists") + "! \n" + tk::t_("Do you want to overwrite it?");
		// An answer other than 1 leaves the existing script untouched. The question contains the
		// file name, so the text is escaped as a whole.
		if(tk::PromptYesNo(tk::MarkupEscape(question)) != 1)
			return;
	}
	std::vector<std::string> titles;
	for(int r = 0; r < columncontrol.GetRowCount(); r++)
		titles.push_back(columncontrol.GetText(r, vm::kTitleCell));
	const std::string text = vm::ConditionsSkeleton(templateid, titles, tk::t_("conditions for template id"),
	                                                tk::t_("add conditions here for"));
	// The folder may not exist yet, so it is made before the file is written into it.
	tk::RealizeDirectory(folder);
	if(!tk::SaveFile(path, text)) {
		tk::ExclaimUnsaved(path, tk::t_("cannot open") + " " + tk::MarkupEscape(name));
		return;
	}
	// Mode 0644 lets the owner read and write the script and everybody else read it.
	tk::ChangeMode(path, 0644);
	// The file is already written at this point: the bar is set full from the start and stays up
	// for the length of the sleep as a notice.
	progress.Reset();
	progress.SetText(tk::t_("Creating Conditions Script") + " '" + name + "'");
	progress.Set(100, 100);
	progress.Create();
	progress.Set(100, 100);
	tk::Sleep(1000);
	progress.Close();
	tk::PromptOK(tk::MarkupEscape("/include/conditions/" + name) + " " + tk::t_("was created."));
}
