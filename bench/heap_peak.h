#pragma once
// The program's own heap use as a command sees it: the bytes its C++ allocations hold now and the
// most they held since the last reset. Counted by the operator new and delete of heap_peak.cpp, so
// memory the allocator keeps for later (freed, but still in the process) is not counted as used.
#include <cstddef>

namespace bench {

size_t HeapBytes();
// The peak since the last ResetHeapPeak.
size_t HeapPeak();
void ResetHeapPeak();

} // namespace bench
