#include "shell/pending_dialogs.h"

namespace vm {

PendingDialog::PendingDialog(const char* ok_text, const char* cancel_text)
{
	InitDialogWindow(*this, 480, 320);
	ok.SetLabel(tk::t_(ok_text));
	cancel.SetLabel(tk::t_(cancel_text));
	Add(ok.RightPos(4, 100).BottomPos(4, 26));
	Add(cancel.RightPos(124, 100).BottomPos(4, 26));
}

ClipPasteDialog::ClipPasteDialog()
{
	InitDialogWindow(*this, 640, 480);
	Add(filtertype.LeftPos(10, 120).TopPos(10, 26));
	Add(filterlabel.LeftPos(135, 100).TopPos(10, 26));
	Add(filterlist.LeftPos(240, 200).TopPos(10, 26));
	Add(smartpaste.LeftPos(450, 150).TopPos(10, 26));
	Add(newdocument.LeftPos(10, 160).BottomPos(4, 26));
	Add(smartpastebutton.LeftPos(180, 120).BottomPos(4, 26));
	Add(cancel.RightPos(124, 100).BottomPos(4, 26));
	Add(paste.RightPos(4, 100).BottomPos(4, 26));
}

} // namespace vm
