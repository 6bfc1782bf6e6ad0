// The Applications menu file on any text: the rows read, written and read again give the same
// file, and every menu entry has a title and a command without commas.
#include "settings/app_menu.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string_view input(reinterpret_cast<const char*>(data), size);
	vm::AppMenuRows rows;
	vm::ParseAppMenu(input, rows);
	std::string written = vm::FormatAppMenu(rows);
	vm::AppMenuRows back;
	vm::ParseAppMenu(written, back);
	if(vm::FormatAppMenu(back) != written)
		std::abort();
	for(const vm::AppMenuEntry& e : vm::AppMenuEntries(rows))
		if(e.text.find(',') != std::string::npos || e.command.find(',') != std::string::npos)
			std::abort();
	return 0;
}
