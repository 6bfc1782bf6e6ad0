// Saving the worksheet as CSV, the Save As chooser, the Save-As-CSV question for files of other
// formats, and the frame every worksheet writer shares.
#include "shell/vellumark.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/save_guard.h"
#include "worksheetio/sheet_save.h"

vm::SheetWriteOptions vellumark::WriteOptions()
{
	vm::SheetWriteOptions o;
	o.charset = WriteCharset();
	o.mark = filemark;
	o.fulltextcol = fulltextcol;
	o.replace = CommaQuoteReplacer();
	o.progress = [this](int row, int rows) {
		// Every row would repaint the window as often: every 256th shows the same progress.
		if((row & 255) == 0)
			progress.Set(row, rows);
	};
	return o;
}

bool vellumark::FileCharsetApplies() const
{
	return filecharset && settings.charset == filecharsetsetting;
}

int vellumark::WriteCharset() const
{
	// A byte-order mark names the file's set, whatever the setting.
	if(filemark != tk::TextMark::None)
		return tk::CHARSET_UTF8;
	return FileCharsetApplies() ? filecharset : settings.charset;
}

bool vellumark::WriteWorksheetFile(const std::string& path, const std::string& progresstext, const std::string& failure,
                                   const std::function<std::string(const vm::SheetWriteOptions&)>& build)
{
	return WriteWorksheetFile(path, progresstext, failure, [&](tk::SaveSink& sink, const vm::SheetWriteOptions& o) {
		sink.Append(build(o));
		return true;
	});
}

bool vellumark::WriteWorksheetFile(const std::string& path, const std::string& progresstext, const std::string& failure,
                                   const std::function<bool(tk::SaveSink&, const vm::SheetWriteOptions&)>& write)
{
	progress.Reset();
	progress.SetText(progresstext);
	progress.Set(0, 0);
	progress.Create();
	// A new file gets mode 0644 whatever the umask; a file that is replaced keeps its own mode.
	const bool existed = tk::FileExists(path);
	int unheld = 0;
	if(!vm::SaveSheetFile(path, WriteOptions(), write, &unheld)) {
		progress.Close();
		tk::ExclaimUnsaved(path, tk::MarkupEscape(failure + path));
		return false;
	}
	if(!existed)
		tk::ChangeMode(path, 0644);
	HoldProgress(1000);
	worksheetgrid.ClearModified();
	if(unheld) {
		// The file is UTF-8 now, and later saves keep it so while the setting stays as it is.
		filecharset = tk::CHARSET_UTF8;
		filecharsetsetting = settings.charset;
		tk::PromptOK(SavedAsUtf8Notice(path, unheld));
	}
	return true;
}

void vellumark::AfterWorksheetWrite(const std::string& path, const std::string& datafile)
{
	confirmedpath = path;
	statusfile = " [" + datafile + ":" + tk::GetFileName(path) + "] " + FileCharsetNote();
	UpdateStatusLabel();
	SaveTempTemplate();
}

namespace {

// The set's name as people write it: "Windows-1252" rather than the list's "windows-1252".
std::string ShownCharsetName(int charset)
{
	std::string name = tk::GetCharsetName(charset);
	if(name.starts_with("windows-"))
		name[0] = 'W';
	if(name.starts_with("cp"))
		name = "CP" + name.substr(2);
	return name;
}

} // namespace

std::string vellumark::FileCharsetNote() const
{
	std::string note;
	if(FileCharsetApplies() && filecharset != tk::CHARSET_UTF8)
		note += "[" + tk::t_("read as") + " " + ShownCharsetName(filecharset) + "] ";
	if(filebadbytes)
		note += "[" + std::to_string(filebadbytes) + " " +
		        (filebadbytes == 1 ? tk::t_("byte not UTF-8, shown as") : tk::t_("bytes not UTF-8, shown as")) + " \xEF\xBF\xBD] ";
	return note;
}

std::string vellumark::SavedAsUtf8Text(const std::string& path, int charset) const
{
	return tk::GetFileName(path) + " " + tk::t_("saved as UTF-8: it now holds letters") + " " + ShownCharsetName(charset) +
	       " " + tk::t_("cannot hold");
}

std::string vellumark::SavedAsUtf8Notice(const std::string& path, int charset) const
{
	return tk::MarkupEscape(SavedAsUtf8Text(path, charset));
}

std::string vellumark::SavedFileTitle() const
{
	std::string name = tk::GetFileName(worksheetpath);
	if(mastertemplate)
		return name + " - " + settings.titleprefix + templateauthor + "  Vellumark" + editionsuffix + " " + versionstring +
		       " (" + tk::t_("using template") + " '" + templateid + "')";
	return name + " - " + settings.titleprefix + "  Vellumark" + editionsuffix + " " + versionstring;
}

void vellumark::SaveCsv()
{
	if(worksheetpath.empty()) {
		SaveAsCsv();
		return;
	}
	if(tk::ToLower(tk::GetFileExt(worksheetpath)) != ".csv") {
		AskSaveAsCsv();
		return;
	}
	worksheetpath = tk::ForceExt(worksheetpath, ".csv");
	// After a merge or an import the path is one the user never chose: never replace a file
	// there without asking.
	if(worksheetpath != confirmedpath && tk::FileExists(worksheetpath) &&
	   tk::PromptYesNo(tk::MarkupEscape(tk::GetFileName(worksheetpath)) + " " +
	                   tk::t_("already exists. Do you want to replace it?")) != tk::IDYES)
		return;
	const std::string path = worksheetpath;
	bool written = WriteWorksheetFile(path, tk::t_("saving") + " '" + tk::GetFileName(path) + "'",
	                                  tk::t_("cannot open") + " ",
	                                  [&](tk::SaveSink& sink, const vm::SheetWriteOptions& o) { return vm::WriteCsvFile(worksheetgrid, o, sink); });
	if(!written)
		return;
	AfterWorksheetWrite(path, tk::t_("datafile"));
	AddRecentWorksheet();
}

void vellumark::SaveAsCsv()
{
	if(!worksheetpath.empty()) {
		std::erase(worksheetpath, '"');
		worksheetpath = tk::ForceExt(worksheetpath, ".csv");
	}
	tk::FileSel chooser;
	chooser.Type(tk::t_("CSV files"), "*.csv").DefaultExt("csv");
	if(!worksheetpath.empty())
		chooser.Set(worksheetpath);
	if(!chooser.ExecuteSaveAs(tk::t_("Save As csv file")))
		return;
	worksheetpath = tk::ForceExt(chooser.Get(), ".csv");
	// The chooser asked about replacing the file itself.
	confirmedpath = worksheetpath;
	SaveCsv();
	Title(SavedFileTitle());
}

void vellumark::AskSaveAsCsv()
{
	exportmsgdialog.Title(tk::t_("  Save As CSV  "));
	exportmsgdialog.text.SetText(
		tk::t_("The current worksheet contains header information that cannot be saved in a CSV file") + ". \n\n" +
		tk::t_("If you want to save the header info, you should choose 'Export'") + "\n\n" + tk::t_("What do you want to do?"));
	exportmsgdialog.second.SetLabel(tk::t_("Cancel"));
	exportmsgdialog.first.SetLabel(tk::t_("Save CSV"));
	exportmsgdialog.third.SetLabel(tk::t_("Export"));
	exportmsgdialog.second.WhenAction = [this] { CloseExportMessageDialog(); };
	// The question does not keep the sheet from being typed into meanwhile: its saves are
	// commands of the main window.
	exportmsgdialog.first.WhenAction = [this] { RunCommand([this] { SaveAsCsvForced(); }); };
	exportmsgdialog.third.WhenAction = [this] { RunCommand([this] { SaveInCurrentFormat(); }); };
	if(exportmsgdialog.IsOpen())
		exportmsgdialog.Close();
	exportmsgdialog.Open(this);
}

void vellumark::SaveAsCsvForced()
{
	worksheetpath = tk::ForceExt(worksheetpath, ".csv");
	exportmsgdialog.Close();
	SaveCsv();
}

void vellumark::SaveInCurrentFormat()
{
	exportmsgdialog.Close();
	std::string ext = tk::GetFileExt(worksheetpath);
	if(ext == ".bmd")
		SaveFreeBmd();
	else if(ext == ".frg" || ext == ".dat")
		SaveFreeReg();
	else if(ext == ".cen")
		SaveFreeCen();
	else if(ext == ".qdx")
		SaveQdx();
}
