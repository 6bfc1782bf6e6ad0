#pragma once
// The GEDCOM import row of the worksheet files benchmark.
#include <string>

namespace bench {

// Run in a process of its own with a fresh program folder `folder`: generates a family tree of
// 10 MB as GEDCOM 5.5.1 (`tree_script`) and a census CSV of the same byte size (`census_script`),
// opens each through the main window in turn (the first two of each left out), and prints the
// median ratio of an import's time to the CSV open after it and the safe saves per written file,
// each beside its goal. Returns 0 when both are met.
int MeasureGedcomImport(const std::string& folder, const std::string& census_script, const std::string& tree_script);

} // namespace bench
