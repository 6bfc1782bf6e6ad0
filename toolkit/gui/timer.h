#pragma once
// Deadlines for the toolkit's own use (tool tips, repeat while a button is held). A back end's
// event wait ends at the nearest deadline and its loop runs the callbacks that are due; the
// clock is the back end's (virtual in tests).
#include <cstdint>
#include <functional>
#include <optional>

namespace tk {

// Runs `fn` once, `delay_ms` from now, from the event loop. Returns a non-zero id.
int SetTimeCallback(int delay_ms, std::function<void()> fn);
// Cancels a pending callback (no effect once it has run) and sets `id` to 0.
void KillTimeCallback(int& id);
bool IsTimeCallbackPending(int id);

// For back ends: the nearest deadline on the back end's clock, and a run of every callback
// that is due now (callbacks set while running wait for the next run). True when any ran.
std::optional<int64_t> NextTimeCallback();
bool RunDueTimeCallbacks();
// How long an event wait may block: max_ms, or less when a deadline comes sooner (never negative).
int TimeCallbackWaitMs(int max_ms);

} // namespace tk
