#pragma once
// Resolved cairo fonts, one per face, style and height, shared by the metrics and the drawing.
#include "toolkit/draw/font.h"

typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace tk {

struct FontMetrics {
	int ascent = 0;
	int descent = 0;
};

// The scaled font for `font` (owned by the cache, valid for the whole run). Never null: a face that
// is not installed falls back to what fontconfig offers for it.
cairo_scaled_font_t* GetScaledFont(const Font& font);
FontMetrics GetFontMetrics(const Font& font);

} // namespace tk
