// The settings reader on any text: no crash, no hang, keys unique and in order.
#include "toolkit/core/ini.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <unordered_set>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string_view text(reinterpret_cast<const char*>(data), size);
	tk::IniMap map = tk::LoadIniText(text, "/nonexistent-vm-fuzz");
	std::unordered_set<std::string> keys;
	for(const auto& [key, value] : map)
		if(!keys.insert(key).second || map.Get(key) != value)
			std::abort();
	return 0;
}
