// The six menus, rebuilt every time one opens (and on every shortcut search) from the current
// page, the loaded worksheet, the options and the coordinator switches.
#include "shell/vellumark.h"

#include <algorithm>
#include <cctype>

#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/core/translate.h"
#include "toolkit/draw/program_images.h"

using tk::t_;

namespace {

tk::Image Img(int i)
{
	return Images::Get(i);
}

// Whether a cell's text is a link for the Edit menu: the column says so, or with AUTOHYPERLINK
// the lower-cased text starts like a URL or a path.
bool IsLinkText(const std::string& text, int hyperlink, bool autohyperlink)
{
	// The column's own flag wins before the text is looked at, so even an empty cell counts as a
	// link here; EditMenu tests for empty text itself.
	if(hyperlink == 1)
		return true;
	// Texts of up to four characters are never taken as links by their start: "/tmp" is refused,
	// "/home" goes on to the prefix test.
	if(text.size() <= 4 || !autohyperlink)
		return false;
	std::string lower = text;
	// The cast to unsigned char is needed because tolower is undefined for negative values, which
	// bytes above 127 would give where char is signed.
	std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
	for(const char* start : {"http:", "file:", "pal:", "../", "./", "/"})
		if(lower.rfind(start, 0) == 0)
			return true;
	return false;
}

} // namespace

bool vellumark::IsWorksheetMode() const
{
	// Needs more than one tab: with a single tab, index 0 is the TextPad and not the worksheet.
	// This and IsTextPadMode are never both true, but both are false when several tabs exist and
	// the index is none of 0, 1 and 2.
	return (tabview.Get() == 0 || tabview.Get() == 1) && tabview.GetCount() > 1;
}

bool vellumark::IsTextPadMode() const
{
	return tabview.Get() == 2 || tabview.GetCount() == 1;
}

void vellumark::MainMenu(tk::Bar& bar)
{
	// The lambdas run when a submenu is filled, so each one reads the state of that moment and not
	// that of the call to MainMenu.
	bar.Sub(t_("File"), [this](tk::Bar& b) { FileMenu(b); });
	bar.Sub(t_("Edit"), [this](tk::Bar& b) { EditMenu(b); });
	// The picture's commands leave an edit in progress open.
	bar.Sub(t_("Image"), [this](tk::Bar& b) { ImageMenu(b); }).InPlace();
	bar.Sub(t_("Tools"), [this](tk::Bar& b) { ToolsMenu(b); });
	bar.Sub(t_("Applications"), [this](tk::Bar& b) { ApplicationsMenu(b); });
	bar.Sub(t_("Help"), [this](tk::Bar& b) { HelpMenu(b); });
}

void vellumark::FileMenu(tk::Bar& bar)
{
	if(IsWorksheetMode()) {
		bar.Add(t_("Open Document File"), Img(Images::I_document_open_16), [this] { OpenWorksheet(); });
		if(!recentworksheets.empty()) {
			bar.Sub(t_("Recent Documents"), [this](tk::Bar& b) { RecentWorksheetsMenu(b); });
			bar.Separator();
		}
		if(settings.enable_new_document)
			bar.Add(t_("Create New Document"), Images::document_new(), [this] { NewDocument(std::string()); });
		bar.Sub(t_("New Document From Template"), Images::doc_new_from_tpl(), [this](tk::Bar& b) { TemplateMenu(b); });
		bar.Separator();
		// Ctrl+S is attached to an entry that exists only while a worksheet is loaded, so the
		// shortcut search finds no Save before that.
		if(worksheetloaded) {
			bar.Add(t_("Save"), Img(Images::I_filesave_16), [this] { SaveCsv(); }).Key(tk::K_CTRL | tk::K_S);
			bar.Add(t_("Save As"), Img(Images::I_filesave_16), [this] { SaveAsCsv(); });
			bar.Add(t_("Print"), Images::print16(), [this] { PrintWorksheet(); }).Help(t_("Print Worksheet"));
		}
		// Stands outside the test for a loaded worksheet, so ExportMenu can be opened with none
		// loaded.
		bar.Sub(t_("Export"), [this](tk::Bar& b) { ExportMenu(b); });
	}
	else if(IsTextPadMode()) {
		bar.Add(t_("Open Text File"), Img(Images::I_document_open_16), [this] { OpenTextPadFile("#"); });
		if(!recenttextpadfiles.empty()) {
			bar.Sub(t_("Recent Documents"), [this](tk::Bar& b) { RecentTextPadMenu(b); });
			bar.Separator();
		}
		bar.Add(t_("New Text Document"), Images::document_new(), [this] { NewTextPadDocument(); });
		bar.Separator();
		bar.Add(t_("Save"), Img(Images::I_filesave_16), [this] { SaveTextPadAs(); });
		bar.Separator();
		bar.Add(t_("Print"), Images::print16(), [this] { PrintTextPad(); }).Help(t_("Print document"));
		bar.Add(t_("Export to Pdf"), Images::pdf(), [this] { ExportTextPadPdf(); }).Help(t_("Export document to PDF file"));
		bar.Add(t_("Export to Html"), Images::html(), [this] { ExportTextPadHtml(); })
			.Help(t_("Export document to Html file"));
	}
	// From here on the entries do not depend on the page and show in both modes.
	bar.Add(t_("Choose Image Folder"), Images::folder_16(), [this] { SelectImageFolder(); });
	if(inpdffolder || inzipfolder)
		bar.Add(t_("Return to Image Folder"), Images::folder_return_16(), [this] { ReturnToImageFolder(); });
	bar.Separator();
	bar.Add(t_("Quit"), [this] { CloseMain(); });
}

void vellumark::EditMenu(tk::Bar& bar)
{
	// Ctrl+C, Ctrl+V and Ctrl+X belong to the TextPad entries alone; the worksheet's copy, paste
	// and cut entries below carry no key.
	if(IsTextPadMode()) {
		bar.Add(t_("Select All"), [this] { TextPadSelectAll(); });
		bar.Add(t_("Copy"), [this] { TextPadCopy(); }).Key(tk::K_CTRL | tk::K_C).Help(t_("Copy selected to clipboard"));
		bar.Add(t_("Paste"), [this] { TextPadPaste(); }).Key(tk::K_CTRL | tk::K_V).Help(t_("Paste from clipboard"));
		bar.Add(t_("Cut"), [this] { TextPadCut(); }).Key(tk::K_CTRL | tk::K_X).Help(t_("Cut selected"));
		bar.Separator();
		bar.Add(t_("Paste Image Name"), [this] { PasteImageName(); });
		bar.Add(t_("Paste Image Path"), [this] { PasteImagePath(); });
		if(settings.enable_ocr == 1 && settings.allow_ocr) {
			bar.Separator();
			bar.Add(t_("Attempt OCR"), Img(Images::I_ocr_16), [this] { OcrCurrentImage(); })
				.Tip(t_("Attempt OCR on current image"));
		}
		bar.Separator();
		bar.Sub(t_("Choose Picklist"), Img(Images::I_picklist), [this](tk::Bar& b) { TextPadPicklistMenu(b); })
			.Help(t_("Choose a textpad picklist"));
		bar.Add(t_("Create New Picklist"), Images::document_new(), [this] { ShowCreatePickList(); })
			.Help(t_("Create a new textpad picklist"));
		// Ends the TextPad menu here, so that none of the worksheet entries below is mixed into
		// it.
		return;
	}
	if(!IsWorksheetMode())
		return;
	int row = worksheetgrid.GetCursorRow();
	int col = worksheetgrid.GetCursorColumn();
	bool current_row = worksheetgrid.IsCurrentRow(row);
	// A current cell implies a current row, but not the reverse: the row entries further down can
	// appear without the cell entries.
	bool current_cell = current_row && worksheetgrid.IsCursor();
	bool imageref = settings.enable_imageref && !currentimage.empty();
	if(current_cell) {
		bar.Add(t_("Copy cell contents"), [this] { CopyCell(); });
		// These work in the open editor (a paste at its caret) or replace the cell's value.
		bar.Add(t_("Paste to cell"), [this] { PasteToCell(); }).InPlace();
		bar.Add(t_("Cut cell contents"), [this] { CutCell(); });
		bar.Add(t_("Copy ALL worksheet data"), [this] { CopyAllToClipboard(); });
		bar.Separator();
		if(imageref) {
			bar.Add(t_("Paste Image NAME to current cell"), [this] { PasteImageNameToCell(); }).InPlace();
			bar.Add(t_("Paste Image PATH to current cell"), [this] { PasteImagePathToCell(); }).InPlace();
			bar.Separator();
		}
		bar.Separator();
		bar.Add(t_("Get value from cell above"), [this] { GetValueFromAbove(); }).InPlace();
		bar.Add(t_("Increment from cell above"), Images::increment(), [this] { IncrementFromAbove(); }).InPlace();
		bar.Separator();
	}
	if(imageref) {
		// Name and path are copied into the actions, which outlive these locals. An action
		// therefore copies the image that was current when the menu was built, even if
		// currentimage has changed since.
		std::string name = tk::GetFileTitle(currentimage);
		std::string path = currentimage;
		bar.Add(t_("Copy Image NAME to clipboard"), [this, name] { CopyToClipboard(name); });
		bar.Add(t_("Copy Image PATH to clipboard"), [this, path] { CopyToClipboard(path); });
		bar.Separator();
	}
	// The entries above depend on the cursor or the image alone; those below need a loaded
	// worksheet.
	if(!worksheetloaded)
		return;
	if(current_row && settings.sorting == 1) {
		bar.Sub(t_("Special Sort"), [this](tk::Bar& b) { SpecialSortMenu(b); });
		bar.Separator();
	}
	bar.Add(t_("Find and Replace"), [this] { ShowFindReplace(); }).Key(tk::K_CTRL | tk::K_F);
	bar.Add(t_("Split and Merge"), [this] { ShowSplitMerge(); });
	bar.Separator();
	// Row and column index the grid from here on, so negative values must be turned away before
	// GetText.
	if(!current_row || row < 0 || col < 0)
		return;
	std::string text = worksheetgrid.GetText(row, col);
	// The column control is indexed by worksheet column, and its cell 12 holds the link flag. A
	// column beyond its rows counts as 0, which leaves the decision to the text.
	int hyperlink = col < columncontrol.GetRowCount() ? static_cast<int>(columncontrol.Get(col, 12).ToInt()) : 0;
	// The test for empty text is still needed, since a column flagged as a link makes IsLinkText
	// true for an empty cell too.
	if(IsLinkText(text, hyperlink, settings.autohyperlink == 1) && !text.empty()) {
		bar.Separator();
		bar.Add(t_("View This Link"), [this] { OpenCellLinks(); });
	}
	if(settings.enable_imagesync == 1) {
		bar.Add(t_("Set current row as start,and turn sync ON"), [this] { SetStartRow(); })
			.Key(tk::K_CTRL | tk::K_SHIFT | tk::K_Y);
		if(imageview.insync)
			bar.Add(t_("Turn sync OFF"), [this] { SyncOff(); });
		// The offset entry, and with it Ctrl+Shift+O, exists only while the cursor is in column 0.
		if(col == 0)
			bar.Add(t_("Set column offset"), [this] { SetColumnOffset(); }).Key(tk::K_CTRL | tk::K_SHIFT | tk::K_O);
	}
}

void vellumark::ToolsMenu(tk::Bar& bar)
{
	if(IsWorksheetMode()) {
		if(settings.enable_charmap > 0) {
			bar.Add(t_("Open Character Map"), [this] { OpenCharMap(); }).InPlace();
			bar.Separator();
		}
		std::string script = tk::UnixPath(tk::GetProgramFolder() + "/include/conditions/" + templateid + ".vmc");
		// Building the menu also refreshes the member scriptready, but only in worksheet mode. The
		// conditions entry below depends on it, so this must come first.
		scriptready = tk::FileExists(script);
		// One export set to 1 is enough. The result is handed to the entry as its condition, so
		// the entry is added either way.
		bool headers = settings.exportbmd == 1 || settings.exportreg == 1 || settings.exportqdx == 1 ||
		               settings.exportcen == 1;
		bar.Sub(headers, t_("View/Edit Info Headers"), tk::Image(), [this](tk::Bar& b) { InfoHeadersMenu(b); });
		if(settings.adminmode > 0)
			bar.Add(t_("Reset IniFile"), [this] { ExitAdminMode(); });
		// enable_template_protect hides the entry for everybody. Otherwise it is hidden only for a
		// protected master template outside admin mode: with templateprotect 1 and mastertemplate
		// true, adminmode 0 hides it and adminmode 1 shows it.
		bool hide_save = settings.enable_template_protect ||
		                 (settings.adminmode <= 0 && mastertemplate && settings.templateprotect != 0);
		if(!hide_save)
			bar.Add(worksheetloaded, t_("Save Master Template"), Img(Images::I_filesave_16),
			        [this] { ShowSaveTemplateDialog(); });
		// The settings decide whether the entry is added at all; the state of the template, the
		// script and the worksheet is passed as its condition.
		if(settings.useconditions == 1 && settings.templateprotect == 0)
			bar.Add(mastertemplate && !scriptready && worksheetloaded, t_("Create Conditions Script"),
			        [this] { CreateConditionsScript(); });
		bar.Separator();
	}
	if(settings.enable_help_import)
		bar.Add(t_("Import Help Files"), [this] { ImportHelpFiles(); });
	if(settings.enable_template_import)
		bar.Add(t_("Import Template Files"), [this] { ImportTemplates(); });
	if(settings.enable_condition_import)
		bar.Add(t_("Import Condition Scripts"), [this] { ImportConditionScripts(); });
	bar.Separator();
	bar.Add(t_("Preferences"), [this] { ShowPreferences(); });
}
