#include "settings/main_settings.h"
#include "settings/setting_limits.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/program_folder.h"

#include <cmath>

namespace vm {

std::string MainSettingsPath()
{
	return tk::GetProgramFile("include/vellumark.ini");
}

void ReadMainSettings(Settings& s, const tk::IniMap& ini)
{
	for(Key key : kMainKeys) {
		const std::string* value = ini.Find(KeyName(key));
		ReadKey(s, key, value ? *value : MainDefaultText(key));
	}
	if(IsAdminMode(s)) {
		s.templateprotect = 0;
		s.titleprefix = kAdminTitlePrefix;
	}
	else {
		s.templateprotect = 1;
		s.titleprefix.clear();
	}
	s.lastzoom = -2;
	HoldToLimits(s, s.gridfontsize);
}

void LoadMainSettings(Settings& settings, const std::string& path)
{
	ReadMainSettings(settings, tk::LoadIniFile(path));
}

bool IsAdminMode(const Settings& settings)
{
	return settings.adminmode > 0;
}

std::string ComposeWindowTitle(std::string_view titleprefix, std::string_view templateauthor,
                               std::string_view editionsuffix, std::string_view versionstring)
{
	std::string title(titleprefix);
	title += templateauthor;
	title += "  Vellumark";
	title += editionsuffix;
	title += ' ';
	title += versionstring;
	return title;
}

int ToolTipDelayMs(double seconds)
{
	// The delay is kept within 0 to 4.9 s by its readers; the guard keeps a stray value from
	// overflowing the conversion.
	if(!(seconds >= 0) || seconds > 1e6)
		return 500;
	return static_cast<int>(std::floor(seconds * 1000 + 1e-9));
}

std::string AdminModeOffText(std::string_view text)
{
	std::string out;
	for(std::string_view line : tk::SplitViews(text, '\n')) {
		std::string clean;
		for(char c : line)
			if(c != '\r')
				clean += c;
		// The download password is never stored: a line of it typed into the file goes.
		size_t eq = clean.find('=');
		if(eq != std::string::npos && tk::TrimBoth(clean.substr(0, eq)) == "WEB_DOWNLOAD_PASS")
			continue;
		out += clean.find("ADMINMODE") != std::string::npos ? std::string("ADMINMODE=0") : clean;
		out += "\r\n";
	}
	return out;
}

ExitAdminResult ExitAdminMode(Settings& settings, const std::string& path, std::string& title)
{
	if(!tk::FileExists(path))
		return ExitAdminResult::Missing;
	bool ok = false;
	std::string text = tk::LoadFile(path, &ok);
	ExitAdminResult result = ExitAdminResult::Done;
	// An unreadable file is not rewritten: saving an empty text would lose every setting.
	if(!ok || !tk::SaveFile(path, AdminModeOffText(text)))
		result = ExitAdminResult::SaveFailed;
	settings.adminmode = 0;
	if(!title.empty() && !settings.titleprefix.empty()) {
		title = tk::ReplaceAll(title, settings.titleprefix, "");
		settings.titleprefix.clear();
	}
	return result;
}

} // namespace vm
