/*
 * Formats printf-style arguments into a std::string while the calling thread is switched to the C
 * locale. Format only packs its arguments for VFormat, which tries a small stack buffer and
 * formats again into the string when the result is longer.
 */
#include "toolkit/core/format.h"

#include <clocale>
#include <cstdio>
#include <locale.h>

namespace tk {

namespace {

// Switches this thread to the C locale while it lives.
class CLocaleScope {
public:
	CLocaleScope()
	{
		static locale_t c_locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
		previous_ = c_locale ? ::uselocale(c_locale) : static_cast<locale_t>(0);
	}
	~CLocaleScope()
	{
		if(previous_)
			::uselocale(previous_);
	}
	CLocaleScope(const CLocaleScope&) = delete;
	CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
	locale_t previous_;
};

} // namespace

std::string VFormat(const char* format, va_list args)
{
	CLocaleScope c_locale;
	// The first vsnprintf uses up the list it is given, so it gets a copy and args stays fresh for
	// a second pass.
	va_list copy;
	va_copy(copy, args);
	char small[256];
	int n = std::vsnprintf(small, sizeof small, format, copy);
	va_end(copy);
	if(n < 0)
		return std::string();
	if(static_cast<size_t>(n) < sizeof small)
		return std::string(small, static_cast<size_t>(n));
	// One byte more than the text, for the terminating zero vsnprintf writes; the resize below
	// drops it.
	std::string out(static_cast<size_t>(n) + 1, '\0');
	std::vsnprintf(out.data(), out.size(), format, args);
	out.resize(static_cast<size_t>(n));
	return out;
}

std::string Format(const char* format, ...)
{
	va_list args;
	va_start(args, format);
	std::string out = VFormat(format, args);
	va_end(args);
	return out;
}

} // namespace tk
