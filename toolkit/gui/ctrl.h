#pragma once
// The common base of every control. Controls form a tree without ownership: a parent only links
// its children, removing a child never destroys it, and either side may be destroyed first.
// Positions are logical: each axis is anchored to the parent's view (left/right/across/centred),
// and the rectangle is computed at once whenever the position or the parent's size changes, so
// sizes read right after construction are the final ones.
#include <functional>
#include <string>
#include <vector>

#include "toolkit/draw/draw.h"
#include "toolkit/gui/clip.h"
#include "toolkit/gui/driver.h"
#include "toolkit/gui/frame.h"
#include "toolkit/gui/keys.h"

namespace tk {

class TopWindow;

// One axis of a logical position.
struct Logc {
	enum Align { LEFT, RIGHT, SIZE, CENTER };
	Align align = LEFT;
	int a = 0; // LEFT/RIGHT: distance from that edge; SIZE: distance from the first edge; CENTER: offset
	int b = 0; // LEFT/RIGHT/CENTER: size; SIZE: distance from the second edge

	bool operator==(const Logc&) const = default;
	// The start and size along an axis of length `len`.
	void Compute(int len, int& start, int& size) const;
};

class Ctrl {
public:
	Ctrl();
	virtual ~Ctrl();
	Ctrl(const Ctrl&) = delete;
	Ctrl& operator=(const Ctrl&) = delete;

	// Tree. Adding a control that has another parent moves it.
	void Add(Ctrl& child);
	Ctrl& operator<<(Ctrl& child) { Add(child); return *this; }
	void RemoveChild(Ctrl& child);
	void Remove(); // from its parent, if any
	Ctrl* GetParent() const { return parent; }
	const std::vector<Ctrl*>& GetChildren() const { return children; }
	bool HasChild(const Ctrl& c) const;
	bool IsDescendantOf(const Ctrl& ancestor) const;
	Ctrl* GetTopCtrl();
	TopWindow* GetTopWindow();
	virtual TopWindow* AsTopWindow() { return nullptr; }

	// Logical position.
	Ctrl& LeftPos(int a, int size) { return HPos({Logc::LEFT, a, size}); }
	Ctrl& RightPos(int a, int size) { return HPos({Logc::RIGHT, a, size}); }
	Ctrl& HSizePos(int a = 0, int b = 0) { return HPos({Logc::SIZE, a, b}); }
	Ctrl& HCenterPos(int size, int offset = 0) { return HPos({Logc::CENTER, offset, size}); }
	Ctrl& TopPos(int a, int size) { return VPos({Logc::LEFT, a, size}); }
	Ctrl& BottomPos(int a, int size) { return VPos({Logc::RIGHT, a, size}); }
	Ctrl& VSizePos(int a = 0, int b = 0) { return VPos({Logc::SIZE, a, b}); }
	Ctrl& VCenterPos(int size, int offset = 0) { return VPos({Logc::CENTER, offset, size}); }
	Ctrl& SizePos() { HSizePos(); return VSizePos(); }
	Ctrl& HPos(Logc h);
	Ctrl& VPos(Logc v);
	Ctrl& SetPos(Logc h, Logc v);
	Logc GetHPos() const { return hpos; }
	Logc GetVPos() const { return vpos; }
	// Left/top anchored rectangle in the parent's view.
	virtual Ctrl& SetRect(const Rect& r);
	Ctrl& SetRect(int x, int y, int cx, int cy) { return SetRect(RectC(x, y, cx, cy)); }

	// Rectangle in the parent's view coordinates (frame controls: in the parent's own coordinates).
	Rect GetRect() const { return rect; }
	Size GetSize() const { return rect.GetSize(); }
	// The view area, inside the frames, in the control's own coordinates.
	Rect GetView() const { return view; }
	Rect GetScreenRect() const;
	Rect GetScreenView() const;
	// Recomputes positions of children and frames and calls Layout.
	void RefreshLayout();
	// Called after the control's size changed (and once when it is placed).
	virtual void Layout() {}

	// Frames.
	Ctrl& SetFrame(CtrlFrame& frame); // replaces all frames by this one
	Ctrl& AddFrame(CtrlFrame& frame);
	void RemoveFrame(CtrlFrame& frame);
	void ClearFrames();
	int GetFrameCount() const { return static_cast<int>(frames.size()); }
	bool HasFrame(const CtrlFrame& frame) const;
	// For frames that place controls: attach c in the frame area and set its rectangle (own coordinates).
	void AddFrameCtrl(Ctrl& c);
	void SetFrameRect(const Rect& r);
	bool InFrame() const { return inframe; }

	// State.
	Ctrl& Show(bool show = true);
	Ctrl& Hide() { return Show(false); }
	bool IsShown() const { return shown; }
	bool IsVisible() const; // shown and every parent shown and, at the top, an open window
	Ctrl& Enable(bool enable = true);
	Ctrl& Disable() { return Enable(false); }
	bool IsEnabled() const; // enabled and every parent enabled
	Ctrl& WantFocus(bool want = true) { want_focus = want; return *this; }
	Ctrl& NoWantFocus() { return WantFocus(false); }
	bool IsWantFocus() const { return want_focus; }
	// Whether Tab moves the focus here (a control may still take it by click or program).
	Ctrl& TabFocus(bool tab = true) { tab_focus = tab; return *this; }
	Ctrl& NoTabFocus() { return TabFocus(false); }
	bool IsTabFocus() const { return tab_focus; }
	// The mouse passes through to whatever lies below.
	Ctrl& IgnoreMouse(bool ignore = true) { ignore_mouse = ignore; return *this; }
	bool IsIgnoreMouse() const { return ignore_mouse; }
	Ctrl& Tip(std::string text) { tip = std::move(text); return *this; }
	const std::string& GetTip() const { return tip; }
	// A text this control drew cut to its room (fit_text.h notes it while painting): over `r` (view
	// coordinates) the tip shows it whole, until the next paint.
	void AddCutTip(const Rect& r, std::string whole);
	// The tip over `p` (view coordinates): the whole of a cut text standing there, then the
	// control's own tip on the next line.
	std::string GetTipAt(Point p) const;
	bool HasTips() const { return !tip.empty() || !cut_tips.empty(); }

	// Focus.
	bool SetFocus();
	bool HasFocus() const;
	bool HasFocusDeep() const; // this or a descendant has it
	static Ctrl* GetFocusCtrl(); // in the active window

	// Painting: Refresh invalidates, RefreshNow paints at once.
	void Refresh();
	void Refresh(const Rect& r); // view coordinates
	void RefreshNow();

	// Mouse capture.
	void SetCapture();
	void ReleaseCapture();
	bool HasCapture() const;

	// Starts dragging the formats, served by GetSelectionData; returns true when dropped and accepted.
	bool DoDragAndDrop(const std::vector<std::string>& formats, const Image& sample = Image());

	// Callbacks every control may fire.
	std::function<void()> WhenAction;
	void Action() { if(WhenAction) WhenAction(); }

	// Event virtuals. Points are in view coordinates; `flags` hold K_SHIFT/K_CTRL/K_ALT and the
	// K_MOUSE* button states.
	virtual void Paint(Draw& w);
	// Paints above the children, in view coordinates (a drop marker over the control under it).
	virtual void PaintOver(Draw&) {}
	virtual bool Key(dword key, int count);
	virtual bool HotKey(dword key); // after no control on the focus path took the key
	virtual void GotFocus() {}
	virtual void LostFocus() {}
	virtual void ChildGotFocus() {}
	virtual void ChildLostFocus() {}
	virtual void LeftDown(Point, dword) {}
	virtual void LeftUp(Point, dword) {}
	virtual void LeftDouble(Point p, dword flags) { LeftDown(p, flags); }
	virtual void LeftDrag(Point, dword) {}
	virtual void RightDown(Point, dword) {}
	virtual void RightUp(Point, dword) {}
	virtual void MiddleDown(Point, dword) {}
	virtual void MouseMove(Point, dword) {}
	virtual void MouseEnter(Point, dword) {}
	virtual void MouseLeave() {}
	// zdelta is 120 per notch, positive away from the user. The default passes it to the parent.
	virtual void MouseWheel(Point p, int zdelta, dword flags);
	virtual Pointer CursorImage(Point, dword) { return Pointer::Arrow; }
	virtual void DragAndDrop(Point, PasteClip&) {}
	virtual void DragLeave() {}
	virtual std::string GetSelectionData(const std::string& format) const;
	// Ends whatever the control was in the middle of (a drag, a capture) before a modal window opens.
	virtual void CancelMode() {}
	virtual Size GetMinSize() const { return Size(); }
	// Where typed text goes in, view coordinates; empty for controls that take no text. The
	// window tells the input method, which places its candidate list there.
	virtual Rect GetCaretRect() const { return Rect(); }

	// Hit test: the deepest visible control under p (view coordinates), honouring IgnoreMouse.
	Ctrl* ChildFromPoint(Point p, Point& local);

	// Paints this control and its children into w, whose origin is this control's top-left.
	void PaintTree(Draw& w);

	// Offset of the view's top-left from the top window's client area.
	Point GetViewOffsetInWindow() const;

private:
	friend class TopWindow;
	Ctrl* parent = nullptr;
	std::vector<Ctrl*> children;
	std::vector<CtrlFrame*> frames;
	std::vector<Rect> frame_rects; // where each frame paints, from the last layout
	Logc hpos{Logc::LEFT, 0, 0};
	Logc vpos{Logc::LEFT, 0, 0};
	Rect rect;
	Rect view;
	bool shown = true;
	bool enabled = true;
	bool want_focus = false;
	bool tab_focus = true;
	bool ignore_mouse = false;
	bool inframe = false;
	std::string tip;
	std::vector<std::pair<Rect, std::string>> cut_tips;
	// A control that is itself a frame of `frame_host` (tool bars, scroll bars): dying, it leaves
	// the host's frames as well as its children.
	CtrlFrame* self_frame = nullptr;
	Ctrl* frame_host = nullptr;

	void UpdateRect(bool force_layout);
	void DoLayout(bool call_layout = true);
	void Detach(); // leaves the parent and clears every window-level reference to this subtree
	void LinkFrame(CtrlFrame& frame, bool attach);
};

// Mouse-pointer override for all windows; Pointer::Default ends it. Returns the previous one.
Pointer OverridePointer(Pointer p);
void ResetPointer();
Pointer GetPointerOverride();

// Tool-tip delay in ms for every control; 99999 switches tips off.
void SetToolTipDelay(int ms);
int GetToolTipDelay();

// Modifier state of the last input event.
bool GetShift();
bool GetCtrl();
bool GetAlt();
dword GetKeyFlags();

} // namespace tk
