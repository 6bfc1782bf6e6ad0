// The web page header and footer templates on any text, filled as the HTML export fills them.
#include "exports/html_pages.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string input(reinterpret_cast<const char*>(data), size);
	(void)vm::FillWebTemplate(input, 2024, "ann", std::string("people"));
	(void)vm::FillWebTemplate(input, -1, input, std::nullopt);
	return 0;
}
