// The worksheet built afresh from an opened file's title line, and the collected rows loaded into it.
#include "shell/vellumark.h"

#include "templates/template_row.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/translate.h"
#include "toolkit/core/utf8.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "worksheetio/csv_text.h"
#include "worksheetio/sheet_rows.h"

void vellumark::AddWorksheetColumn(const std::string& title)
{
	static const ConvertText convert_text;
	celleditors.push_back(std::make_unique<EditString>());
	int col = worksheetgrid.AddColumn(title, settings.cellwidth);
	worksheetgrid.Edit(col, *celleditors.back());
	worksheetgrid.SetConvert(col, &convert_text);
	vm::TemplateRow defaults = vm::DefaultTemplateRow(title, settings.cellwidth);
	int row = columncontrol.AppendRow();
	for(int cell = 0; cell < vm::kTemplateCellCount; cell++)
		columncontrol.Set(row, cell, defaults[static_cast<size_t>(cell)]);
	columncontrol.SetRowPaper(row, tk::Color(240, 240, 255));
	columnpicklists.emplace_back();
}

bool vellumark::SetUpWorksheetColumns(const std::string& titleline, char separator)
{
	worksheetloaded = false;
	templateauthor.clear();
	templatekind.clear();
	templateid.clear();
	usertemplate = mastertemplate = haspicklists = hashints = false;
	worksheetgrid.CancelEdit();
	worksheetgrid.ClearColumns();
	celleditors.clear();
	columncontrol.ClearRows();
	columnpicklists.clear();
	worksheetgrid.SetDefaultRowHeight(settings.rowheight);
	for(int i = sidetabs.GetCount() - 1; i >= 0; i--)
		if(sidetabs.GetText(i) == tk::t_("Picklist") || sidetabs.GetText(i) == tk::t_("Hints"))
			sidetabs.Remove(i);
	lasttemplateid = tk::GetFileTitle(worksheetpath);
	worksheetgrid.ClearModified();
	templateindex.Clear();
	usertemplateindex.Clear();
	IndexTempTemplates();
	IndexTemplates();
	worksheetgrid.ClearRows();
	worksheetgrid.Enable();

	bool taken = true;
	std::string titles = titleline;
	if(!IsTitleRow(titleline)) {
		std::string sample = tk::Utf8Mid(titleline, 0, 100);
		std::erase(sample, '"');
		std::string question = tk::t_("Cannot find column titles") + "\n" + tk::t_("Does the first row have titles?") + "\n\n" +
		                       sample + " ...";
		if(tk::PromptYesNo(tk::MarkupEscape(question)) != tk::IDYES) {
			taken = false;
			size_t n = vm::SplitCsv(titleline, separator).size();
			titles.clear();
			for(size_t i = 0; i < n; i++)
				titles += (i ? std::string(1, separator) : std::string()) + vm::LetterName(static_cast<int>(i));
		}
	}
	std::vector<std::string> fields = vm::SplitCsv(titles, separator);
	statuscolumns = " [" + tk::t_("columns") + ":" + std::to_string(fields.size()) + "] ";
	for(size_t i = 0; i < fields.size(); i++) {
		std::string field = fields[i];
		if(field.find("\xC2\xAC") != std::string::npos) {
			field = tk::ReplaceAll(field, "\xC2\xAC", "");
			fulltextcol = i > 0 ? static_cast<int>(i) : -1;
		}
		std::string title = CleanText(tk::TrimRight(field));
		std::erase_if(title, [](char c) { return c == '>' || c == '{'; });
		if(title.empty())
			title = tk::t_("Column") + std::to_string(i + 1);
		AddWorksheetColumn(title);
	}
	RefreshRowNumbers();
	return taken;
}

vm::RowLoader vellumark::OpenRowLoader()
{
	vm::RowLoader loader;
	loader.replace = CommaQuoteReplacer();
	loader.addcolumn = [this](int count) { AddWorksheetColumn("error" + std::to_string(count)); };
	// The rows' read is the part of an open that can stop: its Stop shows while they come in.
	loader.progress = [this](int i, int total) {
		progress.CanStop();
		progress.Set(i, total);
		return !progress.Canceled();
	};
	return loader;
}

bool vellumark::FinishLoadedRows(const vm::LoadResult& result)
{
	worksheetgrid.ResumeUpdates();
	progress.CanStop(false);
	if(!result.errors.empty()) {
		tk::Exclamation(tk::MarkupEscape(tk::t_("The following column errors were found") + "... \n" + result.errors + "\n" +
		                                  tk::t_("Any extra columns were added with title 'error'") + ".\n"));
	}
	RefreshRowNumbers();
	if(result.stopped) {
		progress.Close();
		tk::Exclamation(tk::MarkupEscape(tk::t_("File Loading was stopped!") + "\n" + tk::t_("Records may be missing!")));
		return false;
	}
	return true;
}
