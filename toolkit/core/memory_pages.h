#pragma once
// Memory of big buffers given back early: the file texts read into a grid are tens of megabytes,
// read once from end to end.
#include <cstddef>

namespace tk {

// Gives the whole pages inside [data + from, data + to) back to the system; they read as zeros from
// then on, so only bytes that are never looked at again may go. Returns the first offset still
// kept, to pass as the next `from`.
size_t ForgetPages(const void* data, size_t from, size_t to);

} // namespace tk
