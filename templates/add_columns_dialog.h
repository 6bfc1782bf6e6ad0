#pragma once
// "Create New Document": a template name and the column titles, one per line.
#include <string>

#include "toolkit/gui/button.h"
#include "toolkit/gui/doc_edit.h"
#include "toolkit/gui/edit_field.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/option.h"
#include "toolkit/gui/top_window.h"

namespace vm {

class AddColumnsDialog : public tk::TopWindow {
public:
	AddColumnsDialog();
	// Translated texts and the instructions; the main window sets them at every opening.
	void SetTexts();
	static std::string InstructionsText();

	tk::Label namelabel;
	tk::EditField name;
	tk::Label titleslabel;
	tk::DocEdit titles;
	tk::Option fulltext;
	tk::DocEdit instructions;
	tk::Button cancel;
	tk::Button ok; // "Save"
};

} // namespace vm
