/*
 * Builds a form of four text fields and carries their texts to and from a list of strings. Fill
 * and Entries rely on one order, piece, district, name, code, so a change in one must be made in
 * the other.
 */
#include "worksheetio/free_cen_dialog.h"

#include "toolkit/core/translate.h"
#include "worksheetio/sheet_writers.h"

namespace vm {

FreeCenDialog::FreeCenDialog() : formatline(kFreeCenFormatLine)
{
	Sizeable().MinimizeBox().MaximizeBox();
	SetRect(tk::RectC(0, 0, 400, 180));
	piecelabel.SetText(tk::t_("Census Piece Number"));
	districtlabel.SetText(tk::t_("Registration District"));
	codelabel.SetText(tk::t_("Transcribers Code"));
	namelabel.SetText(tk::t_("Transcribers Name"));
	Add(piecelabel.LeftPos(5, 180).TopPos(15, 26));
	Add(piece.LeftPos(5, 180).TopPos(35, 26));
	Add(districtlabel.LeftPos(200, 180).TopPos(15, 26));
	Add(district.LeftPos(200, 180).TopPos(35, 26));
	Add(codelabel.LeftPos(5, 180).TopPos(65, 26));
	Add(code.LeftPos(5, 180).TopPos(85, 26));
	Add(namelabel.LeftPos(200, 180).TopPos(65, 26));
	Add(name.LeftPos(200, 180).TopPos(85, 26));
	Add(cancel.RightPos(120, 100).BottomPos(4, 26));
	Add(ok.RightPos(10, 100).BottomPos(4, 26));
	cancel.SetLabel(tk::t_("Cancel"));
	ok.SetLabel(tk::t_("Ok"));
}

void FreeCenDialog::Fill(const std::vector<std::string>& info)
{
	// The list's order, not the form's: info[2] goes to the name, though the code stands before it
	// on the form.
	tk::EditField* fields[] = {&piece, &district, &name, &code};
	for(size_t i = 0; i < 4; i++)
		if(i < info.size() && !info[i].empty())
			fields[i]->SetText(info[i]);
}

std::vector<std::string> FreeCenDialog::Entries() const
{
	// Fill stops after four entries, so the closing tag is never read back into a field.
	return {piece.GetText(), district.GetText(), name.GetText(), code.GetText(), "FRCEN"};
}

} // namespace vm
