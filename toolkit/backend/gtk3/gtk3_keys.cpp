/*
 * Turns a GDK key event into one number: a key code combined with modifier bits and a release
 * flag. GdkKeyCode picks the keyval to use, Translate maps it, and GdkModifiers supplies the bits
 * from the event state.
 */
#include "toolkit/backend/gtk3/gtk3_keys.h"

namespace tk {

// GDK numbers the middle button 2 and the right one 3, hence the order of the button tests.
dword GdkModifiers(guint state)
{
	dword m = 0;
	if(state & GDK_SHIFT_MASK) m |= K_SHIFT;
	if(state & GDK_CONTROL_MASK) m |= K_CTRL;
	if(state & GDK_MOD1_MASK) m |= K_ALT;
	if(state & GDK_BUTTON1_MASK) m |= K_MOUSELEFT;
	if(state & GDK_BUTTON3_MASK) m |= K_MOUSERIGHT;
	if(state & GDK_BUTTON2_MASK) m |= K_MOUSEMIDDLE;
	return m;
}

static dword Translate(guint kv)
{
	switch(kv) {
	case GDK_KEY_BackSpace: return K_BACKSPACE;
	case GDK_KEY_Tab: case GDK_KEY_ISO_Left_Tab: return K_TAB;
	case GDK_KEY_Return: case GDK_KEY_KP_Enter: return K_ENTER;
	case GDK_KEY_Escape: return K_ESCAPE;
	case GDK_KEY_space: return K_SPACE;
	case GDK_KEY_Home: case GDK_KEY_KP_Home: return K_HOME;
	case GDK_KEY_End: case GDK_KEY_KP_End: return K_END;
	case GDK_KEY_Page_Up: case GDK_KEY_KP_Page_Up: return K_PAGEUP;
	case GDK_KEY_Page_Down: case GDK_KEY_KP_Page_Down: return K_PAGEDOWN;
	case GDK_KEY_Up: case GDK_KEY_KP_Up: return K_UP;
	case GDK_KEY_Down: case GDK_KEY_KP_Down: return K_DOWN;
	case GDK_KEY_Left: case GDK_KEY_KP_Left: return K_LEFT;
	case GDK_KEY_Right: case GDK_KEY_KP_Right: return K_RIGHT;
	case GDK_KEY_Insert: case GDK_KEY_KP_Insert: return K_INSERT;
	case GDK_KEY_Delete: case GDK_KEY_KP_Delete: return K_DELETE;
	case GDK_KEY_Menu: return K_MENU;
	case GDK_KEY_comma: return K_COMMA;
	case GDK_KEY_period: return K_PERIOD;
	case GDK_KEY_minus: return K_MINUS;
	case GDK_KEY_equal: return K_PLUS;
	case GDK_KEY_slash: return K_SLASH;
	case GDK_KEY_semicolon: return K_SEMICOLON;
	case GDK_KEY_Shift_L: case GDK_KEY_Shift_R: return K_SHIFT_KEY;
	case GDK_KEY_Control_L: case GDK_KEY_Control_R: return K_CTRL_KEY;
	case GDK_KEY_Alt_L: case GDK_KEY_Alt_R: return K_ALT_KEY;
	default: break;
	}
	// The ranges below rely on consecutive codes on both sides: GDK_KEY_c is 2 past GDK_KEY_a and
	// gives K_A + 2. Both letter cases give the same code; Shift shows only in the modifiers.
	if(kv >= GDK_KEY_F1 && kv <= GDK_KEY_F12)
		return K_F1 + (kv - GDK_KEY_F1);
	if(kv >= GDK_KEY_a && kv <= GDK_KEY_z)
		return K_A + (kv - GDK_KEY_a);
	if(kv >= GDK_KEY_A && kv <= GDK_KEY_Z)
		return K_A + (kv - GDK_KEY_A);
	if(kv >= GDK_KEY_0 && kv <= GDK_KEY_9)
		return K_0 + (kv - GDK_KEY_0);
	return 0;
}

dword GdkKeyCode(const GdkEventKey* e)
{
	guint kv = e->keyval;
	// With Ctrl or Alt, letters are read from the key's place on the first (Latin) layout group, so
	// Ctrl+S is the same key on any layout.
	if(e->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) {
		guint base = 0;
		// Asked with no modifiers and group 0. On a Russian layout, Ctrl with the S key arrives as
		// a Cyrillic keyval, base becomes GDK_KEY_s and the result is K_A + 18 with K_CTRL. Other
		// keys, such as Home, keep their keyval.
		if(gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(gdk_display_get_default()), e->hardware_keycode,
		                                       static_cast<GdkModifierType>(0), 0, &base, nullptr, nullptr, nullptr))
			if((base >= GDK_KEY_a && base <= GDK_KEY_z) || (base >= GDK_KEY_0 && base <= GDK_KEY_9))
				kv = base;
	}
	dword k = Translate(kv);
	// Returns before any modifier is added, so an unmapped key is exactly 0 even with Ctrl held or
	// on release.
	if(!k)
		return 0;
	dword m = GdkModifiers(e->state) & K_MODIFIERS;
	// This keyval stands for Shift+Tab, so Shift is set even if the state lacks it.
	if(k == K_TAB && kv == GDK_KEY_ISO_Left_Tab)
		m |= K_SHIFT;
	return k | m | (e->type == GDK_KEY_RELEASE ? static_cast<dword>(K_KEYUP) : 0);
}

} // namespace tk
