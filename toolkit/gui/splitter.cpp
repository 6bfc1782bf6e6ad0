/*
 * Shares its area between up to two child controls, with the split kept as a proportion so that it
 * survives resizing. The pane list holds plain pointers it does not own, so the methods that use
 * panes call Prune first. Layout derives both rectangles from BarRect, which Paint and the hit
 * test also use. Dragging goes through SetPos and then runs the action; Decode also uses SetPos
 * but stays silent.
 */
#include "toolkit/gui/splitter.h"

#include <algorithm>

namespace tk {

Splitter::Splitter()
{
	NoWantFocus();
}

// Old pointers are only compared with the current children, not followed, as they may point to
// destroyed controls. The second pass walks `panes` so that first and second keep their places
// whatever the child order.
void Splitter::Prune()
{
	// A pane that was removed elsewhere or destroyed is no longer a child.
	std::vector<Ctrl*> kept;
	for(Ctrl* c : GetChildren())
		if(std::find(panes.begin(), panes.end(), c) != panes.end())
			kept.push_back(c);
	std::vector<Ctrl*> ordered;
	for(Ctrl* p : panes)
		if(std::find(kept.begin(), kept.end(), p) != kept.end())
			ordered.push_back(p);
	panes = ordered;
}

void Splitter::Set(Ctrl& a, Ctrl& b)
{
	ClearPanes();
	AddPane(a);
	AddPane(b);
}

void Splitter::AddPane(Ctrl& pane)
{
	Prune();
	// A third pane, or one already held, is ignored.
	if(panes.size() >= 2 || std::find(panes.begin(), panes.end(), &pane) != panes.end())
		return;
	panes.push_back(&pane);
	Add(pane);
	Layout();
	Refresh();
}

void Splitter::RemovePane(Ctrl& pane)
{
	Prune();
	auto it = std::find(panes.begin(), panes.end(), &pane);
	if(it == panes.end())
		return;
	panes.erase(it);
	pane.Remove();
	Layout();
	Refresh();
}

void Splitter::ClearPanes()
{
	Prune();
	std::vector<Ctrl*> old = panes;
	// Emptied before the removals, so a Layout run during them would find no panes to place.
	panes.clear();
	for(Ctrl* c : old)
		c->Remove();
	Refresh();
}

void Splitter::SetPos(int p)
{
	pos = std::clamp(p, 0, 10000);
	Layout();
	Refresh();
}

int Splitter::SplitAt() const
{
	return static_cast<int>(static_cast<long long>(Length()) * pos / 10000);
}

Rect Splitter::BarRect() const
{
	Size sz = GetView().GetSize();
	// A length of 400 at position 5000 with a bar of 5 puts the bar at 200 - 2 = 198. The clamp
	// keeps it inside at both ends, and at 0 when the control is narrower than the bar.
	int at = std::clamp(SplitAt() - bar / 2, 0, std::max(0, Length() - bar));
	return vertical ? RectC(0, at, sz.cx, bar) : RectC(at, 0, bar, sz.cy);
}

void Splitter::Layout()
{
	Prune();
	Size sz = GetView().GetSize();
	if(panes.size() == 1) {
		panes[0]->Show().SetRect(Rect(sz));
		return;
	}
	if(panes.size() != 2)
		return;
	Rect b = BarRect();
	Rect first = vertical ? Rect(0, 0, sz.cx, b.top) : Rect(0, 0, b.left, sz.cy);
	Rect second = vertical ? Rect(0, b.bottom, sz.cx, sz.cy) : Rect(b.right, 0, sz.cx, sz.cy);
	// The closed side gives all its room to the other.
	if(pos >= 10000)
		first = Rect(sz);
	if(pos <= 0)
		second = Rect(sz);
	panes[0]->Show(pos > 0).SetRect(first);
	panes[1]->Show(pos < 10000).SetRect(second);
}

void Splitter::Paint(Draw& w)
{
	if(panes.size() == 2 && pos > 0 && pos < 10000)
		w.DrawRect(BarRect(), SColorFace());
}

void Splitter::LeftDown(Point p, dword)
{
	// The grab area reaches 2 pixels beyond the bar, which is thin by default.
	if(panes.size() == 2 && BarRect().Inflated(2).Contains(p)) {
		dragging = true;
		SetCapture();
	}
}

void Splitter::MouseMove(Point p, dword)
{
	if(!dragging || Length() <= 0)
		return;
	int at = vertical ? p.y : p.x;
	// Pixel 100 of 400 gives 2500; the clamp covers a captured pointer outside the control.
	int np = std::clamp(static_cast<int>(static_cast<long long>(at) * 10000 / Length()), 0, 10000);
	if(np != pos) {
		SetPos(np);
		Action();
	}
}

void Splitter::LeftUp(Point, dword)
{
	if(dragging) {
		dragging = false;
		ReleaseCapture();
	}
}

Pointer Splitter::CursorImage(Point, dword)
{
	return vertical ? Pointer::SizeVert : Pointer::SizeHorz;
}

std::string Splitter::Encode() const
{
	std::string s;
	// Position 5000 is hex 1388, stored as the bytes 88 13 00 00.
	uint32_t v = static_cast<uint32_t>(pos);
	for(int i = 0; i < 4; i++)
		s.push_back(static_cast<char>((v >> (8 * i)) & 255));
	s.push_back(vertical ? 1 : 0);
	return s;
}

bool Splitter::DecodeRecord(std::string_view s, int& pos, bool& vertical)
{
	if(s.size() != kEncodedSize || static_cast<unsigned char>(s[4]) > 1)
		return false;
	uint32_t v = 0;
	for(int i = 0; i < 4; i++)
		v |= static_cast<uint32_t>(static_cast<unsigned char>(s[static_cast<size_t>(i)])) << (8 * i);
	// A value with its top bit set turns negative here and is refused by the range check. The
	// outputs are written after the last check, so a bad record leaves them untouched.
	int p = static_cast<int32_t>(v);
	if(p < 0 || p > 10000)
		return false;
	pos = p;
	vertical = s[4] == 1;
	return true;
}

bool Splitter::Decode(std::string_view s)
{
	int p = 0;
	bool v = false;
	if(!DecodeRecord(s, p, v))
		return false;
	// Set before SetPos, whose Layout already needs the new direction.
	vertical = v;
	SetPos(p);
	return true;
}

} // namespace tk
