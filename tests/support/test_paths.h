#pragma once
// Where the tests find the built program folder and their fixtures.
#include <string>

namespace testing_support {

std::string SourceDir();      // the repository
std::string FixturesDir();    // tests/fixtures
std::string ProgramBinDir();  // build/bin: the executables with include/ beside them

} // namespace testing_support
