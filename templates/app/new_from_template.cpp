// A new, empty worksheet whose columns come from a template file.
#include "shell/vellumark.h"

#include <optional>

#include "templates/template_index.h"
#include "templates/template_reader.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/user_text.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/read_guard.h"

// Replaces the worksheet with an empty one whose columns are the fields of a template file.
// ChooseTemplate lets the user pick the file and NewFromTemplate does the building; CreateTemplate
// calls the latter directly with the file it has written. The file is read twice: first here, to
// make the columns, their editors and their picklist slots, then in LoadTemplate, to fill the
// column control. Grid columns, celleditors and columnpicklists grow together, one entry per
// field, so one column index fits all three.
void vellumark::ChooseTemplate()
{
	const std::string templates = tk::GetProgramFile("include/templates");
	tk::FileSel chooser;
	chooser.Type(tk::t_("TEMPLATES") + " \t*.tpl");
	const std::string sub = tk::TrimBlanks(settings.template_folder);
	// A configured subfolder that is empty or no longer exists falls back to the templates folder
	// itself.
	chooser.ActiveDir(!sub.empty() && tk::DirectoryExists(templates + "/" + sub) ? templates + "/" + sub : templates);
	if(chooser.ExecuteOpen())
		NewFromTemplate(chooser.Get());
}

void vellumark::NewFromTemplate(std::string path)
{
	if(!AskSaveWorksheet(tk::t_("You are creating a new worksheet from a template") + ". &" +
	                     tk::t_("The current worksheet was modified. ") +
	                     tk::t_("Do you want to save it?")))
		return;
	path = tk::UnixPath(path);
	// Both early exits, the declined question and the unreadable file, come before the first
	// reset, so the open document stays as it is.
	const std::optional<std::string> text = tk::LoadFileOrTell(path, tk::t_("Unable to open") + " [* " + tk::MarkupEscape(path));
	if(!text)
		return;

	fulltextcol = -1;
	fulltextedit.Clear();
	UpdateFullTextPane();
	worksheetloaded = false;
	statuscolumns.clear();
	statustemplate.clear();
	statusrecords.clear();
	statusfile.clear();
	UpdateStatusLabel();
	templateauthor.clear();
	templateid.clear();
	templatefile.clear();
	lasttemplateid.clear();
	worksheetpath.clear();
	settings.useconditions = 1;
	picklistview.Clear();
	columnpicklists.clear();
	columncontrol.ClearRows();

	// Updates stay suspended until ResumeUpdates further down. There is no return in between, and
	// one added there would have to resume them first.
	worksheetgrid.SuspendUpdates();
	worksheetgrid.ClearRows();
	worksheetgrid.ClearColumns();
	// The columns were bound to these editors, so they are removed before the editors are
	// destroyed.
	celleditors.clear();
	worksheetgrid.Enable();

	vm::TemplateHooks hooks;
	hooks.field = [this](const vm::TemplateRead& read, int row) {
		// Each editor lives on the heap, so the reference given to the grid stays valid when the
		// pointer moves into celleditors and when that container grows.
		auto editor = std::make_unique<EditString>();
		int col = worksheetgrid.AddColumn(read.rows[static_cast<size_t>(row)][vm::kTitleCell].ToString(),
		                                  settings.cellwidth);
		worksheetgrid.Edit(col, *editor);
		celleditors.push_back(std::move(editor));
		// An empty list is added even for a column without a picklist, because LoadPickList and
		// AddColumnPickListItem skip columns that have no slot.
		columnpicklists.emplace_back();
	};
	hooks.author = [this](const vm::TemplateRead& read) {
		templateauthor = read.author;
		Title(settings.titleprefix + templateauthor + "  Vellumark" + editionsuffix + " " + versionstring + "  " +
		      tk::GetFileName(worksheetpath) + " (" + tk::t_("using template") + " '" + read.templateid + "')");
	};
	hooks.picklist_drop_locked = [this] {
		fixedlistslocked = true;
		ToggleAdvancedColumnOptions();
	};
	vm::TemplateRead read = vm::ReadTemplate(tk::ReadUserText(*text, settings.charset), vm::TemplatePass::NewFromTemplate,
	                                         settings.extendedchars == 1, hooks);
	templateid = read.templateid;
	haspicklists = haspicklists || read.haspicklists;
	hashints = hashints || read.hashints;
	if(read.rowsync)
		rowsync = *read.rowsync;

	RefreshRowNumbers();
	cellentered = false;
	templatefile = tk::GetFileName(path);
	// A file without an id shows Unknown in the status line, and the script looked up for it is
	// Unknown.vmc.
	if(templateid.empty())
		templateid = "Unknown";
	lasttemplateid = templateid;
	statuscolumns = " [" + tk::t_("columns") + ":" + std::to_string(worksheetgrid.GetColumnCount()) + "/" +
	                tk::t_("hidden") + ":" + std::to_string(read.hidden) + "] ";
	UpdateStatusLabel();
	statustemplate = " [" + tk::t_("template") + ":" + templateid + "] ";
	UpdateStatusLabel();

	// The id comes from the file: only a plain name is looked up in the conditions folder.
	const std::string script = tk::GetProgramFile("include/conditions/" + tk::ForceExt(lasttemplateid, ".vmc"));
	if(vm::IsSafeFileName(lasttemplateid) && tk::FileExists(script)) {
		scriptready = true;
		settings.useconditions = 1;
		LoadConditions(script);
		// The flags are read after the load, since LoadConditions clears both when the file is
		// missing.
		statusconditions = " [" + tk::t_("conditions") + ":" + (scriptready ? "1" : "0") + "/" + tk::t_("active") + ":" +
		                   (settings.useconditions == 1 ? "1" : "0") + "] ";
	}
	else {
		// With both flags off RunColumnCondition returns before it looks up a function, so a
		// script loaded for an earlier template does not run in this worksheet.
		scriptready = false;
		settings.useconditions = 0;
		statusconditions.clear();
	}
	UpdateStatusLabel();
	SetupCellEditors();

	// A count of zero or less adds no rows.
	if(settings.defaultrowcount > 0)
		worksheetgrid.SetRowCount(settings.defaultrowcount);
	worksheetgrid.ResumeUpdates();
	mastertemplate = true;
	// This has to follow the building of the columns: LoadTemplate compares its rows with the
	// worksheet's column count and would report an error for a sheet that has none yet.
	LoadTemplate(path);
	ToggleAdvancedColumnOptions();
	Title(tk::GetFileName(worksheetpath) + " - " + templateauthor + "  Vellumark" + editionsuffix + " " + versionstring);

	SetDocumentLoadedState();
	ApplyOptions();
	UpdateColumns();
	GoFirstColumn();
	GoFirstRow();
	ApplyGridStyle();

	// Building and styling the grid may mark it as modified. The mark is cleared after those steps
	// so that a fresh worksheet does not count as changed.
	worksheetgrid.ClearModified();
	statusfile.clear();
	// With 50 default rows the segment reads [records:50], the word being translated.
	statusrecords = " [" + tk::t_("records") + ":" + std::to_string(worksheetgrid.GetRowCount()) + "] ";
	UpdateStatusLabel();
	worksheetloaded = true;
	RefreshRowNumbers();
}
