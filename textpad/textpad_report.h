#pragma once
// The TextPad document on pages: laid out on a text area at each page's top-left corner.
#include "toolkit/report/report.h"
#include "toolkit/richtext/rich_text.h"

namespace vm {

// Printing lays the text out on 3968 x 6074 dots (about 168 x 257 mm), upright.
inline constexpr tk::Size kTextPadPrintArea{3968, 6074};
// PDF pages are 4368 x 6474 dots with the text on the same area.
inline constexpr tk::Size kTextPadPdfPage{4368, 6474};

tk::Report TextPadReport(const tk::RichText& text, tk::Size page, tk::Size area);

} // namespace vm
