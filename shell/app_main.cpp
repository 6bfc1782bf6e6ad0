// The program's main function, the same for every back end.
#include "shell/vellumark.h"

#include "settings/language_settings.h"
#include "toolkit/core/files.h"
#include "toolkit/core/ini.h"
#include "toolkit/core/translate.h"
#include "toolkit/draw/font.h"

namespace {

// The interface language from include/language/lang.ini again, after the window was built: what
// is set here stays for the run.
void ApplyLanguageFile()
{
	std::string ini_path = vm::LanguageIniPath();
	if(!tk::FileExists(ini_path))
		return;
	std::string value = tk::LoadIniFile(ini_path).Get("LANGUAGE", "DEFAULT");
	vm::LanguageChoice choice = vm::ChooseLanguage(value, "EN-US");
	tk::SetLanguage(choice.code);
	std::string file_value = value == "SYSTEM" || choice.from_value ? value : std::string("EN-US");
	std::string path = tk::TranslationFilePath(vm::LanguageFolder(), file_value);
	if(!path.empty() && tk::FileExists(path))
		tk::LoadTranslationFile(path, choice.code);
}

} // namespace

void AppMain()
{
	vellumark app;
	ApplyLanguageFile();
	tk::SetStdFont(tk::Font(tk::Font::kSansFace, tk::StdFont().GetHeight()));
	if(!tk::FileExists(app.WindowStatePath())) {
		app.MinimizeBox().MaximizeBox().Sizeable();
		app.SetRect(tk::RectC(0, 0, 1000, 760));
	}
	app.Run();
}
