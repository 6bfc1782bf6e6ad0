#pragma once
// "Find and Replace in Column": the search and replace methods, the column and the two texts.
// The main window fills the lists and binds the buttons.
#include "toolkit/gui/button.h"
#include "toolkit/gui/drop_list.h"
#include "toolkit/gui/edit_field.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/top_window.h"

namespace vm {

class FindReplaceDialog : public tk::TopWindow {
public:
	FindReplaceDialog();
	tk::Button findreplacebutton;
	tk::Button closebutton;
	tk::EditField searchtext;
	tk::EditField replacetext;
	tk::Label replacelabel;
	tk::Label warninglabel;
	tk::Label searchlabel;
	tk::Label columnlabel;
	tk::Label searchmethodlabel;
	tk::Label replacemethodlabel;
	tk::DropList replacemethod;
	tk::DropList columnlist;
	tk::DropList searchmethod;
};

} // namespace vm
