#pragma once
// The user settings file include/user.ini, written whole at every quit and read at start-up
// after the main settings file, and the title keywords file include/titles written with it.
#include "settings/settings.h"
#include "toolkit/core/files.h"
#include "toolkit/core/ini.h"
#include "toolkit/core/translate.h"

#include <string>
#include <string_view>

namespace vm {

// The settings-layout version this system writes; a user.ini of an older layout does not give
// its tool-tip delay.
inline constexpr int kSettingsLayoutVersion = 2;

inline constexpr const char* kUserSaveFailedMessage = tk::tt_("Error saving user.ini !");

std::string UserSettingsPath();
std::string TitlesPath();

// What the writer asks for at quit beyond the settings themselves.
struct UserFileContext {
	int std_font_height = 0;
	int window_left = 0;
	int window_top = 0;
	int window_width = 0;
	int window_height = 0;
};

// The whole user.ini text, CR LF after every line.
std::string UserSettingsText(const Settings& settings, const UserFileContext& context);

// The titles file from the keyword list: "||" becomes "|", "|" a line feed, and blanks and line
// breaks are stripped from both ends; no line end after the last keyword.
std::string TitlesText(std::string_view titlewords);

struct UserSaveResult {
	bool user_saved = false;
	bool titles_saved = false;
	tk::SaveFailure user_failure = tk::SaveFailure::None; // why user.ini was not saved
};

// Writes user.ini and then, whatever became of it, the titles file; each through a temporary
// file, so a failed write leaves the old file whole. The caller tells why user.ini was not saved,
// kUserSaveFailedMessage (translated) where there is no reason of its own; a failed titles file
// is not reported.
UserSaveResult SaveUserSettings(const Settings& settings, const UserFileContext& context,
                                std::string_view titlewords, const std::string& user_path,
                                const std::string& titles_path);

// Takes every key the reader knows: a key missing from `ini` keeps the setting or takes the
// fixed value of its line, then the special rules (tool-tip delay by layout version, negative
// COMMA and QUOTE, the grid font size from the standard font).
void ReadUserSettings(Settings& settings, const tk::IniMap& ini, int std_font_height);
// False (and nothing changed) when the file does not exist.
bool LoadUserSettings(Settings& settings, const std::string& path, int std_font_height);

// The early reader: WORKTYPE, SIDEBYSIDE and IMAGELEFT only, by the same rules.
void ReadWorkTypeSettings(Settings& settings, const tk::IniMap& ini);
bool LoadWorkTypeSettings(Settings& settings, const std::string& path);

} // namespace vm
