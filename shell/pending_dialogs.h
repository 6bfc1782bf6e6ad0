#pragma once
// The dialogs that later subsystems build with constructors of their own. Until they arrive each
// is a real, empty window with the buttons the main window binds; their contents come with them.
#include "shell/member_dialogs.h"
#include "settings/add_apps_dialog.h"
#include "worksheetio/free_bmd_dialog.h"
#include "worksheetio/free_cen_dialog.h"
#include "worksheetio/free_reg_dialog.h"
#include "worksheetio/vellumark_dialog.h"
#include "worksheet/column_split_dialog.h"
#include "worksheet/find_replace_dialog.h"
#include "templates/add_columns_dialog.h"
#include "templates/save_template_dialog.h"
#include "textpad/clip_paste_dialog.h"

namespace vm {

// An action button and a cancel (or close) button at the bottom right.
class PendingDialog : public tk::TopWindow {
public:
	PendingDialog(const char* ok_text, const char* cancel_text);
	tk::Button ok;
	tk::Button cancel;
};

} // namespace vm
