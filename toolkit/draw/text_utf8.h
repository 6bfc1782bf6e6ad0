#pragma once
// UTF-8 clean-up for text handed to cairo, which refuses (and then stops drawing) on bad input.
#include <string>
#include <string_view>

namespace tk {

// The characters cairo takes in its UTF-8 text; on any other (a noncharacter such as U+FFFE) it
// refuses the whole text, and the font draws and measures nothing from then on.
inline bool CairoTakes(char32_t c)
{
	return c < 0x110000 && (c & 0xFFFFF800) != 0xD800 && (c < 0xFDD0 || c > 0xFDEF) && (c & 0xFFFE) != 0xFFFE;
}

// `text` with every invalid or overlong sequence, and every character cairo refuses, replaced by
// U+FFFD, NUL bytes dropped and each tab drawn as four blanks.
std::string ValidUtf8(std::string_view text);

} // namespace tk
