// The desktop entry: the program in the desktop's menu, in its folder and on the desktop.
#include <cstdlib>

#include "shell/vellumark.h"
#include "settings/desktop_entry.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/draw/image_codecs.h"
#include "toolkit/draw/program_images.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"

using tk::t_;

void vellumark::CreateDesktopEntry()
{
	std::string exe = tk::ReplaceAll(tk::GetExeFilePath(), "\\", "/");
	std::string folder = tk::GetProgramFolder() + "/";
	// The desktop's name is recorded in include/xdg as the shell would echo it; written by us,
	// so the environment's text never reaches a command line.
	std::string xdg = folder + "include/xdg";
	const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
	tk::SaveFile(xdg, std::string(desktop ? desktop : "") + "\n");
	const char* home_env = std::getenv("HOME");
	std::string home = home_env ? home_env : "";
	bool ok = false;
	std::string recorded = tk::LoadFile(xdg, &ok);
	std::string text = vm::DesktopEntryText(exe, folder, editionsuffix, ok ? vm::DesktopCategories(recorded) : std::string(),
	                                        t_("Editor"));
	// The entry's Icon line names this file; the program's own icon is put there.
	std::string icons = folder + "include/icons";
	if(tk::RealizePath(icons))
		tk::SavePngFile(icons + "/icon.png", Images::Get(Images::I_icon));
	std::string name = "vellumark" + editionsuffix + ".desktop";
	// A new user has no applications folder yet; the desktop reads it once it exists.
	std::string menufolder = home + "/.local/share/applications";
	bool menuwritten = !home.empty() && tk::RealizePath(menufolder) && tk::SaveFile(menufolder + "/" + name, text);
	std::string beside = folder + name;
	std::string desk = home + "/Desktop/" + name;
	tk::SaveFile(beside, text);
	if(menuwritten)
		tk::ChangeMode(menufolder + "/" + name, 0755);
	tk::ChangeMode(beside, 0755);
	if(!home.empty() && tk::SaveFile(desk, text))
		tk::ChangeMode(desk, 0755);
	std::string menunote = menuwritten ? t_("A menu item was also created in the 'Office' menu category.")
	                                   : t_("No menu item was made: the folder could not be written:") + " " +
	                                         tk::MarkupEscape(menufolder);
	tk::PromptOK(t_("A desktop shortcut was created.") + "&" + menunote);
}
