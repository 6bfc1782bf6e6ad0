/*
 * Builds a small form for the header values and moves them between its controls and a list of
 * strings. Fill reads the list by position and Entries makes a new one with the same positions.
 * The two drop-downs work with one-letter keys, though the list Fill gets may hold whole words.
 */
#include "worksheetio/free_bmd_dialog.h"

#include "toolkit/core/text_case.h"
#include "toolkit/core/translate.h"

namespace vm {

bool SelectByFirstLetter(tk::DropList& list, const std::string& entry)
{
	// "Births" and "b" both give "B"; an empty entry gives an empty key, as substr accepts
	// position 0 of an empty text.
	std::string key = tk::ToUpper(entry).substr(0, 1);
	if(!list.SetKey(key)) {
		list.SetIndex(-1);
		return false;
	}
	return true;
}

FreeBmdDialog::FreeBmdDialog()
{
	Sizeable().MinimizeBox().MaximizeBox();
	SetRect(tk::RectC(0, 0, 400, 180));
	sequencedlabel.SetText(tk::t_("Sequenced"));
	recordtypelabel.SetText(tk::t_("Record Type"));
	emaillabel.SetText(tk::t_("Your Email Address"));
	charsetlabel.SetText(tk::t_("CharSet"));
	// Each key must be the upper-case first letter of its entry, or SelectByFirstLetter cannot
	// find it.
	sequenced.Add("S", "SEQUENCED").Add("R", "RANDOM").Add("O", "ONENAME");
	recordtype.Add("B", "BIRTHS").Add("M", "MARRIAGES").Add("D", "DEATHS");
	Add(sequencedlabel.LeftPos(5, 170).TopPos(15, 26));
	Add(sequenced.LeftPos(5, 170).TopPos(35, 26));
	Add(recordtypelabel.LeftPos(185, 170).TopPos(15, 26));
	Add(recordtype.LeftPos(185, 170).TopPos(35, 26));
	Add(emaillabel.LeftPos(5, 280).TopPos(65, 26));
	Add(email.LeftPos(5, 280).TopPos(85, 26));
	Add(charsetlabel.LeftPos(295, 100).TopPos(65, 26));
	Add(charset.LeftPos(295, 100).TopPos(85, 26));
	Add(cancel.RightPos(120, 100).BottomPos(4, 26));
	Add(ok.RightPos(10, 100).BottomPos(4, 26));
	cancel.SetLabel(tk::t_("Cancel"));
	ok.SetLabel(tk::t_("Ok"));
}

void FreeBmdDialog::Fill(const std::vector<std::string>& info, const std::string& charsetname)
{
	// A list that is too short reads as if its last entries were empty.
	auto entry = [&](size_t i) { return i < info.size() ? info[i] : std::string(); };
	if(!entry(1).empty())
		email.SetText(entry(1));
	if(!entry(3).empty())
		SelectByFirstLetter(sequenced, entry(3));
	if(!entry(4).empty())
		SelectByFirstLetter(recordtype, entry(4));
	charset.SetText(charsetname);
}

std::vector<std::string> FreeBmdDialog::Entries() const
{
	// Entry 2 has no control, but keeps the later ones where Fill looks for them.
	return {"+INFO", email.GetText(), "kestrels", sequenced.GetKeyString(), recordtype.GetKeyString(), charset.GetText()};
}

} // namespace vm
