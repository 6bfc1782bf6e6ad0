/*
 * Builds note names and the cell text for media files, whose "#" list is the form that
 * ParseLinkText takes apart again.
 */
#include "textpad/note_links.h"

#include "toolkit/core/paths.h"

namespace vm {

std::string NoteFileName(const std::string& chosen)
{
	// An empty name stays empty and does not become a bare ".txt".
	return chosen.empty() ? chosen : tk::ForceExt(chosen, ".txt");
}

std::string NewNoteName(int row)
{
	return "note" + std::to_string(row) + ".txt";
}

std::string MediaLinkText(const std::vector<std::string>& files)
{
	if(files.empty())
		return std::string();
	if(files.size() == 1)
		return files.front();
	// The first file's folder stands for all, so files from other folders would get wrong paths.
	std::string folder = tk::GetFileFolder(files.front());
	std::string out = folder + (folder.empty() || folder.back() != '/' ? "/" : "") + "#";
	for(const std::string& f : files)
		out += "," + tk::GetFileName(f);
	return out;
}

} // namespace vm
