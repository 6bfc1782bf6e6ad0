#pragma once
// Top-level windows: title, icons, decoration flags, minimum size, placement; Open (non-modal,
// owned by the active window), Run (a modal loop; loops nest) with Break and Close, which end the
// loop once the running handler has returned. The Event* methods are how a back end hands input
// to the window.
#include <memory>
#include <string>
#include <vector>

#include "toolkit/gui/ctrl.h"

namespace tk {

// Results of modal loops and prompts.
enum { IDOK = 1, IDYES = 1, IDNO = 0, IDCANCEL = -1, IDCLOSE = -2 };

// What the window state keeps of a window: the rectangle it has when neither minimised nor
// maximised, the rectangle it has now, and those two states.
struct WindowPlacement {
	Rect normal;
	Rect current;
	bool minimized = false;
	bool maximized = false;

	bool operator==(const WindowPlacement&) const = default;
	// 4-byte little-endian fields: normal, current (left, top, right, bottom), then one byte of flags.
	std::string Encode() const;
	bool Decode(std::string_view data); // false (and nothing changed) unless exactly one record
	static constexpr size_t kEncodedSize = 33;
};

class TopWindow : public Ctrl {
public:
	TopWindow();
	~TopWindow() override;
	TopWindow* AsTopWindow() override { return this; }

	TopWindow& Title(std::string title);
	const std::string& GetTitle() const { return title; }
	TopWindow& Icon(const Image& small);
	TopWindow& Icon(const Image& small, const Image& large);
	TopWindow& LargeIcon(const Image& large);
	const Image& GetIcon() const { return icon; }
	const Image& GetLargeIcon() const { return large_icon; }
	TopWindow& Sizeable(bool b = true);
	TopWindow& MinimizeBox(bool b = true);
	TopWindow& MaximizeBox(bool b = true);
	TopWindow& ToolWindow(bool b = true);
	TopWindow& Popup(bool b = true);
	TopWindow& NoActivate(bool b = true);
	TopWindow& SetMinSize(Size sz);
	const WindowStyle& GetStyle() const { return style; }
	Size GetMinSize() const override { return style.min_size; }

	// Client-area rectangle in screen coordinates.
	TopWindow& SetRect(const Rect& r) override;
	using Ctrl::SetRect;
	void CenterScreen();

	WindowPlacement GetPlacement() const;
	void SetPlacement(const WindowPlacement& p);
	void Maximize(bool b = true);
	void Minimize(bool b = true);
	bool IsMaximized() const { return maximized; }
	bool IsMinimized() const { return minimized; }

	// Opens non-modal, owned by `owner`, or by the active window when none is given. The windows a
	// window owns pass to its own owner when it closes.
	void Open(TopWindow* owner);
	void Open();
	// Runs a modal loop until Break or Close; returns the Break code. With `appmodal` every other
	// window is blocked; otherwise only the owners.
	int Run(bool appmodal = false);
	int RunAppModal() { return Run(true); }
	// While it lives, other windows' input is held back as a modal loop of `w` would hold it (every
	// other window's when `appmodal`), without a loop of its own: for a job that looks at events
	// only to see its Stop.
	class InputHold {
	public:
		explicit InputHold(TopWindow& w, bool appmodal = true);
		~InputHold();
		InputHold(const InputHold&) = delete;
		InputHold& operator=(const InputHold&) = delete;

	private:
		TopWindow& w;
		bool appmodal;
	};
	// Ends every other window's press, capture and internal drag, as a window that takes the input
	// from here on does: their releases come to it or nowhere. A modal loop starts with it.
	void TakeInputFromOthers();
	void Break(int code = IDOK);
	// Modal: leaves the loop (IDCANCEL unless a code was set); then the window is hidden and its
	// contents kept.
	virtual void Close();
	bool IsOpen() const { return driver != nullptr; }
	bool InLoop() const { return loop_depth > 0; }
	TopWindow* GetOwner() const { return owner; }
	// True for the window of a job (a progress window): while it holds the input, the windows it is
	// owned by and those it owns take none, so a window opened while it was active is held too.
	virtual bool IsJobWindow() const { return false; }

	// The close box. When set, it replaces the default (Break(IDCLOSE) in a modal loop, else Close).
	std::function<void()> WhenClose;

	// The command gate: runs before every command the user gives this window through its menu bar
	// and tool bars (GatedBar: clicks, keys, shortcuts, overflow menus) and before its close box,
	// so that a window can bring its document up to date first (a grid takes the edit in
	// progress) and no command reads, writes or closes it without what was typed.
	std::function<void()> WhenCommand;
	// Runs `action` as a command of this window: WhenCommand first. The window's own key
	// handler gives its document commands this way.
	void RunCommand(const std::function<void()>& action);

	// The control that has the focus in this window.
	Ctrl* GetFocusChild() const { return focus; }

	// Back-end entry points.
	void EventPaint(Draw& w, const Rect& clip);
	void EventResize(const Rect& screen_rect);
	void EventMove(Point screen_pos);
	void EventKey(dword key, int count = 1);
	enum MouseKind { MOUSE_MOVE, LEFT_DOWN, LEFT_UP, RIGHT_DOWN, RIGHT_UP, MIDDLE_DOWN, MIDDLE_UP, WHEEL, LEAVE };
	void EventMouse(MouseKind kind, Point p, dword flags, int zdelta = 0);
	void EventCloseRequest();
	void EventActivate(bool active);
	void EventState(bool maximized, bool minimized);
	// Drag from outside the program over the window; `drop` is the drop itself.
	void EventDrag(Point p, PasteClip& clip);
	void EventDragLeave();

	// True while another window's modal loop keeps input from this one.
	bool IsInputBlocked() const;
	WindowDriver* GetWindowDriver() const { return driver.get(); }

	// Every open window, oldest first, and the one that receives keys.
	static std::vector<TopWindow*> GetOpenWindows();
	static TopWindow* GetActiveWindow();
	// The window of the innermost running modal loop, or null.
	static TopWindow* GetModalWindow();

private:
	friend class Ctrl;
	std::unique_ptr<WindowDriver> driver;
	std::string title;
	Image icon, large_icon;
	WindowStyle style;
	TopWindow* owner = nullptr;
	bool maximized = false;
	bool minimized = false;
	Rect normal_rect;
	bool appmodal_loop = false;
	int loop_depth = 0;
	bool exit_loop = false;
	int loop_result = IDOK;
	bool result_set = false;

	// Input state.
	Ctrl* focus = nullptr;
	Ctrl* capture = nullptr;
	Ctrl* mouse_over = nullptr;
	Ctrl* pressed = nullptr;
	Point press_point;
	bool drag_started = false;
	int64_t last_click_time = -1000000;
	Point last_click_point;
	Ctrl* drag_target = nullptr;

	void ApplyStyle();
	void Forget(Ctrl* c); // c is leaving the tree
	// Ends a press and a capture without their release, for a modal loop that opens meanwhile;
	// the controls hear it as CancelMode.
	void EndPress(bool release_grab);
	void SetFocusCtrl(Ctrl* c);
	bool DispatchKey(dword key, int count);
	bool HotKeyTree(Ctrl& c, dword key);
	void MoveFocus(bool forward);
	Ctrl* MouseTarget(Point p, Point& local);
	void SetMouseOver(Ctrl* c, Point local, dword flags);
	Rect caret_rect; // as last told to the driver
	void SyncCaret();
	friend bool RunInternalDrag(Ctrl& source, const std::vector<std::string>& formats, const Image& sample);
};

// The drag behind Ctrl::DoDragAndDrop: the back end's, reaching other programs, where it has one;
// otherwise a loop among our own windows. Runs until the button is released over a target (or Esc).
bool RunInternalDrag(Ctrl& source, const std::vector<std::string>& formats, const Image& sample = Image());

// Where the pointer was at the last mouse event of any window, in screen coordinates.
Point GetMousePos();

// Tell the driver which pointer shape to show over every window.
void ApplyPointerToWindows();

} // namespace tk
