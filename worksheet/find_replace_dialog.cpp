/*
 * Places the controls of the find and replace form in its constructor, methods side by side at the
 * top and the column and texts below. It only arranges them; texts, list entries and actions come
 * from the owner.
 */
#include "worksheet/find_replace_dialog.h"

namespace vm {

FindReplaceDialog::FindReplaceDialog()
{
	const int h = 240; // half the width at creation: these places do not follow resizing
	Sizeable().MinimizeBox().MaximizeBox();
	SetRect(tk::RectC(0, 0, 480, 320));
	SetMinSize(tk::Size(480, 320));
	Add(warninglabel.HSizePos(5, 5).TopPos(5, 30));
	Add(searchmethodlabel.LeftPos(5, h - 5).TopPos(39, 26));
	// The right half starts at 245 and is 230 wide, ending at 475, which leaves a margin of 5.
	Add(replacemethodlabel.LeftPos(h + 5, h - 10).TopPos(39, 26));
	Add(searchmethod.LeftPos(5, h - 5).TopPos(59, 26));
	Add(replacemethod.LeftPos(h + 5, h - 10).TopPos(59, 26));
	Add(columnlabel.HSizePos(5, 5).TopPos(89, 26));
	Add(columnlist.LeftPos(5, 200).TopPos(109, 26));
	Add(searchlabel.HSizePos(5, 5).TopPos(139, 26));
	Add(searchtext.HSizePos(5, 15).TopPos(159, 26));
	Add(replacelabel.HSizePos(5, 5).TopPos(185, 26));
	Add(replacetext.HSizePos(5, 15).TopPos(205, 26));
	Add(closebutton.RightPos(174, 120).BottomPos(4, 26));
	Add(findreplacebutton.RightPos(4, 160).BottomPos(4, 26));
}

} // namespace vm
