#pragma once
// A bound on the memory that picture pixels may hold at once, below what the system has: a buffer
// past it fails as memory that runs out does (std::bad_alloc), the same way each time, so that a
// measurement or a test can see what a program short of memory does.
#include <cstddef>

namespace tk {

// At most `bytes` of pixels at once; 0 takes the bound away.
void SetPixelBudget(size_t bytes);
// The bytes of pixels held now.
size_t PixelBytesHeld();

} // namespace tk
