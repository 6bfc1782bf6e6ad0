#pragma once
// The frame every filter program shares: read filter.tmp beside the executable, transform it,
// write the result back in its place.
#include <string>
#include <string_view>

namespace filters {

using Conversion = std::string (*)(std::string_view text);

// Applies the frame to a text: blank input gives an empty result, anything else is converted.
std::string ApplyFilter(std::string_view text, Conversion convert);

// Runs one filter program on the exchange file in `folder`. Always returns the exit code 0:
// a missing file reads as empty, and a failed write leaves the old file as it was.
int RunFilterInFolder(const std::string& folder, Conversion convert);

// The program's entry: the exchange file in the executable's own folder.
int RunFilter(Conversion convert);

} // namespace filters
