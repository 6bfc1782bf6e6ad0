/*
 * Shows the menu titles and opens the menus by mouse or key. Between uses it keeps the builder and
 * the titles: BuildTop runs the builder, UpdateTitles takes over the submenu texts, and painting
 * and hit tests work from those. LeftDown and HotKey lead to OpenMenu, which loops while the user
 * moves from menu to menu and hands on the chosen command after the loop.
 */
#include "toolkit/gui/menu_bar.h"

#include <cctype>

#include "toolkit/gui/popup_menu.h"

namespace tk {

MenuBar::MenuBar()
{
	NoWantFocus();
}

int MenuBar::GetStdHeight()
{
	return StdFont().GetLineHeight() + 8;
}

void MenuBar::Execute(const BarBuilder& b, Point screen)
{
	ExecuteMenu(b, screen);
}

void MenuBar::Set(BarBuilder b)
{
	builder = GatedBar(std::move(b), *this);
	UpdateTitles(BuildTop());
}

BarCollector MenuBar::BuildTop()
{
	return BuildBar(builder);
}

void MenuBar::UpdateTitles(const BarCollector& top)
{
	std::vector<std::string> now;
	for(const BarItem& m : top.GetItems())
		if(m.kind == BarItem::SUBMENU)
			now.push_back(m.text);
	// Rebuilding often yields the same titles; then nothing repaints and WhenTitles does not run.
	// New titles are stored first, so that WhenTitles sees them.
	if(now == titles)
		return;
	titles = std::move(now);
	Refresh();
	if(WhenTitles)
		WhenTitles();
}

Rect MenuBar::GetTitleRect(int i) const
{
	// Measured each time, so that the rectangles clicked are those painted, whatever the font.
	Font f = StdFont();
	// A title takes its text width plus 16, with 8 before the text as Paint draws it: widths 30
	// and 40 give 4 to 50 and 50 to 106.
	int x = 4;
	for(int k = 0; k < static_cast<int>(titles.size()); k++) {
		int w = f.GetTextWidth(titles[static_cast<size_t>(k)]) + 16;
		if(k == i)
			return Rect(x, 0, x + w, GetStdHeight());
		x += w;
	}
	return Rect();
}

int MenuBar::GetTitlesRight() const
{
	return titles.empty() ? 0 : GetTitleRect(GetMenuCount() - 1).right;
}

int MenuBar::TitleAt(Point p) const
{
	for(int i = 0; i < GetMenuCount(); i++)
		if(GetTitleRect(i).Contains(p))
			return i;
	return -1;
}

void MenuBar::OpenMenu(int i, bool by_key)
{
	std::function<void()> chosen;
	while(true) {
		// subs points into top, so top has to live for the whole pass. It is built anew after a
		// move, and the remainder below brings i back in range if there are now fewer menus.
		BarCollector top = BuildTop();
		UpdateTitles(top);
		std::vector<const BarItem*> subs;
		for(const BarItem& m : top.GetItems())
			if(m.kind == BarItem::SUBMENU)
				subs.push_back(&m);
		if(subs.empty() || i < 0)
			break;
		i %= static_cast<int>(subs.size());
		open = i;
		Refresh();
		int res = IDCANCEL;
		if(subs[static_cast<size_t>(i)]->enabled) {
			PopupMenu menu(BuildBar(subs[static_cast<size_t>(i)]->submenu));
			Rect r = GetTitleRect(i);
			menu.FollowTitles([this](Point screen) { return TitleAt(screen - GetScreenView().TopLeft()); }, i);
			res = menu.Execute(GetScreenView().TopLeft() + Point(r.left, r.bottom), by_key, chosen, true);
			if(res == PopupMenu::MOVE_TO) {
				i = menu.GetMoveTarget();
				by_key = false;
				continue;
			}
		}
		// Adding the count before subtracting keeps the index from going negative: left from 0 of
		// 3 menus gives 2.
		if(res == PopupMenu::MOVE_LEFT)
			i = (i + static_cast<int>(subs.size()) - 1) % static_cast<int>(subs.size());
		else if(res == PopupMenu::MOVE_RIGHT)
			i = (i + 1) % static_cast<int>(subs.size());
		else
			break;
		by_key = true;
	}
	// Cleared before the choice is run, so that GetOpenMenu no longer names a menu by then.
	open = -1;
	Refresh();
	RunMenuChoice(chosen);
}

void MenuBar::LeftDown(Point p, dword)
{
	int i = TitleAt(p);
	if(i >= 0)
		OpenMenu(i, false);
}

bool MenuBar::HotKey(dword key)
{
	if(!builder)
		return false;
	if(key == K_F10) {
		OpenMenu(0);
		return true;
	}
	// Alt has to be the sole modifier. The letter is compared with the first byte of the fresh
	// titles, the leftmost match wins, and without one the key goes on to the shortcuts.
	if((key & K_MODIFIERS) == K_ALT && (key & ~static_cast<dword>(K_MODIFIERS)) >= K_A &&
	   (key & ~static_cast<dword>(K_MODIFIERS)) <= K_Z) {
		char letter = static_cast<char>('a' + ((key & ~static_cast<dword>(K_MODIFIERS)) - K_A));
		BarCollector top = BuildTop();
		UpdateTitles(top);
		for(size_t i = 0; i < titles.size(); i++)
			if(!titles[i].empty() && std::tolower(static_cast<unsigned char>(titles[i][0])) == letter) {
				OpenMenu(static_cast<int>(i));
				return true;
			}
	}
	return BuildTop().RunShortcut(key);
}

void MenuBar::FrameLayout(Rect& r)
{
	SetFrameRect(Rect(r.left, r.top, r.right, r.top + GetStdHeight()));
	r.top += GetStdHeight();
}

void MenuBar::Paint(Draw& w)
{
	Rect r(GetView().GetSize());
	w.DrawRect(r, SColorFace());
	w.DrawRect(0, r.bottom - 1, r.Width(), 1, SColorShadow());
	Font f = StdFont();
	for(int i = 0; i < GetMenuCount(); i++) {
		Rect t = GetTitleRect(i);
		bool hot = i == open;
		if(hot)
			w.DrawRect(t.Deflated(1), SColorHighlight());
		w.DrawText(t.left + 8, (r.Height() - f.GetLineHeight()) / 2, titles[static_cast<size_t>(i)], f,
		           hot ? SColorHighlightText() : SColorText());
	}
}

} // namespace tk
