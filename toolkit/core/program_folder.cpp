/*
 * Answers with the test folder when one is set and otherwise with the executable's; one mutex
 * guards the test folder.
 */
#include "toolkit/core/program_folder.h"

#include "toolkit/core/files.h"

#include <mutex>

namespace tk {

namespace {

std::mutex& FolderMutex()
{
	// Built at the first call, so it is ready even for code that runs during static
	// initialization.
	static std::mutex mutex;
	return mutex;
}

std::string& TestFolder()
{
	static std::string folder;
	return folder;
}

} // namespace

std::string GetProgramFolder()
{
	{
		std::lock_guard<std::mutex> lock(FolderMutex());
		if(!TestFolder().empty())
			return TestFolder();
	}
	return GetExeFolder();
}

std::string GetProgramFile(const std::string& relative)
{
	return AppendFileName(GetProgramFolder(), relative);
}

void SetProgramFolderForTest(const std::string& folder)
{
	std::lock_guard<std::mutex> lock(FolderMutex());
	TestFolder() = folder;
}

} // namespace tk
