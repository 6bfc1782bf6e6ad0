#pragma once
// Breaks text into lines no wider than a width, at blanks where it can and inside a word only
// when the word alone is wider. Line feeds always end a line. Shared by the read-only texts and
// the plain-text editor, so what is measured is what is drawn.
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/draw/font.h"

namespace tk {

struct WrappedLine {
	int start = 0; // first character (UTF-32 index)
	int end = 0;   // one past the last character shown; the blanks at a wrap are left out
};

// `width` <= 0 wraps only at line feeds. There is always at least one line.
std::vector<WrappedLine> WrapText(const std::u32string& text, const Font& font, int width);
// The same for UTF-8, giving each line's text.
std::vector<std::string> WrapTextLines(std::string_view utf8, const Font& font, int width);

// `text` as it fits `width` pixels in `font`: whole, or cut between characters and ended by "…";
// empty when not even "…" fits.
std::string ElideToWidth(const std::string& text, const Font& font, int width);
// The same, cut in the middle: its start and, in three times its room, its end kept (a file name
// keeps its folio and its extension).
std::string ElideMiddleToWidth(const std::string& text, const Font& font, int width);

} // namespace tk
