#pragma once
// The FreeBMD header dialog: e-mail address, sequencing, record type and character set of the
// "+INFO" line of a FreeBMD upload file.
#include <string>
#include <vector>

#include "toolkit/gui/button.h"
#include "toolkit/gui/drop_list.h"
#include "toolkit/gui/edit_field.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/top_window.h"

namespace vm {

class FreeBmdDialog : public tk::TopWindow {
public:
	FreeBmdDialog();

	// Fills the controls from the list (empty entries leave their control as it is); the
	// character-set field always gets `charsetname`.
	void Fill(const std::vector<std::string>& info, const std::string& charsetname);
	// The list as Ok stores it: entries 0 to 5.
	std::vector<std::string> Entries() const;

	tk::Button ok, cancel;
	tk::Label sequencedlabel, recordtypelabel, emaillabel, charsetlabel;
	tk::DropList sequenced, recordtype;
	tk::EditField email, charset;
};

// Selects the entry whose key is the first letter of `entry` upper-cased; false when none.
bool SelectByFirstLetter(tk::DropList& list, const std::string& entry);

} // namespace vm
