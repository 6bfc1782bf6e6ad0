#include "toolkit/draw/text_utf8.h"

#include <cstdint>

namespace tk {

static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the valid sequence starting at s[i], or 0 when it is not one.
static size_t SequenceLength(std::string_view s, size_t i)
{
	auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
	uint8_t c = byte(i);
	if(c < 0x80)
		return 1;
	size_t n;
	uint32_t cp;
	if(c >= 0xC2 && c <= 0xDF) { n = 2; cp = c & 0x1F; }
	else if(c >= 0xE0 && c <= 0xEF) { n = 3; cp = c & 0x0F; }
	else if(c >= 0xF0 && c <= 0xF4) { n = 4; cp = c & 0x07; }
	else
		return 0;
	if(i + n > s.size())
		return 0;
	for(size_t k = 1; k < n; k++) {
		uint8_t t = byte(i + k);
		if((t & 0xC0) != 0x80)
			return 0;
		cp = cp << 6 | (t & 0x3F);
	}
	if((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
		return 0;
	return n;
}

std::string ValidUtf8(std::string_view text)
{
	std::string out;
	out.reserve(text.size());
	size_t i = 0;
	while(i < text.size()) {
		size_t n = SequenceLength(text, i);
		if(n == 0) {
			out += kReplacement;
			i++;
			continue;
		}
		if(text[i] == '\t')
			out += "    ";  // fonts have no glyph for a tab: it would show as a box
		else if(text[i] != '\0')
			out.append(text.substr(i, n));
		i += n;
	}
	return out;
}

} // namespace tk
