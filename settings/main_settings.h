#pragma once
// The main settings file include/vellumark.ini: reading every key into the settings, admin mode,
// and leaving admin mode by rewriting the file.
#include "settings/settings.h"
#include "toolkit/core/ini.h"
#include "toolkit/core/translate.h"

#include <string>
#include <string_view>

namespace vm {

// The title prefix while admin mode is on.
inline constexpr const char* kAdminTitlePrefix = " ADMIN MODE!  ";

// The file's path in the program folder.
std::string MainSettingsPath();

// Takes every key of the main reader from `ini`, a missing key by its built-in default, and
// applies the rules that go beyond one setting: admin mode sets `templateprotect` and
// `titleprefix`, and the zoom mode `lastzoom` goes back to full size (-2).
void ReadMainSettings(Settings& settings, const tk::IniMap& ini);
// Reads the file at `path`; a missing or unreadable file gives every key its built-in default.
void LoadMainSettings(Settings& settings, const std::string& path);

// Admin mode is on while `adminmode` is above 0.
bool IsAdminMode(const Settings& settings);

// The window title: the admin prefix, the template's author, "  Vellumark", the edition suffix,
// a blank and the version.
std::string ComposeWindowTitle(std::string_view titleprefix, std::string_view templateauthor,
                               std::string_view editionsuffix, std::string_view versionstring);

// The tool-tip delay in whole milliseconds.
int ToolTipDelayMs(double seconds);

// The file text with every line that holds "ADMINMODE" replaced by "ADMINMODE=0": split at line
// feeds dropping empty pieces, carriage returns removed, every line ended by CR LF. A
// WEB_DOWNLOAD_PASS line is left out: the password is never stored.
std::string AdminModeOffText(std::string_view text);

enum class ExitAdminResult {
	Done,        // the file now says ADMINMODE=0
	Missing,     // no file: nothing changed, admin mode stays
	SaveFailed,  // the file is left whole; admin mode is left for this run all the same
};

inline constexpr const char* kAdminFileMissingMessage =
	tk::tt_("Cannot find 'vellumark.ini'. You need to restart vellumark");
inline constexpr const char* kAdminSaveFailedMessage = tk::tt_("Error saving vellumark.ini !");

// Leaves admin mode: rewrites the file at `path` (through a temporary file, so a failed write
// leaves the old one whole), sets `adminmode` to 0 and removes the title prefix from `title`.
// The caller shows the message of the result (the texts above, translated) and pauses.
ExitAdminResult ExitAdminMode(Settings& settings, const std::string& path, std::string& title);

} // namespace vm
