// TextPad picklist files on any bytes, in every character set setting. In UTF-8 the items read,
// written and read again settle at once (a second write gives the same items back); a file in a
// single-byte set whose bytes happen to be valid UTF-8 is read as UTF-8, so there only the
// reading is checked.
#include "textpad/tp_picklist.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string_view input(reinterpret_cast<const char*>(data), size);
	for(int charset : {0, 1, 2}) {
		std::vector<std::string> items = vm::ParseTextPadPickList(input, charset);
		std::vector<std::string> once = vm::ParseTextPadPickList(vm::FormatTextPadPickList(items, charset), charset);
		std::vector<std::string> twice = vm::ParseTextPadPickList(vm::FormatTextPadPickList(once, charset), charset);
		if(charset == 0 && once != twice)
			std::abort();
	}
	(void)vm::TextPadPickListFileName(input);
	return 0;
}
