// The main window's settings commands: thin wrappers over the settings files of settings/.
#include "shell/vellumark.h"

#include "settings/default_ini.h"
#include "settings/language_settings.h"
#include "settings/main_settings.h"
#include "settings/user_settings.h"
#include "shell/unwritten_files.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/prompt.h"

int vellumark::StdFontHeight() const
{
	return tk::StdFont().GetHeight();
}

InterfaceLanguageFirst::InterfaceLanguageFirst()
{
	vm::LoadLanguage(vm::LanguageFolder(), loadedname, &languageunsaved);
}

namespace {

// What the start tells of the settings files it could not write: something in a file's place (a
// FIFO, a socket, a device) and a full disk are news, as the program then goes on with its
// defaults where the user expects the file written. A folder not made yet or a program folder the
// user may not write goes on as it always has, with the program's defaults.
void ReportStartSettings(std::vector<tk::UnsavedFile> files)
{
	std::erase_if(files, [](const tk::UnsavedFile& f) {
		return f.why != tk::SaveFailure::NotRegular && f.why != tk::SaveFailure::DiskFull;
	});
	vm::ReportUnsavedSettings(files, vm::SettingsWrite::AtStart);
}

} // namespace

// The language itself was loaded before the members were built.
void vellumark::LoadLanguage()
{
	languagename = loadedname;
	ReportStartSettings(languageunsaved);
}

void vellumark::WriteDefaultIni()
{
	if(!vm::WriteDefaultIni(settings, vm::MainSettingsPath(), StdFontHeight()))
		ReportStartSettings({{vm::MainSettingsPath(), tk::LastSaveFailure()}});
}

void vellumark::LoadMainSettings()
{
	vm::LoadMainSettings(settings, vm::MainSettingsPath());
	Title(vm::ComposeWindowTitle(settings.titleprefix, templateauthor, editionsuffix, versionstring));
	tk::SetToolTipDelay(vm::ToolTipDelayMs(settings.tooltipdelay));
	ShowSettingFields();
	ApplyGridSwitches();
}

bool vellumark::LoadUserSettings()
{
	bool found = vm::LoadUserSettings(settings, vm::UserSettingsPath(), StdFontHeight());
	if(found)
		tk::SetToolTipDelay(vm::ToolTipDelayMs(settings.tooltipdelay));
	ShowSettingFields();
	ApplyGridSwitches();
	return found;
}

void vellumark::LoadCoordSettings()
{
	vm::LoadCoordSettings(settings, preferencelocks, vm::CoordSettingsPath());
	ApplyGridSwitches();
}

void vellumark::SaveUserSettings()
{
	vm::UserFileContext context;
	context.std_font_height = StdFontHeight();
	tk::Rect r = GetRect();
	context.window_left = r.left;
	context.window_top = r.top;
	context.window_width = r.Width();
	context.window_height = r.Height();
	vm::UserSaveResult result =
		vm::SaveUserSettings(settings, context, titlewords, vm::UserSettingsPath(), vm::TitlesPath());
	if(!result.user_saved)
		vm::ReportUnsavedSettings({{vm::UserSettingsPath(), result.user_failure}}, vm::SettingsWrite::OfThisSession,
		                          tk::t_(vm::kUserSaveFailedMessage));
}

void vellumark::ExitAdminMode()
{
	std::string title = GetTitle();
	vm::ExitAdminResult result = vm::ExitAdminMode(settings, vm::MainSettingsPath(), title);
	Title(title);
	if(result == vm::ExitAdminResult::Missing)
		tk::Exclamation(tk::t_(vm::kAdminFileMissingMessage));
	else if(result == vm::ExitAdminResult::SaveFailed)
		tk::Exclamation(tk::t_(vm::kAdminSaveFailedMessage));
}
