// The keys that no control takes: worksheet navigation and shortcuts, TextPad shortcuts, the
// next-line key and the image keys. Codes match exactly, modifiers included.
#include "shell/vellumark.h"

#include "toolkit/core/translate.h"
#include "toolkit/gui/app.h"

using namespace tk;

// The mode indexes the texts without a check, so callers must pass 0, 1 or 2.
void vellumark::SetMarkerMode(int mode)
{
	static const char* const texts[] = {tt_("Move Image"), tt_("Move Marker"), tt_("Size Marker")};
	markermode = mode;
	markermsglabel.SetText(t_(texts[mode]));
	markermsgbox.Show();
}

// True means the key is used up. Most cases return it even when their condition fails, so a
// shortcut that does not apply now goes no further; false is left for unknown keys and for Alt
// with an arrow while the image keys are off.
bool vellumark::Key(dword key, int)
{
	// The minimum is written back to the member, so it holds after this key too.
	if(imageinc < 10)
		imageinc = 10;
	bool image_keys = settings.ctrlkeys == 1;
	bool editing = worksheetgrid.IsEditing();
	// The TextPad counts as showing when there is a single tab or when tab 2 is chosen; several
	// shortcuts below act on it instead of the sheet.
	bool textpad_page = tabview.GetCount() == 1 || tabview.Get() == 2;
	// An imageinc of 40 and a markerheight of 50 give a step of 20. The division drops the
	// remainder, so small values can give 0.
	int image_step = imageinc * settings.markerheight / 100;
	auto clear = [this] { worksheetgrid.ClearSelection(); };

	switch(key) {
	case K_HOME: if(worksheetloaded) { GoFirstColumn(); clear(); } return true;
	case K_END: if(worksheetloaded) { GoLastVisibleColumn(); clear(); } return true;
	case K_CTRL | K_HOME: if(worksheetloaded) { GoFirstRow(); GoFirstColumn(); clear(); } return true;
	case K_CTRL | K_END: if(worksheetloaded) { GoLastVisibleColumn(); GoLastRow(); clear(); } return true;
	case K_CTRL | K_PAGEUP: if(worksheetloaded) { GoFirstRow(); clear(); } return true;
	case K_CTRL | K_PAGEDOWN: if(worksheetloaded) { GoLastRow(); clear(); } return true;
	case K_PAGEUP: if(worksheetloaded) { worksheetgrid.PageUp(); clear(); } return true;
	case K_PAGEDOWN: if(worksheetloaded) { worksheetgrid.PageDown(); clear(); } return true;
	case K_SHIFT | K_LEFT: if(worksheetloaded) { worksheetgrid.ColumnLeft(); clear(); } return true;
	case K_SHIFT | K_RIGHT: if(worksheetloaded) { worksheetgrid.ColumnRight(); clear(); } return true;
	// Does not move the row itself, only drops the selection and gives the sheet the focus.
	case K_UP:
	case K_DOWN: if(worksheetloaded) { clear(); worksheetgrid.SetFocus(); } return true;
	// The flag comes first, so that auto-complete is held off for this deletion. The editor is
	// looked up with care, as celleditors may be shorter than the column count or have an empty
	// place.
	case K_BACKSPACE:
		if(editing) {
			skipautocomplete = true;
			int col = worksheetgrid.GetCursorColumn();
			if(col >= 0 && col < static_cast<int>(celleditors.size()) && celleditors[static_cast<size_t>(col)]) {
				celleditors[static_cast<size_t>(col)]->RemoveSelection();
				celleditors[static_cast<size_t>(col)]->CancelSelection();
			}
		}
		return true;
	case K_DELETE: if(editing) skipautocomplete = true; return true;
	case K_CTRL | K_H: holdautoedit = true; return true;
	case K_CTRL | K_R: if(worksheetloaded) GetValueFromAbove(); return true;
	case K_CTRL | K_I: if(worksheetloaded) IncrementFromAbove(); return true;
	case K_CTRL | K_COMMA: returncolumn = 0; return true;
	// Sets the return column only if the cursor's row is selected; max turns a missing cursor's
	// negative column into 0.
	case K_CTRL | K_PERIOD:
		if(worksheetgrid.IsSelected(worksheetgrid.GetCursorRow()))
			returncolumn = std::max(worksheetgrid.GetCursorColumn(), 0);
		return true;
	case K_CTRL | K_Y:
		if(worksheetloaded && !imageview.insync && worksheetgrid.IsCursor())
			AddColumnSync();
		return true;
	case K_CTRL | K_D: if(settings.ctrld && IsPickListItemSelected()) DeletePickListItem(); return true;
	case K_CTRL | K_F: if(settings.ctrlf) ShowFindReplace(); return true;
	// The keys that read or write the whole sheet pass the command gate, as the menus' do.
	case K_CTRL | K_S: if(settings.ctrls) RunCommand([this] { SaveCsv(); }); return true;
	case K_CTRL | K_T: return true;
	case K_CTRL | K_SHIFT | K_F12: ToggleLayoutOption(); return true;
	case K_CTRL | K_SHIFT | K_U:
		if(settings.enable_imagesync == 1 && imageview.insync)
			MoveImage(0, -rowsync);
		return true;
	// On the TextPad page a selected item is enough; on the sheet the ctrlk setting and an open
	// cell edit are needed as well.
	case K_CTRL | K_K:
		if(textpad_page ? IsPickListItemSelected() : editing && settings.ctrlk && IsPickListItemSelected())
			InsertPickListItem();
		return true;
	case K_CTRL | K_L:
		if(textpad_page)
			OpenTextPadLinks();
		else
			OpenCellLinks();
		tk::Sleep(200);
		return true;
	case K_CTRL | K_M:
		if(textpad_page)
			PasteImageName();
		else if(editing)
			PasteImageNameToCell();
		return true;
	case K_CTRL | K_SHIFT | K_M:
		if(textpad_page)
			PasteImagePath();
		else if(editing)
			PasteImagePathToCell();
		return true;
	case K_CTRL | K_P:
		if(textpad_page)
			PrintTextPad();
		else if(editing)
			RunCommand([this] { PrintWorksheet(); });
		return true;
	case K_CTRL | K_SHIFT | K_P: if(textpad_page) OpenTextPadPickList(tppicklistname); return true;
	// Focus in the TextPad is tested first and wins over an open cell edit. With neither, only the
	// marker message is hidden.
	case K_CTRL | K_ENTER:
		markermsgbox.Hide();
		if(textpad.HasFocus()) {
			if(settings.enable_tp_imagegonext) {
				NextImage();
				textpad.SetFocus();
			}
			else
				MoveImage(0, -image_step);
		}
		else if(editing) {
			// Going to the next image takes precedence over moving the present one, so one key
			// press never does both.
			if(settings.enable_ws_imagegonext)
				NextImage();
			else if(settings.enable_ctrl_imagesync)
				MoveImage(0, -image_step);
			// Must run before NextRowSyncImage, while the cursor is still on the row being left.
			BmdBeforeChangedColumn();
			NextRowSyncImage();
			clear();
			worksheetgrid.StartEdit();
			worksheetgrid.SetFocus();
		}
		return true;
	case 27: if(image_keys) SetMarkerMode(0); return true;
	// Steps through the modes 0, 1, 2 and back to 0. Modes 1 and 2 need a marker, so it is
	// switched on if it is off; the return to 0 leaves it on.
	case K_ALT | 27:
		if(image_keys) {
			int next = (markermode + 1) % 3;
			SetMarkerMode(next);
			if(next != 0 && !settings.enable_marker)
				ToggleImageMarker();
		}
		return true;
	default: break;
	}

	// One arrow's three uses: move in marker mode 1, size in mode 2, and dx, dy to shift the image
	// otherwise.
	struct AltArrow {
		dword key;
		void (vellumark::*move)();
		void (vellumark::*size)();
		int dx, dy;
	};
	// Sideways the image shifts by the full markerwidth, while up and down use the scaled
	// image_step.
	const int w = settings.markerwidth;
	const AltArrow arrows[] = {
		{K_ALT | K_LEFT, &vellumark::MarkerLeft, &vellumark::MarkerNarrower, -w, 0},
		{K_ALT | K_RIGHT, &vellumark::MarkerRight, &vellumark::MarkerWider, w, 0},
		{K_ALT | K_UP, &vellumark::MarkerUp, &vellumark::MarkerShorter, 0, -image_step},
		{K_ALT | K_DOWN, &vellumark::MarkerDown, &vellumark::MarkerTaller, 0, image_step},
	};
	for(const AltArrow& a : arrows) {
		if(key != a.key)
			continue;
		markermsgbox.Hide();
		// The message is already hidden here, even though the key is then passed on as not taken.
		if(!image_keys)
			return false;
		// With the marker switched off, the arrows shift the image whatever the mode says.
		if(settings.enable_marker && markermode == 1)
			(this->*a.move)();
		else if(settings.enable_marker && markermode == 2)
			(this->*a.size)();
		else
			MoveImage(a.dx, a.dy);
		return true;
	}
	return false;
}
