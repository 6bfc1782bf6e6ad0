/*
 * Keeps a list of key and text pairs with one chosen index and lets the user change that index by
 * keys, wheel or a popup. Program calls go through SetIndex, which only stores and repaints; user
 * input goes through UserSet, which also fires the notifications. Readers of the selection test
 * the index first, since -1 stands for no choice.
 */
#include "toolkit/gui/drop_list.h"

#include "toolkit/gui/fit_text.h"

#include <algorithm>

#include "toolkit/gui/popup_list.h"

namespace tk {

DropList::DropList()
{
	WantFocus();
	SetFrame(FieldFrame());
}

DropList& DropList::Add(int key, std::string text)
{
	Entry& e = entries.emplace_back();
	e.key.emplace<int>(key);
	e.text = std::move(text);
	return *this;
}

DropList& DropList::Add(std::string key, std::string text)
{
	Entry& e = entries.emplace_back();
	e.key.emplace<std::string>(std::move(key));
	e.text = std::move(text);
	return *this;
}

DropList& DropList::Add(std::string text)
{
	// The key is copied before the text is moved: in a single call the order in which the
	// arguments are built is not fixed, so the key could be taken from an emptied string.
	std::string key = text;
	return Add(std::move(key), std::move(text));
}

void DropList::ClearList()
{
	entries.clear();
	// An index left over would point past the emptied vector when Paint or GetKeyInt next reads
	// it.
	index = -1;
	Refresh();
}

// Type counts as well as value, so the integer 5 does not match the text "5"; with duplicate keys
// the first entry wins.
int DropList::FindKey(const KeyValue& key) const
{
	for(size_t i = 0; i < entries.size(); i++)
		if(entries[i].key == key)
			return static_cast<int>(i);
	return -1;
}

void DropList::SetIndex(int i)
{
	index = i >= 0 && i < GetCount() ? i : -1;
	Refresh();
}

bool DropList::SetKey(const KeyValue& key)
{
	SetIndex(FindKey(key));
	return index >= 0;
}

int DropList::GetKeyInt() const
{
	if(index < 0)
		return INT_NULL;
	const KeyValue& k = GetKeyAt(index);
	if(const int* v = std::get_if<int>(&k))
		return *v;
	return StrictInt(std::get<std::string>(k));
}

std::string DropList::GetKeyString() const
{
	if(index < 0)
		return std::string();
	const KeyValue& k = GetKeyAt(index);
	if(const int* v = std::get_if<int>(&k))
		return std::to_string(*v);
	return std::get<std::string>(k);
}

void DropList::UserSet(int i)
{
	// std::clamp needs a low bound not above the high one, which an empty list would break with 0
	// and -1.
	if(GetCount() == 0)
		return;
	i = std::clamp(i, 0, GetCount() - 1);
	if(i == index)
		return;
	// The index is stored first so that handlers already read the new choice.
	SetIndex(i);
	Action();
	if(WhenUserChoice)
		WhenUserChoice();
}

void DropList::Drop()
{
	if(!IsEnabled() || GetCount() == 0)
		return;
	std::vector<std::string> texts;
	for(const Entry& e : entries)
		texts.push_back(e.text);
	PopupList list(std::move(texts), std::max(0, index), drop_lines);
	Rect r = GetScreenRect();
	int chosen = list.Execute(Point(r.left, r.bottom), std::max(r.Width(), 60));
	if(chosen >= 0)
		UserSet(chosen);
}

void DropList::LeftDown(Point, dword)
{
	Drop();
}

bool DropList::Key(dword key, int)
{
	switch(key) {
	case K_UP: UserSet(index < 0 ? 0 : index - 1); return true;
	case K_DOWN: UserSet(index + 1); return true;
	case K_HOME: UserSet(0); return true;
	case K_END: UserSet(GetCount() - 1); return true;
	case K_ALT | K_DOWN:
	case K_SPACE: Drop(); return true;
	default: return false;
	}
}

// With nothing chosen both directions land on the first entry, as -2 and 0 are both clamped to 0.
void DropList::MouseWheel(Point, int zdelta, dword)
{
	UserSet(zdelta > 0 ? index - 1 : index + 1);
}

void DropList::Paint(Draw& w)
{
	Rect r(GetView().GetSize());
	bool enabled = IsEnabled();
	w.DrawRect(r, enabled ? SColorPaper() : SColorFace());
	int box = r.Height();
	Rect text_r(r.left, r.top, r.right - box, r.bottom);
	if(HasFocus())
		w.DrawRect(text_r.Deflated(2), SColorHighlight());
	Font f = StdFont();
	if(index >= 0)
		w.DrawText(4, (r.Height() - f.GetLineHeight()) / 2, FitText(*this, Rect(4, r.top, text_r.right - 2, r.bottom), GetTextAt(index), f), f,
		           !enabled ? SColorDisabled() : HasFocus() ? SColorHighlightText() : SColorText());
	Rect b(r.right - box, r.top, r.right, r.bottom);
	w.DrawRect(b, SColorFace());
	w.DrawRect(b.left, b.top, 1, b.Height(), SColorShadow());
	Point c = b.CenterPoint();
	Point tri[] = {{c.x - 4, c.y - 2}, {c.x + 4, c.y - 2}, {c.x, c.y + 2}};
	w.DrawPolygon(tri, 3, enabled ? SColorText() : SColorDisabled());
}

Size DropList::GetMinSize() const
{
	Font f = StdFont();
	int w = 0;
	for(const Entry& e : entries)
		w = std::max(w, f.GetTextWidth(e.text));
	int h = f.GetLineHeight() + 6;
	return Size(w + 8 + h, h);
}

} // namespace tk
