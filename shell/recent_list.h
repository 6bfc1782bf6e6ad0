#pragma once
// The rules of a recent-file list, newest first, without any window.
#include <string>
#include <vector>

namespace vm {

// Adds `path`: nothing when it is empty or already listed; at the front otherwise, keeping the
// newest `max` entries (a first entry in an empty list stays whatever `max` is).
void AddRecentPath(std::vector<std::string>& list, const std::string& path, int max);

// Takes every entry out of `list`, turns backslashes into slashes and puts back those whose file
// exists, in order; returns the ones put back.
std::vector<std::string> KeepExistingRecent(std::vector<std::string>& list);

} // namespace vm
