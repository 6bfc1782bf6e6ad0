#pragma once
// Key codes. A key event carries either a typed character (its Unicode code point, no flags) or a
// key code: K_DELTA plus the key's number, or one of the control characters Enter, Escape, Tab and
// Backspace, with the modifier flags that were down and K_KEYUP for a release. Codes are compared
// exactly, so Ctrl+S is not Ctrl+Shift+S. Letter keys are reported by their position on a US
// layout when Ctrl or Alt is down, so shortcuts work on any keyboard layout.
#include <cstdint>
#include <string>

namespace tk {

using dword = uint32_t;

enum : dword {
	K_DELTA = 0x00200000,
	K_ALT = 0x00800000,
	K_SHIFT = 0x01000000,
	K_CTRL = 0x02000000,
	K_KEYUP = 0x04000000,
	K_MODIFIERS = K_ALT | K_SHIFT | K_CTRL,

	K_BACKSPACE = 8,
	K_TAB = 9,
	K_ENTER = 13,
	K_ESCAPE = 27,

	K_SPACE = K_DELTA + 32,
	K_COMMA = K_DELTA + ',',
	K_PERIOD = K_DELTA + '.',
	K_MINUS = K_DELTA + '-',
	K_PLUS = K_DELTA + '=',
	K_SLASH = K_DELTA + '/',
	K_SEMICOLON = K_DELTA + ';',

	K_0 = K_DELTA + '0', K_1, K_2, K_3, K_4, K_5, K_6, K_7, K_8, K_9,
	K_A = K_DELTA + 'A', K_B, K_C, K_D, K_E, K_F, K_G, K_H, K_I, K_J, K_K, K_L, K_M,
	K_N, K_O, K_P, K_Q, K_R, K_S, K_T, K_U, K_V, K_W, K_X, K_Y, K_Z,

	K_HOME = K_DELTA + 0x100, K_END, K_PAGEUP, K_PAGEDOWN, K_UP, K_DOWN, K_LEFT, K_RIGHT,
	K_INSERT, K_DELETE, K_MENU,
	K_F1 = K_DELTA + 0x120, K_F2, K_F3, K_F4, K_F5, K_F6, K_F7, K_F8, K_F9, K_F10, K_F11, K_F12,

	// The pseudo-keys of modifiers themselves (reported so a release of Alt can be seen).
	K_SHIFT_KEY = K_DELTA + 0x140, K_CTRL_KEY, K_ALT_KEY,
};

// Mouse and keyboard state flags passed with mouse events.
enum : dword {
	K_MOUSELEFT = 0x10000000,
	K_MOUSERIGHT = 0x20000000,
	K_MOUSEMIDDLE = 0x40000000,
};

// A key code without its release bit.
constexpr dword KeyPress(dword key) { return key & ~static_cast<dword>(K_KEYUP); }
// A typed character: a code point with no key flags.
constexpr bool IsCharKey(dword key) { return key < K_DELTA && key >= 32; }

// Readable name of a key code such as "Ctrl+Shift+F12", for menus and messages.
std::string GetKeyDesc(dword key);

} // namespace tk
