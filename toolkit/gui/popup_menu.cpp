/*
 * Shows the items of a bar as a popup menu, opens submenus from it and runs the chosen action once
 * the menus are gone. Execute measures, places and opens the window, then waits in Run until a
 * handler calls Break; the result says whether an action was stored in chosen, the menu was
 * dismissed or a menu bar should move on. A submenu is a local object inside its parent's Choose,
 * so the waits nest and results travel outward one level at a time. Rectangles of closed menus
 * gather in ClosedMenus until RunMenuChoice takes them.
 */
#include "toolkit/gui/popup_menu.h"

#include <algorithm>

#include "toolkit/gui/timer.h"

namespace tk {

namespace {

constexpr int kIconColumn = 26;
constexpr int kArrowColumn = 18;
constexpr int kKeyGap = 24;

// Where menus have closed since a command last ran, in screen coordinates: until the windows
// below them paint there again, the screen still shows them.
std::vector<Rect>& ClosedMenus()
{
	static std::vector<Rect> closed;
	return closed;
}

} // namespace

void RunMenuChoice(const std::function<void()>& chosen)
{
	std::vector<Rect> closed;
	// Emptied even when nothing was chosen, so that dismissed menus do not pile up in the list. It
	// also lets menus opened by the command itself start a fresh one.
	closed.swap(ClosedMenus());
	if(!chosen)
		return;
	// The windows below paint where the menus stood before the command runs, as the event loop
	// would only once it ends: a long job (an extraction, a sort) would show them all along.
	for(TopWindow* w : TopWindow::GetOpenWindows()) {
		if(!w->GetWindowDriver())
			continue;
		const Rect view = w->GetScreenView();
		bool under = false;
		for(const Rect& r : closed)
			if(r.Intersects(view)) {
				// The overlap is shifted from screen to view coordinates: for a view at (100, 50),
				// a part starting at (130, 80) is refreshed from (30, 30).
				w->Refresh(r.Intersected(view).Offseted(Point(-view.left, -view.top)));
				under = true;
			}
		if(under)
			w->GetWindowDriver()->PaintNow();
	}
	chosen();
}

PopupMenu::PopupMenu(BarCollector b) : bar(std::move(b))
{
	Popup();
}

PopupMenu::~PopupMenu()
{
	// The pending callback captures this menu's pointer, so it must not outlive the menu.
	KillTimeCallback(hover_timer);
}

void PopupMenu::FollowTitles(std::function<int(Point)> at, int current)
{
	title_at = std::move(at);
	current_title = current;
}

Size PopupMenu::Measure()
{
	Font f = StdFont();
	int text_w = 0, key_w = 0, y = 2;
	tops.clear();
	for(const BarItem& m : bar.GetItems()) {
		// Every item gets a top, even a kind that takes no height, so that indexes in tops match
		// those of the bar. Item, separator, item gives 2, 24, 31 and the closing 53.
		tops.push_back(y);
		if(m.kind == BarItem::SEPARATOR) {
			y += kSeparatorHeight;
			continue;
		}
		if(m.kind != BarItem::ITEM && m.kind != BarItem::SUBMENU)
			continue;
		text_w = std::max(text_w, f.GetTextWidth(m.text));
		if(m.key)
			key_w = std::max(key_w, f.GetTextWidth(GetKeyDesc(m.key)));
		y += kItemHeight;
	}
	// The extra entry is the bottom of the last item; GetItemRect needs it, as it reads tops at i
	// + 1.
	tops.push_back(y);
	// The key column counts only if some item has a key: text 80 and keys 40 wide give 26 + 80 +
	// 24 + 40 + 18 = 188, and without keys 124. The result is never below 120.
	width = kIconColumn + text_w + (key_w ? kKeyGap + key_w : 0) + kArrowColumn;
	width = std::max(width, 120);
	return Size(width + 2, y + 2);
}

Rect PopupMenu::GetItemRect(int i) const
{
	if(i < 0 || i + 1 >= static_cast<int>(tops.size()))
		return Rect();
	return Rect(1, tops[static_cast<size_t>(i)], width + 1, tops[static_cast<size_t>(i) + 1]);
}

int PopupMenu::ItemAt(Point p) const
{
	for(int i = 0; i < GetItemCount(); i++)
		if(GetItemRect(i).Contains(p))
			return i;
	return -1;
}

bool PopupMenu::Selectable(int i) const
{
	if(i < 0 || i >= GetItemCount())
		return false;
	BarItem::Kind k = bar.GetItems()[static_cast<size_t>(i)].kind;
	return k == BarItem::ITEM || k == BarItem::SUBMENU;
}

int PopupMenu::Execute(Point screen, bool select_first, std::function<void()>& chosen, bool menubar)
{
	in_menubar = menubar;
	out = &chosen;
	// Measure has to run before anything asks for an item's rectangle, since it fills tops and
	// width.
	Size sz = Measure();
	Rect work = HasDriver() ? GetDriver().GetWorkArea() : Rect(0, 0, 10000, 10000);
	Point p = screen;
	// A menu that does not fit is slid back, not flipped: 190 wide at x 900 with the work area
	// ending at 1000 starts at 810. If it is larger than the area, its left or top edge wins.
	if(p.x + sz.cx > work.right)
		p.x = std::max(work.left, work.right - sz.cx);
	if(p.y + sz.cy > work.bottom)
		p.y = std::max(work.top, work.bottom - sz.cy);
	SetRect(Rect(p, sz));
	cursor = -1;
	if(select_first)
		MoveCursor(1);
	Open(GetActiveWindow());
	SetCapture();
	int result = Run(true);
	KillTimeCallback(hover_timer);
	ReleaseCapture();
	// Noted while the window is still open, so that RunMenuChoice later knows which part of the
	// screen to repaint.
	ClosedMenus().push_back(GetScreenRect());
	Close();
	return result;
}

void PopupMenu::MoveCursor(int dir)
{
	int n = GetItemCount();
	// Looks at no more than n items, wrapping round, so a menu with nothing selectable keeps its
	// cursor. From -1, a step of 1 starts at item 0. Disabled items are stopped at too; Choose is
	// what refuses them.
	for(int step = 0, i = cursor; step < n; step++) {
		i = (i + dir + n) % n;
		if(i < 0)
			i = n - 1;
		if(Selectable(i)) {
			cursor = i;
			Refresh();
			return;
		}
	}
}

void PopupMenu::Choose(int i, bool by_key)
{
	if(!Selectable(i))
		return;
	const BarItem& m = bar.GetItems()[static_cast<size_t>(i)];
	// A disabled item does nothing and the menu stays open.
	if(!m.enabled)
		return;
	// The action is copied into the function that the first Execute was given, as submenus are
	// handed the same one. The copy outlives the menu that held the item.
	if(m.kind == BarItem::ITEM) {
		*out = m.action;
		Break(IDOK);
		return;
	}
	// A submenu: built now, when it opens.
	KillTimeCallback(hover_timer);
	PopupMenu sub(BuildBar(m.submenu));
	if(sub.GetItemCount() == 0)
		return; // nothing to show
	// The submenu needs the parent link to notice the pointer going back, and the title data so
	// that it can end with MOVE_TO as well.
	sub.parent_menu = this;
	sub.title_at = title_at;
	sub.current_title = current_title;
	Rect r = GetItemRect(i);
	Point at = GetScreenView().TopLeft() + Point(r.right - 2, r.top - 2);
	sub_open = true;
	// Waits here until the submenu ends. It runs with menubar false, so Left in it closes just the
	// submenu; opened by key, it starts with an item selected.
	int res = sub.Execute(at, by_key, *out);
	sub_open = false;
	// The submenu released the mouse when it ended; without taking it again, this menu would miss
	// presses outside itself.
	SetCapture();
	// A choice or a move to another title ends this menu as well, and MOVE_RIGHT does so only in a
	// menu opened from the menu bar. After a plain cancel this menu stays open.
	if(res == IDOK)
		Break(IDOK);
	else if(res == MOVE_TO) {
		move_target = sub.move_target;
		Break(MOVE_TO);
	}
	else if(res == MOVE_RIGHT && in_menubar)
		Break(MOVE_RIGHT);
	else if(cursor != i)
		Hover(cursor); // the pointer went back to another item of this menu
}

void PopupMenu::Hover(int i)
{
	if(i != cursor) {
		cursor = i;
		Refresh();
	}
	KillTimeCallback(hover_timer);
	// Reaching this point has already dropped the earlier timer, so passing quickly over several
	// submenu items opens none of them.
	if(!Selectable(i) || bar.GetItems()[static_cast<size_t>(i)].kind != BarItem::SUBMENU)
		return;
	hover_timer = SetTimeCallback(kSubmenuDelayMs, [this, i] {
		hover_timer = 0;
		// Checked again when the time is up: the keys may have moved the cursor or opened the
		// submenu in the meantime.
		if(cursor == i && !sub_open && IsOpen())
			Choose(i, false);
	});
}

int PopupMenu::ParentItemAt(Point p) const
{
	if(!parent_menu || Rect(GetView().GetSize()).Contains(p))
		return -1;
	Point screen = p + GetScreenView().TopLeft();
	Rect r = parent_menu->GetScreenView();
	return r.Contains(screen) ? parent_menu->ItemAt(screen - r.TopLeft()) : -1;
}

bool PopupMenu::Key(dword key, int)
{
	if(key & K_KEYUP)
		return true;
	switch(key) {
	case K_UP: MoveCursor(-1); return true;
	case K_DOWN: MoveCursor(1); return true;
	case K_ENTER:
	case K_SPACE: Choose(cursor, true); return true;
	case K_RIGHT:
		if(Selectable(cursor) && bar.GetItems()[static_cast<size_t>(cursor)].kind == BarItem::SUBMENU)
			Choose(cursor, true);
		else
			Break(MOVE_RIGHT);
		return true;
	case K_LEFT: Break(in_menubar ? static_cast<int>(MOVE_LEFT) : IDCANCEL); return true;
	case K_ESCAPE:
	case K_ALT_KEY: Break(IDCANCEL); return true;
	default: break;
	}
	// A typed letter chooses the first enabled item starting with it.
	if(IsCharKey(key) && key < 128)
		for(int i = 0; i < GetItemCount(); i++) {
			const BarItem& m = bar.GetItems()[static_cast<size_t>(i)];
			if(Selectable(i) && m.enabled && !m.text.empty() && std::tolower(static_cast<unsigned char>(m.text[0])) == std::tolower(static_cast<int>(key))) {
				cursor = i;
				Choose(i, true);
				return true;
			}
		}
	return true;
}

bool PopupMenu::MovedToTitle(Point p)
{
	if(!title_at || Rect(GetView().GetSize()).Contains(p))
		return false;
	int t = title_at(p + GetScreenView().TopLeft());
	if(t < 0 || t == current_title)
		return false;
	move_target = t;
	Break(MOVE_TO);
	return true;
}

void PopupMenu::MouseMove(Point p, dword)
{
	if(MovedToTitle(p))
		return;
	// Back over another item of the parent menu: this submenu closes, the parent goes on there.
	int j = ParentItemAt(p);
	// The parent's cursor is set before the cancel, because the parent's Choose compares it with
	// the item it opened and then calls Hover on the new one. Moving over the item that owns this
	// submenu changes nothing.
	if(j >= 0 && j != parent_menu->cursor && parent_menu->Selectable(j)) {
		parent_menu->cursor = j;
		parent_menu->Refresh();
		Break(IDCANCEL);
		return;
	}
	int i = ItemAt(p);
	// Leaving the items clears the cursor and any pending submenu, while a separator keeps the
	// last item hot.
	if(i != cursor && (i < 0 || Selectable(i)))
		Hover(i);
}

void PopupMenu::LeftDown(Point p, dword)
{
	if(!Rect(GetView().GetSize()).Contains(p))
		Break(IDCANCEL);
}

void PopupMenu::LeftUp(Point p, dword)
{
	// Only an item the pointer is on runs: the release of the click that opened the menu (on
	// its title, outside the menu) leaves it open.
	int i = ItemAt(p);
	if(i >= 0 && i == cursor)
		Choose(i, false);
}

void PopupMenu::Paint(Draw& w)
{
	Rect r(GetView().GetSize());
	w.DrawRect(r, SColorPaper());
	w.DrawFrame(r, SColorShadow());
	Font f = StdFont();
	for(int i = 0; i < GetItemCount(); i++) {
		const BarItem& m = bar.GetItems()[static_cast<size_t>(i)];
		Rect ir = GetItemRect(i);
		if(m.kind == BarItem::SEPARATOR) {
			w.DrawRect(ir.left + 4, ir.top + ir.Height() / 2, ir.Width() - 8, 1, SColorShadow());
			continue;
		}
		if(!Selectable(i))
			continue;
		bool hot = i == cursor;
		if(hot)
			w.DrawRect(ir, m.enabled ? SColorHighlight() : SColorFace());
		Color ink = !m.enabled ? SColorDisabled() : hot ? SColorHighlightText() : SColorText();
		int ty = ir.top + (ir.Height() - f.GetLineHeight()) / 2;
		// The check mark takes the icon's place, so a checked item does not show its image.
		if(m.check && m.checked) {
			Rect box = RectC(ir.left + 5, ir.top + 4, 16, ir.Height() - 8);
			w.DrawRect(box, hot ? SColorHighlight() : SColorFace());
			w.DrawFrame(box, SColorShadow());
			Point a(box.left + 4, box.top + 7), b(box.left + 7, box.top + 10), c(box.left + 12, box.top + 3);
			w.DrawLine(a, b, 2, ink);
			w.DrawLine(b, c, 2, ink);
		}
		else if(!m.image.IsEmpty()) {
			Size is = m.image.GetSize();
			w.DrawImage(ir.left + (kIconColumn - is.cx) / 2, ir.top + (ir.Height() - is.cy) / 2, m.image);
		}
		w.DrawText(ir.left + kIconColumn, ty, m.text, f, ink);
		if(m.key) {
			std::string k = GetKeyDesc(m.key);
			w.DrawText(ir.right - kArrowColumn - f.GetTextWidth(k), ty, k, f, ink);
		}
		if(m.kind == BarItem::SUBMENU) {
			int cx = ir.right - 10, cy = ir.top + ir.Height() / 2;
			Point tri[] = {{cx - 3, cy - 4}, {cx + 1, cy}, {cx - 3, cy + 4}};
			w.DrawPolygon(tri, 3, ink);
		}
	}
}

void ExecuteMenu(const BarBuilder& builder, Point screen)
{
	// Declared outside the block so that the menu is destroyed before the action runs.
	// RunMenuChoice is called even without a choice, to clear the noted rectangles.
	std::function<void()> chosen;
	{
		PopupMenu menu(BuildBar(builder));
		if(menu.GetItemCount() == 0 || menu.Execute(screen, false, chosen) != IDOK)
			chosen = nullptr;
	}
	RunMenuChoice(chosen);
}

void ExecuteMenu(const BarBuilder& builder)
{
	ExecuteMenu(builder, GetMousePos());
}

} // namespace tk
