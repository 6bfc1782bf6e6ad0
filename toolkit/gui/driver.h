#pragma once
// The narrow interface every back end implements: a screen part (work area, event wait and
// dispatch, clock, clipboard, launches) and a window part (one per open top window). Back ends
// report input by calling the Event* methods of TopWindow; all drawing is ours, through Draw.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/draw/geometry.h"
#include "toolkit/draw/image.h"
#include "toolkit/gui/clip.h"

namespace tk {

class TopWindow;

enum class Pointer { Default, Arrow, Wait, Hand, Finger, IBeam, SizeHorz, SizeVert, SizeAll };

struct WindowStyle {
	bool sizeable = false;
	bool minimize_box = false;
	bool maximize_box = false;
	bool tool_window = false;
	bool popup = false; // menus and tips: no decoration
	bool no_focus = false; // tips: never takes the keyboard nor becomes the active window
	Size min_size;
};

class WindowDriver {
public:
	virtual ~WindowDriver() = default;
	virtual void Show(bool show) = 0;
	// The client area in screen coordinates.
	virtual void SetRect(const Rect& r) = 0;
	virtual void SetTitle(const std::string& title) = 0;
	virtual void SetIcons(const Image& small, const Image& large) = 0;
	virtual void SetStyle(const WindowStyle& style) = 0;
	virtual void SetMaximized(bool maximized) = 0;
	virtual void SetMinimized(bool minimized) = 0;
	// Marks an area (window coordinates) for repainting at the next chance.
	virtual void Invalidate(const Rect& r) = 0;
	// Paints every invalidated area now and shows the result, without running the event loop.
	virtual void PaintNow() = 0;
	virtual void SetPointer(Pointer p) = 0;
	virtual void Capture(bool on) = 0;
	virtual void Activate() = 0;
	// Where typed text is being inserted (for input methods), window coordinates.
	virtual void SetCaretRect(const Rect&) {}
};

// A drag that the toolkit hands to the back end, so it may reach other programs as well as ours.
struct DragRequest {
	std::vector<std::string> formats; // "text" and the program's own format names
	// The source's bytes in one of the formats (empty once the source is gone).
	std::function<std::string(const std::string&)> fetch;
	// True once the source control has gone: the drag ends as cancelled.
	std::function<bool()> cancelled;
	Image sample; // shown beside the pointer; may be empty
};

// A message box or text prompt as the toolkit is about to show it.
struct PromptRequest {
	std::string title;
	std::string text; // message markup
	std::vector<std::string> buttons;
	std::vector<int> results; // result of each button
	int close_result = 0;     // result when the window's close box is used
	bool has_edit = false;     // a one-line text prompt
	std::string label;
	std::string* edit_value = nullptr;
	int max_length = 0;
};

class ScreenDriver {
public:
	virtual ~ScreenDriver() = default;

	virtual std::unique_ptr<WindowDriver> CreateWindow(TopWindow& window, TopWindow* owner) = 0;
	virtual Rect GetWorkArea() = 0;

	// Waits for input and dispatches it while `modal` runs its loop; returns after at least one
	// batch of events (or a wake-up).
	virtual void ModalStep(TopWindow& modal) = 0;
	// Dispatches what is pending without waiting.
	virtual void ProcessEvents() = 0;
	// Drops the keys, clicks, pointer moves, wheel turns and close requests the system has for our
	// windows so far, unseen: input given while a job held the windows is refused, not run after it.
	virtual void DropPendingInput() {}

	// Milliseconds of a monotonic clock, and a blocking pause that does not dispatch events.
	virtual int64_t Now() = 0;
	virtual void Sleep(int ms) = 0;

	virtual void ClipboardClear() = 0;
	// False when the system would not let the program take the clipboard: nothing was put there.
	// The back end keeps `data` itself (moved, never copied: it may be a whole sheet).
	virtual bool ClipboardAppend(const std::string& format, std::string data) = 0;
	// Puts `data` (every format, moved) in place of what the clipboard holds: the new content takes
	// the clipboard and what it held before is given back once it has, so a whole sheet copied over
	// another is held twice only until the new one is there. False as ClipboardAppend.
	virtual bool ClipboardSet(ClipData data);
	virtual std::string ClipboardRead(const std::string& format) = 0;
	virtual bool ClipboardHas(const std::string& format) = 0;

	// Starts a program with an argument vector (no shell) without waiting for it.
	virtual bool Launch(const std::vector<std::string>& argv);

	// Runs a drag from a control of `source` until the drop or Esc, over our windows (through
	// TopWindow::EventDrag and EventDragLeave) and those of other programs; returns whether the
	// drop was taken. Nothing: the back end has no such drag, the toolkit drags among its own windows.
	virtual std::optional<bool> RunDrag(TopWindow&, const DragRequest&) { return std::nullopt; }

	// Makes a pointer shape ready before it is first shown (its theme read, its cursor made), so
	// that showing it then costs nothing: the wait pointer comes up at the first picture.
	virtual void PreparePointer(Pointer) {}

	// Test back ends answer prompts and modal dialogs themselves; the others return nothing / false.
	virtual std::optional<int> ScriptedPrompt(PromptRequest&) { return std::nullopt; }
};

void SetDriver(ScreenDriver* driver);
ScreenDriver& GetDriver(); // throws std::logic_error when no back end is started
bool HasDriver();

// Each back-end library defines these two; the program calls them and so is the same for all.
void StartBackend(int argc, char** argv);
void StopBackend();

} // namespace tk
