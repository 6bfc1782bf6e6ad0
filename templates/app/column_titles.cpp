// Column titles typed in the column control, and detaching the worksheet from its template.
#include "shell/vellumark.h"

#include "templates/column_titles.h"
#include "templates/template_row.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/prompt.h"

void vellumark::CheckColumnNames()
{
	const int r = colgridcursor.y;
	if(r < 0 || r >= columncontrol.GetRowCount() || !columncontrolchanged)
		return;
	worksheetgrid.SuspendUpdates();
	// Cleaning comes first so that the uniqueness test sees the title as it will stand; a
	// number of zeros is appended until no other row has the title.
	std::string title = vm::CleanTitle(columncontrol.GetText(r, vm::kTitleCell), settings.extendedchars == 1);
	if(title.empty())
		title = tk::t_("Column") + std::to_string(r + 1);
	auto taken = [&](const std::string& t) {
		for(int i = 0; i < columncontrol.GetRowCount(); i++)
			if(i != r && vm::SameTitle(columncontrol.GetText(i, vm::kTitleCell), t))
				return true;
		return false;
	};
	if(taken(title)) {
		while(taken(title))
			title += "0";
		tk::PromptOK(tk::t_("Duplicate column name!") + " &" + tk::t_("A zero was appended to avoid a duplicate name."));
	}
	columncontrol.Set(r, vm::kTitleCell, title);
	if(r < worksheetgrid.GetColumnCount()) {
		if(mastertemplate && title != worksheetgrid.GetHeader(r))
			DropTemplateMatch();
		worksheetgrid.SetHeader(r, title);
	}
	worksheetgrid.ResumeUpdates();
}

void vellumark::DropTemplateMatch()
{
	mastertemplate = false;
	templateid.clear();
	worksheetpath.clear();
	templateindex.Clear();
	usertemplateindex.Clear();
	statusfile.clear();
	statustemplate.clear();
	statusconditions.clear();
	UpdateStatusLabel();
}
