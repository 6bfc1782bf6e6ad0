// The handlers bound to the events of member controls and dialogs at start-up.
#include "shell/vellumark.h"

void vellumark::BindHandlers()
{
	auto bind = [this](tk::Button& b, void (vellumark::*handler)()) { b.WhenAction = [this, handler] { (this->*handler)(); }; };
	clippastedialog.smartpaste.WhenAction = [this] { SmartPaste(); };
	clippastedialog.filtertype.WhenAction = [this] { SmartPaste(); };
	bind(clippastedialog.cancel, &vellumark::CloseClipPasteDialog);
	clipdialog.convertlf.WhenAction = [this] { CopyRowToClipboard(); };
	bind(clipdialog.close, &vellumark::CloseClipDialog);
	bind(hintdialog.cancel, &vellumark::CloseEditHintDialog);
	bind(notedialog.cancel, &vellumark::CloseEditNoteDialog);
	bind(fulleditdialog.cancel, &vellumark::CloseFullEditDialog);
	bind(savetemplatedialog.cancel, &vellumark::CloseSaveTemplateDialog);
	bind(exportmsgdialog.second, &vellumark::CloseExportMessageDialog);
	bind(findreplacedialog.closebutton, &vellumark::CloseFindReplaceDialog);
	bind(splitdialog.closebutton, &vellumark::CloseColumnSplitDialog);
	bind(newdocdialog.cancel, &vellumark::CloseAddColumnsDialog);
	bind(freebmddialog.cancel, &vellumark::CloseFreeBmdDialog);
	bind(freeregdialog.cancel, &vellumark::CloseFreeRegDialog);
	bind(freecendialog.cancel, &vellumark::CloseFreeCenDialog);
	preferencedialog.close.WhenAction = Gated([this] { SavePreferences(); });
	// Its pages' tabs too: the settings they show are read with the edits taken.
	preferencedialog.WhenCommand = [this] { AcceptCellEdit(); };
	// The close box only hides the window: nothing is taken over, applied or written.
	preferencedialog.WhenClose = [this] { preferencedialog.Close(); };
	bind(newpicklistdialog.cancel, &vellumark::CloseCreateNewPickListDialog);
	newpicklistdialog.WhenClose = [this] { CloseCreateNewPickListDialog(); };
	bind(ziplistdialog.cancel, &vellumark::CloseZipListDialog);
	tabview.WhenSet = [this] { GotTabAction(); };
	BindWorksheetHandlers();
	BindImageViewer();
	BindTextPadHandlers();
}
