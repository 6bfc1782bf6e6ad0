#pragma once
// A menu shown in a popup window: the items of one bar build, chosen with the mouse or the keys
// (Up/Down, Enter or Space, Right opens a submenu, Left/Escape closes it). Disabled items are shown
// greyed and cannot be chosen. The chosen action runs after every menu window has closed.
#include <functional>

#include "toolkit/gui/bar.h"
#include "toolkit/gui/top_window.h"

namespace tk {

class PopupMenu : public TopWindow {
public:
	// Results of Execute besides IDOK and IDCANCEL: the user asked for the neighbouring menu of
	// the menu bar.
	enum { MOVE_LEFT = 100, MOVE_RIGHT = 101 };

	explicit PopupMenu(BarCollector bar);
	~PopupMenu() override;

	// Shows the menu with its top-left at `screen` and runs it; on IDOK `chosen` holds the action.
	int Execute(Point screen, bool select_first, std::function<void()>& chosen, bool in_menubar = false);

	int GetCursor() const { return cursor; }
	Rect GetItemRect(int i) const; // view coordinates
	int GetItemCount() const { return static_cast<int>(bar.GetItems().size()); }
	const BarCollector& GetBar() const { return bar; } // the items as shown

	void Paint(Draw& w) override;
	bool Key(dword key, int count) override;
	void MouseMove(Point p, dword flags) override;
	void LeftDown(Point p, dword flags) override;
	void LeftUp(Point p, dword flags) override;
	void RightUp(Point p, dword flags) override { LeftUp(p, flags); }

	static constexpr int kItemHeight = 22;
	static constexpr int kSeparatorHeight = 7;
	// How long the pointer rests on a submenu's item before the submenu opens, in ms.
	static constexpr int kSubmenuDelayMs = 300;

private:
	BarCollector bar;
	std::vector<int> tops;
	int cursor = -1;
	int width = 0;
	bool in_menubar = false;
	std::function<void()>* out = nullptr;
	PopupMenu* parent_menu = nullptr; // the menu this one is a submenu of
	bool sub_open = false;
	int hover_timer = 0;

	Size Measure();
	int ItemAt(Point p) const;
	bool Selectable(int i) const;
	void MoveCursor(int dir);
	void Choose(int i, bool by_key);
	// Makes item i the hot one; a submenu's item opens after the pointer rests on it.
	void Hover(int i);
	// The pointer outside this submenu, over its parent menu: the parent's item there, or -1.
	int ParentItemAt(Point p) const;
};

// Runs `builder` into a popup menu at `screen` (context menus) and then the chosen action;
// without a point, at the mouse pointer.
void ExecuteMenu(const BarBuilder& builder, Point screen);
void ExecuteMenu(const BarBuilder& builder);

} // namespace tk
