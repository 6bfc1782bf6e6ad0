// The worksheet built afresh from an opened file's title line, and the collected rows loaded into it.
#include "shell/vellumark.h"

#include "templates/template_row.h"
#include "templates/text_clean.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/translate.h"
#include "toolkit/core/utf8.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "worksheetio/csv_text.h"
#include "worksheetio/sheet_rows.h"

void vellumark::AddWorksheetColumn(std::string title)
{
	static const ConvertText convert_text;
	celleditors.push_back(std::make_unique<EditString>());
	// The template row takes the one copy of the title; the grid's column takes the title itself.
	vm::TemplateRow defaults = vm::DefaultTemplateRow(title, settings.cellwidth);
	int col = worksheetgrid.AddColumn(std::move(title), settings.cellwidth);
	worksheetgrid.Edit(col, *celleditors.back());
	worksheetgrid.SetConvert(col, &convert_text);
	int row = columncontrol.AppendRow();
	for(int cell = 0; cell < vm::kTemplateCellCount; cell++)
		columncontrol.Set(row, cell, std::move(defaults[static_cast<size_t>(cell)]));
	columncontrol.SetRowPaper(row, tk::Color(240, 240, 255));
	columnpicklists.emplace_back();
}

bool vellumark::SetUpWorksheetColumns(std::string& titleline, char separator)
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
	std::vector<std::string> fields;
	if(!IsTitleRow(titleline)) {
		std::string sample = tk::Utf8Mid(titleline, 0, 100);
		std::erase(sample, '"');
		std::string question = tk::t_("Cannot find column titles") + "\n" + tk::t_("Does the first row have titles?") + "\n\n" +
		                       sample + " ...";
		if(tk::PromptYesNo(tk::MarkupEscape(question)) != tk::IDYES) {
			taken = false;
			const size_t n = vm::CountCsvFields(titleline, separator);
			for(size_t i = 0; i < n; i++)
				fields.push_back(vm::LetterName(static_cast<int>(i)));
		}
	}
	if(taken) {
		fields = vm::SplitCsv(titleline, separator);
		std::string().swap(titleline);
	}
	statuscolumns = " [" + tk::t_("columns") + ":" + std::to_string(fields.size()) + "] ";
	for(size_t i = 0; i < fields.size(); i++) {
		// Cleaned in place, each field let go as its column takes it.
		std::string title = std::move(fields[i]);
		if(title.find("\xC2\xAC") != std::string::npos) {
			title = tk::ReplaceAll(title, "\xC2\xAC", "");
			fulltextcol = i > 0 ? static_cast<int>(i) : -1;
		}
		while(!title.empty() && tk::IsTrimByte(title.back()))
			title.pop_back();
		vm::CleanTextInPlace(title, settings.extendedchars == 1);
		std::erase_if(title, [](char c) { return c == '>' || c == '{'; });
		if(title.empty())
			title = tk::t_("Column") + std::to_string(i + 1);
		AddWorksheetColumn(std::move(title));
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
