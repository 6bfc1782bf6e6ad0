/*
 * Builds the QDX form in code: the constructor makes the field pairs and places them once, then
 * Layout places them again from the current width while the window is open.
 */
#include "worksheetio/vellumark_dialog.h"

#include "toolkit/core/translate.h"

namespace vm {

VellumarkDialog::VellumarkDialog()
{
	Sizeable();
	SetRect(tk::RectC(0, 0, 600, 340));
	SetMinSize(tk::Size(600, 340));
	for(int i = 0; i < kFields; i++) {
		values[i] = std::make_unique<tk::EditField>();
		titles[i] = std::make_unique<tk::EditField>();
		titles[i]->SetText("Info" + std::to_string(i + 1));
		titles[i]->NoFrame().Transparent();
		titles[i]->NoWantFocus();
		Add(*titles[i]);
		Add(*values[i]);
	}
	// Layout skips the fields until the window is open, so their first places are set here.
	PlaceFields(600);
	ok.SetLabel(tk::t_("Ok"));
	cancel.SetLabel(tk::t_("Cancel"));
	Add(cancel.RightPos(130, 80).BottomPos(10, 26));
	Add(ok.RightPos(10, 100).BottomPos(10, 26));
}

VellumarkDialog::~VellumarkDialog() = default;

void VellumarkDialog::PlaceFields(int width)
{
	// Width 600 gives 290: columns at 5 to 295 and 305 to 595, with 10 between.
	const int c = width / 2 - 10;
	for(int i = 0; i < kFields; i++) {
		const int k = i % 5;
		if(i < 5) {
			titles[i]->LeftPos(5, c).TopPos(5 + 54 * k, 24);
			values[i]->LeftPos(5, c).TopPos(27 + 54 * k, 26);
		}
		else {
			titles[i]->RightPos(5, c).TopPos(5 + 54 * k, 24);
			values[i]->RightPos(5, c).TopPos(27 + 54 * k, 26);
		}
	}
}

void VellumarkDialog::Layout()
{
	// The two columns always split the window between them.
	if(IsOpen())
		PlaceFields(GetSize().cx);
	tk::TopWindow::Layout();
}

void VellumarkDialog::ClearValues()
{
	// Titles keep their text, even one changed through FieldTitle.
	for(auto& v : values)
		v->Clear();
}

} // namespace vm
