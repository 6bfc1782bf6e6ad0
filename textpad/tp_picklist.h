#pragma once
// TextPad picklist files: the items of one list, each followed by VT LF, in the CHARSET setting;
// older files separate items with "¬" LF or "¬".
#include <string>
#include <string_view>
#include <vector>

namespace vm {

inline constexpr const char* kDefaultTextPadPickList = "textpad.txt";

// The file's bytes: each item trimmed, CR removed, VT inside turned into two LF, followed by
// VT LF; empty items are left out. With `charset` above 0 the text is converted to that set.
std::string FormatTextPadPickList(const std::vector<std::string>& items, int charset);

// The items of a file. Text that is not valid UTF-8 is read in `charset`, the set it was written
// in, so accented items come back as written. An empty text gives one empty item.
std::vector<std::string> ParseTextPadPickList(std::string_view bytes, int charset);

// The file name for a list name typed by the user: folders and path separators dropped, control
// characters removed, the extension made ".txt". Empty when nothing usable is left or the name
// would be hidden (begins with ".").
std::string TextPadPickListFileName(std::string_view typed);

} // namespace vm
