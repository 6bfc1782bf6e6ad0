/*
 * Turns an icon's name and a pixel size into a picture. PaintProgramIcon wraps a fresh ImageDraw
 * in a Canvas and hands it to Paint, which looks for known words in the name and returns at the
 * first branch that fits, so the order of its tests is part of the design. The motifs give their
 * places in grid units, which Canvas turns into pixels. Within a motif later shapes cover earlier
 * ones, so the order of the drawing calls matters too.
 */
#include "toolkit/draw/program_icons.h"

#include <algorithm>
#include <string>

#include "toolkit/draw/image_draw.h"

namespace tk {

namespace {

bool Has(std::string_view name, std::string_view part)
{
	return name.find(part) != std::string_view::npos;
}

bool HasAny(std::string_view name, std::initializer_list<std::string_view> parts)
{
	for(std::string_view p : parts)
		if(Has(name, p))
			return true;
	return false;
}

// Drawing on a 16-unit grid scaled to the icon size, so every size shares one design.
class Canvas {
public:
	Canvas(ImageDraw& w, Size size) : w(w), size(size) {}

	// Rounds down to a whole pixel: at 24 pixels unit 3 lies at 4 (3 * 24 / 16 = 4.5).
	int X(int u) const { return u * size.cx / 16; }
	int Y(int u) const { return u * size.cy / 16; }
	// Both edges are converted from units, not the width, so boxes that meet on the grid also meet
	// in pixels. A unit's width may therefore vary: at 24 pixels units 1 to 2 span 2 pixels, units
	// 2 to 3 only 1.
	Rect R(int x, int y, int cx, int cy) const { return Rect(X(x), Y(y), X(x + cx), Y(y + cy)); }
	// One unit of the width, but at least a pixel, so that outlines stay visible in icons narrower
	// than 16.
	int Pen() const { return std::max(1, size.cx / 16); }

	void Box(int x, int y, int cx, int cy, Color fill, Color edge = Color(60, 60, 60))
	{
		Rect r = R(x, y, cx, cy);
		w.DrawRect(r, fill);
		w.DrawFrame(r, Pen(), edge);
	}
	void Fill(int x, int y, int cx, int cy, Color c) { w.DrawRect(R(x, y, cx, cy), c); }
	// The width counts pens, not pixels; 0 means one pen.
	void Line(int x1, int y1, int x2, int y2, Color c, int width = 0)
	{
		w.DrawLine(X(x1), Y(y1), X(x2), Y(y2), width ? width * Pen() : Pen(), c);
	}
	void Ellipse(int x, int y, int cx, int cy, Color fill, Color edge = NullColor, int width = 1)
	{
		w.DrawEllipse(R(x, y, cx, cy), fill, width * Pen(), edge);
	}
	void Polygon(std::initializer_list<Point> units, Color c)
	{
		std::vector<Point> p;
		for(Point u : units)
			p.push_back({X(u.x), Y(u.y)});
		w.DrawPolygon(p.data(), static_cast<int>(p.size()), c);
	}
	void Text(std::string_view text, Color c, bool bold = true)
	{
		// Up to two bytes of text get 9/16 of the height, longer ones 5/16: at 32 pixels 18
		// against 10.
		int h = std::max(6, size.cy * (text.size() > 2 ? 5 : 9) / 16);
		Font f = SansSerif(h).Bold(bold);
		int tw = f.GetTextWidth(text);
		// Shrinks the font pixel by pixel until a pixel is free on either side, but stops at
		// height 6, where a text may still be wider.
		while(tw > size.cx - 2 && h > 6) {
			f.Height(--h);
			tw = f.GetTextWidth(text);
		}
		w.DrawText((size.cx - tw) / 2, (size.cy - f.GetLineHeight()) / 2, text, f, c);
	}
	// Centred across the icon with its top at unit y; unlike Text, it does not shrink the font to
	// fit.
	void TextAt(int y, std::string_view text, Color c)
	{
		Font f = SansSerif(std::max(6, size.cy * 5 / 16)).Bold();
		int tw = f.GetTextWidth(text);
		w.DrawText((size.cx - tw) / 2, Y(y), text, f, c);
	}

	// Held by reference: the ImageDraw must outlive the Canvas.
	ImageDraw& w;
	Size size;
};

const Color kInk(50, 50, 60);
const Color kPage(252, 252, 246);
const Color kFolder(236, 188, 72);
const Color kArrow(40, 110, 190);
const Color kGood(40, 150, 60);
const Color kBad(200, 40, 40);
const Color kMarker(220, 60, 60);

// The same name gets the same colour each time. The sum may wrap, which is defined for unsigned;
// "a" gives 97 % 6 = 1, the second colour. The divisor must match the palette's length.
Color NameColor(std::string_view name)
{
	static const Color palette[] = {Color(70, 120, 180), Color(160, 90, 40), Color(90, 140, 70), Color(140, 70, 140),
	                                Color(60, 140, 150), Color(180, 120, 30)};
	unsigned h = 0;
	for(char c : name)
		h = h * 31 + static_cast<unsigned char>(c);
	return palette[h % 6];
}

void Page(Canvas& c, Color band = NullColor)
{
	// The dark sheet comes first; the pale one, set in by a unit, leaves its rim as the outline.
	c.Polygon({{3, 1}, {10, 1}, {13, 4}, {13, 15}, {3, 15}}, Color(60, 60, 60));
	c.Polygon({{4, 2}, {10, 2}, {12, 4}, {12, 14}, {4, 14}}, kPage);
	c.Polygon({{10, 1}, {13, 4}, {10, 4}}, Color(190, 190, 190));
	if(!band.IsNull())
		c.Fill(4, 8, 8, 6, band);
	else
		for(int y = 6; y < 14; y += 2)
			c.Line(5, y, 11, y, Color(150, 150, 160));
}

// Any direction but u, d and l points right. The bar fills the two units between the arrow's tip
// and the icon's edge.
void Arrow(Canvas& c, char dir, Color col, bool bar)
{
	switch(dir) {
	case 'u': c.Polygon({{8, 2}, {14, 9}, {10, 9}, {10, 14}, {6, 14}, {6, 9}, {2, 9}}, col); if(bar) c.Fill(2, 0, 12, 2, kInk); break;
	case 'd': c.Polygon({{8, 14}, {14, 7}, {10, 7}, {10, 2}, {6, 2}, {6, 7}, {2, 7}}, col); if(bar) c.Fill(2, 14, 12, 2, kInk); break;
	case 'l': c.Polygon({{2, 8}, {9, 2}, {9, 6}, {14, 6}, {14, 10}, {9, 10}, {9, 14}}, col); if(bar) c.Fill(0, 2, 2, 12, kInk); break;
	default: c.Polygon({{14, 8}, {7, 2}, {7, 6}, {2, 6}, {2, 10}, {7, 10}, {7, 14}}, col); if(bar) c.Fill(14, 2, 2, 12, kInk); break;
	}
}

// Matches parts of words, in this order: "popup" contains "up" and so points up, and a name with
// no direction in it points right.
char Direction(std::string_view n)
{
	if(HasAny(n, {"up", "top"})) return 'u';
	if(HasAny(n, {"down", "bottom"})) return 'd';
	if(HasAny(n, {"left", "first"})) return 'l';
	return 'r';
}

void Magnifier(Canvas& c, std::string_view n)
{
	// The handle goes first, so that the lens covers its inner end.
	c.Line(10, 10, 14, 14, kInk, 2);
	c.Ellipse(1, 1, 11, 11, Color(220, 235, 250), kInk, 1);
	if(Has(n, "zoom_in")) { c.Fill(4, 6, 5, 1, kInk); c.Fill(6, 4, 1, 5, kInk); }
	else if(Has(n, "zoom_out")) c.Fill(4, 6, 5, 1, kInk);
	else if(Has(n, "zoom_fit")) c.Box(4, 4, 5, 5, NullColor, kInk);
	else if(Has(n, "zoom_original")) c.Fill(6, 4, 1, 5, kInk);
}

void Cursor(Canvas& c, bool pointing)
{
	Color skin(255, 255, 255);
	if(pointing) {
		c.Fill(6, 0, 3, 9, kInk);
		c.Fill(7, 1, 1, 8, skin);
	}
	else
		for(int f = 0; f < 4; f++) {
			c.Fill(3 + f * 3, 2, 3, 8, kInk);
			c.Fill(4 + f * 3, 3, 1, 7, skin);
		}
	// The palm comes last and hides the lower ends of the fingers, which reach one or two units
	// into it.
	c.Box(3, 8, 12, 7, skin, kInk);
}

void Paint(Canvas& c, std::string_view n)
{
	if(Has(n, "msgback")) {
		// Drawn in pixel rows rather than units, for a smooth gradient; the blend weight stays
		// below 256 (row 99 of 100 gives 253).
		for(int y = 0; y < c.size.cy; y++)
			c.w.DrawRect(0, y, c.size.cx, 1, Blend(Color(250, 248, 240), Color(222, 214, 190), y * 256 / c.size.cy));
		c.w.DrawFrame(Rect(c.size), Color(200, 190, 160));
		return;
	}
	// Compared whole, since a longer name may contain "hand" or "finger".
	if(n == "hand" || n == "finger")
		return Cursor(c, n == "finger");
	if(n == "icon" || n == "icon32" || Has(n, "appexe")) {
		Page(c);
		c.Text("V", Color(140, 30, 30));
		return;
	}
	if(HasAny(n, {"zoom", "search", "find"}))
		return Magnifier(c, n);
	if(Has(n, "folder")) {
		c.Polygon({{1, 3}, {6, 3}, {7, 5}, {15, 5}, {15, 14}, {1, 14}}, Color(150, 110, 30));
		c.Polygon({{2, 6}, {15, 6}, {14, 13}, {2, 13}}, kFolder);
		if(Has(n, "return"))
			Arrow(c, 'l', kArrow, false);
		if(Has(n, "tpl"))
			c.Text("T", kInk);
		return;
	}
	if(HasAny(n, {"export_", "pdf", "html"})) {
		// The find cannot fail here, as "export_" itself holds an underscore. "export_html" gives
		// "html", of which the page shows "HTM".
		std::string label = Has(n, "export_") ? std::string(n.substr(n.find('_') + 1)) : std::string(n.substr(0, 4));
		if(label == "pdf2")
			label = "pdf";
		for(char& ch : label)
			ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
		Color band = Has(n, "pdf") ? kBad : Has(n, "html") ? Color(220, 120, 20) : NameColor(n);
		Page(c, band);
		c.TextAt(8, label.substr(0, 3), White());
		return;
	}
	if(HasAny(n, {"document", "doc_new", "worksheet", "textpad"})) {
		Page(c, Has(n, "worksheet") ? Color(200, 220, 200) : NullColor);
		if(Has(n, "worksheet"))
			for(int x = 6; x < 12; x += 3)
				c.Line(x, 8, x, 13, Gray());
		// These marks are independent of each other: a name may collect several on one page.
		if(Has(n, "new"))
			c.Ellipse(0, 0, 7, 7, Color(250, 210, 60));
		if(Has(n, "tpl"))
			c.TextAt(8, "T", kInk);
		if(Has(n, "open"))
			Arrow(c, 'u', kArrow, false);
		return;
	}
	if(HasAny(n, {"ok_", "drop_accept"}))
		return c.Polygon({{1, 8}, {4, 5}, {7, 8}, {13, 2}, {15, 5}, {7, 13}}, kGood);
	if(HasAny(n, {"exit", "drop_deny", "remove", "del_", "delete"})) {
		c.Line(3, 3, 12, 12, kBad, 2);
		c.Line(12, 3, 3, 12, kBad, 2);
		return;
	}
	// Names with "addto" are left to the later tests.
	if(HasAny(n, {"add", "insert", "increment"}) && !Has(n, "addto")) {
		c.Fill(7, 2, 3, 12, kGood);
		c.Fill(2, 7, 12, 3, kGood);
		return;
	}
	if(HasAny(n, {"refresh", "rotate", "reset", "restore", "sync"})) {
		c.Ellipse(2, 2, 12, 12, NullColor, Has(n, "sync") ? kGood : kArrow, 2);
		c.Polygon({{8, 1}, {14, 1}, {14, 7}}, Has(n, "sync") ? kGood : kArrow);
		return;
	}
	if(Has(n, "print")) {
		c.Box(4, 1, 8, 6, kPage);
		c.Box(1, 6, 14, 6, Color(170, 170, 180));
		c.Box(4, 10, 8, 5, kPage);
		return;
	}
	if(Has(n, "cut")) {
		c.Line(4, 1, 10, 10, kInk);
		c.Line(12, 1, 6, 10, kInk);
		c.Ellipse(2, 9, 5, 5, NullColor, kBad, 1);
		c.Ellipse(9, 9, 5, 5, NullColor, kBad, 1);
		return;
	}
	if(HasAny(n, {"clip", "paste", "copy"})) {
		if(Has(n, "copy")) {
			c.Box(2, 1, 8, 10, kPage);
			c.Box(6, 5, 8, 10, kPage);
			return;
		}
		c.Box(2, 2, 12, 13, Color(190, 140, 80));
		c.Box(4, 4, 8, 9, kPage);
		c.Fill(5, 1, 6, 2, kInk);
		return;
	}
	if(Has(n, "filesave")) {
		c.Box(1, 1, 14, 14, Color(60, 90, 160));
		c.Fill(4, 2, 8, 5, kPage);
		c.Fill(5, 10, 6, 4, Color(200, 200, 200));
		return;
	}
	if(Has(n, "help")) {
		c.Ellipse(1, 1, 14, 14, kArrow);
		c.Text("?", White());
		return;
	}
	if(HasAny(n, {"preferences", "advanced", "control"})) {
		// Even steps draw the upright bar, odd ones the level bar. The disc then covers their
		// middle, and the ends left showing look like a gear's teeth.
		for(int i = 0; i < 4; i++)
			c.Fill(i % 2 ? 1 : 7, i % 2 ? 7 : 1, i % 2 ? 14 : 2, i % 2 ? 2 : 14, Gray());
		c.Ellipse(3, 3, 10, 10, Color(150, 150, 160), kInk, 1);
		c.Ellipse(6, 6, 4, 4, White());
		return;
	}
	if(HasAny(n, {"protect", "locked"})) {
		// "unlocked" contains "locked", so both come here; the open one only has its shackle
		// raised by a unit. The body drawn next hides the shackle's lower part.
		bool open = Has(n, "unlocked");
		c.Ellipse(4, open ? 0 : 1, 8, 9, NullColor, kInk, 2);
		c.Box(2, 7, 12, 8, Color(230, 180, 40));
		return;
	}
	if(Has(n, "link")) {
		c.Ellipse(1, 4, 8, 7, NullColor, kArrow, 2);
		c.Ellipse(7, 4, 8, 7, NullColor, kArrow, 2);
		if(Has(n, "go"))
			Arrow(c, 'r', kGood, false);
		return;
	}
	if(HasAny(n, {"hide", "showall"})) {
		c.Ellipse(1, 4, 14, 8, White(), kInk, 1);
		c.Ellipse(6, 5, 5, 6, kInk);
		if(Has(n, "hide"))
			c.Line(2, 14, 14, 2, kBad);
		return;
	}
	// Names with "marker" or "step" are held back for the band branch below, which shows widening
	// and narrowing by a pair of triangles.
	if(HasAny(n, {"expand", "collapse", "shrink"}) && !Has(n, "marker") && !Has(n, "step")) {
		c.Box(3, 3, 10, 10, White());
		c.Fill(5, 7, 6, 2, kInk);
		if(Has(n, "expand"))
			c.Fill(7, 5, 2, 6, kInk);
		return;
	}
	if(Has(n, "grayscale")) {
		// Fourteen columns from black to 13 * 18 = 234, which keeps every value within a byte.
		for(int x = 0; x < 14; x++)
			c.w.DrawRect(c.R(1 + x, 2, 1, 12), Color(x * 18, x * 18, x * 18));
		return;
	}
	if(Has(n, "invert")) {
		c.Ellipse(1, 1, 14, 14, White(), kInk, 1);
		c.Polygon({{8, 1}, {8, 15}, {3, 13}, {1, 8}, {3, 3}}, kInk);
		return;
	}
	if(HasAny(n, {"marker", "step", "move_down", "cell", "shift", "arrows", "go_", "up16", "popup"})) {
		bool marker = HasAny(n, {"marker", "step"});
		if(marker)
			c.Fill(0, 6, 16, 4, Has(n, "step") ? Color(120, 170, 230) : kMarker);
		if(HasAny(n, {"toggle", "auto"}))
			return c.Text(Has(n, "auto") ? "A" : "", kInk);
		if(HasAny(n, {"width_shrink", "width_expand", "_shrink", "_expand", "height"})) {
			// Outward triangles have their tips at the icon's edges, inward ones at units 6 and
			// 10, facing each other.
			bool out = Has(n, "expand") || Has(n, "height");
			// The list type is spelled out because a bare braced list cannot be an operand of the
			// conditional operator.
			c.Polygon(out ? std::initializer_list<Point>{{0, 8}, {5, 4}, {5, 12}} : std::initializer_list<Point>{{6, 8}, {1, 4}, {1, 12}}, kInk);
			c.Polygon(out ? std::initializer_list<Point>{{16, 8}, {11, 4}, {11, 12}} : std::initializer_list<Point>{{10, 8}, {15, 4}, {15, 12}}, kInk);
			return;
		}
		// "go_down_2" gives a blue arrow down with a bar beneath it; without "_2" the bar is
		// missing.
		return Arrow(c, Direction(n), marker ? kInk : kArrow, Has(n, "go_") && Has(n, "_2"));
	}
	// Everything else: a tile with the name's first letters.
	c.Box(1, 1, 14, 14, NameColor(n));
	std::string letters;
	// Below 24 pixels there is room for one letter only. Characters that are not letters are
	// dropped, not replaced: "a1b" shows "AB" at 24.
	for(char ch : n.substr(0, c.size.cx >= 24 ? 3 : 1))
		if(std::isalpha(static_cast<unsigned char>(ch)))
			letters += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
	c.Text(letters, White());
}

} // namespace

Image PaintProgramIcon(std::string_view name, Size size)
{
	ImageDraw w(size);
	Canvas c(w, size);
	Paint(c, name);
	return w.GetImage();
}

} // namespace tk
