#pragma once
// A program that runs beside this one, in a process group of its own, until its owner stops it:
// then it and everything it started end, even what has left its parent behind.
#include <string>
#include <sys/types.h>
#include <vector>

namespace tk {

class BackgroundProcess {
public:
	BackgroundProcess() = default;
	~BackgroundProcess() { Stop(); }
	BackgroundProcess(const BackgroundProcess&) = delete;
	BackgroundProcess& operator=(const BackgroundProcess&) = delete;

	// Starts argv[0] (looked up on the PATH) with standard input and output on /dev/null. False
	// when it could not be started or one is running already.
	bool Start(const std::vector<std::string>& argv);
	// True while the program or anything of its group still runs.
	bool Running();
	// Asks the whole group to end (SIGTERM), gives it `grace_ms`, then kills what is left.
	void Stop(int grace_ms = 20000);

private:
	void Reap(bool wait);
	pid_t pid_ = -1;       // the leader, also the group's id; -1 when none was started
	bool reaped_ = true;
};

// True when a process of group `group` is alive (ended ones not yet reaped do not count).
bool ProcessGroupAlive(pid_t group);

} // namespace tk
