// Opening worksheet files: the file list, the import step, each file's layout and header, the
// merge of several files, and the completion of the worksheet.
#include "shell/vellumark.h"

#include <algorithm>

#include "toolkit/core/bytes.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/translate.h"
#include "toolkit/core/utf8.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "worksheetio/header_readers.h"
#include "worksheetio/sheet_rows.h"

namespace {

const char* const kImportExts[] = {".dif", ".dbf", ".sxc", ".xml", ".ods", ".xls", ".xlsx", ".sdc", ".pxl", ".slk", ".ged", ".txt"};
const char* const kSheetExts[] = {".csv", ".cen", ".bmd", ".frg", ".dat", ".qdx"};

template <size_t N>
bool OneOf(const std::string& ext, const char* const (&list)[N])
{
	return std::find(std::begin(list), std::end(list), ext) != std::end(list);
}

std::string LowerExt(const std::string& path)
{
	return tk::ToLower(tk::GetFileExt(path));
}

// The merge test's form of a title line: trailing white space, case, quotes and apostrophes ignored.
std::string MergeKey(const std::string& title)
{
	std::string key = tk::ToLower(tk::TrimRight(title));
	std::erase(key, '"');
	std::erase(key, '\'');
	return key;
}

} // namespace

void vellumark::OpenRecentWorksheet(const std::string& path)
{
	pendingworksheet = path;
	OpenWorksheet();
}

bool vellumark::AskSaveWorksheet()
{
	if(!worksheetgrid.IsModified())
		return true;
	int answer = tk::PromptYesNoCancel(tk::t_("The current worksheet was modified. Do you want to save it?"));
	if(answer == tk::IDCANCEL || answer == tk::IDCLOSE)
		return false;
	if(answer == tk::IDYES) {
		SaveCsv();
		SaveTempTemplate();
	}
	return true;
}

void vellumark::ResetFullTextPanel()
{
	fulltextcol = -1;
	fulltextedit.Clear();
	fulltextlabel.SetText(std::string());
	fulltextactive = false;
	UpdateFullTextPane();
}

void vellumark::PrepareOpenChooser()
{
	const auto& s = settings;
	filesel.ClearTypes();
	std::string name = "CSV", mask = "*.csv ";
	if(s.exportbmd) { name += "/BMD"; mask += "*.bmd "; }
	if(s.exportreg) { name += "/FRG/DAT"; mask += "*.frg *.dat "; }
	if(s.exportcen) { name += "/CEN"; mask += "*.cen "; }
	if(s.exportqdx) { name += "/QDX"; mask += "*.qdx "; }
	filesel.Type(name + " Files\t " + mask);
	filesel.Type(tk::t_("CSV Files") + "\t*.csv");
	if(s.exportqdx)
		filesel.Type(tk::t_("QXD Files") + "\t*.qdx");
	if(s.exportbmd)
		filesel.Type(tk::t_("FreeBMD Files") + "\t*.bmd");
	if(s.exportreg)
		filesel.Type(tk::t_("FreeREG Files") + "\t*.frg *.dat");
	if(s.exportcen)
		filesel.Type(tk::t_("FreeCEN Files") + "\t*.cen");
	filesel.Type(tk::t_("IMPORT FreeBMD Search Result (txt)") + "\t*.txt");
	filesel.Type(tk::t_("IMPORT Gedcom (ged)") + "\t*.ged");
	if(s.exportextra) {
		filesel.Type(tk::t_("IMPORT DIF/DBF/SXC/ODS/XLS/XLSX/SDC/PXL/SLK") +
		             "\t*.dif *.dbf *.sxc *.ods *.xls *.xlsx *.sdc *.pxl *.slk");
		filesel.Type(tk::t_("All Files") +
		             "\t*.csv *.qdx *.bmd *.cen *.frg *.dat *.dif *.dbf *.sxc *.ods *.xls *.xlsx *.sdc *.pxl *.slk *.txt *.ged");
	}
	else
		filesel.Type(tk::t_("All Files") + "\t*.csv *.qdx *.bmd *.cen *.frg *.txt *.ged");
	filesel.ActiveType(filesel.GetTypeCount() - 1);
	if(!importfolder.empty())
		filesel.ActiveDir(importfolder);
	filesel.Multi(true);
}

std::string vellumark::WindowTitleFor(const std::string& path) const
{
	return tk::GetFileName(path) + " - " + settings.titleprefix + "  Vellumark" + editionsuffix + " " + versionstring;
}

void vellumark::ResetWindowTitle()
{
	Title(settings.titleprefix + " Vellumark" + editionsuffix + " " + versionstring);
}

// Ends the open with an exclamation box; `message` is markup.
void vellumark::OpenFailure(const std::string& message)
{
	progress.Close();
	tk::Exclamation(message);
	ResetWindowTitle();
}

void vellumark::OpenWorksheet()
{
	progress.Reset();
	progress.SetText(tk::t_("Reading ") + tk::GetFileTitle(worksheetpath));
	progress.Set(0, 100);
	if(searchfilteron)
		CloseSearchFilter();

	std::vector<std::string> files;
	if(!commandlinefile.empty()) {
		files = commandlinefiles;
		commandlinefile.clear();
		ResetFullTextPanel();
	}
	else if(!pendingworksheet.empty()) {
		if(!AskSaveWorksheet())
			return;
		files = {pendingworksheet};
		pendingworksheet.clear();
		ResetFullTextPanel();
	}
	else {
		if(!AskSaveWorksheet())
			return;
		ResetFullTextPanel();
		PrepareOpenChooser();
		if(!filesel.ExecuteOpen()) {
			progress.Close();
			return;
		}
		files = filesel.GetFiles();
		if(files.empty()) {
			progress.Close();
			tk::PromptOK(tk::MarkupEscape("file error!"));
			return;
		}
	}
	if(files.empty()) {
		progress.Close();
		return;
	}
	const bool merge = files.size() > 1;
	worksheetpath = files[0];
	const std::string mergebase = worksheetpath;
	AddRecentWorksheet();

	const bool extended = settings.extendedchars == 1;
	std::vector<std::string> rows;
	std::string mergekey;
	bool takentitles = true;
	bool anyconverted = false;
	char separator = ',';
	for(size_t fi = 0; fi < files.size(); fi++) {
		worksheetpath = files[fi];
		AddRecentWorksheet();
		std::string ext = LowerExt(worksheetpath);
		const std::string original = worksheetpath;
		bool converted = false;
		if(OneOf(ext, kImportExts)) {
			progress.SetText(tk::t_("Importing ") + tk::GetFileTitle(worksheetpath));
			progress.Set(25, 100);
			if(!ConvertImportFile(worksheetpath)) {
				if(ext == ".txt") {
					OpenTextPadFile(worksheetpath);
					if(tabview.GetCount() == 3)
						tabview.Set(2);
				}
				progress.Close();
				return;
			}
			progress.Set(65, 100);
			worksheetpath = tk::ForceExt(worksheetpath, "~tmp.csv");
			tk::Sleep(100);
			progress.Set(100, 100);
			converted = anyconverted = true;
			ext = ".csv";
		}
		importfolder = filesel.GetActiveDir().empty() ? tk::GetFileFolder(worksheetpath) : filesel.GetActiveDir();
		freebmdinfo.assign(10, std::string());
		freeceninfo.assign(10, std::string());
		ClearQdxInfo();

		const std::string path = tk::UnixPath(worksheetpath);
		const std::string filename = tk::MarkupEscape(tk::GetFileName(path));
		bool readable = false;
		std::string text = tk::LoadFile(path, &readable);
		if(!readable) {
			OpenFailure(tk::t_("Cannot open file") + " [* " + tk::MarkupEscape(path) + "]");
			return;
		}
		if(!OneOf(ext, kSheetExts)) {
			worksheetpath.clear();
			OpenFailure(filename + " " + tk::t_("is not a compatible file") + ".");
			return;
		}
		filetype = "UNKNOWN";
		// Files written with a single-byte CHARSET come back in that set: read them as it, so that
		// their accented letters survive the next save.
		int cs = tk::ResolveCharset(settings.charset);
		if(cs != tk::CHARSET_UTF8 && tk::IsCharsetConvertible(cs) && !tk::CheckUtf8(text))
			text = tk::CharsetToUtf8(text, cs);
		vm::FileLayout layout = vm::ReadFileLayout(text, ext, extended);
		text.clear();
		text.shrink_to_fit();
		vm::HeaderResult header = vm::ReadHeader(layout, ext);
		if(header.Failed()) {
			worksheetpath.clear();
			worksheetgrid.ClearModified();
			if(header.inforeset)
				ClearQdxInfo();
			if(converted)
				tk::DeleteFile(path);
			OpenFailure(filename + " " + header.failure);
			return;
		}
		filetype = header.filetype;
		if(header.hasbmd)
			freebmdinfo = header.bmdinfo;
		if(header.hascen)
			freeceninfo = header.ceninfo;
		if(header.hasreg)
			freereginfo = header.reginfo;
		for(size_t i = 0; i < header.qdxvalues.size() && i < vm::VellumarkDialog::kFields; i++)
			infodialog.Value(static_cast<int>(i)).SetText(header.qdxvalues[i]);
		if(header.exportqdx) settings.exportqdx = 1;
		if(header.exportbmd) settings.exportbmd = 1;
		if(header.exportcen) settings.exportcen = 1;
		if(header.exportreg) settings.exportreg = 1;

		if(fi == 0) {
			separator = layout.separator;
			takentitles = SetUpWorksheetColumns(layout.title, separator);
			mergekey = MergeKey(layout.title);
		}
		else if(MergeKey(layout.title) != mergekey) {
			tk::PromptOK(tk::t_("You cannot mix file structures when merging") + ".&" +
			             tk::MarkupEscape(tk::GetFileTitle(original)) + " " + tk::t_("was not merged") + ".&");
			if(converted)
				tk::DeleteFile(path);
			continue;
		}
		vm::CollectRows(layout, takentitles, settings.showfsoffsets != 0, extended, rows);
		if(converted) {
			tk::DeleteFile(path);
			worksheetpath = tk::ForceExt(original, ".csv");
		}
	}

	if(!LoadCollectedRows(rows, separator))
		return;
	rows.clear();

	SetupCellEditors();
	std::string key;
	for(int c = 0; c < worksheetgrid.GetColumnCount(); c++)
		key += worksheetgrid.GetHeader(c);
	key = tk::ToLower(key);
	std::erase_if(key, [](char c) { return c == '\'' || c == ' ' || c == '-' || c == '_'; });
	titlekey = key;
	const std::string rowcount = std::to_string(worksheetgrid.GetRowCount());
	statusfile = " [" + tk::t_("datafile") + ":" + tk::GetFileName(worksheetpath) + "] ";
	statustemplate.clear();
	statusconditions.clear();
	statusrecords = " [" + tk::t_("records") + ":" + rowcount + "] ";
	UpdateStatusLabel();
	MatchTemplate();

	worksheetloaded = true;
	ApplyOptions();
	UpdateColumns();
	ApplyGridStyle();
	SetDocumentLoadedState();
	worksheetgrid.ClearModified();
	cellentered = false;
	UpdateFullTextPane();
	ToggleAdvancedColumnOptions();
	if(clippastedialog.IsOpen())
		clippastedialog.paste.Enable();
	if(merge) {
		worksheetpath = tk::ForceExt(mergebase, ".new.csv");
		statusrecords = " [" + tk::t_("merged records") + ":" + rowcount + "] ";
	}
	// Only a file the user named himself may be replaced by Save without a question.
	confirmedpath = merge || anyconverted ? std::string() : worksheetpath;
	Title(WindowTitleFor(worksheetpath));
	statusfile = " [" + tk::t_("datafile") + ":" + tk::GetFileName(worksheetpath) + "] ";
	UpdateStatusLabel();

	progress.Set(100, 100);
	worksheetgrid.Refresh();
	ShowAllColumns();
	UpdateColumns();
	if(hideemptyonload) {
		worksheetgrid.SetModified();
		const int cols = worksheetgrid.GetColumnCount(), nrows = worksheetgrid.GetRowCount();
		for(int c = 0; c < cols && c < columncontrol.GetRowCount(); c++) {
			progress.Set(c, cols);
			bool empty = true;
			for(int r = 0; r < nrows && empty; r++)
				empty = worksheetgrid.GetText(r, c).empty();
			if(empty)
				columncontrol.Set(c, 1, 0);
		}
		UpdateColumns();
		progress.Close();
	}
	hideemptyonload = false;
	HoldProgress(200);
}
