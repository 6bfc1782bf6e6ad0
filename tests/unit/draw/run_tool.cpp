/*
 * Starts a program found through PATH with the caller's environment, waits for it to end and
 * reduces the outcome to one bool.
 */
#include "run_tool.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace draw_test {

bool RunTool(const std::vector<std::string>& args)
{
	std::vector<char*> argv;
	for(const std::string& a : args)
		argv.push_back(const_cast<char*>(a.c_str()));
	// posix_spawnp finds the end of the argument list by this null pointer.
	argv.push_back(nullptr);
	pid_t pid = 0;
	if(posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
		return false;
	int status = 0;
	// A signal meanwhile interrupts the wait, not the tool.
	pid_t waited;
	while((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
	}
	if(waited != pid)
		return false;
	return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace draw_test
