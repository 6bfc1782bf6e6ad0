/*
 * Cuts path text at two offsets, the start of the last component and the dot of its extension, by
 * text alone and without touching the disk.
 */
#include "toolkit/core/paths.h"

namespace tk {

std::string UnixPath(std::string_view path)
{
	std::string out(path);
	for(char& c : out)
		if(c == '\\')
			c = '/';
	return out;
}

static size_t NameStart(std::string_view path)
{
	size_t slash = path.find_last_of("/\\");
	return slash == std::string_view::npos ? 0 : slash + 1;
}

// Position of the extension's dot in `path`, or the path's size when the name has none.
static size_t ExtStart(std::string_view path)
{
	size_t name = NameStart(path);
	size_t dot = path.rfind('.');
	// A dot before the name belongs to a folder: in "a.d/b" the dot is at 1 and the name at 4, so
	// the size, 5, is returned.
	return dot == std::string_view::npos || dot < name ? path.size() : dot;
}

std::string GetFileName(std::string_view path)
{
	return std::string(path.substr(NameStart(path)));
}

std::string GetFileTitle(std::string_view path)
{
	size_t name = NameStart(path);
	return std::string(path.substr(name, ExtStart(path) - name));
}

std::string GetFileExt(std::string_view path)
{
	return std::string(path.substr(ExtStart(path)));
}

std::string GetFileFolder(std::string_view path)
{
	size_t name = NameStart(path);
	if(name == 0)
		return std::string();
	// The only slash before the name is the root itself; cutting it off would leave "", which
	// means no folder.
	if(name == 1)
		return "/";
	return UnixPath(path.substr(0, name - 1));
}

std::string ForceExt(std::string_view path, std::string_view ext)
{
	return UnixPath(path.substr(0, ExtStart(path))) + std::string(ext);
}

} // namespace tk
