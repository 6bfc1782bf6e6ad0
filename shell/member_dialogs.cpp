/*
 * Builds the fixed part of each dialog: every constructor sets the flags and size through
 * InitDialogWindow, then places its controls and captions those whose wording is fixed here.
 * Controls are placed by margins from the dialog's edges, so a resized window keeps those
 * distances. No button is given an action here.
 */
#include "shell/member_dialogs.h"

#include "toolkit/core/translate.h"

namespace vm {

void InitDialogWindow(tk::TopWindow& w, int cx, int cy, bool boxes)
{
	// With boxes false these flags are left unset, as the small picklist name dialog asks.
	if(boxes)
		w.Sizeable().MinimizeBox().MaximizeBox();
	w.SetRect(tk::RectC(0, 0, cx, cy));
}

PickExpandDialog::PickExpandDialog()
{
	InitDialogWindow(*this, 500, 350);
	Add(text.HSizePos(1, 1).VSizePos(1, 1));
}

ExportMessageDialog::ExportMessageDialog()
{
	InitDialogWindow(*this, 550, 200);
	// On screen the order is second (120 to 240), first (250 to 400), third (410 to 530), which
	// fits the width of 550.
	Add(first.LeftPos(250, 150).BottomPos(4, 26));
	Add(second.LeftPos(120, 120).BottomPos(4, 26));
	Add(third.LeftPos(410, 120).BottomPos(4, 26));
	Add(text.HSizePos(5, 5).VSizePos(5, 36));
}

CreateNewPickListDialog::CreateNewPickListDialog()
{
	InitDialogWindow(*this, 300, 100, false);
	ok.SetLabel(tk::t_("Ok"));
	cancel.SetLabel(tk::t_("Cancel"));
	label.SetText(tk::t_("Enter the picklist name"));
	Add(ok.RightPos(4, 100).BottomPos(4, 26));
	// 124 is the 4 px margin plus the 100 px Ok button plus a gap of 20.
	Add(cancel.RightPos(124, 100).BottomPos(4, 26));
	Add(label.HSizePos(5, 5).TopPos(5, 26));
	Add(name.HSizePos(5, 5).TopPos(32, 26));
}

ClipDialog::ClipDialog()
{
	InitDialogWindow(*this, 640, 480);
	close.SetLabel(tk::t_("Close"));
	convertlf.SetLabel(tk::t_("Convert-LF"));
	Add(close.RightPos(10, 100).BottomPos(10, 26));
	text.SetFrame(tk::InsetFrame());
	Add(text.HSizePos(15, 15).VSizePos(20, 60));
	Add(convertlf.LeftPos(230, 160).BottomPos(10, 26));
}

PreferenceDialog::PreferenceDialog()
{
	InitDialogWindow(*this, 860, 600);
	close.SetLabel(tk::t_("Close"));
	// The pages first, so the button stays above them.
	Add(tabs.HSizePos(1, 1).VSizePos(10, 1));
	Add(close.RightPos(10, 100).BottomPos(4, 26));
}

ZipListDialog::ZipListDialog()
{
	InitDialogWindow(*this, 350, 100);
	open.SetLabel(tk::t_("Open"));
	cancel.SetLabel(tk::t_("Cancel"));
	Add(open.RightPos(10, 100).BottomPos(4, 26));
	Add(cancel.LeftPos(10, 100).BottomPos(4, 26));
	Add(list.HSizePos(15, 15).TopPos(20, 26));
}

} // namespace vm
