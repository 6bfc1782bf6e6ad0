#include "worksheetio/import_files.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/paths.h"
#include "worksheetio/csv_text.h"

namespace vm {

std::string ImportTempPath(const std::string& path)
{
	return tk::ForceExt(path, "~tmp.csv");
}

bool IsSearchResultText(const std::string& firstline)
{
	return tk::TrimLeft(RemoveBom(firstline)).starts_with("Crown");
}

std::string FirstLine(const std::string& text)
{
	std::string line = text.substr(0, text.find('\n'));
	if(!line.empty() && line.back() == '\r')
		line.pop_back();
	return line;
}

} // namespace vm
