/*
 * Collects bar items and finds the command for a shortcut by running the builders afresh. Items
 * sit in one vector, so a reference returned by Add or Sub holds only until the next item is
 * added. GatedBar wraps a builder so that its commands pass through the owner window's RunCommand.
 */
#include "toolkit/gui/bar.h"

#include "toolkit/gui/top_window.h"

namespace tk {

BarItem& Bar::Add(bool enabled, std::string text, const tk::Image& image, std::function<void()> action)
{
	BarItem& m = items.emplace_back();
	m.text = std::move(text);
	m.image = image;
	m.action = std::move(action);
	m.enabled = enabled;
	return m;
}

BarItem& Bar::Sub(bool enabled, std::string text, const tk::Image& image, BarBuilder builder)
{
	BarItem& m = items.emplace_back();
	m.kind = BarItem::SUBMENU;
	m.text = std::move(text);
	m.image = image;
	m.submenu = std::move(builder);
	m.enabled = enabled;
	return m;
}

BarItem& Bar::Add(Ctrl& ctrl, int width)
{
	BarItem& m = items.emplace_back();
	m.kind = BarItem::CTRL;
	m.ctrl = &ctrl;
	m.size = width;
	return m;
}

void Bar::Separator()
{
	items.emplace_back().kind = BarItem::SEPARATOR;
}

void Bar::Gap(int size)
{
	BarItem& m = items.emplace_back();
	m.kind = BarItem::GAP;
	m.size = size;
}

bool Bar::RunShortcut(dword key) const
{
	if(key == 0)
		return false;
	// The first match in item order wins, with a submenu searched in full before the items after
	// it. A disabled submenu is skipped with all it holds.
	for(const BarItem& m : items) {
		if(!m.enabled)
			continue;
		if(m.kind == BarItem::ITEM && m.key == key && m.action) {
			// A copy: the action may rebuild the bar that holds the item.
			auto action = m.action;
			action();
			return true;
		}
		if(m.kind == BarItem::SUBMENU && m.submenu && RunBarShortcut(m.submenu, key))
			return true;
	}
	return false;
}

BarCollector BuildBar(const BarBuilder& builder, bool menu)
{
	BarCollector bar(menu);
	if(builder)
		builder(bar);
	return bar;
}

bool RunBarShortcut(const BarBuilder& builder, dword key)
{
	return BuildBar(builder).RunShortcut(key);
}

BarBuilder GatedBar(BarBuilder builder, const Ctrl& owner)
{
	// An empty builder stays empty, so a test such as the one on m.submenu in RunShortcut still
	// works.
	if(!builder)
		return builder;
	// Only the address is kept: owner must outlive the returned builder and the actions it wraps.
	const Ctrl* from = &owner;
	return [builder = std::move(builder), from](Bar& bar) {
		// The bar may already hold items. With 3 present and 2 added by the builder, only indices
		// 3 and 4 are wrapped.
		size_t first = bar.GetItems().size();
		builder(bar);
		std::vector<BarItem>& items = bar.GetItems();
		for(size_t i = first; i < items.size(); i++) {
			BarItem& m = items[i];
			if(m.inplace)
				continue; // a submenu so marked holds in-place commands only
			if(m.kind == BarItem::SUBMENU)
				m.submenu = GatedBar(std::move(m.submenu), *from);
			else if(m.kind == BarItem::ITEM && m.action)
				// The window is looked up when the command runs: the bar may be moved meanwhile.
				m.action = [from, action = std::move(m.action)] {
					TopWindow* w = const_cast<Ctrl*>(from)->GetTopWindow();
					if(w)
						w->RunCommand(action);
					else
						action();
				};
		}
	};
}

} // namespace tk
