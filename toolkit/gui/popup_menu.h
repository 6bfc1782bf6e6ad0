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
	// the menu bar, or moved the pointer onto another of its titles (GetMoveTarget).
	enum { MOVE_LEFT = 100, MOVE_RIGHT = 101, MOVE_TO = 102 };

	explicit PopupMenu(BarCollector bar);
	~PopupMenu() override;

	// Shows the menu with its top-left at `screen` and runs it; on IDOK `chosen` holds the action.
	int Execute(Point screen, bool select_first, std::function<void()>& chosen, bool in_menubar = false);

	// A menu of a menu bar: `title_at` tells which title lies at a screen point (-1 for none);
	// the pointer on a title other than `current` ends the menu with MOVE_TO. Its submenus too.
	void FollowTitles(std::function<int(Point screen)> title_at, int current);
	int GetMoveTarget() const { return move_target; }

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
	std::function<int(Point)> title_at;
	int current_title = -1;
	int move_target = -1;

	Size Measure();
	int ItemAt(Point p) const;
	bool Selectable(int i) const;
	void MoveCursor(int dir);
	void Choose(int i, bool by_key);
	// Makes item i the hot one; a submenu's item opens after the pointer rests on it.
	void Hover(int i);
	// The pointer outside this submenu, over its parent menu: the parent's item there, or -1.
	int ParentItemAt(Point p) const;
	// The pointer outside the menu on another title of the menu bar: ends with MOVE_TO.
	bool MovedToTitle(Point p);
};

// Runs the action chosen in a menu (nothing when none was) once every menu window has closed: the
// windows below first paint where the menus stood, so that none is left on the screen while the
// action works. Every menu's choice runs through it.
void RunMenuChoice(const std::function<void()>& chosen);

// Runs `builder` into a popup menu at `screen` (context menus) and then the chosen action;
// without a point, at the mouse pointer.
void ExecuteMenu(const BarBuilder& builder, Point screen);
void ExecuteMenu(const BarBuilder& builder);

} // namespace tk
