#pragma once
// The process groups of the programs this one started and waits for or stops itself: a SIGTERM or
// SIGHUP (a logout, a closed terminal) that ends the program ends them first, as a normal quit
// does, so that no helper (an office suite listening for conversions) is left running.
#include <sys/types.h>

namespace tk {

// Notes a started program's group (its leader's id); the first call puts the handlers in place.
// A signal the program was started with ignored (nohup) stays ignored.
void KeepChildGroup(pid_t group);
// The group has been ended and reaped by its owner.
void ForgetChildGroup(pid_t group);

} // namespace tk
