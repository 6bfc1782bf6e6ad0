#pragma once
// The FreeREG header dialog: submitter, transcription and credit details, two comments and the
// "+LDS" switch of a FreeREG upload file.
#include <string>
#include <vector>

#include "toolkit/gui/button.h"
#include "toolkit/gui/drop_list.h"
#include "toolkit/gui/edit_field.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/option.h"
#include "toolkit/gui/top_window.h"

namespace vm {

class FreeRegDialog : public tk::TopWindow {
public:
	FreeRegDialog();

	// Entries 1 to 14 into their controls (empty ones leave theirs as they are); the character-set
	// field then gets `charsetname`.
	void Fill(const std::vector<std::string>& info, const std::string& charsetname);
	// The fifteen entries as Ok stores them.
	std::vector<std::string> Entries() const;

	tk::Button ok, cancel;
	tk::Label emaillabel, passwordlabel, recordtypelabel, charsetlabel, namelabel, countylabel, filenamelabel,
		datelabel, creditnamelabel, creditemaillabel, modifiedlabel, ldslabel, comment1label, comment2label;
	tk::EditField email, password, charset, name, county, filename, date, creditname, creditemail, modified,
		comment1, comment2;
	tk::DropList recordtype;
	tk::Option lds;
};

} // namespace vm
