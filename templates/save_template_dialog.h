#pragma once
// "Save Master Template": the file name and id of the master template to write.
#include "toolkit/gui/button.h"
#include "toolkit/gui/edit_field.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/top_window.h"

namespace vm {

class SaveTemplateDialog : public tk::TopWindow {
public:
	SaveTemplateDialog();
	// Translated texts; the main window sets them again at every opening.
	void SetTexts();

	tk::Label instructions;
	tk::Label filelabel;
	tk::EditField filename;
	tk::Label idlabel;
	tk::EditField id;
	tk::Button cancel;
	tk::Button ok; // "Save"
};

} // namespace vm
