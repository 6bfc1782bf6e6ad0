#pragma once
// Finding the outside programs that two settings name: the character map in fixed places, and
// a python interpreter by searching a folder tree.
#include <string>
#include <vector>

namespace vm {

// The first of `places` that is a file; `current` when none is.
std::string FindFirstFile(const std::vector<std::string>& places, const std::string& current);

// The first of the desktops' character-map programs (gucharmap, kcharselect, charmap) found on
// the PATH, as a full path; empty when there is none.
std::string FindCharacterMap();

// Depth first, entries in the order the file system lists them: the first regular file (links
// followed) with an execute permission whose full path contains "python"; folders (links
// followed) are searched as they are met. Empty when none. A link back to a folder being
// searched is not entered again (it would lead round in circles), and the search goes no
// deeper than kMaxPythonDepth folders.
std::string SearchForPython(const std::string& folder);
constexpr int kMaxPythonDepth = 24;

} // namespace vm
