// Template files of the main window: the temporary and master writers, the two indexes, the
// New From Template menus, protection and the imports of templates and condition scripts.
#include "shell/vellumark.h"

#include "templates/template_grid.h"
#include "templates/template_index.h"
#include "templates/template_writer.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/core/translate.h"
#include "toolkit/draw/program_images.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/save_guard.h"

namespace {

// The path is escaped because the result goes into a notice that reads markup, where characters of
// a file name could otherwise count as formatting.
std::string Unable(const std::string& path)
{
	return tk::t_("Unable to open") + " " + tk::MarkupEscape(path);
}

} // namespace

// The save dialog, the index, the menus and the import take their root from here, so they agree on
// one folder.
std::string vellumark::TemplatesFolder() const
{
	return vm::TemplatesRoot(settings.template_path, tk::GetProgramFile("include/templates"));
}

// Brings the open tab's state over first, then writes the column control's rows to the temporary
// folder under the template id. Without a loaded worksheet nothing is written.
void vellumark::SaveTempTemplate()
{
	if(!worksheetloaded)
		return;
	const std::string folder = tk::GetProgramFile("include/tmp");
	tk::RealizeDirectory(folder);
	// The fallback stays in the member, so the header below and a master save that follows carry
	// the same id.
	if(templateid.empty())
		templateid = lasttemplateid;
	// An id that would leave the folder is written nowhere.
	if(!vm::IsSafeFileName(templateid))
		return;
	// The id is the file name: id "T1" gives include/tmp/T1.tpl, and saving again under that id
	// replaces the file.
	const std::string path = folder + "/" + templateid + ".tpl";
	// The open tab decides which update runs, and it comes before GridTemplateRows because that
	// reads columncontrol.
	if(tabview.Get() == 1)
		UpdateColumns();
	else if(tabview.Get() == 0 && tabview.GetCount() > 1)
		UpdateColumnControl();
	vm::TemplateHeader header{templateid, fulltextcol, rowsync, versionstring, templateauthor};
	std::vector<vm::TemplateRow> rows = vm::GridTemplateRows(columncontrol);
	// Title words are learned before the write, so they are kept even when saving fails.
	for(const vm::TemplateRow& row : rows)
		vm::LearnTitleWord(titlewords, row[vm::kTitleCell].ToString(), settings.extendedchars == 1);
	if(!tk::SaveFile(path, vm::WriteTemplate(header, rows, vm::TemplateLayout::Temporary)))
		tk::ExclaimUnsaved(path, Unable(path));
}

// Fills the dialog from the members. The fallbacks are stored in the members too, so they remain
// if the user closes the dialog without saving.
void vellumark::ShowSaveTemplateDialog()
{
	if(savetemplatedialog.IsOpen())
		savetemplatedialog.Close();
	savetemplatedialog.Open();
	if(templateid.empty())
		templateid = lasttemplateid;
	savetemplatedialog.id.SetText(templateid);
	if(templatefile.empty())
		templatefile = lasttemplateid + ".tpl";
	savetemplatedialog.filename.SetText(templatefile);
	savetemplatedialog.SetTexts();
	savetemplatedialog.filename.SetFocus();
}

// The fields are read before the dialog closes; SaveMasterTemplate then works from the members
// alone.
void vellumark::OnSaveMasterTemplate()
{
	templateid = savetemplatedialog.id.GetText();
	templatefile = savetemplatedialog.filename.GetText();
	savetemplatedialog.Close();
	SaveMasterTemplate();
}

// Saves a temporary copy, asks for the target, checks protection, writes, and then records the new
// master. An empty id or file name ends it before anything is touched.
void vellumark::SaveMasterTemplate()
{
	if(templatefile.empty() || templateid.empty())
		return;
	templatefile = tk::ForceExt(templatefile, ".tpl");
	// This runs before the file dialog, so cancelling there still leaves the temporary copy
	// written and indexed. It also brings the column control up to date for the master rows read
	// further down.
	SaveTempTemplate();
	IndexTempTemplates();
	const std::string folder = TemplatesFolder();
	filesel.ClearTypes().Type("Templates", "*.tpl");
	filesel.ActiveDir(folder);
	filesel.Set(tk::AppendFileName(folder, tk::GetFileName(templatefile)));
	if(!filesel.ExecuteSaveAs(tk::t_("Save Master Template")))
		return;
	// The user may have typed another extension in the dialog. It is forced before the existence
	// test, so that the path tested is the path written.
	const std::string path = tk::ForceExt(filesel.Get(), ".tpl");
	// Protection stops the replacing of an existing file when admin mode is 0; saving under a new
	// name still goes through.
	if(tk::FileExists(path) && settings.adminmode == 0 && settings.templateprotect == 1) {
		tk::PromptOK(tk::t_("You cannot overwrite master templates. Turn off template protection and try again."));
		return;
	}
	progress.Reset();
	progress.SetText(tk::t_("Saving Template") + " '" + tk::GetFileName(path) + "'");
	progress.Set(100, 100);
	vm::TemplateHeader header{templateid, fulltextcol, rowsync, versionstring, settings.distributor};
	// A template replaced keeps its set while that holds every letter.
	int unheld = 0;
	bool written = tk::SaveUserTextAsFound(path, vm::WriteTemplate(header, vm::GridTemplateRows(columncontrol),
	                                                               vm::TemplateLayout::Master),
	                                       settings.charset, &unheld);
	progress.Set(100, 100);
	progress.Close();
	if(!written) {
		tk::ExclaimUnsaved(path, Unable(path));
		return;
	}
	// A non-zero count comes with a file that was written, so this informs the user and the save
	// carries on.
	if(unheld)
		tk::PromptOK(SavedAsUtf8Notice(path, unheld));
	// Reached after a successful write only, so a failed or refused save leaves the previous
	// master path and index as they were.
	mastertemplate = true;
	masterpath = path;
	IndexTemplates();
}

// Adds to the index without clearing it, unlike the two rebuilding methods below.
void vellumark::IndexTemplateFolder(const std::string& folder)
{
	vm::IndexTemplateFiles(templateindex, folder, settings.extendedchars == 1, settings.charset);
}

// Clearing first drops entries whose files have since been removed or renamed.
void vellumark::IndexTemplates()
{
	templateindex.Clear();
	vm::IndexTemplateTree(templateindex, TemplatesFolder(), settings.extendedchars == 1, settings.charset);
}

void vellumark::IndexTempTemplates()
{
	usertemplateindex.Clear();
	vm::IndexTemplateFiles(usertemplateindex, tk::GetProgramFile("include/tmp"), settings.extendedchars == 1, settings.charset);
}

void vellumark::ToggleTemplateProtection()
{
	// Any value other than 1 becomes 1, the one value that SaveMasterTemplate treats as protected.
	settings.templateprotect = settings.templateprotect == 1 ? 0 : 1;
	ApplyOptions();
	UpdateColumnControl();
	UpdateToolBar();
}

// Gives one submenu per folder directly under the root, followed by the root's own templates.
// Folders nested deeper get no submenu, since TemplatesMenu lists files alone.
void vellumark::TemplateMenu(tk::Bar& bar)
{
	const std::string root = TemplatesFolder();
	for(const std::string& name : tk::FindFolders(root)) {
		if(name == "tmp")
			continue;
		const std::string folder = root + "/" + name;
		// The folder is captured by copy because the local ends with this pass of the loop, while
		// the menu may call the function later.
		bar.Sub(name, Images::tplfolder(), [this, folder](tk::Bar& sub) { TemplatesMenu(sub, folder); });
	}
	TemplatesMenu(bar, root);
}

void vellumark::TemplatesMenu(tk::Bar& bar, const std::string& folder)
{
	const std::string dir = tk::UnixPath(folder);
	for(const std::string& name : tk::FindFiles(dir, "*.tpl")) {
		const std::string path = dir + "/" + name;
		bar.Add(name, Images::doc_new_from_tpl(), [this, path] { NewFromTemplate(path); });
	}
}

// One routine serves both kinds of file: it settles the target folder, asks for the sources,
// purges if set, and copies.
void vellumark::ImportFiles(bool templates)
{
	tk::FileSel chooser;
	chooser.Multi();
	chooser.Type(templates ? tk::t_("Template files") : tk::t_("Condition scripts"), templates ? "*.tpl" : "*.vmc");
	chooser.DefaultExt(templates ? "tpl" : "vmc");
	std::string target = tk::GetProgramFile("include/conditions");
	if(templates) {
		target = TemplatesFolder();
		const std::string sub = tk::TrimBlanks(settings.template_folder);
		// The sub-folder comes from a settings file: it may name one folder inside the root only.
		if(!sub.empty() && vm::IsSafeFileName(sub)) {
			target += "/" + sub;
			tk::RealizeDirectory(target);
		}
	}
	// Cancelling returns before the purge, so existing files are deleted only once the user has
	// confirmed a choice.
	if(!chooser.ExecuteOpen(templates ? tk::t_("Select template files to import")
	                                  : tk::t_("Select condition scripts to import")))
		return;
	const bool purge = templates ? settings.template_purge : settings.condition_purge;
	const bool overwrite = templates ? settings.template_overwrite : settings.condition_overwrite;
	const char* pattern = templates ? "*.tpl" : "*.vmc";
	// Purging empties the target of its own kind of files only: never sub-folders, never other files.
	if(purge)
		for(const std::string& name : tk::FindFiles(target, pattern))
			tk::DeleteFile(target + "/" + name);
	tk::RealizePath(target);
	for(const std::string& source : chooser.GetFiles()) {
		const std::string dest = target + "/" + tk::GetFileName(source);
		// An existing destination is kept unless overwriting is on; names just purged no longer
		// count as existing. The mode is set after a successful copy, giving the owner write
		// access and others read access.
		if(tk::FileExists(source) && (!tk::PathExists(dest) || overwrite) && tk::CopyFile(source, dest))
			tk::ChangeMode(dest, 0644);
	}
}

void vellumark::ImportTemplates() { ImportFiles(true); }
void vellumark::ImportConditionScripts() { ImportFiles(false); }
