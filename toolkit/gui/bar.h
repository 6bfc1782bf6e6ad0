#pragma once
// The bar builder model shared by menus and tool bars: a program function fills a Bar with items
// (text, image, callback, shortcut shown beside it, help line, tip, check mark, enabled state),
// submenus, separators, gaps and embedded controls. The builder runs again whenever the bar is
// shown or searched, so the items always reflect the program's state at that moment.
#include <functional>
#include <string>
#include <vector>

#include "toolkit/draw/image.h"
#include "toolkit/gui/keys.h"

namespace tk {

class Bar;
class Ctrl;
using BarBuilder = std::function<void(Bar&)>;

struct BarItem {
	enum Kind { ITEM, SUBMENU, SEPARATOR, GAP, CTRL };
	Kind kind = ITEM;
	std::string text;
	tk::Image image;
	std::function<void()> action;
	BarBuilder submenu;
	dword key = 0;
	std::string help;
	std::string tip;
	bool checked = false;
	bool check = false; // shows a check state at all
	bool enabled = true;
	bool repeat = false; // tool bars: fires repeatedly while held
	bool inplace = false; // works where the user is: skips the window's command gate (GatedBar)
	int size = 0;        // GAP: width; CTRL: width of the embedded control
	Ctrl* ctrl = nullptr;

	BarItem& Key(dword k) { key = k; return *this; }
	BarItem& Help(std::string h) { help = std::move(h); return *this; }
	BarItem& Tip(std::string t) { tip = std::move(t); return *this; }
	BarItem& Check(bool c) { check = true; checked = c; return *this; }
	BarItem& Enable(bool e = true) { enabled = e; return *this; }
	BarItem& Disable() { return Enable(false); }
	BarItem& Repeat(bool r = true) { repeat = r; return *this; }
	// A command that works in the control being edited (a paste into it) or on something beside
	// the window's document, so the window's state is not brought up to date before it runs.
	BarItem& InPlace(bool b = true) { inplace = b; return *this; }
	BarItem& Label(std::string t) { text = std::move(t); return *this; }
	BarItem& Image(const tk::Image& img) { image = img; return *this; }
};

class Bar {
public:
	virtual ~Bar() = default;

	BarItem& Add(std::string text, std::function<void()> action) { return Add(true, std::move(text), tk::Image(), std::move(action)); }
	BarItem& Add(std::string text, const tk::Image& image, std::function<void()> action) { return Add(true, std::move(text), image, std::move(action)); }
	BarItem& Add(bool enabled, std::string text, std::function<void()> action) { return Add(enabled, std::move(text), tk::Image(), std::move(action)); }
	BarItem& Add(bool enabled, std::string text, const tk::Image& image, std::function<void()> action);
	// An image-only item (tool bars); the text becomes its tip.
	BarItem& Add(const tk::Image& image, std::function<void()> action) { return Add(true, std::string(), image, std::move(action)); }
	BarItem& Sub(std::string text, BarBuilder builder) { return Sub(true, std::move(text), tk::Image(), std::move(builder)); }
	BarItem& Sub(std::string text, const tk::Image& image, BarBuilder builder) { return Sub(true, std::move(text), image, std::move(builder)); }
	BarItem& Sub(bool enabled, std::string text, const tk::Image& image, BarBuilder builder);
	// An embedded control such as a drop list; the bar does not own it.
	BarItem& Add(Ctrl& ctrl, int width);
	void Separator();
	void Gap(int size = 8);
	void Break() { Separator(); }

	virtual bool IsMenuBar() const { return false; }
	virtual bool IsToolBar() const { return false; }

	const std::vector<BarItem>& GetItems() const { return items; }
	std::vector<BarItem>& GetItems() { return items; }
	void ClearItems() { items.clear(); }
	bool IsEmpty() const { return items.empty(); }

	// Runs the action of the enabled item with this shortcut, searching submenus by running their
	// builders; true when one was found.
	bool RunShortcut(dword key) const;

private:
	std::vector<BarItem> items;
};

// A Bar that only collects (menus build into one of these when they open).
class BarCollector : public Bar {
public:
	explicit BarCollector(bool menu = true) : menu(menu) {}
	bool IsMenuBar() const override { return menu; }
	bool IsToolBar() const override { return !menu; }

private:
	bool menu;
};

// Runs `builder` into a new collector.
BarCollector BuildBar(const BarBuilder& builder, bool menu = true);

// Finds and runs the action for `key` among the items `builder` gives (submenus included).
bool RunBarShortcut(const BarBuilder& builder, dword key);

// The builder of a window's menu bar or tool bar, whose every command passes the command gate of
// the window that holds `owner` before it runs, however it is given (a click, a key, a shortcut,
// an overflow menu), submenus included; items marked InPlace run as they are. See
// TopWindow::WhenCommand.
BarBuilder GatedBar(BarBuilder builder, const Ctrl& owner);

} // namespace tk
