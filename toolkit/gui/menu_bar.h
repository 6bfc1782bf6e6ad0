#pragma once
// The menu bar of a window. Its builder adds the menus as submenus; it runs again every time a
// menu opens, and again whenever a pressed key is looked up among the shortcuts, so a shortcut
// acts only while its item would be present and enabled. Usable as a child control or as a frame
// along the top edge. F10 or Alt with a menu's first letter opens a menu from the keyboard. While
// a menu is open, the pointer moved onto another title opens that one instead.
#include <functional>
#include <string>
#include <vector>

#include "toolkit/gui/bar.h"
#include "toolkit/gui/ctrl.h"

namespace tk {

class MenuBar : public Ctrl, public CtrlFrame {
public:
	MenuBar();

	// Every command of the menus passes the window's command gate (GatedBar).
	void Set(BarBuilder builder);
	// Opens menu i as the user would (the builders run now); returns after it closed.
	void OpenMenu(int i, bool by_key = true);
	int GetMenuCount() const { return static_cast<int>(titles.size()); }
	const std::string& GetMenuTitle(int i) const { return titles[static_cast<size_t>(i)]; }
	int GetOpenMenu() const { return open; }
	// Where title i lies, in the bar's view; measured in the current standard font.
	Rect GetTitleRect(int i) const;
	// The right end of the last title (0 without titles): the bar's row is free from there on.
	int GetTitlesRight() const;
	// Runs when the titles have changed (their texts, and so the room they take).
	std::function<void()> WhenTitles;

	// Height of a menu bar for the standard font.
	static int GetStdHeight();
	// A context menu at a screen position.
	static void Execute(const BarBuilder& builder, Point screen);

	void Paint(Draw& w) override;
	void LeftDown(Point p, dword flags) override;
	bool HotKey(dword key) override;
	Size GetMinSize() const override { return Size(0, GetStdHeight()); }

	// As a frame.
	void FrameLayout(Rect& r) override;
	void FrameAddSize(Size& sz) override { sz.cy += GetStdHeight(); }
	void FrameAdd(Ctrl& parent) override { parent.AddFrameCtrl(*this); }
	void FrameRemove() override { Ctrl::Remove(); }

private:
	BarBuilder builder;
	std::vector<std::string> titles;
	int open = -1;

	BarCollector BuildTop();
	void UpdateTitles(const BarCollector& top);
	int TitleAt(Point p) const;
};

} // namespace tk
