/*
 * Measures text in pixels and holds the shared standard font. A width is the cache's summed
 * advance, or cairo's own measurement when the cache declines the text. The standard font is read
 * and replaced under one mutex and handed out as a copy, so replacing it leaves existing fonts
 * unchanged.
 */
#include "toolkit/draw/font.h"

#include <algorithm>
#include <cairo.h>
#include <mutex>

#include "toolkit/draw/font_cache.h"
#include "toolkit/draw/text_utf8.h"

namespace tk {

static std::mutex std_font_lock;

static Font& StdFontStore()
{
	// Needs the two-argument constructor: the default one calls StdFont(), which would lock
	// std_font_lock again and re-enter this initialisation.
	static Font font(Font::kSansFace, Font::kStdHeight);
	return font;
}

Font::Font() : Font(StdFont()) {}

Font::Font(std::string face, int height) : face(std::move(face)), height(height > 0 ? height : 1) {}

int Font::GetAscent() const
{
	return GetFontMetrics(*this).ascent;
}

int Font::GetDescent() const
{
	return GetFontMetrics(*this).descent;
}

int Font::GetLineHeight() const
{
	FontMetrics m = GetFontMetrics(*this);
	return m.ascent + m.descent;
}

int Font::GetTextWidth(std::string_view utf8) const
{
	if(utf8.empty())
		return 0;
	// Plain ASCII is what the clean-up would give back unchanged.
	bool plain = std::all_of(utf8.begin(), utf8.end(), [](char c) { return c > 0 && c != '\t'; });
	std::string cleaned = plain ? std::string() : ValidUtf8(utf8);
	std::string_view text = plain ? utf8 : std::string_view(cleaned);
	double advance = 0;
	if(!GetTextAdvance(*this, text, advance)) {
		// The string copy supplies the terminating NUL that a string_view lacks.
		cairo_text_extents_t extents{};
		cairo_scaled_font_text_extents(GetScaledFont(*this), std::string(text).c_str(), &extents);
		advance = extents.x_advance;
	}
	return static_cast<int>(advance + 0.5);
}

Size Font::GetTextSize(std::string_view utf8) const
{
	// Empty text still counts as one line, and "ab\n" counts as two, the second of zero width.
	int lines = 1;
	int width = 0;
	size_t start = 0;
	for(;;) {
		size_t end = utf8.find('\n', start);
		width = std::max(width, GetTextWidth(utf8.substr(start, end == std::string_view::npos ? end : end - start)));
		if(end == std::string_view::npos)
			break;
		lines++;
		start = end + 1;
	}
	return {width, lines * GetLineHeight()};
}

int Font::GetAverageWidth() const
{
	return GetTextWidth("x");
}

Font StdFont()
{
	std::lock_guard<std::mutex> guard(std_font_lock);
	return StdFontStore();
}

Font StdFont(int height)
{
	return StdFont().Height(height);
}

void SetStdFont(const Font& font)
{
	std::lock_guard<std::mutex> guard(std_font_lock);
	StdFontStore() = font;
}

void ResetStdFace()
{
	std::lock_guard<std::mutex> guard(std_font_lock);
	Font& font = StdFontStore();
	// Bold, italic, underline and strikeout are reset too; only the height survives.
	font = Font(Font::kSansFace, font.GetHeight());
}

} // namespace tk
