#pragma once
// The FreeCEN header dialog: census piece, registration district, transcriber's code and name.
#include <string>
#include <vector>

#include "toolkit/gui/button.h"
#include "toolkit/gui/edit_field.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/top_window.h"

namespace vm {

class FreeCenDialog : public tk::TopWindow {
public:
	FreeCenDialog();

	void Fill(const std::vector<std::string>& info);
	// The list as Ok stores it: piece, district, name, code and the project tag "FRCEN".
	std::vector<std::string> Entries() const;

	tk::Button ok, cancel;
	tk::Label piecelabel, districtlabel, codelabel, namelabel;
	tk::EditField piece, district, code, name;
	// The field-format line every FreeCEN file carries as its third line.
	const std::string formatline;
};

} // namespace vm
