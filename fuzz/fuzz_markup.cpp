// The message markup of prompts and labels on any text; escaped text reads back as itself.
#include "toolkit/gui/markup.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string_view input(reinterpret_cast<const char*>(data), size);
	for(const tk::MarkupRun& run : tk::ParseMarkup(input))
		if(run.line_break && !run.text.empty())
			std::abort();
	(void)tk::MarkupToPlain(input);
	if(tk::MarkupToPlain(tk::MarkupEscape(input)) != input)
		std::abort();
	return 0;
}
