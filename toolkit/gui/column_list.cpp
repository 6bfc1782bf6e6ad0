/*
 * Keeps a list of items with one cursor and a selection flag per item, and lays it out in columns.
 * Mouse and keys resolve to an item index, then go through ClickAt or MoveCursor, which update
 * selection, anchor and cursor before WhenSel runs. GetPageItems, GetItemRect and GetItemAt are
 * the shared geometry for painting, hit testing and scrolling. A one-column list scrolls by
 * top_item, kept in step with the bar by SyncScroll; with more columns first_column is used
 * instead. Code that changes the number of items must also keep cursor and scroll position right.
 */
#include "toolkit/gui/column_list.h"

#include <algorithm>

#include "toolkit/gui/frame.h"
#include "toolkit/gui/popup_menu.h"

namespace tk {

ColumnList::ColumnList()
{
	WantFocus();
	item_height = StdFont().GetLineHeight() + 4;
	SetFrame(InsetFrame());
	AddFrame(scroll.Vert());
	scroll.WhenScroll = [this] {
		top_item = scroll.GetPos();
		Refresh();
	};
}

void ColumnList::Layout()
{
	ScrollIntoView(cursor);
	SyncScroll();
}

// The bar shows the items of a one-column list; a list of several columns has none.
void ColumnList::SyncScroll()
{
	if(columns == 1) {
		scroll.Set(top_item, GetPageItems(), GetCount());
		// Reads the position back, so the list follows whatever position the bar settled on.
		top_item = scroll.GetPos();
	}
	else
		scroll.Set(0, 0, 0);
}

ColumnList& ColumnList::Columns(int n)
{
	columns = std::max(n, 1);
	first_column = top_item = 0;
	ScrollIntoView(cursor);
	Refresh();
	return *this;
}

ColumnList& ColumnList::ItemHeight(int cy)
{
	item_height = std::max(cy, 1);
	Refresh();
	return *this;
}

void ColumnList::Add(std::string key, std::string text, Image image, int kind)
{
	items.push_back({std::move(key), std::move(text), std::move(image), kind, false});
	SyncScroll();
	Refresh();
}

void ColumnList::Insert(int i, std::string key, std::string text)
{
	i = std::clamp(i, 0, GetCount());
	items.insert(items.begin() + i, Item{std::move(key), std::move(text), Image(), 0, false});
	// The cursor stays on its item, which has moved down by one, so WhenSel is not called.
	if(cursor >= i)
		cursor++;
	SyncScroll();
	Refresh();
}

void ColumnList::AddSorted(std::string key, std::string text)
{
	// The search needs the items already in key order. Adding b to a, b, b, c gives index 3, after
	// the equal keys.
	auto at = std::upper_bound(items.begin(), items.end(), key, [](const std::string& k, const Item& item) { return k < item.key; });
	Insert(static_cast<int>(at - items.begin()), std::move(key), std::move(text));
}

void ColumnList::Home()
{
	SetCursor(-1);
	first_column = top_item = 0;
	SyncScroll();
	Refresh();
}

void ColumnList::Remove(int i)
{
	if(i < 0 || i >= GetCount())
		return;
	items.erase(items.begin() + i);
	// The anchor is an index and could now name another item, so a Shift range must start afresh.
	anchor = -1;
	if(cursor == i) {
		cursor = -1;
		if(WhenSel)
			WhenSel();
	}
	else if(cursor > i)
		cursor--;
	SyncScroll();
	Refresh();
}

void ColumnList::Clear()
{
	bool had = cursor >= 0;
	items.clear();
	cursor = anchor = -1;
	first_column = top_item = 0;
	SyncScroll();
	Refresh();
	if(had && WhenSel)
		WhenSel();
}

std::vector<ColumnList::Item> ColumnList::TakeItems()
{
	std::vector<Item> taken;
	// The items leave before Clear runs, which then resets cursor and scrolling and calls WhenSel
	// if there was a cursor.
	taken.swap(items);
	Clear();
	return taken;
}

void ColumnList::PutItems(std::vector<Item> list)
{
	Clear();
	items = std::move(list);
	// Clear has dropped the cursor, so old selection flags must go too.
	for(Item& item : items)
		item.selected = false;
	SyncScroll();
	Refresh();
}

void ColumnList::Set(int i, std::string key, std::string text)
{
	if(i < 0 || i >= GetCount())
		return;
	items[static_cast<size_t>(i)].key = std::move(key);
	items[static_cast<size_t>(i)].text = std::move(text);
	Refresh();
}

int ColumnList::Find(std::string_view text) const
{
	for(int i = 0; i < GetCount(); i++)
		if(GetText(i) == text)
			return i;
	return -1;
}

int ColumnList::FindKey(std::string_view key) const
{
	for(int i = 0; i < GetCount(); i++)
		if(GetKey(i) == key)
			return i;
	return -1;
}

void ColumnList::Sort(const std::function<bool(const Item&, const Item&)>& less)
{
	// The cursor item is marked through its position before the sort.
	std::vector<std::pair<Item, bool>> tagged;
	// Moved-from items stay in the vector until the clear below, so GetCount holds through the
	// loop.
	for(int i = 0; i < GetCount(); i++)
		tagged.emplace_back(std::move(items[static_cast<size_t>(i)]), i == cursor);
	auto cmp = [&](const std::pair<Item, bool>& a, const std::pair<Item, bool>& b) {
		return less ? less(a.first, b.first) : a.first.key < b.first.key;
	};
	std::stable_sort(tagged.begin(), tagged.end(), cmp);
	items.clear();
	int c = -1;
	for(auto& [item, was_cursor] : tagged) {
		// The count so far is the index the item is about to get.
		if(was_cursor)
			c = GetCount();
		items.push_back(std::move(item));
	}
	cursor = c;
	anchor = -1;
	ScrollIntoView(cursor);
	Refresh();
}

void ColumnList::SetCursor(int i)
{
	if(i < -1 || i >= GetCount())
		i = -1;
	for(Item& item : items)
		item.selected = false;
	if(i >= 0)
		items[static_cast<size_t>(i)].selected = true;
	anchor = i;
	// Compared before cursor is overwritten; setting the same item again resets the selection but
	// does not call WhenSel.
	bool changed = i != cursor;
	cursor = i;
	ScrollIntoView(i);
	Refresh();
	if(changed && WhenSel)
		WhenSel();
}

// Changes flags only: cursor and anchor stay, and WhenSel is not called.
void ColumnList::SelectOne(int i, bool sel)
{
	if(i < 0 || i >= GetCount())
		return;
	if(!multi && sel)
		for(Item& item : items)
			item.selected = false;
	items[static_cast<size_t>(i)].selected = sel;
	Refresh();
}

void ColumnList::ClearSelection()
{
	for(Item& item : items)
		item.selected = false;
	Refresh();
}

int ColumnList::GetSelectCount() const
{
	return static_cast<int>(std::count_if(items.begin(), items.end(), [](const Item& i) { return i.selected; }));
}

std::vector<int> ColumnList::GetSelection() const
{
	std::vector<int> out;
	for(int i = 0; i < GetCount(); i++)
		if(GetItem(i).selected)
			out.push_back(i);
	return out;
}

int ColumnList::GetColumnWidth() const
{
	return std::max(GetView().Width() / columns, 1);
}

int ColumnList::GetPageItems() const
{
	// At least 1 even in a view lower than one item, since callers divide by it.
	return std::max(GetView().Height() / item_height, 1);
}

Rect ColumnList::GetItemRect(int i) const
{
	if(columns == 1)
		return RectC(0, (i - top_item) * item_height, GetView().Width(), item_height);
	// With 10 items a column and first_column 1, item 23 lies in column 2 - 1 = 1, row 3.
	int per = GetPageItems();
	int col = i / per - first_column;
	int cx = GetColumnWidth();
	return RectC(col * cx, (i % per) * item_height, cx, item_height);
}

int ColumnList::GetItemAt(Point p) const
{
	// Division can leave pixels at the right that belong to no column: a view 100 wide with 3
	// columns uses 99.
	if(p.x < 0 || p.y < 0 || p.x >= GetColumnWidth() * columns)
		return -1;
	if(columns == 1) {
		int i = top_item + p.y / item_height;
		return p.y < GetView().Height() && i < GetCount() ? i : -1;
	}
	if(p.y >= GetPageItems() * item_height)
		return -1;
	int i = (p.x / GetColumnWidth() + first_column) * GetPageItems() + p.y / item_height;
	return i < GetCount() ? i : -1;
}

void ColumnList::ScrollIntoView(int i)
{
	if(i < 0)
		return;
	if(columns == 1) {
		// Moves only as far as needed: with 10 lines shown from the top, item 15 makes top_item 6.
		int per = GetPageItems();
		if(i < top_item)
			top_item = i;
		else if(i >= top_item + per)
			top_item = i - per + 1;
		SyncScroll();
		return;
	}
	int col = i / GetPageItems();
	if(col < first_column)
		first_column = col;
	else if(col >= first_column + columns)
		first_column = col - columns + 1;
}

void ColumnList::PaintItem(Draw& w, const Rect& r, const Item& item, Color ink)
{
	int x = r.left + 3;
	if(!item.image.IsEmpty()) {
		w.DrawImage(x, r.top + (r.Height() - item.image.GetHeight()) / 2, item.image);
		x += item.image.GetWidth() + 3;
	}
	Font f = StdFont();
	w.Clip(r);
	w.DrawText(x, r.top + (r.Height() - f.GetLineHeight()) / 2, item.text, f, ink);
	w.End();
}

void ColumnList::Paint(Draw& w)
{
	Rect view(GetView().GetSize());
	w.DrawRect(view, SColorPaper());
	int per = GetPageItems();
	int from = GetTopItem();
	// A one-column list also shows the part of the line below its last whole one.
	int to = std::min(GetCount(), columns == 1 ? from + per + 1 : (first_column + columns) * per);
	bool enabled = IsEnabled();
	for(int i = from; i < to; i++) {
		const Item& item = GetItem(i);
		Rect r = GetItemRect(i);
		Color ink = enabled ? SColorText() : SColorDisabled();
		if(item.selected) {
			w.DrawRect(r, HasFocus() ? SColorHighlight() : SColorShadow());
			ink = SColorHighlightText();
		}
		PaintItem(w, r, item, ink);
		if(i == cursor && HasFocus())
			w.DrawFrame(r, 1, SColorText());
	}
}

void ColumnList::ClickAt(int i, dword flags)
{
	if(multi && (flags & K_CTRL) && i >= 0) {
		// Ctrl toggles one item and leaves the rest; the cursor moves there even when the item
		// gets deselected.
		items[static_cast<size_t>(i)].selected = !items[static_cast<size_t>(i)].selected;
		anchor = i;
		bool changed = cursor != i;
		cursor = i;
		Refresh();
		if(changed && WhenSel)
			WhenSel();
		return;
	}
	MoveCursor(i, flags);
}

// Moves the cursor as the user does: with Shift in a Multi list the range from the anchor is
// selected, otherwise the cursor item alone.
void ColumnList::MoveCursor(int i, dword flags)
{
	if(i < 0)
		return;
	if(!(multi && (flags & K_SHIFT) && anchor >= 0)) {
		SetCursor(i);
		return;
	}
	// The anchor stays put, so a later Shift move spans from the same item: anchor 5 and i 2
	// select 2 to 5.
	for(int j = 0; j < GetCount(); j++)
		items[static_cast<size_t>(j)].selected = j >= std::min(anchor, i) && j <= std::max(anchor, i);
	bool changed = cursor != i;
	cursor = i;
	ScrollIntoView(i);
	Refresh();
	if(changed && WhenSel)
		WhenSel();
}

void ColumnList::LeftDown(Point p, dword flags)
{
	if(IsWantFocus())
		SetFocus();
	int i = GetItemAt(p);
	if(i < 0)
		return;
	ClickAt(i, flags);
	if(WhenLeftClick)
		WhenLeftClick();
}

void ColumnList::LeftDouble(Point p, dword flags)
{
	int i = GetItemAt(p);
	if(i < 0)
		return;
	// Clicking the cursor item again would toggle it with Ctrl held.
	if(i != cursor)
		ClickAt(i, flags);
	if(WhenLeftDouble)
		WhenLeftDouble();
}

void ColumnList::LeftDrag(Point p, dword)
{
	int i = GetItemAt(p);
	if(i < 0 || !WhenDrag)
		return;
	// An item outside the selection becomes the selection, while dragging a selected one keeps the
	// whole group.
	if(!IsSelected(i))
		SetCursor(i);
	WhenDrag();
}

void ColumnList::RightDown(Point p, dword flags)
{
	if(IsWantFocus())
		SetFocus();
	int i = GetItemAt(p);
	// A right click inside the selection keeps it, so the menu can act on all selected items.
	if(i >= 0 && !IsSelected(i))
		ClickAt(i, flags);
	if(WhenBar)
		ExecuteMenu(WhenBar, p + GetScreenView().TopLeft());
}

void ColumnList::MouseWheel(Point, int zdelta, dword)
{
	if(columns == 1) {
		scroll.Wheel(zdelta);
		return;
	}
	// Rounds up: 25 items at 10 a column make 3 columns, so with 2 shown first_column is at most
	// 1.
	int cols = (GetCount() + GetPageItems() - 1) / GetPageItems();
	first_column = std::clamp(first_column + (zdelta < 0 ? 1 : -1), 0, std::max(cols - columns, 0));
	Refresh();
}

bool ColumnList::Key(dword key, int)
{
	if(key & K_KEYUP)
		return false;
	dword flags = key & K_SHIFT;
	int n = GetCount();
	int per = GetPageItems();
	int c = cursor;
	// Only Shift is masked out, so keys with Ctrl or Alt fall to the default and are left
	// unhandled. Without a cursor, the arrow and page keys start at the first item.
	switch(key & ~K_SHIFT) {
	case K_UP: c = c < 0 ? 0 : c - 1; break;
	case K_DOWN: c = c < 0 ? 0 : c + 1; break;
	case K_LEFT: c = c < 0 ? 0 : c - per; break;
	case K_RIGHT: c = c < 0 ? 0 : c + per; break;
	case K_PAGEUP: c = c < 0 ? 0 : c - per * columns; break;
	case K_PAGEDOWN: c = c < 0 ? 0 : c + per * columns; break;
	case K_HOME: c = 0; break;
	case K_END: c = n - 1; break;
	case K_ENTER:
		if(!WhenEnter || flags)
			return false;
		WhenEnter();
		return true;
	default: return false;
	}
	// The clamp below needs a range that is not reversed, which an upper end of -1 would make it.
	if(n == 0)
		return true;
	MoveCursor(std::clamp(c, 0, n - 1), flags);
	return true;
}

} // namespace tk
