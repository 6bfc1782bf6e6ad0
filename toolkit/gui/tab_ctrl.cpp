/*
 * Shows one of several child pages under a row of tabs drawn and hit-tested here. Each tab holds a
 * plain pointer to its page, and a page can leave the children without its tab being told, so the
 * methods that add, remove, choose or lay out pages prune the list first. A click or Ctrl+Tab goes
 * through the window's command gate when there is a window, and then takes the same path as a
 * change made by the program: the index moves, page visibility follows, and the callback runs
 * last.
 */
#include "toolkit/gui/tab_ctrl.h"

#include "toolkit/gui/fit_text.h"

#include "toolkit/gui/top_window.h"

#include <algorithm>

namespace tk {

TabCtrl::TabCtrl()
{
	WantFocus();
}

void TabCtrl::Prune()
{
	const auto& ch = GetChildren();
	// Pages are compared by address only and never dereferenced, because a tab may outlast its
	// control.
	size_t before = tabs.size();
	tabs.erase(std::remove_if(tabs.begin(), tabs.end(),
	                          [&](const Tab& t) { return std::find(ch.begin(), ch.end(), t.page) == ch.end(); }),
	           tabs.end());
	// With no tabs left this gives -1, the value for no current page.
	if(tabs.size() != before)
		current = std::min(current, GetCount() - 1);
}

int TabCtrl::Add(Ctrl& page, std::string text, const Image& image)
{
	Prune();
	tabs.push_back({&page, std::move(text), image, true});
	Ctrl::Add(page);
	page.SetRect(GetPageRect());
	// The first page added becomes current; later ones start hidden until they are chosen.
	if(current < 0)
		current = 0;
	ShowCurrent();
	return GetCount() - 1;
}

void TabCtrl::Remove(int i)
{
	Prune();
	if(i < 0 || i >= GetCount())
		return;
	Ctrl* page = tabs[static_cast<size_t>(i)].page;
	tabs.erase(tabs.begin() + i);
	page->Remove();
	// Removing tab 0 while 2 is current makes it 1, so the same page stays shown. Removing the
	// current tab keeps the index, which shows the next page, or steps back when it was the last.
	// WhenSet does not run for this change.
	if(current > i || current >= GetCount())
		current--;
	if(current < 0 && GetCount() > 0)
		current = 0;
	ShowCurrent();
}

int TabCtrl::Find(const Ctrl& page) const
{
	for(size_t i = 0; i < tabs.size(); i++)
		if(tabs[i].page == &page && HasChild(page))
			return static_cast<int>(i);
	return -1;
}

void TabCtrl::SetText(int i, std::string t)
{
	if(i >= 0 && i < GetCount()) {
		tabs[static_cast<size_t>(i)].text = std::move(t);
		Refresh();
	}
}

Ctrl* TabCtrl::GetPage(int i) const
{
	return i >= 0 && i < GetCount() ? tabs[static_cast<size_t>(i)].page : nullptr;
}

void TabCtrl::Set(int i)
{
	Prune();
	// Choosing the page already shown stops here too, so WhenSet runs only for a real change.
	if(i < 0 || i >= GetCount() || !tabs[static_cast<size_t>(i)].enabled || i == current)
		return;
	current = i;
	ShowCurrent();
	if(WhenSet)
		WhenSet();
}

void TabCtrl::UserSet(int i)
{
	Prune();
	// Tested before the gate, so a click on the current or a disabled tab starts no command. Set
	// tests again, since the tabs may differ by the time the command runs.
	if(i < 0 || i >= GetCount() || !tabs[static_cast<size_t>(i)].enabled || i == current)
		return;
	if(TopWindow* w = GetTopWindow())
		w->RunCommand([this, i] { Set(i); });
	else
		Set(i);
}

void TabCtrl::EnableTab(int i, bool enable)
{
	if(i >= 0 && i < GetCount()) {
		// Disabling the current tab leaves its page shown; it only blocks choosing it later.
		tabs[static_cast<size_t>(i)].enabled = enable;
		Refresh();
	}
}

bool TabCtrl::IsTabEnabled(int i) const
{
	return i >= 0 && i < GetCount() && tabs[static_cast<size_t>(i)].enabled;
}

void TabCtrl::ShowCurrent()
{
	for(int i = 0; i < GetCount(); i++)
		tabs[static_cast<size_t>(i)].page->Show(i == current);
	Refresh();
}

Rect TabCtrl::GetTabRect(int i) const
{
	Font f = StdFont();
	int x = 2;
	for(int k = 0; k < GetCount(); k++) {
		const Tab& t = tabs[static_cast<size_t>(k)];
		// 10 pixels each side of the text, plus the image and 4 after it: a 40 pixel text with a
		// 16 pixel image gives 80.
		int w = f.GetTextWidth(t.text) + 20 + (t.image.IsEmpty() ? 0 : t.image.GetWidth() + 4);
		if(k == i)
			return RectC(x, 0, w, GetTabHeight());
		x += w;
	}
	return Rect();
}

Rect TabCtrl::GetPageRect() const
{
	Size sz = GetView().GetSize();
	// One pixel inside the frame; the max calls keep the rectangle from turning inside out in a
	// tiny control.
	return Rect(1, GetTabHeight() + 1, std::max(1, sz.cx - 1), std::max(GetTabHeight() + 1, sz.cy - 1));
}

void TabCtrl::Layout()
{
	Prune();
	for(Tab& t : tabs)
		t.page->SetRect(GetPageRect());
}

void TabCtrl::LeftDown(Point p, dword)
{
	for(int i = 0; i < GetCount(); i++)
		if(GetTabRect(i).Contains(p)) {
			UserSet(i);
			return;
		}
}

bool TabCtrl::Key(dword key, int)
{
	int dir = key == (K_CTRL | K_TAB) ? 1 : key == (K_CTRL | K_SHIFT | K_TAB) ? -1 : 0;
	if(!dir || GetCount() == 0)
		return false;
	for(int step = 1; step < GetCount(); step++) {
		// Adding the count keeps the left side of % positive: from tab 0 of 3, one step back is (0
		// - 1 + 3) % 3 = 2. Disabled tabs are stepped over.
		int i = (current + dir * step + GetCount()) % GetCount();
		if(tabs[static_cast<size_t>(i)].enabled) {
			UserSet(i);
			break;
		}
	}
	// The key counts as used even when no other tab is enabled.
	return true;
}

void TabCtrl::Paint(Draw& w)
{
	Size sz = GetView().GetSize();
	int th = GetTabHeight();
	w.DrawRect(Rect(0, 0, sz.cx, th), SColorFace());
	// The page area is filled too: gaps between a page's controls never show what lies beneath.
	w.DrawRect(Rect(1, th + 1, sz.cx - 1, sz.cy - 1), SColorFace());
	w.DrawFrame(Rect(0, th, sz.cx, sz.cy), SColorShadow());
	Font f = StdFont();
	for(int i = 0; i < GetCount(); i++) {
		const Tab& t = tabs[static_cast<size_t>(i)];
		Rect r = GetTabRect(i);
		bool cur = i == current;
		// The current tab reaches one pixel lower, over the frame line drawn before it, so it
		// joins its page; the others start 2 pixels lower.
		Rect box = cur ? Rect(r.left, r.top, r.right, r.bottom + 1) : Rect(r.left, r.top + 2, r.right, r.bottom);
		w.DrawRect(box, cur ? SColorPaper() : Color(228, 228, 228));
		w.DrawRect(box.left, box.top, box.Width(), 1, cur ? SColorHighlight() : SColorShadow());
		w.DrawRect(box.left, box.top, 1, box.Height() - (cur ? 1 : 0), SColorShadow());
		w.DrawRect(box.right - 1, box.top, 1, box.Height() - (cur ? 1 : 0), SColorShadow());
		int x = r.left + 10;
		if(!t.image.IsEmpty()) {
			w.DrawImage(x, r.top + (th - t.image.GetHeight()) / 2, t.image);
			x += t.image.GetWidth() + 4;
		}
		std::string shown = FitText(*this, Rect(x, r.top, std::max(x, std::min(r.right - 4, sz.cx - 2)), r.bottom), t.text, f);
		w.DrawText(x, r.top + (th - f.GetLineHeight()) / 2 + (cur ? 0 : 1), shown, f,
		           t.enabled && IsEnabled() ? SColorText() : SColorDisabled());
		if(cur && HasFocus())
			w.DrawRect(x, r.bottom - 5, f.GetTextWidth(shown), 1, SColorHighlight());
	}
}

} // namespace tk
