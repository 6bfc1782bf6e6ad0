#pragma once
// Font metrics of rich-text formats in dots, from glyph advances measured once per font and
// character, so laying out a long paragraph costs table look-ups.
#include <string>

#include "toolkit/draw/font.h"
#include "toolkit/richtext/rich_text.h"

namespace tk {

class RichFontMetrics {
public:
	explicit RichFontMetrics(const RichCharFormat& f);
	double GetAdvance(char32_t c); // dots
	int GetAscent() const { return ascent; }
	int GetDescent() const { return descent; }
	int GetHeight() const { return height; }   // the glyph height in dots (smaller for scripts)
	int GetRise() const { return rise; }       // baseline shift upwards for scripts

private:
	struct Cache;
	Cache* cache;
	int ascent = 0, descent = 0, height = 0, rise = 0;
};

// The screen font of a format at a zoom (pixels per dot).
Font RichScreenFont(const RichCharFormat& f, double zoom);
// Text as shown: capitals in upper case.
std::u32string RichShownText(const RichCharFormat& f, std::u32string_view text);

} // namespace tk
