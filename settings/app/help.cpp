// The Help menu, help files, the online help and the About box.
#include "shell/vellumark.h"
#include "settings/help_files.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/files.h"
#include "toolkit/core/process.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/draw/program_images.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/file_sel.h"
#include "toolkit/gui/prompt.h"

using tk::t_;

static std::string HelpFolder()
{
	return tk::GetProgramFile("include/help");
}

void vellumark::HelpMenu(tk::Bar& bar)
{
	bar.Add(t_("Online Help"), [this] { OnlineHelp(); });
	bar.Separator();
	std::vector<std::string> files = vm::ListHelpFiles(HelpFolder());
	if(!files.empty())
		bar.Separator();
	for(const std::string& name : files) {
		std::string path = tk::ReplaceAll(HelpFolder() + "/" + name, "\\", "/");
		bar.Add(name, [this, path] { LaunchFile(path); });
	}
	bar.Separator();
	bar.Add(t_("About"), [this] { About(); });
}

void vellumark::OnlineHelp()
{
	tk::LaunchWebBrowser(vm::OnlineHelpUrl(tk::GetCurrentLanguage()));
}

void vellumark::LaunchFile(const std::string& file)
{
	std::string path = tk::ReplaceAll(file, "\\", "/");
	if(!tk::FileExists(path))
		return;
	// An argument vector, no shell: the file's name is one argument whatever it holds. The
	// program waits, as a viewer in the foreground is meant to hold the window.
	tk::RunProcess(vm::HelpFileCommand(path, prefpages.pdfviewer.GetText()));
	tk::ProcessEvents();
}

void vellumark::ImportHelpFiles()
{
	std::string folder = HelpFolder();
	vm::HelpImport policy{settings.help_purge, settings.help_overwrite};
	tk::FileSel fs;
	fs.Multi();
	// The folder is emptied only once there is something to put in it: a cancel keeps the old help.
	if(!fs.ExecuteOpen(t_("Select help files to import")) || fs.GetFiles().empty())
		return;
	vm::PrepareHelpFolder(folder, policy);
	vm::ImportHelpFiles(folder, fs.GetFiles(), policy);
}

void vellumark::About()
{
	vm::AboutInfo info;
	info.editionsuffix = editionsuffix;
	info.versionstring = versionstring;
	info.releasesuffix = releasesuffix;
	info.buildid = buildid;
	info.language = languagename;
	info.charset = tk::GetCharsetName(settings.charset);
	info.distributor = settings.distributor;
	info.project = settings.project;
	tk::PromptOptions o;
	o.title = t_("About Vellumark ");
	o.text = vm::AboutText(info);
	o.icon = Images::Get(Images::I_icon);
	o.buttons = {{t_("OK"), tk::IDOK}};
	tk::Prompt(o);
}
