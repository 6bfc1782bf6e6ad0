#pragma once
// Two panes side by side (horizontal) or one above the other (vertical), divided at a position
// of 0 to 10000 of the width. Panes are set and replaced at any time; with one pane it fills the
// control. Position 10000 closes the second pane, 0 the first. Dragging the bar moves the
// position and runs WhenAction. The record keeps the position and the direction.
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/gui/ctrl.h"

namespace tk {

class Splitter : public Ctrl {
public:
	Splitter();

	Splitter& Horz() { vertical = false; RefreshLayout(); return *this; }
	Splitter& Vert() { vertical = true; RefreshLayout(); return *this; }
	Splitter& Horz(Ctrl& a, Ctrl& b) { Set(a, b); return Horz(); }
	Splitter& Vert(Ctrl& a, Ctrl& b) { Set(a, b); return Vert(); }
	bool IsVert() const { return vertical; }

	void Set(Ctrl& a, Ctrl& b);
	void AddPane(Ctrl& pane); // up to two
	void RemovePane(Ctrl& pane);
	void ClearPanes();
	int GetPaneCount() const { return static_cast<int>(panes.size()); }
	Ctrl* GetPane(int i) const { return i >= 0 && i < GetPaneCount() ? panes[static_cast<size_t>(i)] : nullptr; }

	// 0 .. 10000; silent (no WhenAction).
	void SetPos(int p);
	int GetPos() const { return pos; }
	Splitter& BarWidth(int w) { bar = w; RefreshLayout(); return *this; }

	// The record: 4-byte little-endian position, then 1 byte: 1 for vertical.
	std::string Encode() const;
	bool Decode(std::string_view data); // false, nothing changed, unless exactly one valid record
	// The fields of a record, without applying them; false unless it is exactly one valid record.
	static bool DecodeRecord(std::string_view data, int& pos, bool& vertical);
	static constexpr size_t kEncodedSize = 5;

	void Layout() override;
	void Paint(Draw& w) override;
	void LeftDown(Point p, dword flags) override;
	void MouseMove(Point p, dword flags) override;
	void LeftUp(Point p, dword flags) override;
	Pointer CursorImage(Point p, dword flags) override;

private:
	std::vector<Ctrl*> panes;
	bool vertical = false;
	int pos = 5000;
	int bar = 5;
	bool dragging = false;

	int Length() const { return vertical ? GetView().Height() : GetView().Width(); }
	int SplitAt() const;
	Rect BarRect() const;
	void Prune(); // forgets panes that left
};

} // namespace tk
