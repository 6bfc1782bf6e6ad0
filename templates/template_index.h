#pragma once
// The template indexes: a key made of a template's column titles, mapped to the file's path.
#include <string>
#include <string_view>

#include "toolkit/core/vector_map.h"

namespace vm {

using TemplateIndex = tk::VectorMap<std::string, std::string>;

// The concatenated key forms of the FIELD values of a template text; empty when it has none.
std::string TemplateFileKey(std::string_view text, bool extended);

// Appends (key, path) for every "*.tpl" regular file of `folder` whose key is not empty.
void IndexTemplateFiles(TemplateIndex& index, const std::string& folder, bool extended, int charset);

// The master templates: first every first-level sub-folder of `root` except "tpl", then `root`.
void IndexTemplateTree(TemplateIndex& index, const std::string& root, bool extended, int charset);

// The folder of the master templates: `template_path` when it names an existing folder (blanks
// trimmed, "\" read as "/"), else `fallback`.
std::string TemplatesRoot(const std::string& template_path, const std::string& fallback);

// A name taken from a template or typed by the user that may be joined to a folder: not empty,
// no path separator, not "." or "..", no NUL byte; such a name cannot leave its folder.
bool IsSafeFileName(std::string_view name);

} // namespace vm
