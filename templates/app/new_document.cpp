// Create New Document: a template from typed column titles, and the new worksheet built from it.
#include "shell/vellumark.h"

#include "templates/column_titles.h"
#include "templates/template_grid.h"
#include "templates/template_index.h"
#include "templates/template_writer.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/save_guard.h"

// Makes a template file from typed column titles and hands it to NewFromTemplate, which builds the
// worksheet. NewDocument opens and prefills the dialog; CreateTemplate works from the dialog's
// fields, settles titles and id, writes the file to include/tmp and clears the old document before
// loading. The template is treated as temporary: once the worksheet stands, the link to it is
// dropped again.
void vellumark::NewDocument(const std::string& titles)
{
	if(searchfilteron)
		CloseSearchFilter();
	if(!AskSaveWorksheet(tk::t_("You are creating a new worksheet") + ". &" +
	                     tk::t_("The current worksheet was modified. ") +
	                     tk::t_("Do you want to save it?")))
		return;
	if(newdocdialog.IsOpen())
		newdocdialog.Close();
	newdocdialog.Open();
	newdocdialog.SetTexts();
	newdocdialog.name.Clear();
	newdocdialog.titles.Clear();
	newdocdialog.fulltext.Set(0);
	// Titles handed in are separated by bars and shown one per line: Name|Date becomes two lines.
	if(!titles.empty())
		newdocdialog.titles.SetText(ReplaceAll(titles, "|", "\n"));
	newdocdialog.instructions.SetText(vm::AddColumnsDialog::InstructionsText());
	newdocdialog.name.SetFocus();
}

void vellumark::CreateTemplate()
{
	std::vector<std::string> typed = tk::Split(newdocdialog.titles.GetText(), "\n", false);
	if(typed.empty()) {
		tk::PromptOK(tk::t_("You didn't add any column titles!") + "&" + tk::t_("Read the instructions, and try again."));
		return;
	}
	// Titles are compared as they will stand in the file, so that cleaning cannot make two equal.
	std::vector<std::string> titles;
	// The number in a replacement title is the entry's position counted from 1, so a third entry
	// that is empty after cleaning becomes Column3, with the word translated.
	for(size_t i = 0; i < typed.size(); i++) {
		std::string title = vm::CleanTitle(tk::TrimBlanks(typed[i]), settings.extendedchars == 1);
		titles.push_back(title.empty() ? tk::t_("Column") + std::to_string(i + 1) : title);
	}
	// The count is kept until the end, so the user hears about the renaming when the new worksheet
	// is already in place.
	const int renamed = vm::NumberDuplicateTitles(titles);

	newdocdialog.Close();
	std::string id = tk::TrimBlanks(newdocdialog.name.GetText());
	if(id.empty()) {
		id = tk::t_("new");
		tk::PromptOK(tk::t_("Template name was not supplied. I will use") + " '" + tk::MarkupEscape(id) + "'");
	}
	id = ReplaceAll(CleanText(id), "&", "");
	// The id names a file of the temporary folder: separators are taken out of it.
	id = ReplaceAll(ReplaceAll(id, "/", ""), "\\", "");
	// The separators are gone by now, so a name like a/b passes as ab; what still cannot be a file
	// name falls back to the translated word for new.
	if(!vm::IsSafeFileName(id))
		id = tk::t_("new");
	templateid = id;
	lasttemplateid = id;
	templatefile = id + ".tpl";

	std::vector<vm::TemplateRow> rows;
	for(const std::string& title : titles)
		rows.push_back(vm::DefaultTemplateRow(title, settings.cellwidth));
	int fulltext = 0;
	if(newdocdialog.fulltext.Get() != 0) {
		// Full text takes the number of columns as its value: four titles give 4. With a single
		// title it stays 0, the same as when the option is off.
		if(rows.size() > 1)
			fulltext = static_cast<int>(rows.size());
		else
			tk::Exclamation(tk::t_("You only have 1 column. FullText will be disabled!"));
	}
	const std::string folder = tk::GetProgramFile("include/tmp");
	tk::RealizeDirectory(folder);
	const std::string path = folder + "/" + id + ".tpl";
	// The file is written before the grids are cleared, so a failed write leaves the rows of the
	// current worksheet in place.
	if(!tk::SaveFile(path, vm::WriteNewDocumentTemplate(id, versionstring, fulltext, rowsync, rows))) {
		tk::ExclaimUnsaved(path, tk::t_("Unable to create template!"));
		return;
	}
	tk::ChangeMode(path, 0644);

	worksheetpath.clear();
	mastertemplate = false;
	worksheetloaded = false;
	templateauthor.clear();
	picklistview.Clear();
	columnpicklists.clear();
	columncontrol.ClearRows();
	worksheetgrid.ClearRows();
	vm::AppendGridTemplateRows(columncontrol, rows, tk::Color(240, 240, 255));

	// NewFromTemplate begins by asking about unsaved changes. The rows have just been emptied and
	// the user was asked when the dialog opened, so the modified mark is removed first.
	worksheetgrid.ClearModified();
	NewFromTemplate(path);
	SaveTempTemplate();
	worksheetloaded = true;
	// NewFromTemplate has set mastertemplate and templateid for the file it loaded. Both are taken
	// back, because that file lives in the temporary folder and is no master template;
	// lasttemplateid still tells the id.
	mastertemplate = false;
	templateid.clear();
	ToggleAdvancedColumnOptions();
	ApplyGridStyle();
	if(renamed > 0)
		tk::PromptOK(tk::t_("Duplicate column names found") + "! &" + tk::t_("Numbers were appended to any duplicated names"));
	if(clippastedialog.IsOpen())
		clippastedialog.paste.Enable();
}
