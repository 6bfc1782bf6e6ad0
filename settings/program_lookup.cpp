/*
 * Locates helper programs on disk, either by trying candidates in order or by walking a folder
 * tree. The walk is recursive: Search calls itself for each subfolder, shares one trail and one
 * result string across the levels, and a true return ends the levels above it.
 */
#include "settings/program_lookup.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

#include "toolkit/core/files.h"
#include "toolkit/core/process.h"

namespace vm {

std::string FindFirstFile(const std::vector<std::string>& places, const std::string& current)
{
	for(const std::string& p : places)
		if(tk::FileExists(p))
			return p;
	return current;
}

std::string FindCharacterMap()
{
	for(const char* name : {"gucharmap", "kcharselect", "charmap"}) {
		std::string path = tk::FindProgram(name);
		if(!path.empty())
			return path;
	}
	return std::string();
}

namespace {

struct FolderId {
	dev_t dev;
	ino_t ino;
	bool operator==(const FolderId&) const = default;
};

// `trail` holds the folders from the start down to this one.
bool Search(const std::string& folder, std::vector<FolderId>& trail, std::string& found)
{
	struct stat self;
	// The trail's size is the depth below the start folder, so a folder 24 levels down is still
	// opened and one at 25 is not.
	if(trail.size() > static_cast<size_t>(kMaxPythonDepth) || stat(folder.c_str(), &self) != 0)
		return false;
	FolderId id{self.st_dev, self.st_ino};
	// A link back to a folder above leads round in a circle: that folder is being searched.
	if(std::find(trail.begin(), trail.end(), id) != trail.end())
		return false;
	DIR* d = opendir(folder.c_str());
	if(!d)
		return false;
	trail.push_back(id);
	bool done = false;
	while(!done) {
		dirent* e = readdir(d);
		if(!e)
			break;
		std::string name = e->d_name;
		if(name == "." || name == "..")
			continue;
		std::string full = folder + "/" + name;
		struct stat st;
		if(stat(full.c_str(), &st) != 0)
			continue;
		if(S_ISREG(st.st_mode) && (st.st_mode & 0111)) {
			// The whole path is tested, so an executable "run" inside a folder "python3" matches
			// too.
			if(full.find("python") != std::string::npos) {
				found = full;
				done = true;
			}
		}
		else if(S_ISDIR(st.st_mode))
			done = Search(full, trail, found);
	}
	closedir(d);
	// Only folders above the current one stay on the trail, so a folder reached by two separate
	// links is searched both times.
	trail.pop_back();
	return done;
}

} // namespace

std::string SearchForPython(const std::string& folder)
{
	std::string found;
	std::vector<FolderId> trail;
	Search(folder, trail, found);
	return found;
}

} // namespace vm
