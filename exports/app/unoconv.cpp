// The spreadsheet export: the worksheet saved as CSV and converted by unoconv, run from an
// argument vector so that no path reaches a shell.
#include "exports/unoconv_export.h"
#include "shell/vellumark.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/process.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/file_sel.h"
#include "toolkit/gui/prompt.h"

using tk::t_;

namespace {

// The converter's output is looked for this many times, this far apart.
constexpr int kOutputLooks = 200;
constexpr int kOutputLookMs = 10;

void PlainInfo(const std::string& text)
{
	tk::PromptOptions o;
	o.plain = true;
	o.text = text;
	o.buttons = {{t_("OK"), 1}};
	tk::Prompt(o);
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
	tk::RunOptions options;
	options.capture_output = options.capture_error = true;
	tk::RunResult run = tk::RunProcess(vm::UnoconvCommand(vm::UnoconvArgs(format, output, worksheetpath)), options);
	progress.Close();
	const std::string name = tk::GetFileName(output);
	for(int i = 0; i < kOutputLooks; i++) {
		tk::Sleep(kOutputLookMs);
		if(tk::FileExists(output)) {
			PlainInfo(t_("Document was exported to ") + name);
			return;
		}
	}
	std::string reason = run.started ? vm::UnoconvFailureReason(run.output + run.error) : t_("unoconv was not found.");
	PlainInfo(t_("Could not export ") + name + (reason.empty() ? "" : "\n" + reason));
}
