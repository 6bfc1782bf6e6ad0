#pragma once
// Whole-file reading and safe writing, and the program's own folder.
#include <string>
#include <string_view>

namespace tk {

// Reads a whole file as bytes. A missing or unreadable file reads as empty text; `ok` tells which.
std::string LoadFile(const std::string& path, bool* ok = nullptr);

// Writes `data` as the whole new content of `path`: first to a temporary file in the same folder,
// every write and the close checked, then renamed over the target. On failure the old file is
// untouched, the temporary file is removed and false is returned.
bool SaveFile(const std::string& path, std::string_view data);

// The running executable's full path and its folder (never the working directory).
std::string GetExeFilePath();
std::string GetExeFolder();

// Joins a folder and a name with exactly one slash between them.
std::string AppendFileName(const std::string& folder, const std::string& name);

} // namespace tk
