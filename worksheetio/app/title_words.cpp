// The title keywords: the user's list from include/titles beside the built-in words.
#include "shell/vellumark.h"

#include "toolkit/core/files.h"
#include "toolkit/core/user_text.h"
#include "toolkit/core/program_folder.h"
#include "worksheetio/title_words.h"

void vellumark::LoadTitleWords()
{
	std::string path = tk::GetProgramFile("include/titles");
	if(!tk::FileExists(path))
		return;
	titlewords = vm::TitleWordsFromFile(tk::LoadUserText(path, settings.charset));
}

bool vellumark::IsTitleRow(const std::string& line) const
{
	return vm::IsTitleRow(line, titlewords, settings.titlescan != 0);
}
