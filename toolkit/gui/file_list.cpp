#include "toolkit/gui/file_list.h"

#include <algorithm>

namespace tk {

namespace {

// Byte order with ASCII letters folded, so "b.png" and "B.PNG" sort together and stably.
bool LessNoCase(const std::string& a, const std::string& b)
{
	auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
	return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
	                                    [&](char x, char y) { return fold(static_cast<unsigned char>(x)) < fold(static_cast<unsigned char>(y)); });
}

} // namespace

void FileList::Add(const std::string& name, bool folder, Image icon)
{
	ColumnList::Add(name, name, std::move(icon), folder ? FOLDER : FILE);
}

bool FileList::FindSetCursor(std::string_view name)
{
	int i = FindKey(name);
	if(i < 0)
		return false;
	SetCursor(i);
	return true;
}

void FileList::SortByName(bool folders_first)
{
	Sort([folders_first](const Item& a, const Item& b) {
		if(folders_first && a.kind != b.kind)
			return a.kind == FOLDER;
		return LessNoCase(a.key, b.key);
	});
}

void FileList::PaintItem(Draw& w, const Rect& r, const Item& item, Color ink)
{
	if(item.kind != FOLDER || !item.image.IsEmpty()) {
		ColumnList::PaintItem(w, r, item, ink);
		return;
	}
	// A folder without a picture of its own gets a small drawn folder.
	Rect f = RectC(r.left + 3, r.top + (r.Height() - 11) / 2, 14, 11);
	w.DrawRect(RectC(f.left, f.top, 6, 2), Color(214, 170, 60));
	w.DrawRect(RectC(f.left, f.top + 2, f.Width(), f.Height() - 2), Color(240, 196, 80));
	Item shifted = item;
	shifted.image = Image();
	Rect tr = r;
	tr.left += 17;
	ColumnList::PaintItem(w, tr, shifted, ink);
}

} // namespace tk
