#pragma once
// QTF, the toolkit's rich-text markup:
//   "[codes text]" formats text; codes end at the first blank (or ";" for paragraph codes):
//   "*" bold, "/" italic, "_" underline, "-" strikeout, "~" capitals, "`" superscript,
//   "," subscript, "0".."9" size, "+N" height in dots, "!face!" font face, "A" sans, "R" serif,
//   "C" monospace, "@N" / "@(r.g.b)" ink, "$N" / "$(r.g.b)" paper, "^target^" link;
//   paragraph codes "<" left, "=" centre, ">" right, "#" justify, "lN" "rN" "iN" "bN" "aN"
//   margins, indent, space before and after, "O0".."O4" bullets, "P" new page, "sN" style.
//   "&" ends a paragraph, "-|" is a tab, "`c" is c literally; line feeds are ignored;
//   "@@png:CX:CY:base64@@" is a picture of CX x CY dots.
//   "{{w:w:w options; cell :: cell :: ... }}" is a table whose cells flow row by row; the option
//   "hN" repeats N header rows. "$$..." style definitions and "{...}" groups in codes are skipped.
// A paragraph takes the paragraph format of the last bracket that set one inside it.
#include <string>
#include <string_view>

#include "toolkit/richtext/rich_text.h"

namespace tk {

RichText ParseQTF(std::string_view qtf);
std::string AsQTF(const RichText& text);

// Escapes plain text for QTF: every character from "!" to code 127 that is not an ASCII letter or
// digit gets a backtick in front, a line feed becomes "&", everything else stays.
std::string QtfEscape(std::string_view text);

} // namespace tk
