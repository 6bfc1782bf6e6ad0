/*
 * Weighs a file's size against memory left.
 */
#include "worksheetio/open_memory.h"

#include "toolkit/core/memory_pages.h"

namespace vm {

bool OpenFitsMemoryLeft(int64_t bytes)
{
	// Sizes under 16 MB, negatives included, pass unasked.
	return bytes < (int64_t(16) << 20) || OpenFits(static_cast<uint64_t>(bytes), tk::MemoryLeft());
}

} // namespace vm
