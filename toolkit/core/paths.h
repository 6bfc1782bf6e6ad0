#pragma once
// Path text rules. Every function reads a backslash as a slash. The file name is the last path
// component; its extension is the part from its last "." on (dot included, empty when there is
// no dot), and its title is what comes before that dot.
#include <string>
#include <string_view>

namespace tk {

// Every backslash turned into a slash.
std::string UnixPath(std::string_view path);

std::string GetFileName(std::string_view path);    // "/a/b.tar.gz" -> "b.tar.gz"
std::string GetFileTitle(std::string_view path);   // "/a/b.tar.gz" -> "b.tar"
std::string GetFileExt(std::string_view path);     // "/a/b.tar.gz" -> ".gz"
// The folder part without the final slash: "/a/b.txt" -> "/a", "/b" -> "/", "b" -> "".
std::string GetFileFolder(std::string_view path);
// The path without its extension, followed by `ext` ("x/a.ged", "~tmp.csv" -> "x/a~tmp.csv").
std::string ForceExt(std::string_view path, std::string_view ext);

} // namespace tk
