// The three exclusive Ctrl+Enter modes, the row step they end in, and the picture commands that
// work on cells and the clipboard.
#include "shell/vellumark.h"

#include "toolkit/core/paths.h"
#include "toolkit/gui/clip.h"
#include "worksheet/image_sync.h"

namespace {

// When the option that changed is now on, the other two go off, in the settings and in the
// Preferences window that may show them.
void KeepExclusive(vellumark& w, int& on, int& other1, int& other2)
{
	if(on == 1) {
		other1 = 0;
		other2 = 0;
		vm::PreferencePages& p = w.prefpages;
		p.enable_imagesync.Set(w.settings.enable_imagesync);
		p.enable_ctrl_imagesync.Set(w.settings.enable_ctrl_imagesync);
		p.enable_ws_imagegonext.Set(w.settings.enable_ws_imagegonext);
		w.imagebar.Refresh();
	}
	w.UpdateToolBar();
}

} // namespace

void vellumark::OnWsImageGoNext()
{
	KeepExclusive(*this, settings.enable_ws_imagegonext, settings.enable_imagesync, settings.enable_ctrl_imagesync);
}

void vellumark::OnImageSync()
{
	KeepExclusive(*this, settings.enable_imagesync, settings.enable_ws_imagegonext, settings.enable_ctrl_imagesync);
}

void vellumark::OnCtrlImageSync()
{
	KeepExclusive(*this, settings.enable_ctrl_imagesync, settings.enable_ws_imagegonext, settings.enable_imagesync);
}

void vellumark::NextRowSyncImage()
{
	int c = worksheetgrid.GetCursorRow();
	int k = worksheetgrid.GetCursorColumn();
	scriptready = false;
	worksheetgrid.EndEdit();
	worksheetgrid.SetCursor(c, returncolumn);
	if(settings.enable_imagesync == 1) {
		// A column without a column-control row (a template with errors) counts as COLUMNSYNC 0.
		int g = k >= 0 && k < columncontrol.GetRowCount() ? static_cast<int>(columncontrol.Get(k, 14).ToInt()) : 0;
		int x = ColumnSyncOffset(g);
		int y = vm::SyncOffsetY(imageview.syncbase.y, rowsync, imageview.zoom, c, syncstartrow);
		imageview.SetOffset(y, x);
	}
	// The next line is the next row the user sees (a filtered view hides some): a new one when no
	// row below is shown.
	if(c >= 0 && worksheetgrid.ShownRowFrom(c + 1, 1) < 0) {
		worksheetgrid.AppendRow();
		RefreshRowNumbers();
		SetRecordsSegment();
	}
	worksheetgrid.SetCursor(c + 1, returncolumn);
	worksheetgrid.Refresh();
	worksheetgrid.SetFocus();
	scriptready = true;
	worksheetgrid.StartEdit();
}

namespace {

// The text of the picture shown replaces what the open cell editor holds. With no picture there
// is nothing to paste, and what was typed stays.
void PasteImageTextToCell(vellumark& w, bool path)
{
	const int k = w.worksheetgrid.GetCursorColumn();
	if(w.currentimage.empty() || !w.worksheetgrid.IsEditing() || k < 0 || k >= static_cast<int>(w.celleditors.size()) ||
	   !w.celleditors[static_cast<size_t>(k)])
		return;
	w.celleditors[static_cast<size_t>(k)]->SetText(path ? w.currentimage : tk::GetFileTitle(w.currentimage));
	w.worksheetgrid.MarkUpdated();
}

} // namespace

void vellumark::PasteImagePathToCell()
{
	PasteImageTextToCell(*this, true);
}

void vellumark::PasteImageNameToCell()
{
	PasteImageTextToCell(*this, false);
}

void vellumark::CopyToClipboard(const std::string& text)
{
	tk::WriteClipboardText(text);
}
