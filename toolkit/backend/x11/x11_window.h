#pragma once
// One top window on X: an Xlib window painted by our code through a cairo-xlib back buffer, so
// only invalidated areas are repainted and nothing flickers; its input goes to the TopWindow.
// Our headers come before Xlib's, whose macros (KeyPress, None, ...) would bend their names.
#include <vector>

#include "toolkit/gui/driver.h"

#include <X11/Xlib.h>

typedef struct _cairo_region cairo_region_t;
typedef struct _cairo_surface cairo_surface_t;

namespace tk {

class X11Window : public WindowDriver {
public:
	X11Window(TopWindow& top, TopWindow* owner);
	~X11Window() override;

	void Show(bool show) override;
	void SetRect(const Rect& r) override;
	void SetTitle(const std::string& title) override;
	void SetIcons(const Image& small, const Image& large) override;
	void SetStyle(const WindowStyle& style) override;
	void SetMaximized(bool maximized) override;
	void SetMinimized(bool minimized) override;
	void Invalidate(const Rect& r) override;
	void PaintNow() override;
	void SetPointer(Pointer p) override;
	void Capture(bool on) override;
	void Activate() override;
	// Tells the input method where the caret is, so its candidate list opens beside it.
	void SetCaretRect(const Rect& r) override;

	// Hands one event for this window to the TopWindow; the window may be gone afterwards.
	void HandleEvent(XEvent& e);
	// Repaints what is invalid into the back buffer and copies it to the screen.
	void PaintInvalid();

	Window GetXWindow() const { return win; }
	TopWindow& GetTop() const { return top; }
	static X11Window* Find(Window w);
	static std::vector<X11Window*> All();

private:
	TopWindow& top;
	Window win = 0;
	XIC ic = nullptr;
	bool spot_style = false; // the input method draws near the spot we give (over-the-spot)
	WindowStyle style;
	Rect rect;
	bool shown = false;
	bool mapped = false;
	bool want_focus = false;
	cairo_region_t* invalid = nullptr;
	Pixmap back = 0;
	Size back_size;
	cairo_surface_t* back_surface = nullptr;
	cairo_surface_t* window_surface = nullptr;

	bool Alive() const { return Find(win) == this; }
	void ApplySizeHints();
	void ApplyWindowType();
	void SendState(bool add, Atom a1, Atom a2);
	void ReadState();
	void EnsureBackBuffer();
	void OnConfigure(const XConfigureEvent& e);
	void OnKey(XKeyEvent& e);
	void OnButton(const XButtonEvent& e);
	void OnClientMessage(XClientMessageEvent& e);
	void Focus();
	void CreateInputContext(unsigned long event_mask);
};

// The cursor of a pointer shape, made once (None for the default).
Cursor PointerCursor(Pointer p);

} // namespace tk
