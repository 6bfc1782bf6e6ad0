#pragma once
// Outside programs, always started from an argument vector: never through a shell, so no
// text from a file or the user can change what is run.
#include <spawn.h>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

struct RunOptions {
	bool capture_output = false;   // else standard output goes to /dev/null
	bool capture_error = false;    // else standard error goes to /dev/null
	int timeout_ms = -1;           // below 0: wait as long as it takes
	std::string folder;            // working folder; empty: the current one
};

struct RunResult {
	bool started = false;     // false: the program could not be started (see error)
	int exit_code = -1;       // the exit status, or -1 when it did not exit normally
	int signal = 0;           // the signal that ended it, 0 when none
	bool timed_out = false;   // ended by us at the time limit
	std::string output;
	std::string error;        // captured standard error, or why it did not start
};

// Runs argv[0] (looked up on the PATH when it has no slash) with the arguments and waits for
// it. Standard input is /dev/null. At the time limit the program and everything it started
// in its process group are killed.
RunResult RunProcess(const std::vector<std::string>& argv, const RunOptions& options = RunOptions());

// Splits a command line into words: blanks separate; double or single quotes group a
// stretch with blanks; a backslash takes the next character literally (inside single quotes
// it is an ordinary character). Nothing else is expanded.
std::vector<std::string> SplitCommandLine(std::string_view line);

// Starts a program that runs on by itself: no waiting, its output to /dev/null, its own
// session, and never left as a zombie. False when it could not be started.
bool StartDetached(const std::vector<std::string>& argv);
bool StartDetached(std::string_view command_line);

// Hands a URL or a file to the desktop's program for it (xdg-open, from the PATH), detached,
// so a program that stays open never blocks the caller. A relative file name beginning with
// "-" is given as "./name" so that it is not read as an option. Serves web links too.
bool OpenWithDesktop(const std::string& target);

// Spawn attributes for a started program: no blocked signals, the default action for those a GUI
// may ignore or catch, and a process group of its own (so that it and all it starts can be ended
// together). The caller destroys them.
void InitChildSpawnAttributes(posix_spawnattr_t& attr);

// Full path of a program found on the PATH (or the name itself when it holds a slash and
// can be run); empty when not found.
std::string FindProgram(const std::string& name);

} // namespace tk
