#include "toolkit/draw/parallel_rows.h"

#include <sched.h>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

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

namespace {

// Parts on threads started for this call alone.
void RunOnNewThreads(int parts, const std::function<void(int)>& part)
{
	std::vector<std::thread> started;
	try {
		for(int p = 1; p < parts; p++)
			started.emplace_back(part, p);
	}
	catch(const std::system_error&) {
		// No more threads to be had: the parts not started run here.
	}
	part(0);
	for(int p = static_cast<int>(started.size()) + 1; p < parts; p++)
		part(p);
	for(std::thread& t : started)
		t.join();
}

// Threads that wait for the parts of one call at a time. They are never stopped: they wait for
// the process to end, so that nothing is joined on the way out (nor in a forked child).
class Workers {
public:
	// False, with nothing run, when the workers are busy with another call.
	bool Run(int parts, const std::function<void(int)>& part)
	{
		std::unique_lock<std::mutex> caller(busy, std::try_to_lock);
		if(!caller.owns_lock() || !Grow(parts - 1))
			return false;
		{
			const std::lock_guard<std::mutex> hold(lock);
			job = &part;
			jobparts = parts;
			left = parts - 1;
			round++;
		}
		wake.notify_all();
		part(0);
		std::unique_lock<std::mutex> hold(lock);
		finished.wait(hold, [this] { return left == 0; });
		job = nullptr;
		return true;
	}

private:
	std::mutex busy; // held by the one call being run
	std::mutex lock;
	std::condition_variable wake, finished;
	int threads = 0;
	const std::function<void(int)>* job = nullptr;
	int jobparts = 0, left = 0;
	unsigned round = 0;

	bool Grow(int count)
	{
		try {
			while(threads < count) {
				std::thread(&Workers::Work, this, threads + 1).detach();
				threads++;
			}
		}
		catch(const std::system_error&) {
		}
		return threads >= count;
	}

	// Worker `index` takes part `index` of each call that has that many.
	void Work(int index)
	{
		std::unique_lock<std::mutex> hold(lock);
		// A worker started for a call joins it: that call's round is the one to take.
		unsigned seen = job ? round - 1 : round;
		for(;;) {
			wake.wait(hold, [&] { return round != seen; });
			seen = round;
			if(index >= jobparts)
				continue;
			const std::function<void(int)>* part = job;
			hold.unlock();
			(*part)(index);
			hold.lock();
			if(--left == 0)
				finished.notify_one();
		}
	}
};

} // namespace

void RunParts(int parts, const std::function<void(int)>& part)
{
	if(parts <= 1) {
		if(parts == 1)
			part(0);
		return;
	}
	// A part that throws (an allocation that fails on a big sheet or picture) must not end the
	// process from another thread: the first exception waits for every part to end and is thrown
	// again here, on the caller's thread, where the read that asked for the parts can catch it.
	std::exception_ptr failure;
	std::mutex failed;
	const std::function<void(int)> guarded = [&](int p) {
		try {
			part(p);
		}
		catch(...) {
			const std::lock_guard<std::mutex> hold(failed);
			if(!failure)
				failure = std::current_exception();
		}
	};
	static Workers& workers = *new Workers;
	if(!workers.Run(parts, guarded))
		RunOnNewThreads(parts, guarded);
	if(failure)
		std::rethrow_exception(failure);
}

} // namespace tk
