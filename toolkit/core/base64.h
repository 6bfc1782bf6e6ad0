#pragma once
// Base64 (RFC 4648, "+" and "/", "=" padding).
#include <string>
#include <string_view>

namespace tk {

std::string Encode64(std::string_view data);

// Decodes Base64 text; blanks and line ends are skipped, missing padding is accepted. Any other
// byte outside the alphabet, or a lone trailing character, makes the text invalid: the result is
// then empty and `ok` is false.
std::string Decode64(std::string_view text, bool* ok = nullptr);

} // namespace tk
