#pragma once
// Resolved cairo fonts, one per face, style and height, shared by the metrics and the drawing.
#include "toolkit/draw/font.h"

typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace tk {

struct FontMetrics {
	int ascent = 0;
	int descent = 0;
};

// The scaled font for `font` (owned by the cache, valid until ReleaseFonts). Never null: a face
// that is not installed falls back to what fontconfig offers for it.
cairo_scaled_font_t* GetScaledFont(const Font& font);
FontMetrics GetFontMetrics(const Font& font);
// The advance of `utf8` (valid UTF-8, no NUL) in `font`, as cairo lays it out: the sum of its
// glyphs' advances, each asked of cairo once per font and kept. False, with nothing measured,
// for text that cairo would refuse.
bool GetTextAdvance(const Font& font, std::string_view utf8, double& advance);
// Gives every cached font back to cairo, along with the fonts cairo itself keeps for reuse and its
// other static caches, so the glyphs a display connection holds can go before it closes. Only
// while no drawing is under way; later lookups make the fonts again.
void ReleaseFonts();

} // namespace tk
