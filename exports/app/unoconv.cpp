// The spreadsheet export: the worksheet saved as CSV and converted by unoconv, run from an
// argument vector so that no path reaches a shell.
#include <algorithm>

#include "exports/app/export_steps.h"
#include "exports/unoconv_export.h"
#include "shell/vellumark.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/utf8.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/file_sel.h"
#include "toolkit/gui/prompt.h"
#include "worksheetio/csv_text.h"
#include "worksheetio/import_files.h"

using tk::t_;

namespace {

// The columns the converter is told to read as text: those of the CSV file's first line, or of
// the worksheet where it has more.
int CsvColumnCount(const std::string& csv, int worksheet_columns)
{
	return std::max(static_cast<int>(vm::CountCsvFields(vm::FirstLine(tk::LoadFile(csv)), ',')), worksheet_columns);
}

// A copy for the converter, in a private folder of its own in the temporary folder (no name a user
// may hold), removed with this object.
struct ScratchFile {
	std::string path;
	ScratchFile() = default;
	ScratchFile(const ScratchFile&) = delete;
	ScratchFile& operator=(const ScratchFile&) = delete;
	~ScratchFile()
	{
		if(!path.empty())
			tk::RemoveIntermediateFile(path);
	}
	bool Write(const std::string& data)
	{
		path = tk::MakeIntermediatePath("sheet.csv");
		return !path.empty() && tk::SaveFile(path, data);
	}
};

void PlainInfo(const std::string& text)
{
	tk::PromptOptions o;
	o.plain = true;
	o.text = text;
	o.buttons = {{t_("OK"), 1}};
	tk::Prompt(o);
}

// The dBase file's code-page byte names the set its text is in; the office suite writes none.
bool MarkDbfCodePage(const std::string& path, int charset)
{
	std::optional<std::string> marked = vm::WithDbfLanguageDriver(tk::LoadFile(path), vm::DbfLanguageDriver(charset));
	return !marked || vm::WriteExportFile(path, *marked);
}

} // namespace

void vellumark::ExportViaUnoconv(const std::string& format)
{
	const vm::SpreadsheetFormat* f = vm::FindSpreadsheetFormat(format);
	if(!f)
		return;
	SaveCsv();
	tk::FileSel fs;
	fs.Type(t_(f->type_label), f->pattern).Type(t_("All files"), "*.*").DefaultExt(f->extension).NoAsking();
	if(!importfolder.empty())
		fs.ActiveDir(importfolder);
	if(!fs.ExecuteSaveAs(t_("Export to ") + format + " "))
		return;
	const std::string chosen = fs.Get();
	const std::string output = tk::ForceExt(chosen, std::string(".") + f->extension);
	progress.Reset();
	progress.SetText(t_("Exporting") + " '" + tk::GetFileName(chosen) + "'");
	progress.Set(0, 0);
	progress.Create();
	if(tk::PathExists(output)) {
		tk::PromptOptions o;
		o.plain = true;
		o.text = t_("File exists. Do you want to OVERWRITE it?");
		o.buttons = {{t_("Yes"), 1}, {t_("No"), 0}};
		o.close_result = 0;
		if(tk::Prompt(o) != 1) {
			progress.Close();
			PlainInfo(output + t_(" file export was CANCELED."));
			return;
		}
		tk::DeleteFile(output);
	}
	tk::Sleep(100);
	const std::string name = tk::GetFileName(output);
	// The converter is told the file is UTF-8: a sheet saved in a set of its own, or holding bytes
	// that are not UTF-8, goes to it as a UTF-8 copy, each such byte as U+FFFD as the screen shows.
	const std::string saved = tk::LoadFile(worksheetpath);
	const std::string utf8 = tk::ReplaceInvalidUtf8(tk::CharsetToUtf8(saved, WriteOptions().charset));
	ScratchFile copy;
	if(utf8 != saved && !copy.Write(utf8)) {
		progress.Close();
		PlainInfo(t_("Could not export ") + name + "\n" + t_("cannot open") + " " + copy.path);
		return;
	}
	const std::string input = copy.path.empty() ? worksheetpath : copy.path;
	// A file of one single-byte set goes in the set its reader takes when not told, or whole in
	// UTF-8 when that set lacks a letter of the sheet.
	const vm::SpreadsheetTextSet set = vm::ChooseSpreadsheetTextSet(*f, utf8);
	vm::UnoconvOutcome outcome = unoconv.Convert(
		vm::UnoconvExportOptions(format, output, input, CsvColumnCount(input, worksheetgrid.GetColumnCount()), set.charset),
		output);
	progress.Close();
	if(outcome.written && format == "dbf" && !MarkDbfCodePage(output, set.charset))
		return;
	if(!outcome.written)
		PlainInfo(t_("Could not export ") + name + (outcome.reason.empty() ? "" : "\n" + outcome.reason));
	else if(set.lacking)
		PlainInfo(t_("Document was exported to ") + name + "\n" + SavedAsUtf8Text(output, set.lacking) + "\n" +
		          t_("The program that opens it must be told it is UTF-8."));
	else
		PlainInfo(t_("Document was exported to ") + name);
}
