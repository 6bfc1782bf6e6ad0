/*
 * Returns folders fixed at compile time by the macros VM_SOURCE_DIR and VM_BIN_DIR.
 */
#include "tests/support/test_paths.h"

namespace testing_support {

std::string SourceDir() { return VM_SOURCE_DIR; }
std::string FixturesDir() { return std::string(VM_SOURCE_DIR) + "/tests/fixtures"; }
std::string ProgramBinDir() { return VM_BIN_DIR; }

} // namespace testing_support
