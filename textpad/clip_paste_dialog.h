#pragma once
// The clip-paste window of Smart Paste: the mode list (TABLE, RECORD, the filter programs), the
// "Smart Paste" option (the first line holds the titles), the label of titles and the preview
// grid of the rows that "Paste" would insert.
#include <string>

#include "toolkit/grid/grid_ctrl.h"
#include "toolkit/gui/button.h"
#include "toolkit/gui/drop_list.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/option.h"
#include "toolkit/gui/top_window.h"

namespace vm {

class ClipPasteDialog : public tk::TopWindow {
public:
	ClipPasteDialog();

	tk::Button paste, cancel, newdocument;
	tk::GridCtrl pastegrid;
	tk::Option smartpaste;
	// The option is the window's "Smart Paste" control under either name.
	tk::Option& smartpastebutton = smartpaste;
	tk::Label headerlabel, filterlabel;
	tk::DropList filtertype;
	std::string filtertypevalue = "TABLE"; // the entry selected at start

	// What "Paste" and "Create New Document" hand on: the CSV text and the cleaned titles.
	std::string csvtext, titletext;

	// The empty preview: 20 untitled columns of 120 pixels, 20 rows.
	void ResetPreview();
	// Columns titled by the fields of `label`, one row per CSV line after the first, 20 more.
	// A CSV text of 9 bytes or less shows the empty preview.
	void ShowPreview(const std::string& label, const std::string& csv);
	void ShowLabel(const std::string& label);
};

} // namespace vm
