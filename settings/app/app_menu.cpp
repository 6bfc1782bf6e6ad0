// The Applications menu: its file, its editor and starting its programs.
#include "shell/vellumark.h"
#include "settings/app_menu.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/user_text.h"
#include "toolkit/core/files.h"
#include "toolkit/core/process.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/draw/program_images.h"
#include "toolkit/gui/file_sel.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/save_guard.h"

using tk::t_;

static std::string AppMenuPath()
{
	return tk::GetProgramFile("include/appmenu");
}

void vellumark::LoadAppMenu()
{
	// The actions are set before the file is read, so the buttons work even when the read fails
	// and the function returns early.
	addappsdialog.closebutton.WhenAction = [this] { CloseAppsDialog(); };
	for(int r = 0; r < vm::kAppMenuRows; r++)
		addappsdialog.browsebuttons[r].WhenAction = [this, r] { SelectAppPath(r); };
	bool ok = false;
	std::string text = tk::LoadUserText(AppMenuPath(), settings.charset, nullptr, &ok);
	if(!ok)
		return;
	// Parsing starts from the dialog's present rows because a line that does not split in two
	// leaves its row alone.
	vm::AppMenuRows rows = addappsdialog.GetRows();
	vm::ParseAppMenu(text, rows, &addappsdialog.extralines);
	addappsdialog.SetRows(rows);
}

void vellumark::ApplicationsMenu(tk::Bar& bar)
{
	for(const vm::AppMenuEntry& e : vm::AppMenuEntries(addappsdialog.GetRows())) {
		// The entries last only as long as this loop, so the action keeps its own copy of the
		// command.
		std::string command = e.command;
		bar.Add(e.text, Images::appexe24x24(), [this, command] { RunApplication(command); });
	}
	bar.Separator();
	bar.Add(t_("Edit This Menu"), [this] { EditAppsMenu(); });
}

void vellumark::EditAppsMenu()
{
	addappsdialog.Title(t_("Applications") + " " + t_("Menu Editor"));
	// Closed directly and not through CloseAppsDialog, so opening the editor again saves nothing.
	if(addappsdialog.IsOpen())
		addappsdialog.Close();
	addappsdialog.Open();
	addappsdialog.closebutton.SetLabel(t_("Close"));
}

void vellumark::SelectAppPath(int row)
{
	if(row < 0 || row >= vm::kAppMenuRows)
		return;
	tk::FileSel fs;
	if(fs.ExecuteOpen(t_("Select application path")))
		addappsdialog.commandfields[row].SetText(tk::ReplaceAll(fs.Get(), "\\", "/"));
}

void vellumark::RunApplication(const std::string& command)
{
	// Split into words and started without a shell: the menu file cannot make it run more.
	std::vector<std::string> argv = tk::SplitCommandLine(command);
	if(!argv.empty())
		tk::GetDriver().Launch(argv);
}

void vellumark::SaveAppMenu()
{
	std::string path = AppMenuPath();
	// `unheld` can be above zero after a save that succeeded; the user then gets a notice, and the
	// mode is still set.
	int unheld = 0;
	if(!tk::SaveUserTextAsFound(path, vm::FormatAppMenu(addappsdialog.GetRows(), addappsdialog.extralines),
	                            settings.charset, &unheld)) {
		tk::ExclaimUnsaved(path, t_("Unable to open") + " " + tk::MarkupEscape(path));
		return;
	}
	if(unheld)
		tk::PromptOK(SavedAsUtf8Notice(path, unheld));
	tk::ChangeMode(path, 0644);
}

void vellumark::CloseAppsDialog()
{
	// The dialog closes even if the save failed. ApplicationsMenu reads the dialog's rows and not
	// the file, so the edits still show in the menu.
	SaveAppMenu();
	addappsdialog.Close();
}
