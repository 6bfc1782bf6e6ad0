/*
 * Holds one-shot callbacks in an unsorted list, each with a deadline on the driver's clock. An
 * event loop asks how long it may wait, then runs what is due, earliest deadline first. The state
 * is shared by the whole program and has no lock.
 */
#include "toolkit/gui/timer.h"

#include <algorithm>
#include <vector>

#include "toolkit/gui/driver.h"
#include "toolkit/gui/memory_guard.h"

namespace tk {

namespace {

struct TimeCallback {
	int id;
	int64_t deadline;
	std::function<void()> fn;
};

std::vector<TimeCallback> pending;
int last_id = 0;

int64_t ClockNow()
{
	// Without a driver the time stands at 0, so only callbacks with no delay are due.
	return HasDriver() ? GetDriver().Now() : 0;
}

} // namespace

int SetTimeCallback(int delay_ms, std::function<void()> fn)
{
	if(++last_id <= 0)
		last_id = 1;
	pending.push_back({last_id, ClockNow() + std::max(0, delay_ms), std::move(fn)});
	return last_id;
}

void KillTimeCallback(int& id)
{
	if(id)
		std::erase_if(pending, [id](const TimeCallback& t) { return t.id == id; });
	id = 0;
}

bool IsTimeCallbackPending(int id)
{
	return id && std::any_of(pending.begin(), pending.end(), [id](const TimeCallback& t) { return t.id == id; });
}

std::optional<int64_t> NextTimeCallback()
{
	if(pending.empty())
		return std::nullopt;
	return std::min_element(pending.begin(), pending.end(),
	                        [](const TimeCallback& a, const TimeCallback& b) { return a.deadline < b.deadline; })
	    ->deadline;
}

bool RunDueTimeCallbacks()
{
	int64_t now = ClockNow();
	int newest = last_id; // callbacks set from a callback run next time, so a zero delay cannot spin
	bool ran = false;
	for(;;) {
		auto due = pending.end();
		// Searched afresh each round, because the callback just run may have added or killed
		// others.
		for(auto it = pending.begin(); it != pending.end(); ++it)
			if(it->deadline <= now && it->id <= newest && (due == pending.end() || it->deadline < due->deadline))
				due = it;
		if(due == pending.end())
			return ran;
		// Taken out of the list before it runs, so the callback may change the list freely and its
		// own id is no longer pending.
		auto fn = std::move(due->fn);
		pending.erase(due);
		ran = true;
		if(fn)
			RunWithinMemory(fn);
	}
}

int TimeCallbackWaitMs(int max_ms)
{
	std::optional<int64_t> next = NextTimeCallback();
	if(!next)
		return max_ms;
	int64_t left = *next - ClockNow();
	// A deadline 20 ms ahead gives 20, one already past gives 0.
	return static_cast<int>(std::clamp<int64_t>(left, 0, max_ms));
}

} // namespace tk
