#pragma once
// The dialogs that later subsystems build with constructors of their own. Until they arrive each
// is a real, empty window with the buttons the main window binds; their contents come with them.
#include "shell/member_dialogs.h"

namespace vm {

// An action button and a cancel (or close) button at the bottom right.
class PendingDialog : public tk::TopWindow {
public:
	PendingDialog(const char* ok_text, const char* cancel_text);
	tk::Button ok;
	tk::Button cancel;
};

class ColumnSplitDialog : public PendingDialog {
public:
	ColumnSplitDialog() : PendingDialog("Split/Merge", "Close") {}
};
class SaveTemplateDialog : public PendingDialog {
public:
	SaveTemplateDialog() : PendingDialog("Save", "Cancel") {}
};
class FindReplaceDialog : public PendingDialog {
public:
	FindReplaceDialog() : PendingDialog("Find/Replace", "Close") {}
};
class AddColumnsDialog : public PendingDialog {
public:
	AddColumnsDialog() : PendingDialog("OK", "Cancel") {}
};
class FreeBmdDialog : public PendingDialog {
public:
	FreeBmdDialog() : PendingDialog("OK", "Cancel") {}
};
class FreeCenDialog : public PendingDialog {
public:
	FreeCenDialog() : PendingDialog("OK", "Cancel") {}
};
class FreeRegDialog : public PendingDialog {
public:
	FreeRegDialog() : PendingDialog("OK", "Cancel") {}
};
class VellumarkDialog : public PendingDialog {
public:
	VellumarkDialog() : PendingDialog("OK", "Cancel") {}
};
class AddAppsDialog : public PendingDialog {
public:
	AddAppsDialog() : PendingDialog("OK", "Close") {}
};

class ClipPasteDialog : public tk::TopWindow {
public:
	ClipPasteDialog();
	tk::Button paste, cancel, newdocument, smartpastebutton;
	tk::Option smartpaste;
	tk::DropList filtertype;
	tk::DropList filterlist;
	tk::Label filterlabel;
	std::string filtertypevalue = "TABLE";
};

} // namespace vm
