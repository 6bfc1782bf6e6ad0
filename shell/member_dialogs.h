#pragma once
// The dialogs whose controls, size and flags the main window itself fixes. Each is built once
// with the main window and reused: closing hides it and keeps what its controls hold.
#include "toolkit/gui/doc_edit.h"
#include "toolkit/gui/tab_ctrl.h"
#include "toolkit/core/translate.h"
#include "shell/with_enter_action.h"
#include "toolkit/gui/button.h"
#include "toolkit/gui/drop_list.h"
#include "toolkit/gui/edit_field.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/option.h"
#include "toolkit/gui/top_window.h"

namespace vm {

// Sizeable with minimise and maximise boxes, at 0,0 with the given size.
void InitDialogWindow(tk::TopWindow& w, int cx, int cy, bool boxes = true);

// A text editor over "Cancel" and "Save" (hints, notes; full-cell and picklist-item text with
// the Enter-committing editor).
template <class Editor>
class TextEditDialog : public tk::TopWindow {
public:
	TextEditDialog()
	{
		InitDialogWindow(*this, 500, 350);
		Add(editor.HSizePos(5, 5).VSizePos(5, 55));
		Add(save.RightPos(4, 100).BottomPos(4, 26));
		Add(cancel.RightPos(124, 100).BottomPos(4, 26));
		save.SetLabel(tk::t_("Save"));
		cancel.SetLabel(tk::t_("Cancel"));
	}
	tk::Button save;
	tk::Button cancel;
	Editor editor;
};

class EditHintDialog : public TextEditDialog<tk::DocEdit> {};
class EditNoteDialog : public TextEditDialog<tk::DocEdit> {};
class FullEditDialog : public TextEditDialog<WithEnterAction<tk::DocEdit>> {};
class PickEditDialog : public TextEditDialog<WithEnterAction<tk::DocEdit>> {};

class PickExpandDialog : public tk::TopWindow {
public:
	PickExpandDialog();
	tk::DocEdit text;
};

class ExportMessageDialog : public tk::TopWindow {
public:
	ExportMessageDialog();
	tk::Button first, second, third;
	tk::DocEdit text;
};

// Shows members of the main window placed into it.
class SyncEditorDialog : public tk::TopWindow {
public:
	SyncEditorDialog() { InitDialogWindow(*this, 150, 300); }
};

class CreateNewPickListDialog : public tk::TopWindow {
public:
	CreateNewPickListDialog();
	tk::Button ok, cancel;
	tk::Label label;
	tk::EditField name;
};

class ClipDialog : public tk::TopWindow {
public:
	ClipDialog();
	tk::Button close;
	tk::DocEdit text;
	tk::Option convertlf;
};

class PreferenceDialog : public tk::TopWindow {
public:
	PreferenceDialog();
	tk::Button close;
	tk::TabCtrl tabs;
};

// Shows `textpickgrid` of the main window.
class TextPickDialog : public tk::TopWindow {
public:
	TextPickDialog() { InitDialogWindow(*this, 150, 400); }
};

class ZipListDialog : public tk::TopWindow {
public:
	ZipListDialog();
	tk::Button open, cancel;
	tk::DropList list;
};

} // namespace vm
