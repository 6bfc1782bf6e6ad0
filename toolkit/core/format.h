#pragma once
// printf-style formatting into a std::string, always with the C locale's decimal point, so
// "Zoom: %2.2f" of -0.3 gives "Zoom: -0.30" whatever locale the desktop has set.
#include <cstdarg>
#include <string>

namespace tk {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string VFormat(const char* format, va_list args);

} // namespace tk
