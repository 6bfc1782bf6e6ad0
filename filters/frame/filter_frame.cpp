#include "filters/frame/filter_frame.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"

namespace filters {

std::string ApplyFilter(std::string_view text, Conversion convert)
{
	if(tk::TrimBoth(text).empty())
		return std::string();
	return convert(text);
}

int RunFilterInFolder(const std::string& folder, Conversion convert)
{
	std::string path = tk::AppendFileName(folder, "filter.tmp");
	std::string result = ApplyFilter(tk::LoadFile(path), convert);
	// Nothing is reported: the calling program sees a missing or unchanged result.
	tk::SaveFile(path, result);
	return 0;
}

int RunFilter(Conversion convert)
{
	return RunFilterInFolder(tk::GetExeFolder(), convert);
}

} // namespace filters
