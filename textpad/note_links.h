#pragma once
// The texts that notes and media put into a worksheet cell.
#include <string>
#include <vector>

namespace vm {

// A note's file name with the ending ".txt" (an existing ending is replaced).
std::string NoteFileName(const std::string& chosen);

// The name proposed for a new note on a grid row (0 for the first row): "note<row>.txt".
std::string NewNoteName(int row);

// One file: its path. Several: the first file's folder with "/", then "#", then "," and the name
// of each file, e.g. "/scans/1881/#,a.jpg,b.jpg".
std::string MediaLinkText(const std::vector<std::string>& files);

} // namespace vm
