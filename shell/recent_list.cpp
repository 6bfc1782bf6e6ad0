/*
 * Keeps a recent-file list in place: one function adds a path at the front, the other drops
 * entries whose file no longer exists.
 */
#include "shell/recent_list.h"

#include <algorithm>

#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"

namespace vm {

void AddRecentPath(std::vector<std::string>& list, const std::string& path, int max)
{
	if(path.empty())
		return;
	if(list.empty()) {
		list.push_back(path);
		return;
	}
	// The match is on exact text, and a listed path keeps its place instead of moving to the
	// front.
	if(std::find(list.begin(), list.end(), path) != list.end())
		return;
	list.insert(list.begin(), path);
	// A negative `max` counts as 0. With `max` 2, adding c to [b, a] gives [c, b].
	size_t keep = static_cast<size_t>(std::max(max, 0));
	if(list.size() > keep)
		list.resize(keep);
}

std::vector<std::string> KeepExistingRecent(std::vector<std::string>& list)
{
	std::vector<std::string> taken;
	taken.swap(list);
	for(const std::string& entry : taken) {
		std::string path = tk::UnixPath(entry);
		if(tk::FileExists(path))
			list.push_back(path);
	}
	return list;
}

} // namespace vm
