#pragma once
// X key events to our key codes, the same ones the GTK back end gives.
#include "toolkit/gui/keys.h"

#include <X11/Xlib.h> // after our headers: its macros would bend their names

namespace tk {

dword X11Modifiers(unsigned state);
// The key code of a press or release, or 0 for keys that only type text. `sym` is the keysym the
// event gives with its modifiers.
dword X11KeyCode(const XKeyEvent& e, KeySym sym);
// The character a keysym types, or 0: for when no input method gives the text.
dword KeySymToChar(KeySym sym);

} // namespace tk
