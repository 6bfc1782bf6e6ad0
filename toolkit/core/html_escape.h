#pragma once
#include <string>
#include <string_view>

namespace tk {

// Text made safe for HTML element content and double-quoted attribute values.
std::string HtmlEscape(std::string_view text);

} // namespace tk
