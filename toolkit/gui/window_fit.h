#pragma once
// Where a window stored in an earlier session opens on the present screen.
#include "toolkit/draw/geometry.h"

namespace tk {

// The rectangle for a window stored at `stored` on a screen whose work area is `work`: its part
// on the screen while that part keeps at least `min` (or the whole work area, where smaller);
// otherwise the stored window moved onto the screen, where its size fits there and is not below
// `min`; otherwise a window of size `first` at the work area's top left, held to the work area.
Rect FitWindowOnScreen(const Rect& stored, const Rect& work, Size min, Size first);

} // namespace tk
