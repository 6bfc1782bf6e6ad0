#include "toolkit/core/child_groups.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <sys/wait.h>

namespace tk {

namespace {

// Slots the handler reads: plain atomics, no allocation, safe inside a signal handler.
constexpr int kSlots = 64;
std::atomic<pid_t> groups[kSlots];

bool GroupGone(pid_t group)
{
	// The leader is our child: reaped here, it no longer counts as alive.
	while(::waitpid(group, nullptr, WNOHANG) < 0 && errno == EINTR) {}
	return ::kill(-group, 0) != 0 && errno == ESRCH;
}

void EndChildren(int sig)
{
	const int saved = errno;
	for(auto& g : groups)
		if(pid_t group = g.load(); group > 0)
			::kill(-group, SIGTERM);
	// A few seconds to end as a normal quit lets them, then whatever is left is killed.
	const timespec step{0, 20 * 1000 * 1000};
	for(int wait = 0; wait < 250; wait++) {
		bool left = false;
		for(auto& g : groups)
			if(pid_t group = g.load(); group > 0 && !GroupGone(group))
				left = true;
		if(!left)
			break;
		::nanosleep(&step, nullptr);
	}
	for(auto& g : groups)
		if(pid_t group = g.exchange(0); group > 0)
			::kill(-group, SIGKILL);
	errno = saved;
	// The handler was reset on entry: the signal, pending until it returns, ends the program as
	// it would have.
	::raise(sig);
}

void InstallHandlers()
{
	for(int sig : {SIGTERM, SIGHUP}) {
		struct sigaction old{};
		if(::sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
			continue;
		struct sigaction sa{};
		sa.sa_handler = EndChildren;
		sigfillset(&sa.sa_mask);
		sa.sa_flags = SA_RESETHAND;
		::sigaction(sig, &sa, nullptr);
	}
}

} // namespace

void KeepChildGroup(pid_t group)
{
	static const bool installed = (InstallHandlers(), true);
	(void)installed;
	for(auto& g : groups) {
		pid_t empty = 0;
		if(g.compare_exchange_strong(empty, group))
			return;
	}
}

void ForgetChildGroup(pid_t group)
{
	for(auto& g : groups) {
		pid_t mine = group;
		if(g.compare_exchange_strong(mine, 0))
			return;
	}
}

} // namespace tk
