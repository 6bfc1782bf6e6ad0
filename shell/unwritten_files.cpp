#include "shell/unwritten_files.h"

#include <set>

#include "toolkit/core/paths.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/save_guard.h"

namespace vm {

namespace {

std::string UnwrittenLine(const tk::UnsavedFile& file, const std::string& otherwise)
{
	return tk::SaveFailureMessage(file.path, file.why,
	                              otherwise.empty() ? tk::t_("Could not write") + " " + tk::MarkupEscape(file.path) : otherwise);
}

} // namespace

std::string UnwrittenFilesText(const std::vector<tk::UnsavedFile>& files)
{
	std::string text;
	for(const tk::UnsavedFile& file : files)
		text += (text.empty() ? "" : "&") + UnwrittenLine(file, {});
	return text;
}

void ReportUnwrittenFiles(const std::vector<tk::UnsavedFile>& files)
{
	if(!files.empty())
		tk::Exclamation(UnwrittenFilesText(files));
}

void ReportUnsavedSettings(const std::vector<tk::UnsavedFile>& files, SettingsWrite when, const std::string& otherwise)
{
	static std::set<std::string> told;
	std::string text;
	for(const tk::UnsavedFile& file : files) {
		// A file in the way stays there: said once. Any other failure may pass, and is told each time.
		if(file.why == tk::SaveFailure::NotRegular && !told.insert(file.path).second)
			continue;
		std::string line = UnwrittenLine(file, otherwise);
		// The session's settings are its .ini files; a translation file beside them is only a copy
		// of texts the program holds.
		if(when == SettingsWrite::OfThisSession && tk::GetFileExt(file.path) == ".ini")
			line += " " + tk::t_("The settings of this session were not saved.");
		else if(file.why == tk::SaveFailure::NotRegular || when == SettingsWrite::AtStart)
			line += " " + tk::t_("The program's default settings are used instead.");
		text += (text.empty() ? "" : "&") + line;
	}
	if(!text.empty())
		tk::Exclamation(text);
}

bool SaveFileNoting(const std::string& path, const std::string& data, std::vector<tk::UnsavedFile>& unwritten)
{
	if(tk::SaveFile(path, data))
		return true;
	unwritten.push_back({path, tk::LastSaveFailure()});
	return false;
}

} // namespace vm
