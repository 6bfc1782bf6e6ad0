#pragma once
// UTF-8 clean-up for text handed to cairo, which refuses (and then stops drawing) on bad input.
#include <string>
#include <string_view>

namespace tk {

// `text` with every invalid or overlong sequence replaced by U+FFFD, NUL bytes dropped and each tab
// drawn as four blanks.
std::string ValidUtf8(std::string_view text);

} // namespace tk
