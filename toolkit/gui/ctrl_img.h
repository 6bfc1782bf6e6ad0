#pragma once
// The toolkit's standard small pictures (list "CtrlImg" in the image list registry): open, save,
// save as, print and the small report icon, 16 x 16, drawn in code on first use.
#include "toolkit/draw/iml.h"

class CtrlImg {
public:
	enum { I_open, I_save, I_save_as, I_print, I_smallreporticon, COUNT };

	static tk::Iml& Iml();
	static tk::Image Get(int i) { return Iml().Get(i); }

	static tk::Image open() { return Get(I_open); }
	static tk::Image save() { return Get(I_save); }
	static tk::Image save_as() { return Get(I_save_as); }
	static tk::Image print() { return Get(I_print); }
	static tk::Image smallreporticon() { return Get(I_smallreporticon); }
};
