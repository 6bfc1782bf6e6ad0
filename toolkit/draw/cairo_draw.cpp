/*
 * Paints shapes, text and images on a cairo context and keeps a stack of offset, clip and box
 * beside cairo's own saved states. Offset, Clip and ClipOff each push one entry together with one
 * cairo_save, and End undoes both, so the two must change in step. Callers draw relative to the
 * current offset, while the stack holds device pixels; GetClip converts back, which lets DrawText
 * stop at the visible edge. Text drawn also goes to one observer shared by all instances.
 */
#include "toolkit/draw/cairo_draw.h"

#include <cairo.h>
#include <cmath>

#include "toolkit/core/utf8.h"
#include "toolkit/draw/font_cache.h"
#include "toolkit/draw/image_surface.h"
#include "toolkit/draw/text_utf8.h"

namespace tk {

namespace {

std::function<void(const DrawnText&)>& TextObserver()
{
	static std::function<void(const DrawnText&)> observer;
	return observer;
}

} // namespace

void SetDrawnTextObserver(std::function<void(const DrawnText&)> observer)
{
	TextObserver() = std::move(observer);
}

CairoDraw::CairoDraw(cairo_t* cr, Size page) : cr(cr), owned(false), page(page)
{
	// Pairs with the restore in the destructor, so a borrowed context gets its matrix, clip and
	// source back. The bottom stack entry stands for this save, and End never pops it.
	cairo_save(cr);
	stack.push_back({Point(), Rect(page), Rect(page)});
}

CairoDraw::CairoDraw(cairo_surface_t* surface, Size page) : cr(cairo_create(surface)), owned(true), page(page)
{
	cairo_save(cr);
	stack.push_back({Point(), Rect(page), Rect(page)});
}

CairoDraw::~CairoDraw()
{
	// Levels still open are closed first, so the last restore meets the constructor's save.
	while(stack.size() > 1)
		End();
	cairo_restore(cr);
	if(owned)
		cairo_destroy(cr);
}

void CairoDraw::SetColor(Color c)
{
	cairo_set_source_rgb(cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0);
}

void CairoDraw::DrawRect(const Rect& r, Color c)
{
	if(c.IsNull() || r.IsEmpty())
		return;
	SetColor(c);
	cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
	cairo_fill(cr);
}

void CairoDraw::DrawFrame(const Rect& r, int width, Color c)
{
	Draw::DrawFrame(r, width, c);
}

void CairoDraw::DrawLine(Point a, Point b, int width, Color c)
{
	if(c.IsNull() || width <= 0)
		return;
	// Width 3 at y = 10 gives lo 1 and hi 2, covering rows 9 to 11.
	int lo = width / 2;
	int hi = width - lo;
	// Straight lines as rectangles, so they cover whole pixels exactly.
	if(a.y == b.y) {
		DrawRect(Rect(std::min(a.x, b.x), a.y - lo, std::max(a.x, b.x) + 1, a.y + hi), c);
		return;
	}
	if(a.x == b.x) {
		DrawRect(Rect(a.x - lo, std::min(a.y, b.y), a.x + hi, std::max(a.y, b.y) + 1), c);
		return;
	}
	SetColor(c);
	cairo_set_line_width(cr, width);
	cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
	// Whole coordinates lie on pixel edges in cairo; the half aims at pixel centres.
	cairo_move_to(cr, a.x + 0.5, a.y + 0.5);
	cairo_line_to(cr, b.x + 0.5, b.y + 0.5);
	cairo_stroke(cr);
}

void CairoDraw::DrawEllipse(const Rect& r, Color fill, int width, Color pen)
{
	if(r.IsEmpty())
		return;
	// Scales a unit circle to the rectangle. The restore comes before the stroke so the pen is not
	// scaled too; the path itself survives it. An inset of half the pen width keeps the outline
	// inside: width 2 in a 10 pixel box gives a path 8 wide.
	auto path = [&](double inset) {
		double w = r.Width() - 2 * inset;
		double h = r.Height() - 2 * inset;
		if(w <= 0 || h <= 0)
			return false;
		cairo_save(cr);
		cairo_translate(cr, r.left + r.Width() / 2.0, r.top + r.Height() / 2.0);
		cairo_scale(cr, w / 2.0, h / 2.0);
		cairo_new_path(cr);
		cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
		cairo_restore(cr);
		return true;
	};
	if(!fill.IsNull() && path(0)) {
		SetColor(fill);
		cairo_fill(cr);
	}
	if(!pen.IsNull() && width > 0 && path(width / 2.0)) {
		SetColor(pen);
		cairo_set_line_width(cr, width);
		cairo_stroke(cr);
	}
}

void CairoDraw::DrawPolygon(const Point* points, int count, Color fill)
{
	if(fill.IsNull() || count < 3)
		return;
	cairo_new_path(cr);
	for(int i = 0; i < count; i++)
		cairo_line_to(cr, points[i].x, points[i].y);
	cairo_close_path(cr);
	SetColor(fill);
	cairo_fill(cr);
}

std::string CairoDraw::ShowLine(std::string_view line, int right)
{
	// A long line (a cell of megabytes) goes in pieces up to the clip's right edge: its glyphs
	// are only looked up as far as they can be seen. The toy text API places glyphs one after
	// the other, so pieces end where the whole line would have put them.
	constexpr size_t kPieceBytes = 4096;
	if(line.size() <= kPieceBytes) {
		std::string text = ValidUtf8(line);
		cairo_show_text(cr, text.c_str());
		return text;
	}
	std::string shown;
	for(std::string_view rest = line; !rest.empty();) {
		double at = 0, y = 0;
		cairo_get_current_point(cr, &at, &y);
		if(at >= right)
			break;
		std::string_view piece = Utf8BytePrefix(rest, kPieceBytes);
		// Without a non-empty piece, `rest` would never shrink and the loop would not end.
		if(piece.empty())
			piece = rest.substr(0, kPieceBytes);
		std::string text = ValidUtf8(piece);
		cairo_show_text(cr, text.c_str());
		shown += text;
		rest.remove_prefix(piece.size());
	}
	return shown;
}

void CairoDraw::DrawText(int x, int y, std::string_view utf8, const Font& font, Color ink)
{
	if(ink.IsNull() || utf8.empty())
		return;
	cairo_scaled_font_t* sf = GetScaledFont(font);
	FontMetrics m = GetFontMetrics(font);
	int line_height = m.ascent + m.descent;
	SetColor(ink);
	cairo_set_scaled_font(cr, sf);
	const Rect clip = GetClip();
	size_t start = 0;
	for(int line_y = y; line_y < clip.bottom; line_y += line_height) {
		size_t end = utf8.find('\n', start);
		std::string_view part = utf8.substr(start, end == std::string_view::npos ? end : end - start);
		if(!part.empty() && part.back() == '\r')
			part.remove_suffix(1);
		// The text is not measured yet, so a very wide box stands in for it when testing
		// visibility.
		Rect box = RectC(x, line_y, 1 << 20, line_height);
		if(IsPainting(box) && !part.empty()) {
			cairo_move_to(cr, x, line_y + m.ascent);
			const std::string text = ShowLine(part, clip.right);
			// Drops the current point that cairo_show_text leaves behind, so it cannot enter the
			// next path.
			cairo_new_path(cr);
			if(TextObserver()) {
				Point at = Top().offset;
				TextObserver()({text, RectC(x + at.x, line_y + at.y, font.GetTextWidth(text), line_height), Top().box,
				                Top().clip});
			}
			if(font.IsUnderline() || font.IsStrikeout()) {
				int width = font.GetTextWidth(text);
				// One pixel for each 14 of font height, at least one: height 28 gives 2.
				int thick = std::max(1, font.GetHeight() / 14);
				if(font.IsUnderline())
					DrawRect(RectC(x, line_y + m.ascent + std::max(1, m.descent / 3), width, thick), ink);
				if(font.IsStrikeout())
					DrawRect(RectC(x, line_y + m.ascent - m.ascent * 3 / 10 - thick / 2, width, thick), ink);
			}
		}
		if(end == std::string_view::npos)
			break;
		start = end + 1;
	}
}

void CairoDraw::DrawImage(const Rect& dest, const Image& img, const Rect& src)
{
	if(dest.IsEmpty() || src.IsEmpty() || !IsPainting(dest))
		return;
	cairo_surface_t* s = GetImageSurface(img);
	if(!s)
		return;
	cairo_save(cr);
	// cairo_paint fills the whole clip, so this keeps the padded source inside `dest`.
	cairo_rectangle(cr, dest.left, dest.top, dest.Width(), dest.Height());
	cairo_clip(cr);
	cairo_translate(cr, dest.left, dest.top);
	bool scaled = dest.GetSize() != src.GetSize();
	if(scaled)
		cairo_scale(cr, double(dest.Width()) / src.Width(), double(dest.Height()) / src.Height());
	cairo_set_source_surface(cr, s, -src.left, -src.top);
	// Filter and extend belong to the pattern just made by cairo_set_source_surface, so they must
	// follow it. Padding repeats edge pixels, which keeps scaled borders from fading into
	// transparency.
	cairo_pattern_set_filter(cairo_get_source(cr), scaled ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
	cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
	cairo_paint(cr);
	cairo_restore(cr);
}

void CairoDraw::DrawImage(int x, int y, const Image& img, Color c)
{
	if(c.IsNull())
		return;
	cairo_surface_t* s = GetImageSurface(img);
	if(!s)
		return;
	SetColor(c);
	// Only the image's alpha counts here; its own colours are replaced by `c`.
	cairo_mask_surface(cr, s, x, y);
}

void CairoDraw::Push(Point offset, const Rect& clip, const Rect& box)
{
	cairo_save(cr);
	stack.push_back({offset, clip, box});
}

void CairoDraw::Offset(Point p)
{
	Push(Top().offset + p, Top().clip, Top().box);
	cairo_translate(cr, p.x, p.y);
}

void CairoDraw::Clip(const Rect& r)
{
	Rect device = r.Offseted(Top().offset).Intersected(Top().clip);
	// Rectangles that do not meet may intersect to negative sizes; this makes the clip exactly
	// zero-sized.
	if(device.IsEmpty())
		device = Rect(device.left, device.top, device.left, device.top);
	Push(Top().offset, device, r.Offseted(Top().offset));
	cairo_rectangle(cr, r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
	cairo_clip(cr);
}

void CairoDraw::ClipOff(const Rect& r)
{
	Clip(r);
	// Changes the entry Clip just pushed instead of pushing another, so a single End undoes both
	// clip and offset.
	stack.back().offset += r.TopLeft();
	cairo_translate(cr, r.left, r.top);
}

void CairoDraw::End()
{
	if(stack.size() <= 1)
		return; // unbalanced End: ignore rather than undo the caller's own state
	stack.pop_back();
	cairo_restore(cr);
}

Rect CairoDraw::GetClip() const
{
	// The clip is stored in device pixels; subtracting the offset gives the caller's coordinates.
	Point o = Top().offset;
	return Top().clip.Offseted(-o);
}

} // namespace tk
