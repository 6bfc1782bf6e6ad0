#pragma once
// The program folder: every path the program keeps is formed from it. It is the executable's
// folder; a test may point it at a temporary folder, and nothing else changes it.
#include <string>

namespace tk {

std::string GetProgramFolder();

// The program folder joined with a relative path such as "include/vellumark.ini".
std::string GetProgramFile(const std::string& relative);

// For tests only: `folder` becomes the program folder; an empty text returns to the executable's.
void SetProgramFolderForTest(const std::string& folder);

} // namespace tk
