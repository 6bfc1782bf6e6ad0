#pragma once
// Stand-ins for the two panels that later subsystems build: the TextPad editor and the image
// control. Each holds only what the main window uses today and is replaced by the real class of
// the same name.
#include "toolkit/gui/doc_edit.h"
#include "toolkit/gui/parent_ctrl.h"

namespace vm {

class MyRichEdit : public tk::DocEdit {
public:
	bool IsModified() const { return modified; }
	void SetModified(bool b = true) { modified = b; }
	void ClearModified() { modified = false; }

private:
	bool modified = false;
};

class CImgCtrl : public tk::ParentCtrl {
public:
	void Paint(tk::Draw& w) override;
	bool insync = false;
	tk::Point syncbase;
};

} // namespace vm
