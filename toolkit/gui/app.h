#pragma once
// The application frame: command line and environment, the process exit code, the exit request
// that unwinds out of any depth (also out of a constructor), the guarded executor, event
// processing, a blocking Sleep and the screen work area. Everything runs on the one GUI thread.
#include <functional>
#include <string>
#include <vector>

#include "toolkit/draw/geometry.h"

namespace tk {

// Thrown by Exit; caught only by GuardedExecute. Unwinding destroys what was built so far.
struct ExitExc {
	int code = 0;
};

// Records the arguments (the command line is everything after the program name) and environment.
void AppInit(int argc, const char* const* argv, const char* const* envp = nullptr);
const std::vector<std::string>& CommandLine();
const std::string& GetArgv0();
std::string GetEnv(const std::string& name); // empty when unset

int GetExitCode();
void SetExitCode(int code);
[[noreturn]] void Exit(int code = 0);

// Runs app_main; an ExitExc ends it quietly (its code becomes the exit code), every other exception
// passes through. Returns the exit code.
int GuardedExecute(const std::function<void()>& app_main);
// Closes every top window that is still open.
void CloseTopWindows();

// Dispatches pending events without waiting.
void ProcessEvents();
// Blocks for ms milliseconds without dispatching events (virtual time in the headless back end).
void Sleep(int ms);
int64_t Msecs(); // the back end's clock
Rect GetWorkArea();

// Opens a URL or file with the desktop's handler (xdg-open), as an argument vector.
bool LaunchWebBrowser(const std::string& url);

} // namespace tk
