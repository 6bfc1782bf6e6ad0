#pragma once
// The desktop entry (XDG Desktop Entry format) that makes the program startable from the
// desktop's menu and from the desktop itself.
#include <string>
#include <string_view>

namespace vm {

// The categories before "Office;" from the desktop's names (XDG_CURRENT_DESKTOP as recorded, a
// ":"-separated list): each upper-cased and trimmed, kept when it is a registered category
// (GNOME, KDE, XFCE), with ";" after it; empty when there is none.
std::string DesktopCategories(std::string_view recorded);

// The entry for the program at `exe` (forward slashes) whose program folder is `folder` (ending
// in "/"), edition `suffix` ("-se" or empty), with `desktops` from DesktopCategories and the
// translated word for "Editor".
std::string DesktopEntryText(const std::string& exe, const std::string& folder, const std::string& suffix,
                             const std::string& desktops, const std::string& editor_word);

// The desktop folder that the user-dirs file `userdirs` (~/.config/user-dirs.dirs, as
// xdg-user-dir reads it) names in its XDG_DESKTOP_DIR line: "$HOME/…" under `home`, or a path
// from the root; `home` + "/Desktop" where the file names none (or names it in another form).
std::string DesktopFolderFrom(std::string_view userdirs, const std::string& home);

// The value of an Exec line that starts exactly `path`: quoted, and its reserved characters
// escaped, where it holds any.
std::string DesktopExecValue(const std::string& path);

} // namespace vm
