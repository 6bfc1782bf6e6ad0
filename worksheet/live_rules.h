#pragma once
// The rules a worksheet cell's text follows while it is typed and when its cell is left: the
// capitalisation modes, the length limit, the number of the cell above and the protected titles.
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// AUTOCASE modes 1 to 6 (0 and any other value change nothing). The first character counts
// only when it is ASCII; a first character outside ASCII stays as typed.
std::string ApplyAutoCase(std::string_view text, int mode);

// The text cut to at most `max_letters` letters, in any script: a character with the combining
// marks that follow it counts one (a stray byte one too); 0 or less: no limit.
std::string CutToMaxChars(std::string_view text, int max_letters);

// A cell's number: bytes up to 32 around it, an optional "+" and then an optional "-", digits.
// Empty text, other text or a number beyond the 32-bit range is no number.
std::optional<int> ScanCellNumber(std::string_view text);

// The title, white space at its start removed and upper-cased, begins with "ID:".
bool IsProtectedTitle(std::string_view title);

// The part after the last "/", cut before its last "."; a name without "." whole.
std::string FileTitleOf(std::string_view path);

} // namespace vm
