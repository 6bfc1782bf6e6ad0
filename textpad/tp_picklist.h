#pragma once
// TextPad picklist files: the items of one list, each followed by VT LF; older files separate
// items with "¬" LF or "¬". The file's set is the reading service's business (user_text.h).
#include <string>
#include <string_view>
#include <vector>

namespace vm {

inline constexpr const char* kDefaultTextPadPickList = "textpad.txt";

// The file's text: each item trimmed, CR removed, VT inside turned into two LF, followed by
// VT LF; empty items are left out.
std::string FormatTextPadPickList(const std::vector<std::string>& items);

// The items of a file's text. An empty text gives one empty item.
std::vector<std::string> ParseTextPadPickList(std::string_view text);

// The file name for a list name typed by the user: folders and path separators dropped, control
// characters removed, the extension made ".txt". Empty when nothing usable is left or the name
// would be hidden (begins with ".").
std::string TextPadPickListFileName(std::string_view typed);

} // namespace vm
