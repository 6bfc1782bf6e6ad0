#include "toolkit/draw/text_utf8.h"

#include "toolkit/core/utf8.h"

namespace tk {

static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::string ValidUtf8(std::string_view text)
{
	std::string out;
	out.reserve(text.size());
	size_t i = 0;
	while(i < text.size()) {
		size_t n = Utf8SequenceLength(text, i);
		if(n == 0) {
			out += kReplacement;
			i++;
			continue;
		}
		size_t at = i;
		if(text[i] == '\t')
			out += "    ";  // fonts have no glyph for a tab: it would show as a box
		else if(n >= 3 && !CairoTakes(DecodeUtf8(text, at)))
			out += kReplacement;
		else if(text[i] != '\0')
			out.append(text.substr(i, n));
		i += n;
	}
	return out;
}

} // namespace tk
