#pragma once
// RTF import and export. The reader accepts any bytes: unknown words are skipped, groups nested
// deeper than a limit and unbalanced braces are tolerated, and pictures and other destinations
// are ignored, so malformed input gives the readable part of the text.
#include <string>
#include <string_view>

#include "toolkit/richtext/rich_text.h"

namespace tk {

RichText ParseRTF(std::string_view rtf);
// A complete RTF document (Letter-sized default page, 1252 code page, other characters as \u).
std::string EncodeRTF(const RichText& text);

} // namespace tk
