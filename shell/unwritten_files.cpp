#include "shell/unwritten_files.h"

#include "toolkit/core/files.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"

namespace vm {

std::string UnwrittenFilesText(const std::vector<std::string>& paths)
{
	std::string text;
	for(const std::string& path : paths)
		text += (text.empty() ? "" : "&") + tk::t_("Could not write") + " " + tk::MarkupEscape(path);
	return text;
}

void ReportUnwrittenFiles(const std::vector<std::string>& paths)
{
	if(!paths.empty())
		tk::Exclamation(UnwrittenFilesText(paths));
}

bool SaveFileNoting(const std::string& path, const std::string& data, std::vector<std::string>& unwritten)
{
	if(tk::SaveFile(path, data))
		return true;
	unwritten.push_back(path);
	return false;
}

} // namespace vm
