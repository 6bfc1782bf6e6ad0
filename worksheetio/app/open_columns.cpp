// The columns of an opened sheet from its title line, made aside with its rows, and the sheet made
// aside put in place of the one shown.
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

void vellumark::AttachWorksheetColumn(int col)
{
	static const ConvertText convert_text;
	celleditors.push_back(std::make_unique<EditString>());
	worksheetgrid.SetColumnWidth(col, settings.cellwidth);
	worksheetgrid.Edit(col, *celleditors.back());
	worksheetgrid.SetConvert(col, &convert_text);
	vm::TemplateRow defaults = vm::DefaultTemplateRow(worksheetgrid.GetHeader(col), settings.cellwidth);
	int row = columncontrol.AppendRow();
	for(int cell = 0; cell < vm::kTemplateCellCount; cell++)
		columncontrol.Set(row, cell, std::move(defaults[static_cast<size_t>(cell)]));
	columncontrol.SetRowPaper(row, tk::Color(240, 240, 255));
	columnpicklists.emplace_back();
}

std::optional<bool> vellumark::TitlesTaken(const std::string& titleline)
{
	if(IsTitleRow(titleline))
		return true;
	// The test of a huge line takes its time: a Stop pressed meanwhile ends the open before the
	// question. While the question is up its Stop could not be pressed, so it is not shown.
	if(progress.Canceled())
		return std::nullopt;
	std::string sample = tk::Utf8Mid(titleline, 0, 100);
	std::erase(sample, '"');
	std::string question = tk::t_("Cannot find column titles") + "\n" + tk::t_("Does the first row have titles?") + "\n\n" +
	                       sample + " ...";
	const bool stoppable = progress.IsStoppable();
	progress.CanStop(false);
	const bool yes = tk::PromptYesNo(tk::MarkupEscape(question)) == tk::IDYES;
	progress.CanStop(stoppable);
	return yes;
}

void vellumark::AddOpenedColumns(vm::OpenedSheet& sheet, std::string& titleline, char separator, bool taken)
{
	std::vector<std::string> fields;
	if(taken) {
		fields = vm::SplitCsv(titleline, separator);
		std::string().swap(titleline);
	}
	else {
		const size_t n = vm::CountCsvFields(titleline, separator);
		for(size_t i = 0; i < n; i++)
			fields.push_back(vm::LetterName(static_cast<int>(i)));
	}
	sheet.titlecount = fields.size();
	for(size_t i = 0; i < fields.size(); i++) {
		// Cleaned in place, each field let go as its column takes it.
		std::string title = std::move(fields[i]);
		if(title.find("\xC2\xAC") != std::string::npos) {
			title = tk::ReplaceAll(title, "\xC2\xAC", "");
			sheet.fulltextcol = i > 0 ? static_cast<int>(i) : -1;
		}
		while(!title.empty() && tk::IsTrimByte(title.back()))
			title.pop_back();
		vm::CleanTextInPlace(title, settings.extendedchars == 1);
		std::erase_if(title, [](char c) { return c == '>' || c == '{'; });
		if(title.empty())
			title = tk::t_("Column") + std::to_string(i + 1);
		sheet.grid->AddColumn(std::move(title), settings.cellwidth);
	}
}

vm::RowLoader vellumark::OpenRowLoader(vm::OpenedSheet& sheet)
{
	vm::RowLoader loader;
	loader.replace = CommaQuoteReplacer();
	loader.addcolumn = [this, &sheet](int count) { sheet.grid->AddColumn("error" + std::to_string(count), settings.cellwidth); };
	// The rows' read is the part of an open that can stop: its Stop shows while they come in.
	loader.progress = [this](int i, int total) {
		progress.CanStop();
		progress.Set(i, total);
		return !progress.Canceled();
	};
	return loader;
}

void vellumark::InstallOpenedSheet(vm::OpenedSheet& sheet)
{
	worksheetloaded = false;
	templateauthor.clear();
	templatekind.clear();
	templateid.clear();
	usertemplate = mastertemplate = haspicklists = hashints = false;
	worksheetgrid.CancelEdit();
	// The old rows go first: its columns then go without a cell to move.
	worksheetgrid.ClearRows();
	worksheetgrid.ClearColumns();
	celleditors.clear();
	columncontrol.ClearRows();
	columnpicklists.clear();
	worksheetgrid.SetDefaultRowHeight(settings.rowheight);
	for(int i = sidetabs.GetCount() - 1; i >= 0; i--)
		if(sidetabs.GetText(i) == tk::t_("Picklist") || sidetabs.GetText(i) == tk::t_("Hints"))
			sidetabs.Remove(i);
	ResetFullTextPanel();
	lasttemplateid = tk::GetFileTitle(sheet.firstfile);
	templateindex.Clear();
	usertemplateindex.Clear();
	IndexTempTemplates();
	IndexTemplates();
	worksheetgrid.TakeSheet(*sheet.grid);
	worksheetgrid.Enable();
	for(int c = 0; c < worksheetgrid.GetColumnCount(); c++)
		AttachWorksheetColumn(c);
	fulltextcol = sheet.fulltextcol;
	statuscolumns = " [" + tk::t_("columns") + ":" + std::to_string(sheet.titlecount) + "] ";

	worksheetpath = sheet.path;
	filecharset = sheet.charset;
	filecharsetsetting = sheet.charsetsetting;
	filemark = sheet.mark;
	filebadbytes = sheet.badbytes;
	const vm::HeaderResult& header = sheet.header;
	filetype = header.filetype;
	freebmdinfo = header.hasbmd ? header.bmdinfo : std::vector<std::string>(10);
	freeceninfo = header.hascen ? header.ceninfo : std::vector<std::string>(10);
	if(header.hasreg)
		freereginfo = header.reginfo;
	ClearQdxInfo();
	for(size_t i = 0; i < header.qdxvalues.size() && i < vm::VellumarkDialog::kFields; i++)
		infodialog.Value(static_cast<int>(i)).SetText(header.qdxvalues[i]);
	if(header.exportqdx) settings.exportqdx = 1;
	if(header.exportbmd) settings.exportbmd = 1;
	if(header.exportcen) settings.exportcen = 1;
	if(header.exportreg) settings.exportreg = 1;
	worksheetgrid.ClearModified();
}
