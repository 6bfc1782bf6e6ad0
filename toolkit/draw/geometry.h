/*
 * Value types for pixel layout, whose operations return new values, apart from Point's += and -=.
 * Rectangles store edges rather than a size, so moving one shifts all four edges and clipping
 * compares edges directly. Nothing reorders crossed edges: such a rectangle has a negative width
 * or height and counts as empty, so check IsEmpty before using its size.
 */
#pragma once
// Integer points, sizes and rectangles in pixels.
#include <algorithm>

namespace tk {

struct Point {
	int x = 0;
	int y = 0;

	constexpr Point() = default;
	constexpr Point(int x, int y) : x(x), y(y) {}

	constexpr Point operator+(Point p) const { return {x + p.x, y + p.y}; }
	constexpr Point operator-(Point p) const { return {x - p.x, y - p.y}; }
	constexpr Point operator-() const { return {-x, -y}; }
	Point& operator+=(Point p) { x += p.x; y += p.y; return *this; }
	Point& operator-=(Point p) { x -= p.x; y -= p.y; return *this; }
	constexpr bool operator==(const Point&) const = default;
};

struct Size {
	int cx = 0;
	int cy = 0;

	constexpr Size() = default;
	constexpr Size(int cx, int cy) : cx(cx), cy(cy) {}

	constexpr bool IsEmpty() const { return cx <= 0 || cy <= 0; }
	constexpr Size operator+(Size s) const { return {cx + s.cx, cy + s.cy}; }
	constexpr Size operator-(Size s) const { return {cx - s.cx, cy - s.cy}; }
	constexpr bool operator==(const Size&) const = default;
};

// Half-open: covers left <= x < right and top <= y < bottom.
struct Rect {
	int left = 0;
	int top = 0;
	int right = 0;
	int bottom = 0;

	constexpr Rect() = default;
	constexpr Rect(int left, int top, int right, int bottom) : left(left), top(top), right(right), bottom(bottom) {}
	constexpr Rect(Point p, Size s) : left(p.x), top(p.y), right(p.x + s.cx), bottom(p.y + s.cy) {}
	// Places the size at the origin; explicit, so a Size never turns into a Rect unnoticed.
	constexpr explicit Rect(Size s) : right(s.cx), bottom(s.cy) {}

	constexpr int Width() const { return right - left; }
	constexpr int Height() const { return bottom - top; }
	constexpr Size GetSize() const { return {Width(), Height()}; }
	constexpr Point TopLeft() const { return {left, top}; }
	constexpr Point BottomRight() const { return {right, bottom}; }
	// Division truncates toward zero: edges 0 and 5 give 2, but -3 and 0 give -1.
	constexpr Point CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
	constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
	constexpr bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

	constexpr Rect Offseted(Point p) const { return {left + p.x, top + p.y, right + p.x, bottom + p.y}; }
	// Too large a d crosses the edges: 0 to 10 deflated by 6 becomes 6 to 4, which is empty.
	constexpr Rect Deflated(int d) const { return {left + d, top + d, right - d, bottom - d}; }
	constexpr Rect Inflated(int d) const { return {left - d, top - d, right + d, bottom + d}; }
	constexpr Rect Intersected(const Rect& r) const
	{
		// Disjoint inputs give crossed edges: 0 to 10 with 20 to 30 yields 20 to 10. Rectangles
		// that only touch yield zero width or height, so Intersects is false for them.
		return {std::max(left, r.left), std::max(top, r.top), std::min(right, r.right), std::min(bottom, r.bottom)};
	}
	constexpr bool Intersects(const Rect& r) const { return !Intersected(r).IsEmpty(); }
	constexpr bool operator==(const Rect&) const = default;
};

// Takes a width and height where the four-int constructor takes edges: RectC(10, 20, 30, 40) ends
// at 40, 60.
constexpr Rect RectC(int x, int y, int cx, int cy) { return {x, y, x + cx, y + cy}; }

} // namespace tk
