#pragma once
// What the safe save (SaveFile in files.h) can write.
#include <cstddef>
#include <string>

namespace tk {

// The longest file name, in bytes, that SaveFile can write into `folder`: the file system's limit
// (the save's temporary file shortens its own name to fit).
size_t SaveFileNameMax(const std::string& folder);

} // namespace tk
