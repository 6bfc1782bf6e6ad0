/*
 * Builds a sizeable dialog with two translated buttons at the bottom right, cancel to the left of
 * ok.
 */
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

} // namespace vm
