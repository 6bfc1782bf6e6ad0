/*
 * Paints the image control as one flat light grey area.
 */
#include "shell/pending_controls.h"

namespace vm {

void CImgCtrl::Paint(tk::Draw& w)
{
	tk::Size sz = GetView().GetSize();
	w.DrawRect(0, 0, sz.cx, sz.cy, tk::Color(200, 200, 200));
}

} // namespace vm
