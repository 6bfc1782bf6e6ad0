#pragma once
// Runs an outside tool (ImageMagick's convert) with an argument vector, for making test fixtures.
#include <string>
#include <vector>

namespace draw_test {

// True when the program ran and exited with status 0.
bool RunTool(const std::vector<std::string>& args);

} // namespace draw_test
