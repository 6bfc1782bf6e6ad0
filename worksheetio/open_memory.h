#pragma once
// What opening a worksheet file takes in memory, told from the file's size before any of it is
// read, so that a file whose open cannot fit is refused at once instead of after minutes.
#include <cstdint>

namespace vm {

// The peak of an open against the file's size: the file's bytes, the cells made of them and,
// while its first lines are read, one copy of those. Measured (resident memory): 2.4 for census
// sheets of 89 MB and 223 MB (600,000 and 1.5 million rows), 2.0 for 300 MB of NUL bytes (one
// line, copied once as the first line). Kept above them: the reading threads' memory that a
// limit on the address space counts, beyond the pages they touch, and sheets with more cells per
// byte than a census.
constexpr uint64_t kOpenMemoryFactor = 4;

// From this size on (seconds of reading) a file's open shows the progress window, with its Stop.
constexpr int64_t kOpenProgressBytes = int64_t(64) << 20;

// Whether a file of `bytes` can be opened with `left` bytes of memory free.
constexpr bool OpenFits(uint64_t bytes, uint64_t left)
{
	return bytes <= left / kOpenMemoryFactor;
}

// The same for the memory this process has left now (asked only of a file that might not fit).
bool OpenFitsMemoryLeft(int64_t bytes);

} // namespace vm
