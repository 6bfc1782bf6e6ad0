#pragma once
// Files a command could not write (a full disk, no permission), named to the user.
#include <string>
#include <vector>

namespace vm {

// "Could not write" and the path, one such line for each file, in the message markup.
std::string UnwrittenFilesText(const std::vector<std::string>& paths);

// An exclamation box with that text; nothing when every file was written.
void ReportUnwrittenFiles(const std::vector<std::string>& paths);

// Saves through the safe save; a file that could not be written is added to `unwritten`.
bool SaveFileNoting(const std::string& path, const std::string& data, std::vector<std::string>& unwritten);

} // namespace vm
