// The desktop entry: the program in the desktop's menu, in its folder and on the desktop.
#include <cstdlib>

#include "shell/vellumark.h"
#include "settings/desktop_entry.h"
#include "shell/unwritten_files.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/draw/image_codecs.h"
#include "toolkit/draw/program_images.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"

using tk::t_;

namespace {

// The desktop folder as xdg-user-dir names it: from the user-dirs file of the configuration
// folder (XDG_CONFIG_HOME, else ~/.config), "Desktop" in the home folder where it names none.
std::string UserDesktopFolder(const std::string& home)
{
	const char* config = std::getenv("XDG_CONFIG_HOME");
	std::string folder = config && config[0] == '/' ? std::string(config) : home + "/.config";
	bool read = false;
	std::string userdirs = tk::LoadFile(folder + "/user-dirs.dirs", &read);
	return vm::DesktopFolderFrom(read ? userdirs : std::string(), home);
}

} // namespace

void vellumark::CreateDesktopEntry()
{
	std::string exe = tk::ReplaceAll(tk::GetExeFilePath(), "\\", "/");
	std::string folder = tk::GetProgramFolder() + "/";
	// The desktop's name is recorded in include/xdg as the shell would echo it; written by us,
	// so the environment's text never reaches a command line.
	std::string xdg = folder + "include/xdg";
	std::vector<tk::UnsavedFile> unwritten;
	const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
	vm::SaveFileNoting(xdg, std::string(desktop ? desktop : "") + "\n", unwritten);
	const char* home_env = std::getenv("HOME");
	std::string home = home_env ? home_env : "";
	bool ok = false;
	std::string recorded = tk::LoadFile(xdg, &ok);
	std::string text = vm::DesktopEntryText(exe, folder, editionsuffix, ok ? vm::DesktopCategories(recorded) : std::string(),
	                                        t_("Editor"));
	// The entry's Icon line names this file; the program's own icon is put there.
	std::string icons = folder + "include/icons";
	if(!tk::RealizePath(icons))
		unwritten.push_back({icons + "/icon.png"});
	else if(!tk::SavePngFile(icons + "/icon.png", Images::Get(Images::I_icon)))
		unwritten.push_back({icons + "/icon.png", tk::LastSaveFailure()});
	std::string name = "vellumark" + editionsuffix + ".desktop";
	// A new user has no applications folder yet; the desktop reads it once it exists.
	std::string menufolder = home + "/.local/share/applications";
	bool menufolderthere = !home.empty() && tk::RealizePath(menufolder);
	bool menuwritten = menufolderthere && vm::SaveFileNoting(menufolder + "/" + name, text, unwritten);
	std::string beside = folder + name;
	std::string desktopfolder = UserDesktopFolder(home);
	std::string desk = desktopfolder + "/" + name;
	bool besidewritten = vm::SaveFileNoting(beside, text, unwritten);
	if(menuwritten)
		tk::ChangeMode(menufolder + "/" + name, 0755);
	if(besidewritten)
		tk::ChangeMode(beside, 0755);
	// A desktop without a Desktop folder shows no files there: no copy is due.
	bool deskwritten = !home.empty() && tk::DirectoryExists(desktopfolder) && vm::SaveFileNoting(desk, text, unwritten);
	if(deskwritten)
		tk::ChangeMode(desk, 0755);
	// The box names the copies that were made: the desktop's, else the program folder's.
	std::vector<std::string> lines;
	if(deskwritten)
		lines.push_back(t_("A desktop shortcut was created."));
	else {
		if(besidewritten)
			lines.push_back(t_("A shortcut was created in the program folder:") + " " + tk::MarkupEscape(beside));
		if(!home.empty() && !tk::DirectoryExists(desktopfolder))
			lines.push_back(t_("No desktop shortcut was made: there is no folder") + " " + tk::MarkupEscape(desktopfolder));
	}
	if(menuwritten)
		lines.push_back(t_("A menu item was also created in the 'Office' menu category."));
	else if(!menufolderthere)
		lines.push_back(t_("No menu item was made: the folder could not be written:") + " " + tk::MarkupEscape(menufolder));
	if(!unwritten.empty())
		lines.push_back(vm::UnwrittenFilesText(unwritten));
	std::string message;
	for(const std::string& line : lines)
		message += (message.empty() ? "" : "&") + line;
	tk::PromptOK(message);
}
