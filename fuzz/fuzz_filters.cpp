// Every filter conversion on the same input: none may crash, and each runs in linear time.
#include "filters/frame/conversions.h"
#include "filters/frame/filter_frame.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string_view text(reinterpret_cast<const char*>(data), size);
	for(filters::Conversion convert : {filters::DeathListToCsv, filters::SsnListToCsv, filters::ResidenceToCsv,
	                                   filters::TabsToRows, filters::HtmlTableToRows, filters::ResultListToRows})
		filters::ApplyFilter(text, convert);
	return 0;
}
