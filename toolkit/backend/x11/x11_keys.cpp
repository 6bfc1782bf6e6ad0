/*
 * Turns X key events into the toolkit's key codes, and keysyms into characters. X11KeyCode chooses
 * a keysym, has Translate map it to a code, then adds the modifier bits and the release bit.
 * KeySymToChar is a separate path for text. No state is kept, and 0 means no result on both paths.
 */
#include "toolkit/backend/x11/x11_keys.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace tk {

dword X11Modifiers(unsigned state)
{
	dword m = 0;
	if(state & ShiftMask) m |= K_SHIFT;
	if(state & ControlMask) m |= K_CTRL;
	if(state & Mod1Mask) m |= K_ALT;
	if(state & Button1Mask) m |= K_MOUSELEFT;
	// X numbers the right button 3 and the middle one 2.
	if(state & Button3Mask) m |= K_MOUSERIGHT;
	if(state & Button2Mask) m |= K_MOUSEMIDDLE;
	return m;
}

static dword Translate(KeySym ks)
{
	switch(ks) {
	case XK_BackSpace: return K_BACKSPACE;
	case XK_Tab: case XK_ISO_Left_Tab: case XK_KP_Tab: return K_TAB;
	case XK_Return: case XK_KP_Enter: return K_ENTER;
	case XK_Escape: return K_ESCAPE;
	case XK_space: case XK_KP_Space: return K_SPACE;
	case XK_Home: case XK_KP_Home: return K_HOME;
	case XK_End: case XK_KP_End: return K_END;
	case XK_Page_Up: case XK_KP_Page_Up: return K_PAGEUP;
	case XK_Page_Down: case XK_KP_Page_Down: return K_PAGEDOWN;
	case XK_Up: case XK_KP_Up: return K_UP;
	case XK_Down: case XK_KP_Down: return K_DOWN;
	case XK_Left: case XK_KP_Left: return K_LEFT;
	case XK_Right: case XK_KP_Right: return K_RIGHT;
	case XK_Insert: case XK_KP_Insert: return K_INSERT;
	case XK_Delete: case XK_KP_Delete: return K_DELETE;
	case XK_Menu: return K_MENU;
	case XK_comma: return K_COMMA;
	case XK_period: return K_PERIOD;
	case XK_minus: return K_MINUS;
	case XK_equal: return K_PLUS;
	case XK_slash: return K_SLASH;
	case XK_semicolon: return K_SEMICOLON;
	case XK_Shift_L: case XK_Shift_R: return K_SHIFT_KEY;
	case XK_Control_L: case XK_Control_R: return K_CTRL_KEY;
	case XK_Alt_L: case XK_Alt_R: return K_ALT_KEY;
	default: break;
	}
	// These keysyms run in sequence, so the distance from the first gives the code: XK_F5 is K_F1
	// + 4, and both XK_c and XK_C are K_A + 2.
	if(ks >= XK_F1 && ks <= XK_F12)
		return K_F1 + static_cast<dword>(ks - XK_F1);
	if(ks >= XK_a && ks <= XK_z)
		return K_A + static_cast<dword>(ks - XK_a);
	if(ks >= XK_A && ks <= XK_Z)
		return K_A + static_cast<dword>(ks - XK_A);
	if(ks >= XK_0 && ks <= XK_9)
		return K_0 + static_cast<dword>(ks - XK_0);
	return 0;
}

dword X11KeyCode(const XKeyEvent& e, KeySym sym)
{
	KeySym ks = sym;
	// With Ctrl or Alt, letters are read from the key's place on the first (Latin) layout group, so
	// Ctrl+S is the same key on any layout.
	if(e.state & (ControlMask | Mod1Mask)) {
		// Group 0, level 0 is the unshifted keysym; a key that has no Latin letter or digit there
		// keeps `sym`.
		KeySym base = XkbKeycodeToKeysym(e.display, static_cast<KeyCode>(e.keycode), 0, 0);
		if((base >= XK_a && base <= XK_z) || (base >= XK_0 && base <= XK_9))
			ks = base;
	}
	dword k = Translate(ks);
	if(!k)
		return 0;
	dword m = X11Modifiers(e.state) & K_MODIFIERS;
	// This keysym already means a shifted Tab, so Shift is set even if the state lacks it.
	if(k == K_TAB && ks == XK_ISO_Left_Tab)
		m |= K_SHIFT;
	return k | m | (e.type == KeyRelease ? static_cast<dword>(K_KEYUP) : 0);
}

dword KeySymToChar(KeySym sym)
{
	if((sym >= 0x20 && sym <= 0x7e) || (sym >= 0xa0 && sym <= 0xff))
		return static_cast<dword>(sym); // Latin-1 keysyms are their code points
	// Unicode keysyms are the code point plus 0x01000000: 0x010020ac gives 0x20ac, the euro sign.
	if(sym >= 0x01000100 && sym <= 0x0110ffff)
		return static_cast<dword>(sym - 0x01000000);
	return 0;
}

} // namespace tk
