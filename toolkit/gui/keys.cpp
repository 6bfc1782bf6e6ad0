/*
 * Turns a key code into readable text: GetKeyDesc writes the modifiers in a fixed order, strips
 * them and the release bit, and lets KeyName match the bare key, so a press and its release read
 * alike.
 */
#include "toolkit/gui/keys.h"

namespace tk {

static std::string KeyName(dword k)
{
	switch(k) {
	case K_BACKSPACE: return "Backspace";
	case K_TAB: return "Tab";
	case K_ENTER: return "Enter";
	case K_ESCAPE: return "Esc";
	case K_SPACE: return "Space";
	case K_HOME: return "Home";
	case K_END: return "End";
	case K_PAGEUP: return "PageUp";
	case K_PAGEDOWN: return "PageDown";
	case K_UP: return "Up";
	case K_DOWN: return "Down";
	case K_LEFT: return "Left";
	case K_RIGHT: return "Right";
	case K_INSERT: return "Insert";
	case K_DELETE: return "Delete";
	case K_MENU: return "Menu";
	default: break;
	}
	if(k >= K_F1 && k <= K_F12) {
		std::string f(1, 'F');
		f += std::to_string(k - K_F1 + 1);
		return f;
	}
	// Named keys were matched above; K_DELTA + 'S' gives "S". A typed character without K_DELTA
	// falls through to "?".
	if(k > K_DELTA && k < K_DELTA + 128)
		return std::string(1, static_cast<char>(k - K_DELTA));
	return "?";
}

std::string GetKeyDesc(dword key)
{
	std::string s;
	if(key & K_CTRL) s += "Ctrl+";
	if(key & K_ALT) s += "Alt+";
	if(key & K_SHIFT) s += "Shift+";
	s += KeyName(key & ~static_cast<dword>(K_MODIFIERS | K_KEYUP));
	return s;
}

} // namespace tk
