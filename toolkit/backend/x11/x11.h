#pragma once
// The X11 back end: Xlib top windows painted by our code through cairo-xlib, XIM text input, the
// CLIPBOARD and PRIMARY selections and the Xinerama work area.
#include "toolkit/gui/driver.h"

#include "toolkit/backend/x11/x11_selection.h" // after our headers: Xlib's macros would bend their names

namespace tk {

class X11Screen : public ScreenDriver {
public:
	X11Screen();
	~X11Screen() override;

	std::unique_ptr<WindowDriver> CreateWindow(TopWindow& window, TopWindow* owner) override;
	Rect GetWorkArea() override;
	void ModalStep(TopWindow& modal) override;
	void ProcessEvents() override;
	void DropPendingInput() override;
	int64_t Now() override;
	void Sleep(int ms) override;
	void ClipboardClear() override;
	bool ClipboardAppend(const std::string& format, std::string data) override;
	bool ClipboardSet(ClipData data) override;
	std::string ClipboardRead(const std::string& format) override;
	bool ClipboardHas(const std::string& format) override;
	void PreparePointer(Pointer p) override;

	// The selection of the mouse (text selected anywhere, pasted with the middle button).
	X11Selection& Primary() { return primary; }
	X11Selection& Clipboard() { return clipboard; }
	// The drag-and-drop selection: what we drag to other programs, and what they drop on us.
	X11Selection& Dnd() { return dnd; }
	std::optional<bool> RunDrag(TopWindow& source, const DragRequest& request) override;

	// How long ModalStep waits for input before it returns anyway, in ms.
	static constexpr int kWaitMs = 250;

private:
	X11Selection clipboard;
	X11Selection primary;
	X11Selection dnd;

	void Dispatch(XEvent& e);
	void DispatchPending();
	void PaintAll();
};

// The running X11 back end, or null.
X11Screen* GetX11Screen();

} // namespace tk
