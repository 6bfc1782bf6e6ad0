#pragma once
// What a reader of a user's file does when the file cannot be read whole or does not fit into the
// memory left: the read ends with a message, never with an abort, and the program goes on.
#include <functional>
#include <optional>
#include <string>

#include "toolkit/core/files.h"

namespace tk {

// The message (markup, `name` shown as plain text) for a file that could not be read: "x.csv is
// not a regular file.", "... is too large for the memory left.", "... cannot be read.".
std::string ReadFailureMessage(const std::string& name, ReadFailure why);

// The message for the file at `path` that could not be read for reason `why`: the opener's own
// `unreadable` for a file that is missing or not permitted, ReadFailureMessage of its name else.
std::string UnreadMessage(const std::string& path, ReadFailure why, const std::string& unreadable);

// Reads a whole file for an opener; when it cannot be read, the user is told why (UnreadMessage,
// in an exclamation box) and nothing is given.
std::optional<std::string> LoadFileOrTell(const std::string& path, const std::string& unreadable);

// Runs `read`, the reading of a file. An allocation that fails in it (std::bad_alloc) ends it: what
// it built is freed as the failure unwinds, `undo` puts back what the reader had changed and names
// the file it was reading, the user is told that this file is too large for the memory left, and
// false is returned. Given `message`, the telling is left to the caller: the message (markup) is
// put there instead of into a box.
bool ReadWithinMemory(const std::function<void()>& read, const std::function<std::string()>& undo,
                      std::string* message = nullptr);

} // namespace tk
