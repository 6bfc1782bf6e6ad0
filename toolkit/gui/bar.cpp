#include "toolkit/gui/bar.h"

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

} // namespace tk
