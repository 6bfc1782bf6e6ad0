#pragma once
// The program's icons, drawn in code from a few shared motifs chosen by the icon's name.
#include <string_view>

#include "toolkit/draw/image.h"

namespace tk {

Image PaintProgramIcon(std::string_view name, Size size);

} // namespace tk
