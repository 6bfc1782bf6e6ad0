/*
 * Runs a child program and tracks it by its process group, whose id is the leader's pid. Start
 * spawns it and registers the group, Running reaps the leader without blocking and then looks for
 * survivors in the group, and Stop signals the group, waits and forgets it.
 */
#include "toolkit/core/background_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "toolkit/core/child_groups.h"
#include "toolkit/core/files.h"
#include "toolkit/core/process.h"

extern char** environ;

namespace tk {

bool ProcessGroupAlive(pid_t group)
{
	// Signal 0 only tests for existence. An error other than ESRCH, such as EPERM, still means the
	// group exists, so the search goes on.
	if(group <= 0 || (::kill(-group, 0) != 0 && errno == ESRCH))
		return false;
	// kill() counts zombies too, and an orphan's zombie may wait for a slow init: the states in
	// /proc tell the living apart.
	DIR* proc = ::opendir("/proc");
	if(!proc)
		return true;
	bool alive = false;
	while(dirent* e = ::readdir(proc)) {
		char* end = nullptr;
		long pid = std::strtol(e->d_name, &end, 10);
		if(pid <= 0 || *end)
			continue;
		bool ok = false;
		std::string stat = LoadFile(std::string("/proc/") + e->d_name + "/stat", &ok);
		// The command name in parentheses may itself contain spaces or ')', so the fields are
		// counted from the last one: "7 (a) b) S 1 7" gives state S, parent 1, group 7.
		size_t paren = stat.rfind(')');
		if(!ok || paren == std::string::npos || paren + 2 >= stat.size())
			continue;
		// ") S ppid pgrp ..."
		char state = stat[paren + 2];
		long ppid = 0, pgrp = 0;
		if(std::sscanf(stat.c_str() + paren + 3, "%ld %ld", &ppid, &pgrp) != 2)
			continue;
		if(pgrp == group && state != 'Z' && state != 'X') {
			alive = true;
			break;
		}
	}
	::closedir(proc);
	return alive;
}

bool BackgroundProcess::Start(const std::vector<std::string>& argv)
{
	if(argv.empty() || Running())
		return false;
	// One that ended by itself, started again: its old group is no longer ours to end.
	if(pid_ > 0) {
		ForgetChildGroup(pid_);
		pid_ = -1;
	}
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
	posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
	posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
	posix_spawnattr_t attr;
	// The child has to lead a group of its own, as pid_ is later used as the group id for signals.
	InitChildSpawnAttributes(attr);
	std::vector<char*> args;
	for(const std::string& a : argv)
		args.push_back(const_cast<char*>(a.c_str()));
	args.push_back(nullptr);
	pid_t pid = -1;
	int rc = ::posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	posix_spawnattr_destroy(&attr);
	if(rc != 0)
		return false;
	pid_ = pid;
	reaped_ = false;
	KeepChildGroup(pid);
	return true;
}

void BackgroundProcess::Reap(bool wait)
{
	if(reaped_)
		return;
	int status = 0;
	pid_t r;
	// Without blocking, waitpid returns 0 while the leader still runs, and reaped_ stays false.
	while((r = ::waitpid(pid_, &status, wait ? 0 : WNOHANG)) < 0 && errno == EINTR) {}
	// ECHILD: reaped elsewhere (SIGCHLD ignored).
	if(r == pid_ || (r < 0 && errno == ECHILD))
		reaped_ = true;
}

bool BackgroundProcess::Running()
{
	if(pid_ <= 0)
		return false;
	Reap(false);
	// A leader that has ended may leave children behind in its group; they still count as running.
	return !reaped_ || ProcessGroupAlive(pid_);
}

void BackgroundProcess::Stop(int grace_ms)
{
	if(pid_ <= 0)
		return;
	::kill(-pid_, SIGTERM);
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(grace_ms);
	// Each Running call also reaps the leader, so the wait ends within about 20 ms of the group's
	// end rather than after the full grace time.
	while(Running() && std::chrono::steady_clock::now() < deadline)
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
	if(Running())
		::kill(-pid_, SIGKILL);
	// Collects the leader if it was just killed; returns at once if it was reaped before.
	Reap(true);
	ForgetChildGroup(pid_);
	pid_ = -1;
}

} // namespace tk
