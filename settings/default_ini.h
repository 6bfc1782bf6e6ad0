#pragma once
// The default main settings file that the program writes when include/vellumark.ini is missing.
#include "settings/settings.h"
#include "toolkit/core/translate.h"

#include <string>

namespace vm {

inline constexpr const char* kMainSettingsMissingMessage =
	tk::tt_("The vellumark.ini file is missing! A new one will be created.");

// The first-run values, put into the settings before the default file is written.
void ApplyFirstRunValues(Settings& settings);

// The whole default file, CR LF after every line; the header in the interface language, the
// APPFONTSIZE line with the standard font's height, FTFSEPARATOR and FTFJUSTIFY from `settings`.
std::string DefaultIniText(const Settings& settings, int std_font_height);

// Puts the first-run values into `settings` and saves the default file at `path` in one write
// through a temporary file. False when it could not be saved; an old file is then left whole.
bool WriteDefaultIni(Settings& settings, const std::string& path, int std_font_height);

} // namespace vm
