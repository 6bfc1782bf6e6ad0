// TextPad picklist files on any text: the items read, written and read again settle at once (a
// second write gives the same items back).
#include "textpad/tp_picklist.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string_view input(reinterpret_cast<const char*>(data), size);
	std::vector<std::string> items = vm::ParseTextPadPickList(input);
	std::vector<std::string> once = vm::ParseTextPadPickList(vm::FormatTextPadPickList(items));
	std::vector<std::string> twice = vm::ParseTextPadPickList(vm::FormatTextPadPickList(once));
	if(once != twice)
		std::abort();
	(void)vm::TextPadPickListFileName(input);
	return 0;
}
