#pragma once
// GDK key events to our key codes.
#include <gdk/gdk.h>

#include "toolkit/gui/keys.h"

namespace tk {

dword GdkModifiers(guint state);
// The key code of a press or release, or 0 for keys that only type text.
dword GdkKeyCode(const GdkEventKey* e);

} // namespace tk
