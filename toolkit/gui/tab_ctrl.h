#pragma once
// Pages with a row of tabs above them; only the current page is shown. Pages can be added,
// removed, enabled and disabled at any time; WhenSet runs when the user (or Set) changes the page.
// A page the user chooses (a click on its tab, Ctrl+Tab) is a command of the window: its command
// gate runs first, so that an edit left open on the page is taken before WhenSet reads it.
#include <functional>
#include <string>
#include <vector>

#include "toolkit/gui/ctrl.h"

namespace tk {

class TabCtrl : public Ctrl {
public:
	TabCtrl();

	int Add(Ctrl& page, std::string text, const Image& image = Image());
	void Remove(int i);
	void Remove(Ctrl& page) { Remove(Find(page)); }
	int GetCount() const { return static_cast<int>(tabs.size()); }
	int Find(const Ctrl& page) const; // -1 when the control has no tab
	const std::string& GetText(int i) const { return tabs[static_cast<size_t>(i)].text; }
	void SetText(int i, std::string t);
	Ctrl* GetPage(int i) const;

	void Set(int i); // an index out of range or a disabled page changes nothing
	void Set(Ctrl& page) { Set(Find(page)); }
	int Get() const { return current; }
	void EnableTab(int i, bool enable = true);
	void DisableTab(int i) { EnableTab(i, false); }
	bool IsTabEnabled(int i) const;

	std::function<void()> WhenSet;

	static int GetTabHeight() { return StdFont().GetLineHeight() + 10; }
	Rect GetTabRect(int i) const;
	Rect GetPageRect() const;

	void Layout() override;
	void Paint(Draw& w) override;
	void LeftDown(Point p, dword flags) override;
	bool Key(dword key, int count) override;

private:
	struct Tab {
		Ctrl* page;
		std::string text;
		Image image;
		bool enabled = true;
	};
	std::vector<Tab> tabs;
	int current = -1;

	void Prune();
	void ShowCurrent();
	void UserSet(int i);
};

} // namespace tk
