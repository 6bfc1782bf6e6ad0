/*
 * Words the reason for a failed save as markup and can show it in a box. ExclaimUnsaved and
 * LastSaveFailureMessage take the reason from LastSaveFailure, so they belong right after the
 * failed save, before another one is tried.
 */
#include "toolkit/gui/save_guard.h"

#include "toolkit/core/translate.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"

namespace tk {

std::string SaveFailureMessage(const std::string& path, SaveFailure why, const std::string& otherwise)
{
	// Named as the readers name a file they refuse.
	const std::string leaf = path.substr(path.rfind('/') + 1);
	// A path such as "out/" has nothing after its slash; the full path then stands in as the name.
	const std::string name = MarkupEscape(leaf.empty() ? path : leaf);
	if(why == SaveFailure::NotRegular)
		return name + " " + t_("is not a regular file") + ".";
	// Past this point just three reasons remain, which is why the last branch below can stand for
	// FolderReadOnly without a test.
	if(why != SaveFailure::DiskFull && why != SaveFailure::FolderReadOnly && why != SaveFailure::NoMemory)
		return otherwise;
	std::string text = name + " " +
	                   (why == SaveFailure::DiskFull   ? t_("could not be saved: the disk is full.")
	                    : why == SaveFailure::NoMemory ? t_("could not be saved: there is not enough memory.")
	                                                   : t_("could not be saved: the folder cannot be written."));
	// The save never touches the old file; a new one simply is not there.
	if(FileExists(path))
		text += " " + t_("The file on disk is unchanged.");
	return text;
}

std::string LastSaveFailureMessage(const std::string& path, const std::string& otherwise)
{
	return SaveFailureMessage(path, LastSaveFailure(), otherwise);
}

void ExclaimUnsaved(const std::string& path, const std::string& otherwise)
{
	Exclamation(LastSaveFailureMessage(path, otherwise));
}

} // namespace tk
