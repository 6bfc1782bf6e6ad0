#pragma once
// The row marker over the image area: its position and size and the bounds the marker commands
// keep it in, for an area of the given size.
#include "toolkit/draw/geometry.h"

namespace vm {

struct MarkerGeometry {
	int top = 0;
	int left = 0;
	int height = 0;
	int width = 0;
	bool autowidth = false;

	void Up() { top = Max(top - 10, 10); }
	void Down(tk::Size area) { top = Min(top + 10, area.cy - 10); }
	void Left() { left = Max(left - 10, 10); }
	void Right(tk::Size area) { left = Min(left + 10, area.cx - width - 20); }
	void Shorter() { height = Max(height - 4, 2); }
	void Taller(tk::Size area) { height = Min(height + 4, area.cy - 20); }
	void Narrower() { autowidth = false; width = Max(width - 4, 2); }
	void Wider(tk::Size area) { autowidth = false; width = Min(width + 4, area.cx - 4); }

	// The marker's rectangle: 2 from both sides with the automatic width.
	tk::Rect MarkerRect(int area_width) const;
	// The row label beside it, `shift` units left of the marker's left edge.
	tk::Rect LabelRect(int shift) const { return tk::RectC(left - shift, top, 80, 30); }

private:
	static int Max(int a, int b) { return a > b ? a : b; }
	static int Min(int a, int b) { return a < b ? a : b; }
};

} // namespace vm
