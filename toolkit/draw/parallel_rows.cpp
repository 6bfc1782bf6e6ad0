#include "toolkit/draw/parallel_rows.h"

#include <sched.h>

namespace tk {

int UsableCores()
{
	// Read once: a process pinned to two cores gains nothing from four threads.
	static const int cores = [] {
		cpu_set_t set;
		CPU_ZERO(&set);
		if(sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
			return CPU_COUNT(&set);
		return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
	}();
	return cores;
}

} // namespace tk
