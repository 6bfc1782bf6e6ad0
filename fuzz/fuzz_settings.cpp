// The three settings readers on any text, split at NUL bytes into vellumark.ini, user.ini and
// coord.ini: no crash, and the user settings file written afterwards reads back to itself.
#include "settings/coord_settings.h"
#include "settings/main_settings.h"
#include "settings/user_settings.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string_view input(reinterpret_cast<const char*>(data), size);
	std::string_view parts[3];
	for(std::string_view& part : parts) {
		size_t end = input.find('\0');
		part = input.substr(0, end);
		input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
	}
	const std::string none = "/nonexistent-vm-fuzz";
	vm::Settings s = vm::BuiltInSettings(13);
	vm::PreferenceLocks locks;
	vm::ReadMainSettings(s, tk::LoadIniText(parts[0], none));
	vm::ReadUserSettings(s, tk::LoadIniText(parts[1], none), 13);
	vm::ResetCoordinatorSwitches(s, locks);
	vm::ReadCoordSettings(s, locks, tk::LoadIniText(parts[2], none));

	std::string written = vm::UserSettingsText(s, {});
	vm::Settings back = s;
	vm::ReadUserSettings(back, tk::LoadIniText(written, none), 13);
	if(vm::UserSettingsText(back, {}) != written)
		std::abort();
	if(vm::ToolTipDelayMs(s.tooltipdelay) < 0)
		std::abort();
	return 0;
}
