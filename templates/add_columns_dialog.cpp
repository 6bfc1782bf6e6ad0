/*
 * Lays out a resizable dialog that takes a template name, column titles and a full-text option,
 * with help text beside them. The constructor sizes the window, anchors the controls and then
 * calls SetTexts for the title, labels and buttons. InstructionsText builds the help separately
 * and touches no control.
 */
#include "templates/add_columns_dialog.h"

#include "toolkit/core/translate.h"

namespace vm {

AddColumnsDialog::AddColumnsDialog()
{
	SetRect(tk::RectC(0, 0, 650, 450));
	Sizeable().MinimizeBox().MaximizeBox();
	Add(namelabel.LeftPos(5, 300).TopPos(5, 26));
	Add(name.LeftPos(5, 300).TopPos(28, 26));
	Add(titleslabel.LeftPos(5, 300).TopPos(60, 26));
	// Anchored at top and bottom, so the list takes up height changes: at 450 high it gets 450 -
	// 85 - 100 = 265. The bottom margin of 100 clears the option below, whose top is 64 + 26 = 90
	// from the bottom edge.
	Add(titles.LeftPos(5, 300).VSizePos(85, 100));
	Add(fulltext.LeftPos(20, 285).BottomPos(64, 26));
	// The left margin of 310 clears the fixed column, which ends at 5 + 300 = 305; extra width
	// goes here alone.
	Add(instructions.HSizePos(310, 5).VSizePos(5, 55));
	// The offset counts from the right edge: OK covers 4 to 104, so 124 leaves a gap of 20.
	Add(cancel.RightPos(124, 100).BottomPos(4, 26));
	Add(ok.RightPos(4, 100).BottomPos(4, 26));
	fulltext.NoFrame();
	cancel.NoFrame();
	ok.NoFrame();
	instructions.ReadOnly();
	SetTexts();
}

std::string AddColumnsDialog::InstructionsText()
{
	using tk::t_;
	// Numbering and closing punctuation mostly stay outside t_, so a translation must not repeat
	// them.
	return t_("You must enter a template name and a list of column titles") + ".\n\n" +
	       "1. " + t_("Enter the template name") + ".\n " +
	       t_("This is used as a reference (id) if you save a master template") + ".\n\n" +
	       t_("Use only alphanumeric characters, and no spaces") + ".\n\n" +
	       t_("Note: The template name does not refer to the current filename or data, but rather to the column "
	         "structure") + ".\n\n" +
	       "2. " + t_("Enter the column titles") + ".\n" +
	       t_("Enter each title on a new line") + ".\n\n" +
	       "3. " + t_("Specify if to set last column as fulltext") + ".\n\n" +
	       "4. " + t_("When done, click on 'Save', and a new document will be created") + ".\n\n" +
	       t_("Don't worry if you make mistakes. You can change column names later") + ".\n\n" +
	       "--------------------\n\n" +
	       t_("Important note") + ":-\n" +
	       t_("Column titles must be unique, and they must not contain special characters") + ".\n\n" +
	       t_("Spaces in column titles are not allowed. They will be replaced by a dash(-)") + "\n\n" +
	       t_("The best way to format a title is to use 'medial capitals' in compound words, also known as "
	         "camel-case") + "... \n\n" +
	       t_("example: FatherSurname") + ".\n\n" +
	       t_("or you could multihyphenate") + "...\n\n" +
	       t_("example: This-Is-A-Long-Title") + "\n\n";
}

void AddColumnsDialog::SetTexts()
{
	Title(tk::t_("Create New Document"));
	namelabel.SetText(tk::t_("Template Name (id)"));
	titleslabel.SetText(tk::t_("Column Titles (enter one per line)"));
	fulltext.SetLabel(tk::t_("Set last column to fulltext"));
	cancel.SetLabel(tk::t_("Cancel"));
	ok.SetLabel(tk::t_("Save"));
}

} // namespace vm
