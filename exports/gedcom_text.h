#pragma once
// A free text as the value of one GEDCOM line: line breaks become CONT lines, long lines are cut
// into CONC pieces. The result follows the caller's tag directly and never begins or ends with a
// line end.
#include <string>
#include <string_view>

namespace vm {

// `level` is the level of the line the caller opens; continuations get level + 1.
std::string GedcomSplitText(std::string_view text, int level);

} // namespace vm
