// The character map and the python interpreter: starting the one, finding both.
#include "shell/vellumark.h"
#include "settings/program_lookup.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/process.h"
#include "toolkit/gui/file_sel.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"

using tk::t_;

void vellumark::OpenCharMap()
{
	// Split into words and started without a shell, detached.
	std::vector<std::string> argv = tk::SplitCommandLine(settings.charmap_path);
	if(argv.empty() || tk::FindProgram(argv[0]).empty()) {
		// The set program is not there: the character map the desktop brings, if any.
		std::string found = vm::FindCharacterMap();
		if(found.empty()) {
			tk::Exclamation(tk::MarkupEscape(t_("No character map program was found.") + " " +
			                                 t_("Set its path in the Preferences field") + " \"" +
			                                 t_("Path to CharMap") + "\" (" + t_("Global") + ")."));
			return;
		}
		argv = {found};
	}
	tk::GetDriver().Launch(argv);
}

void vellumark::FindCharmap()
{
	settings.charmap_path = vm::FindFirstFile({"/usr/bin/charmap", "/usr/local/bin/charmap"}, settings.charmap_path);
	prefpages.charmap_path_edit.SetText(settings.charmap_path);
}

void vellumark::FindPythonPath()
{
	progress.Reset();
	progress.SetText(t_("Searching... This may take a while. "));
	progress.Set(10, 10);
	progress.Create();
	settings.pythonpath.clear();
	prefpages.pythonpath_edit.SetText(std::string());
	SearchForPython("/usr/bin");
	progress.Close();
	prefpages.pythonpath_edit.SetText(settings.pythonpath);
}

bool vellumark::SearchForPython(const std::string& folder)
{
	std::string found = vm::SearchForPython(folder);
	if(found.empty())
		return false;
	settings.pythonpath = found;
	prefpages.pythonpath_edit.SetText(found);
	return true;
}

// Empties the setting, then sets it from a file selector; a cancel leaves it empty.
static void SelectProgramPath(std::string& setting, tk::EditField& field, const std::string& title)
{
	setting.clear();
	field.SetText(std::string());
	tk::FileSel fs;
	if(fs.ExecuteOpen(title))
		setting = fs.Get();
	field.SetText(tk::ReplaceAll(setting, "\\", "/"));
}

void vellumark::SelectCharmapPath()
{
	SelectProgramPath(settings.charmap_path, prefpages.charmap_path_edit, t_("Select charmap application path"));
}

void vellumark::SelectPythonPath()
{
	SelectProgramPath(settings.pythonpath, prefpages.pythonpath_edit, t_("Select path to python"));
}
