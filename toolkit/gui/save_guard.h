#pragma once
// What a writer tells the user when the safe save could not write a file: what happened, and that
// the file on disk is as it was.
#include <string>

#include "toolkit/core/files.h"

namespace tk {

// The message (markup, the file's name shown as plain text) for a file that could not be saved for reason
// `why`: "x is not a regular file.", "x could not be saved: the disk is full.", "... there is not
// enough memory." or "... the folder cannot be written.", each followed by "The file on disk is unchanged." where there is one; for
// any other reason the writer's own `otherwise` (markup) as it stands.
std::string SaveFailureMessage(const std::string& path, SaveFailure why, const std::string& otherwise);

// The same for the save of `path` that has just failed (LastSaveFailure).
std::string LastSaveFailureMessage(const std::string& path, const std::string& otherwise);

// That message in an exclamation box.
void ExclaimUnsaved(const std::string& path, const std::string& otherwise);

} // namespace tk
