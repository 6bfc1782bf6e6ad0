#pragma once
// A list of items (a key, a shown text, an optional picture) flowing down and then across a
// settable number of equal columns, scrolled sideways a column at a time; a list of one column
// scrolls down line by line instead, with a scroll bar while its items overflow. One item may be the
// cursor; with Multi, Ctrl and Shift clicks select several. WhenSel fires on every cursor change,
// the program's included; WhenLeftClick and WhenLeftDouble follow clicks on items; WhenBar builds
// the context menu; WhenDrag runs when an item is dragged.
#include <functional>
#include <string>
#include <vector>

#include "toolkit/draw/image.h"
#include "toolkit/gui/bar.h"
#include "toolkit/gui/ctrl.h"
#include "toolkit/gui/scroll_bar.h"

namespace tk {

class ColumnList : public Ctrl {
public:
	struct Item {
		std::string key;
		std::string text;
		Image image;
		int kind = 0; // free for derived lists (FileList: folder or file)
		bool selected = false;
	};

	ColumnList();

	ColumnList& Columns(int n);
	int GetColumns() const { return columns; }
	ColumnList& ItemHeight(int cy);
	int GetItemHeight() const { return item_height; }
	ColumnList& Multi(bool b = true) { multi = b; return *this; }
	bool IsMulti() const { return multi; }

	void Add(std::string key, std::string text, Image image = Image(), int kind = 0);
	void Add(const std::string& text) { Add(text, text); }
	void Insert(int i, std::string key, std::string text);
	// Into a list in the default order: the item goes after those whose key is not greater.
	void AddSorted(std::string key, std::string text);
	void Remove(int i);
	void Clear();
	// Empties the list as Clear does, handing its items out whole; PutItems gives them back, so a
	// long list set aside and shown again costs no refill.
	std::vector<Item> TakeItems();
	void PutItems(std::vector<Item> list);
	int GetCount() const { return static_cast<int>(items.size()); }
	const Item& GetItem(int i) const { return items[static_cast<size_t>(i)]; }
	const std::string& GetKey(int i) const { return GetItem(i).key; }
	const std::string& GetText(int i) const { return GetItem(i).text; }
	void Set(int i, std::string key, std::string text);

	// First item whose shown text (or key) equals the text exactly; -1 when none.
	int Find(std::string_view text) const;
	int FindKey(std::string_view key) const;

	// Sorting keeps the cursor on the same item. The default order is by key, bytewise.
	void Sort(const std::function<bool(const Item&, const Item&)>& less = nullptr);

	// The cursor; -1 is none. SetCursor also makes the item the only selected one and scrolls it
	// into view.
	void SetCursor(int i);
	void KillCursor() { SetCursor(-1); }
	// No cursor, nothing selected, the first item in view: the list as a fresh fill shows it.
	void Home();
	int GetCursor() const { return cursor; }
	bool IsCursor() const { return cursor >= 0; }
	std::string GetCurrentKey() const { return cursor >= 0 ? GetKey(cursor) : std::string(); }

	// Selection (with Multi more than one item; otherwise it follows the cursor).
	void SelectOne(int i, bool sel = true);
	bool IsSelected(int i) const { return i >= 0 && i < GetCount() && GetItem(i).selected; }
	void ClearSelection();
	int GetSelectCount() const;
	std::vector<int> GetSelection() const;

	// Geometry: the item at a view point (-1 for none) and an item's rectangle in view coordinates.
	int GetItemAt(Point p) const;
	Rect GetItemRect(int i) const;
	int GetPageItems() const; // items a column holds
	int GetScroll() const { return first_column; }
	// The first item shown of a one-column list.
	int GetTopItem() const { return columns == 1 ? top_item : first_column * GetPageItems(); }
	const ScrollBar& GetScrollBar() const { return scroll; }

	std::function<void()> WhenSel;
	std::function<void()> WhenLeftClick;
	std::function<void()> WhenLeftDouble;
	std::function<void()> WhenEnter;
	std::function<void()> WhenDrag;
	BarBuilder WhenBar;

	void Paint(Draw& w) override;
	void LeftDown(Point p, dword flags) override;
	void LeftDouble(Point p, dword flags) override;
	void LeftDrag(Point p, dword flags) override;
	void RightDown(Point p, dword flags) override;
	void MouseWheel(Point p, int zdelta, dword flags) override;
	bool Key(dword key, int count) override;
	void Layout() override;
	void GotFocus() override { Refresh(); }
	void LostFocus() override { Refresh(); }

protected:
	// Draws one item inside r; the default draws the picture and the text.
	virtual void PaintItem(Draw& w, const Rect& r, const Item& item, Color ink);

private:
	std::vector<Item> items;
	int columns = 1;
	int item_height = 0;
	int cursor = -1;
	int anchor = -1; // start of a Shift range
	int first_column = 0;
	int top_item = 0; // a one-column list scrolls by items
	bool multi = false;
	ScrollBar scroll;

	int GetColumnWidth() const;
	void ScrollIntoView(int i);
	void SyncScroll();
	void ClickAt(int i, dword flags);
	void MoveCursor(int i, dword flags);
};

} // namespace tk
