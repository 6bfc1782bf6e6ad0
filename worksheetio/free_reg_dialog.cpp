/*
 * Builds the form for a header of fifteen entries and moves them between the controls and a list
 * of strings. The position in the list alone tells which control an entry belongs to, so the table
 * in Fill and the list in Entries must stay in step. Most entries are plain text; the record type,
 * the file name and the tick box have rules of their own.
 */
#include "worksheetio/free_reg_dialog.h"

#include "toolkit/core/numbers.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/translate.h"

namespace vm {

FreeRegDialog::FreeRegDialog()
{
	Sizeable().MinimizeBox().MaximizeBox();
	SetRect(tk::RectC(0, 0, 700, 310));
	// Puts the label at y and its field 20 below, so a pair at y 55 has its field at 75. The two
	// widths are separate because some labels need more room than their field.
	auto pair = [&](tk::Label& label, const std::string& text, tk::Ctrl& field, int x, int y, int lw, int fw) {
		label.SetText(text);
		Add(label.LeftPos(x, lw).TopPos(y, 26));
		Add(field.LeftPos(x, fw).TopPos(y + 20, 26));
	};
	pair(emaillabel, tk::t_("Submitter Email"), email, 5, 5, 195, 195);
	pair(passwordlabel, tk::t_("Password"), password, 210, 5, 100, 100);
	pair(recordtypelabel, tk::t_("Record Type"), recordtype, 320, 5, 170, 170);
	pair(charsetlabel, tk::t_("CharSet"), charset, 500, 5, 120, 100);
	pair(namelabel, tk::t_("Submitter Name"), name, 5, 55, 180, 180);
	pair(countylabel, tk::t_("Submitter County"), county, 195, 55, 150, 140);
	pair(filenamelabel, tk::t_("Transcribe Filename"), filename, 345, 55, 150, 150);
	pair(datelabel, tk::t_("Transcribe Date"), date, 505, 55, 140, 140);
	pair(creditnamelabel, tk::t_("Credit Name"), creditname, 5, 105, 180, 180);
	pair(creditemaillabel, tk::t_("Credit Email"), creditemail, 195, 105, 200, 200);
	pair(modifiedlabel, tk::t_("Modification Date"), modified, 405, 105, 180, 140);
	// Placed by hand, since this label stands beside its control and not above it.
	Add(lds.LeftPos(560, 20).TopPos(125, 26));
	ldslabel.SetText(tk::t_("Add +LDS"));
	Add(ldslabel.LeftPos(580, 100).TopPos(125, 26));
	comment1label.SetText(tk::t_("Comment1"));
	Add(comment1label.HSizePos(5, 5).TopPos(155, 26));
	Add(comment1.HSizePos(5, 5).TopPos(175, 26));
	comment2label.SetText(tk::t_("Comment2"));
	Add(comment2label.HSizePos(5, 5).TopPos(205, 26));
	Add(comment2.HSizePos(5, 5).TopPos(225, 26));
	password.Password();
	recordtype.Add("BIRTHS").Add("MARRIAGES").Add("BURIALS");
	Add(cancel.RightPos(120, 100).BottomPos(4, 26));
	Add(ok.RightPos(10, 100).BottomPos(4, 26));
	cancel.SetLabel(tk::t_("Cancel"));
	ok.SetLabel(tk::t_("Ok"));
}

void FreeRegDialog::Fill(const std::vector<std::string>& info, const std::string& charsetname)
{
	auto entry = [&](size_t i) { return i < info.size() ? info[i] : std::string(); };
	// Indexed by list position. The null places are the tag (0), the record type (3) and the tick
	// box (14); the loop sends 3 to the drop-down and never reaches 0 or 14.
	tk::EditField* fields[15] = {nullptr, &email, &password, nullptr, &charset, &name, &county, &filename,
	                             &date, &creditname, &creditemail, &modified, &comment1, &comment2, nullptr};
	for(size_t i = 1; i <= 13; i++) {
		std::string e = entry(i);
		if(e.empty())
			continue;
		if(i == 3)
			recordtype.SetKey(tk::ToUpper(e));
		else if(i == 7)
			fields[i]->SetText(tk::ToUpper(e));
		else
			fields[i]->SetText(e);
	}
	// Read as an integer: a text that does not begin with a number is not 0, so "+LDS" ticks it.
	if(!entry(14).empty())
		lds.Set(tk::StrInt(entry(14)) == 0 ? 0 : 1);
	// Comes after the loop, so it replaces whatever entry 4 put there.
	charset.SetText(charsetname);
}

std::vector<std::string> FreeRegDialog::Entries() const
{
	// The tick box is stored as "1" or "0", which Fill reads back as a number.
	return {"+INFO", email.GetText(), password.GetText(), recordtype.GetKeyString(), charset.GetText(),
	        name.GetText(), county.GetText(), filename.GetText(), date.GetText(), creditname.GetText(),
	        creditemail.GetText(), modified.GetText(), comment1.GetText(), comment2.GetText(), lds.Get() ? "1" : "0"};
}

} // namespace vm
