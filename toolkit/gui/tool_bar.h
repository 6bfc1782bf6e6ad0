#pragma once
// A tool bar: the program empties and refills it (Set runs a builder into it, or Clear and the
// Bar calls directly). Items are image buttons with tips, optional text, a check state, repeat
// while held, embedded controls such as drop lists, gaps and separators. It docks as a frame on
// any side of a control (or is hidden there), or lies as a plain child at a rectangle.
#include <vector>

#include "toolkit/gui/bar.h"
#include "toolkit/gui/ctrl.h"

namespace tk {

class ToolBar : public Ctrl, public Bar, public CtrlFrame {
public:
	enum Side { TOP, BOTTOM, LEFT, RIGHT, HIDDEN };

	ToolBar();
	~ToolBar() override;
	using Bar::Add;
	using Ctrl::Add;

	// Empties the bar and runs `builder` into it; its commands pass the window's command gate
	// (GatedBar) unless the bar works in place.
	void Set(const BarBuilder& builder);
	// Every command of the bar works on something beside the window's document (a picture, a
	// text pad) and skips the command gate.
	ToolBar& InPlace(bool b = true) { inplace = b; return *this; }
	void Clear();
	bool IsToolBar() const override { return true; }

	// Square button size in pixels (22 small, 30 large); images are centred in it.
	ToolBar& ButtonSize(int px);
	ToolBar& Small() { return ButtonSize(22); }
	ToolBar& Large() { return ButtonSize(30); }
	int GetButtonSize() const { return button; }
	// Where the bar docks when used as a frame.
	ToolBar& SetSide(Side s);
	Side GetSide() const { return side; }
	bool IsVertical() const { return side == LEFT || side == RIGHT; }
	// Thickness the bar takes (0 when hidden): one row of buttons per line it wraps into.
	int GetThickness() const;
	int GetLineCount() const { return lines; }
	// Items that find no room even after wrapping (the host is too small for more rows) are
	// offered by an arrow button at the end of the last row, which opens them as a menu.
	bool IsItemHidden(int i) const { return i >= 0 && i < static_cast<int>(hidden.size()) && hidden[static_cast<size_t>(i)]; }
	Rect GetOverflowRect() const { return overflow; } // empty when all items show
	void OverflowMenu(Bar& bar) const;

	int GetItemCount() const { return static_cast<int>(GetItems().size()); }
	Rect GetItemRect(int i) const; // view coordinates
	int ItemAt(Point p) const;
	// Presses item i as a click does.
	void PushItem(int i);
	// Repeat buttons: delay before repeating and the interval, in ms.
	static constexpr int kRepeatDelay = 400;
	static constexpr int kRepeatInterval = 100;

	void Paint(Draw& w) override;
	void Layout() override;
	void LeftDown(Point p, dword flags) override;
	void LeftUp(Point p, dword flags) override;
	void MouseMove(Point p, dword flags) override;
	void MouseLeave() override;
	bool HotKey(dword key) override;
	void CancelMode() override;
	Size GetMinSize() const override;

	// As a frame.
	void FrameLayout(Rect& r) override;
	void FrameAddSize(Size& sz) override;
	void FrameAdd(Ctrl& parent) override { parent.AddFrameCtrl(*this); }
	void FrameRemove() override { Ctrl::Remove(); }

private:
	int button = 22;
	bool inplace = false;
	Side side = TOP;
	std::vector<Rect> rects;
	std::vector<Ctrl*> embedded;
	int hot = -1;
	int pressed = -1;
	bool held = false;
	int repeat_timer = 0;

	void Realize();
	void Repeat(int i);
	void EndPress();
	void DropEmbedded(const std::vector<Ctrl*>& keep);
	int ItemLength(const BarItem& m) const;
	// Places the items in rows (columns when vertical) no longer than `extent`; a row ends
	// before the item that would pass it, so no item is ever cut off. Returns the row count.
	// A captioned button wider than a whole row shows only its image (its caption becomes the tip).
	struct Placement {
		std::vector<Rect> rects;
		std::vector<bool> bare, hidden;
		Rect overflow;
		int lines = 1;
	};
	Placement Flow(int extent, int max_lines) const;
	Placement FlowOnce(int extent, int max_lines, bool reserve_arrow) const;
	int MaxLines(int across) const;
	std::vector<bool> hidden;
	Rect overflow;
	std::vector<bool> bare; // per item: drawn without its caption
	bool IsBare(int i) const { return i >= 0 && i < static_cast<int>(bare.size()) && bare[static_cast<size_t>(i)]; }
	int lines = 1;
};

} // namespace tk
