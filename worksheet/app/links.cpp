// Links and notes named by worksheet cells.
#include "shell/vellumark.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/user_text.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "worksheet/clip_text.h"
#include "worksheet/live_rules.h"

void vellumark::OpenCellLinks()
{
	int row = worksheetgrid.GetCursorRow(), col = worksheetgrid.GetCursorColumn();
	if(!worksheetgrid.IsRow(row) || col < 0 || col >= worksheetgrid.GetColumnCount())
		return;
	if(ColumnOption(col, 12) != 1 && !settings.autohyperlink)
		return;
	worksheetgrid.EndEdit();
	// The file named may be a linked file of the import still being saved.
	FinishGedcomFiles();
	std::string text = tk::TrimBoth(worksheetgrid.GetText(row, col));
	if(text.empty())
		return;
	std::vector<vm::CellLink> links = vm::LinkTemplateLinks(text);
	if(!links.empty()) {
		std::string markup = tk::MarkupEscape(tk::t_("Click a link to view")) + "...&&";
		for(size_t i = 0; i < links.size(); i++) {
			if(i)
				markup += " ";
			markup += "[^" + tk::MarkupEscape(links[i].target) + "^ " + tk::MarkupEscape(links[i].label) + "]";
		}
		tk::PromptOK(markup);
		return;
	}
	// Web addresses and files alike go to the desktop's opener with the text as its one argument.
	tk::LaunchWebBrowser(text);
}

void vellumark::EditNote()
{
	int row = worksheetgrid.GetCursorRow(), col = worksheetgrid.GetCursorColumn();
	if(!worksheetgrid.IsRow(row) || col < 0)
		return;
	if(notedialog.IsOpen())
		notedialog.Close();
	// The note may be a linked file of the import still being saved: read and saved after it.
	FinishGedcomFiles();
	notefile = tk::TrimBoth(worksheetgrid.GetText(row, col));
	notedialog.Title(tk::t_("View/Edit Note") + " (" + vm::FileTitleOf(notefile) + ") ");
	notefile = tk::ReplaceAll(notefile, "\\", "/");
	noteform = tk::NewTextForm();
	notedialog.editor.SetText(tk::FileExists(notefile) ? tk::LoadUserText(notefile, settings.charset, &noteform)
	                                                   : std::string());
	notedialog.cancel.SetLabel(tk::t_("Cancel"));
	notedialog.save.SetLabel(tk::t_("Save"));
	notedialog.Open(this);
	notedialog.SetFocus();
	notedialog.editor.SetFocus();
}
