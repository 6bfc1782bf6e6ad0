// Image sync: the start row, the column positions across the image and the Sync Editor.
#include "shell/vellumark.h"

#include "toolkit/core/numbers.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/timer.h"
#include "worksheet/image_sync.h"

#include <cmath>

using tk::t_;

// Ties the scroll position of the image to the worksheet cursor through a start row, a horizontal
// offset for the current sync, one offset per column in option 14 of the column control, and a row
// step height. The flag imageview.insync is the shared switch: setting a start row or closing the
// editor turns it on, while SyncOff or opening the editor turns it off. Changes to column offsets
// rebuild the editor's list, which is matched back to the worksheet by column title. The timed
// messages and the held progress window at the end each keep one timer, cancelled before a new one
// is set.
int vellumark::ColumnSyncOffset(int c) const
{
	return vm::ColumnSyncOffset(c, imagemarker.GetRect().left, synccoloffset, imageview.zoom);
}

void vellumark::SetStartRow()
{
	int r = worksheetgrid.GetCursorRow();
	if(r < 0 || r >= worksheetgrid.GetRowCount())
		return;
	imageview.syncbase.y = imageview.GetOffsetY();
	syncstartrow = r;
	FlashMessage(t_("Syncronising start row to") + " " + std::to_string(r + 1), 500);
	imageview.insync = true;
}

// The offset stays 0 unless the image is at zoom 0 and the cursor is in column 0. With an image
// offset of 300, a stored option 14 of 40 and the marker's left edge at 100, k is 300 - 40 - 100 =
// 160.
void vellumark::SetColumnOffset()
{
	int k = 0;
	if(imageview.zoom == 0 && worksheetgrid.GetCursorColumn() == 0) {
		int c0 = ColumnOption(0, 14);
		k = static_cast<int>(std::trunc(static_cast<double>(imageview.GetOffsetX() - c0) - imagemarker.GetRect().left));
	}
	synccoloffset = k;
	FlashMessage(t_("Syncronising column offset to") + " " + std::to_string(k), 500);
}

void vellumark::SyncOff()
{
	FlashMessage(t_("Turning sync OFF"), 500);
	imageview.insync = false;
}

void vellumark::OpenSyncEditor()
{
	if(syncdialog.IsOpen())
		syncdialog.Close();
	// AddColumnSync later measures offsets from the image without looking at the zoom, so a zoomed
	// image is reset first.
	if(imageview.zoom != 0)
		imageview.FullSize();
	syncdialog.MinimizeBox(false).MaximizeBox(false).ToolWindow(false);
	syncdialog.Title(t_("Sync Editor"));
	syncdialog.Open(tk::TopWindow::GetActiveWindow() ? tk::TopWindow::GetActiveWindow() : this);
	imageview.insync = false;
	syncrowheight.SetData(rowsync);
	RefreshSyncEditor();
}

// Sync comes on here even if it was off before the editor opened. Only the running offset and
// start row go back to 0; the offsets stored per column stay.
void vellumark::CloseSyncEditor()
{
	imageview.insync = true;
	syncdialog.Close();
	stepmarker.Hide();
	synccoloffset = 0;
	syncstartrow = 0;
}

void vellumark::AddColumnSync()
{
	int col = worksheetgrid.GetCursorColumn();
	if(col < 0 || col >= columncontrol.GetRowCount())
		return;
	// An image offset of 300 with the marker's left edge at 100 stores 200.
	int v = imageview.GetOffsetX() - imagemarker.GetRect().left;
	synccoloffset = v;
	columncontrol.Set(col, 14, v);
	RefreshSyncEditor();
	FlashMessage(t_("Syncronising column") + " " + std::to_string(col + 1), 500);
}

void vellumark::RemoveColumnSync()
{
	int col = worksheetgrid.GetCursorColumn();
	if(col < 0 || col >= columncontrol.GetRowCount())
		return;
	columncontrol.Set(col, 14, 0);
	FlashMessage(t_("Sync removed from column") + " " + std::to_string(col + 1), 500);
	RefreshSyncEditor();
}

void vellumark::RemoveAllColumnSync()
{
	// The question is asked only while the editor is open; otherwise the offsets are cleared
	// straight away.
	if(syncdialog.IsOpen() && tk::PromptYesNo(tk::t_("Remove ALL column syncronization?")) != 1)
		return;
	synccoloffset = 0;
	for(int i = 0; i < columncontrol.GetRowCount(); i++)
		columncontrol.Set(i, 14, 0);
	FlashMessage(t_("All column sync was removed"), 500);
	RefreshSyncEditor();
}

void vellumark::RefreshSyncEditor()
{
	// Cleared before the check below, so that without a loaded worksheet the list ends up empty
	// instead of stale.
	synccolumnlist.Clear();
	synccolumnlist.Columns(1);
	synccolumnlist.Refresh();
	if(!worksheetloaded)
		return;
	for(int i = 0; i < worksheetgrid.GetColumnCount(); i++)
		if(ColumnOption(i, 1) == 1 && ColumnOption(i, 14) != 0)
			synccolumnlist.Add(worksheetgrid.GetHeader(i));
}

void vellumark::SetSyncRowHeight()
{
	int v = syncrowheight.GetData();
	if(v == tk::INT_NULL || v < 0) {
		syncrowheight.SetData(0);
		v = 0;
	}
	rowsync = v;
	// The cap by the image area holds only once the area has a height: on a first start it is not
	// laid out yet and would turn the step into 0.
	int h = imagearea.GetSize().cy;
	// With an area height of 100, steps up to 96 stand and 97 or more become 96. Requiring h > 4
	// keeps the capped step at 1 or above.
	if(h > 4 && rowsync >= h - 3)
		rowsync = h - 4;
	if(settings.enable_imagesync != 1)
		stepmarker.Hide();
	stepmarker.HSizePos().TopPos(140, rowsync);
}

void vellumark::ToggleRowHeightIndicator()
{
	stepmarkeron = !stepmarkeron;
	stepmarker.Show(stepmarkeron);
}

void vellumark::SyncEditorFollowCursor()
{
	if(syncdialog.IsOpen() && worksheetloaded) {
		worksheetgrid.EndEdit();
		int col = worksheetgrid.GetCursorColumn();
		if(col >= 0 && col < worksheetgrid.GetColumnCount()) {
			const std::string& title = worksheetgrid.GetHeader(col);
			for(int i = 0; i < synccolumnlist.GetCount(); i++)
				if(synccolumnlist.GetText(i) == title) {
					synccolumnlist.SetFocus();
					synccolumnlist.SetCursor(i);
					break;
				}
		}
	}
	markermsgbox.Hide();
}

// The cursor goes to the first row of the leftmost column with the chosen title; a worksheet
// without rows keeps its cursor.
void vellumark::OnSyncColumnSelect()
{
	worksheetgrid.EndEdit();
	int i = synccolumnlist.GetCursor();
	if(i < 0 || i >= synccolumnlist.GetCount())
		return;
	const std::string& title = synccolumnlist.GetText(i);
	for(int c = 0; c < worksheetgrid.GetColumnCount(); c++)
		if(worksheetgrid.GetHeader(c) == title) {
			if(worksheetgrid.GetRowCount() > 0) {
				worksheetgrid.SetCursor(0, c);
				worksheetgrid.ScrollToMiddle(0, c);
			}
			break;
		}
}

void vellumark::FlashMessage(const std::string& text, int ms)
{
	// Without this, a 500 ms message followed by another 400 ms later would have the second one
	// hidden after only 100 ms.
	tk::KillTimeCallback(flashtimer);
	// Before the window is on screen nobody could read it: no message, no time spent.
	if(!IsOpen()) {
		messagerect.Hide();
		return;
	}
	// Shown for its time while the program goes on; the next message replaces it.
	ShowMessage(text);
	flashtimer = tk::SetTimeCallback(ms, [this] {
		flashtimer = 0;
		messagerect.Hide();
	});
}

void vellumark::HoldProgress(int ms)
{
	tk::KillTimeCallback(progresstimer);
	if(!progress.IsOpen())
		return;
	// The finished progress stays up for its time; keys go to the main window at once.
	progress.Finish();
	if(IsOpen())
		Open();
	// Another task that took the window over in the meantime keeps it.
	progresstimer = tk::SetTimeCallback(ms, [this, text = progress.GetText(), pos = progress.GetPos(),
	                                         total = progress.GetTotal()] {
		progresstimer = 0;
		// Text, position and total were copied when the timer was set; a difference in any of them
		// means the window is in use again.
		if(progress.GetText() == text && progress.GetPos() == pos && progress.GetTotal() == total)
			progress.Close();
	});
}

// Sets no timer of its own: the message stays until messagerect is hidden, which FlashMessage
// arranges.
void vellumark::ShowMessage(const std::string& text)
{
	tk::Font f = tk::StdFont();
	f.Height(16).Bold();
	messagelabel.SetFont(f);
	messagelabel.SetText(text);
	messagelabel.SizePos();
	messagerect.LeftPos(50, 200).TopPos(50, 50);
	messagerect.Show();
	messagelabel.Show();
	messagelabel.Refresh();
	messagelabel.RefreshNow();
}
