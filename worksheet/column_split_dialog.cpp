/*
 * Lays out the split and merge form in its constructor, the column to split on the left and the
 * one to merge into on the right. Labels, list entries and actions are not set here, so they must
 * be in place before the dialog runs.
 */
#include "worksheet/column_split_dialog.h"

namespace vm {

ColumnSplitDialog::ColumnSplitDialog()
{
	Sizeable().MinimizeBox().MaximizeBox();
	SetRect(tk::RectC(0, 0, 480, 280));
	SetMinSize(tk::Size(480, 280));
	Add(heading.HSizePos(5, 5).TopPos(5, 30));
	Add(splitlabel.LeftPos(5, 200).TopPos(35, 26));
	Add(splitcolumn.LeftPos(5, 200).TopPos(55, 26));
	Add(mergelabel.LeftPos(225, 200).TopPos(35, 26));
	Add(mergecolumn.LeftPos(225, 200).TopPos(55, 26));
	Add(howsplitlabel.LeftPos(5, 200).TopPos(81, 26));
	Add(splitmethod.LeftPos(5, 180).TopPos(101, 26));
	Add(howmergelabel.LeftPos(225, 200).TopPos(81, 26));
	Add(mergemethod.LeftPos(225, 150).TopPos(101, 26));
	Add(onlyselected.LeftPos(5, 200).TopPos(131, 26));
	Add(preserve.LeftPos(225, 200).TopPos(131, 26));
	Add(duplicate.LeftPos(5, 200).TopPos(151, 26));
	Add(nospace.LeftPos(225, 200).TopPos(151, 26));
	Add(criterialabel.LeftPos(5, 200).TopPos(191, 26));
	Add(criteria.HSizePos(5, 20).TopPos(211, 26));
	closebutton.NoFrame();
	splitbutton.NoFrame();
	// Offsets count from the right and bottom edges: 174 is the other button's 4 + 160 plus a gap
	// of 10.
	Add(closebutton.RightPos(174, 120).BottomPos(4, 26));
	Add(splitbutton.RightPos(4, 160).BottomPos(4, 26));
}

} // namespace vm
