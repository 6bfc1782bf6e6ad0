#pragma once
// The panels that subsystems build in their own folders: the TextPad editor and the image control.
#include "textpad/my_rich_edit.h"
#include "imageview/img_ctrl.h"
#include "toolkit/gui/parent_ctrl.h"

namespace vm {

} // namespace vm
