// The services of later subsystems that the shell binds or calls. Each does the least its callers
// need until its subsystem is built; the subsystem then replaces the body in its own folder.
#include "shell/vellumark.h"

#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/clip.h"

// Settings and desktop integration.
void vellumark::LoadAppMenu() {}
void vellumark::EnablePreferenceControls() {}
void vellumark::OpenCharMap() {}
void vellumark::ImportHelpFiles() {}
void vellumark::ApplicationsMenu(tk::Bar&) {}
void vellumark::HelpMenu(tk::Bar&) {}
void vellumark::ResetOptions() {}

// Templates, picklists and condition scripts.
void vellumark::LayoutPickList() {}
void vellumark::SaveTempTemplate() {}
void vellumark::NewDocument(const std::string&) {}
void vellumark::TemplateMenu(tk::Bar&) {}
void vellumark::ChooseTemplate() {}
void vellumark::ShowSaveTemplateDialog() {}
// ToolsMenu passes !scriptready as part of this entry's condition and looks for the script file
// anew each time it is built, so a script that has come to exist changes the entry at the next
// opening.
void vellumark::CreateConditionsScript() {}
void vellumark::ImportTemplates() {}
void vellumark::ImportConditionScripts() {}
void vellumark::CheckColumnNames() {}
void vellumark::UpdateColumnControl() {}
void vellumark::ToggleTemplateProtection() {}
void vellumark::LoadPickListNames()
{
	// Emptied first, so that a repeated call does not list the same files twice.
	colfixedlistdrop.ClearList();
	// The blank entry comes first and is there even when the folder holds no picklists, so a
	// column can be set back to none.
	colfixedlistdrop.Add(std::string(), std::string());
	// The file name without its folder serves as both key and shown text, so a stored key does not
	// depend on where the program is installed.
	for(const std::string& name : tk::FindFiles(tk::GetProgramFile("include/picklists"), "*.txt"))
		colfixedlistdrop.Add(tk::GetFileName(name), tk::GetFileName(name));
}
void vellumark::EditHint() {}
void vellumark::InsertPickListItem() {}
void vellumark::DeletePickListItem() {}
// The answer is constantly false, whatever the list shows.
bool vellumark::IsPickListItemSelected() const { return false; }

// Image viewer.
void vellumark::UpdateZoomLabel() {}
void vellumark::ListImageFolder() {}
// LayoutImageCaption ends with this call, so the marker's visibility follows the setting again on
// each layout of a ready window, each move of the main splitter and each change of the menu
// titles.
void vellumark::LayoutMarker()
{
	imagemarker.Show(settings.enable_marker);
}
void vellumark::ShowImage() {}
// Both flags must be cleared together: FileMenu offers the return entry while either is set, so
// one left true would keep it in the menu.
void vellumark::ReturnToImageFolder() { inpdffolder = inzipfolder = false; }
void vellumark::SelectImageFolder() {}
void vellumark::ImageMenu(tk::Bar&) {}
void vellumark::PasteImageNameToCell() {}
void vellumark::PasteImagePathToCell() {}
void vellumark::RefreshImageList() {}
void vellumark::OnZoomIn() {}
void vellumark::OnZoomOut() {}
void vellumark::OnZoomFullSize() {}
void vellumark::OnZoomBestFit() {}
void vellumark::RotateImage() {}
void vellumark::ToggleNegate() {}
void vellumark::ToggleGrayscale() {}
void vellumark::MarkerLeft() {}
void vellumark::MarkerRight() {}
void vellumark::MarkerUp() {}
void vellumark::MarkerDown() {}
void vellumark::MarkerTaller() {}
void vellumark::MarkerShorter() {}
void vellumark::MarkerWider() {}
void vellumark::MarkerNarrower() {}
void vellumark::MarkerAutoWidth() {}
void vellumark::NextRowSyncImage() {}
void vellumark::MoveImage(int, int) {}

// Worksheet files and imports.
void vellumark::LoadTitleWords() {}
// Takes no path. The File menu calls it directly, while OpenRecentWorksheet leaves its path in
// pendingworksheet first; commandlinefile is cleared either way.
void vellumark::OpenWorksheet() { commandlinefile.clear(); }
void vellumark::OpenRecentWorksheet(const std::string& path)
{
	// Must be set before the call, as the member is the only way the path reaches OpenWorksheet.
	pendingworksheet = path;
	OpenWorksheet();
}
void vellumark::SaveCsv() {}
void vellumark::SaveAsCsv() {}
void vellumark::InfoHeadersMenu(tk::Bar&) {}

// TextPad.
void vellumark::SetupTextPadBar() {}
// The argument has no effect here: "#" from the File menu and any other value alike just clear
// commandlinefile.
void vellumark::OpenTextPadFile(const std::string&) { commandlinefile.clear(); }
void vellumark::OpenRecentTextPadFile(const std::string& path)
{
	// The recent file's path travels in this member, set before the call, because the argument
	// passed on is the same "#" the File menu uses.
	pendingtextfile = path;
	OpenTextPadFile("#");
}
void vellumark::SaveTextPadAs() {}
void vellumark::SaveTextPadPickList() {}
void vellumark::NewTextPadDocument() {}
void vellumark::PrintTextPad() {}
void vellumark::ExportTextPadPdf() {}
void vellumark::ExportTextPadHtml() {}
void vellumark::TextPadSelectAll() {}
void vellumark::TextPadCopy() {}
void vellumark::TextPadPaste() {}
void vellumark::TextPadCut() {}
void vellumark::PasteImageName() {}
void vellumark::PasteImagePath() {}
void vellumark::OcrCurrentImage() {}
void vellumark::TextPadPicklistMenu(tk::Bar&) {}
void vellumark::ShowCreatePickList() {}
void vellumark::OpenTextPadLinks() {}
void vellumark::OpenTextPadPickList(const std::string&) {}
void vellumark::SmartPaste() {}
// SetupPanels calls this after adding TABLE and RECORD and before it selects filtertypevalue. That
// order matters: a filter added here must be in the list before its key can be selected.
void vellumark::LoadFilterList() {}

// Exports.
void vellumark::PrintWorksheet() {}
void vellumark::ExportMenu(tk::Bar&) {}

// Worksheet: drag and drop onto the window, the dragged text, the cell editors' focus.
void vellumark::DragAndDrop(tk::Point, tk::PasteClip&) {}
void vellumark::DragLeave() {}
// The requested format is ignored, so each request gets the same dragtext.
std::string vellumark::GetSelectionData(const std::string&) const { return dragtext; }
void vellumark::ChildGotFocus() {}
void vellumark::RemoveAllColumnSync() {}
void vellumark::SetSyncRowHeight() {}
void vellumark::SetupSearchFilter() {}
void vellumark::HideSearchFilter() {}
void vellumark::CopyCell() {}
void vellumark::PasteToCell() {}
void vellumark::CutCell() {}
// EditMenu offers this for a current cell before it tests worksheetloaded, so a loaded worksheet
// is not assured by the menu.
void vellumark::CopyAllToClipboard() {}
void vellumark::GetValueFromAbove() {}
void vellumark::IncrementFromAbove() {}
void vellumark::CopyToClipboard(const std::string&) {}
// EditMenu adds this submenu only with a loaded worksheet, a current row and sorting set to 1.
void vellumark::SpecialSortMenu(tk::Bar&) {}
void vellumark::ShowFindReplace() {}
void vellumark::ShowSplitMerge() {}
void vellumark::OpenCellLinks() {}
// EditMenu reaches this entry only after it has turned away negative rows and columns and a
// worksheet that is not loaded.
void vellumark::SetStartRow() {}
void vellumark::SyncOff() {}
void vellumark::SetColumnOffset() {}
void vellumark::UpdateColumns() {}
void vellumark::RefreshRowNumbers() {}
void vellumark::GoFirstRow() {}
void vellumark::GoLastRow() {}
void vellumark::GoFirstColumn() {}
void vellumark::GoLastColumn() {}
void vellumark::GoLastVisibleColumn() {}
void vellumark::OpenSyncEditor() {}
void vellumark::AppendRow() {}
void vellumark::InsertRow() {}
void vellumark::DeleteRow() {}
void vellumark::CopyRowToClipboard() {}
void vellumark::ShowAllColumns() {}
void vellumark::HideEmptyColumns() {}
void vellumark::AddColumnSync() {}
void vellumark::NextImage() {}
void vellumark::BmdBeforeChangedColumn() {}
