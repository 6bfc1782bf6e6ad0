#pragma once
// "Split and Merge Column Data": the two columns, the methods, the options and the criteria.
// The main window fills the lists and binds the buttons.
#include "toolkit/gui/button.h"
#include "toolkit/gui/drop_list.h"
#include "toolkit/gui/edit_field.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/option.h"
#include "toolkit/gui/top_window.h"

namespace vm {

class ColumnSplitDialog : public tk::TopWindow {
public:
	ColumnSplitDialog();
	tk::Label heading;
	tk::Label splitlabel;
	tk::DropList splitcolumn;
	tk::Label mergelabel;
	tk::DropList mergecolumn;
	tk::Label howsplitlabel;
	tk::DropList splitmethod;
	tk::Label howmergelabel;
	tk::DropList mergemethod;
	tk::Option onlyselected;
	tk::Option preserve;
	tk::Option duplicate;
	tk::Option nospace;
	tk::Label criterialabel;
	tk::EditField criteria;
	tk::Button closebutton;
	tk::Button splitbutton;
};

} // namespace vm
