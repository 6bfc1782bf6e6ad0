// QTF parsing of any text, then writing it back and parsing that: the writer's output must read
// back as the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "toolkit/richtext/qtf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string_view input(reinterpret_cast<const char*>(data), size);
	tk::RichText text = tk::ParseQTF(input);
	std::string qtf = tk::AsQTF(text);
	if(!(tk::ParseQTF(qtf) == text))
		std::abort();
	return 0;
}
