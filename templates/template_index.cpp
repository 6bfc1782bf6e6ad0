/*
 * Maps templates to their paths by column titles: each file's text is reduced to one key, and
 * files with an empty key are left out. Sub-folders are indexed before the root, so their entries
 * come first.
 */
#include "templates/template_index.h"

#include "templates/text_clean.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/user_text.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"

namespace vm {

std::string TemplateFileKey(std::string_view text, bool extended)
{
	std::string key;
	std::vector<std::string> pieces = tk::Split(text, "{", true);
	// Empty pieces are kept, so piece 0 is what precedes the first "{", even when the text starts
	// with a brace.
	for(size_t i = 1; i < pieces.size(); i++) {
		std::string piece = pieces[i];
		std::erase(piece, '\r');
		std::erase(piece, '\n');
		piece = piece.substr(0, piece.find('}'));
		for(const std::string& entry : tk::Split(piece, ">>", true)) {
			if(entry.find('=') == std::string::npos)
				continue;
			std::vector<std::string> parts = tk::Split(entry, "=", true);
			// Titles are joined without a separator: "FIELD=First Name" and then "FIELD=No-1" give
			// "firstnameno1".
			if(parts.size() == 2 && tk::TrimBlanks(parts[0]) == "FIELD")
				key += TitleKeyForm(tk::TrimBlanks(parts[1]), extended);
		}
	}
	return key;
}

void IndexTemplateFiles(TemplateIndex& index, const std::string& folder, bool extended, int charset)
{
	const std::string dir = tk::UnixPath(folder);
	for(const std::string& name : tk::FindFiles(dir, "*.tpl")) {
		std::string path = tk::AppendFileName(dir, name);
		std::string key = TemplateFileKey(tk::LoadUserText(path, charset), extended);
		if(!key.empty())
			index.Add(key, path);
	}
}

void IndexTemplateTree(TemplateIndex& index, const std::string& root, bool extended, int charset)
{
	for(const std::string& sub : tk::FindFolders(root))
		if(sub != "tpl")
			IndexTemplateFiles(index, tk::AppendFileName(root, sub), extended, charset);
	IndexTemplateFiles(index, root, extended, charset);
}

std::string TemplatesRoot(const std::string& template_path, const std::string& fallback)
{
	std::string path = tk::UnixPath(tk::TrimBlanks(template_path));
	if(!path.empty() && tk::DirectoryExists(path))
		return path;
	return fallback;
}

bool IsSafeFileName(std::string_view name)
{
	// The length 3 is needed: a view made from the bare literal would stop at the NUL and not
	// search for it.
	return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace vm
