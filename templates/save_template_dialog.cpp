/*
 * Lays out the fixed 400 by 250 window that asks for a master template's file name and id, with
 * its buttons at the bottom right.
 */
#include "templates/save_template_dialog.h"

#include "toolkit/core/translate.h"

namespace vm {

SaveTemplateDialog::SaveTemplateDialog()
{
	SetRect(tk::RectC(0, 0, 400, 250));
	Add(instructions.HSizePos(5, 5).TopPos(5, 100));
	Add(filelabel.HSizePos(5, 5).TopPos(105, 26));
	Add(filename.HSizePos(5, 5).TopPos(125, 26));
	Add(idlabel.HSizePos(5, 5).TopPos(155, 26));
	Add(id.HSizePos(5, 5).TopPos(175, 26));
	Add(cancel.RightPos(124, 100).BottomPos(4, 26));
	Add(ok.RightPos(4, 100).BottomPos(4, 26));
	// Texts are set apart from the layout, so a later SetTexts call changes the wording without
	// adding any control twice.
	SetTexts();
}

void SaveTemplateDialog::SetTexts()
{
	instructions.SetText(tk::t_("This will save a master template") + ". \n\n" +
	                     tk::t_("Please give the template id and filename") + ". \n" +
	                     tk::t_("AlphaNumeric only. Choose 'Help' for more info."));
	Title(tk::t_("Save Master Template"));
	filelabel.SetText(tk::t_("Template Filename"));
	idlabel.SetText(tk::t_("Template Id"));
	cancel.SetLabel(tk::t_("Cancel"));
	ok.SetLabel(tk::t_("Save"));
}

} // namespace vm
