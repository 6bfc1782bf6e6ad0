/*
 * Keeps the program's arguments, name and exit code in file statics, and passes events, time and
 * the work area through to the back end driver. AppInit resets the statics, so it belongs before
 * anything that reads or sets them. Exit leaves by an exception, which GuardedExecute turns back
 * into a returned exit code.
 */
#include "toolkit/gui/app.h"

#include <cstdlib>

#include "toolkit/core/memory_pages.h"
#include "toolkit/gui/driver.h"
#include "toolkit/gui/top_window.h"

namespace tk {

static std::vector<std::string> cmdline;
static std::string argv0;
static int exit_code = 0;

void AppInit(int argc, const char* const* argv, const char* const*)
{
	KeepFreedMemory();
	cmdline.clear();
	// A zero argc or a null entry gives an empty string, so later arguments keep their positions.
	argv0 = argc > 0 && argv[0] ? argv[0] : "";
	for(int i = 1; i < argc; i++)
		cmdline.push_back(argv[i] ? argv[i] : "");
	exit_code = 0;
}

const std::vector<std::string>& CommandLine()
{
	return cmdline;
}

const std::string& GetArgv0()
{
	return argv0;
}

std::string GetEnv(const std::string& name)
{
	const char* v = std::getenv(name.c_str());
	return v ? v : "";
}

int GetExitCode()
{
	return exit_code;
}

void SetExitCode(int code)
{
	exit_code = code;
}

void Exit(int code)
{
	exit_code = code;
	throw ExitExc{code};
}

int GuardedExecute(const std::function<void()>& app_main)
{
	try {
		app_main();
	}
	catch(const ExitExc& e) {
		exit_code = e.code;
	}
	// After a normal return this is whatever SetExitCode last stored, or 0 from AppInit.
	return exit_code;
}

void CloseTopWindows()
{
	for(TopWindow* w : TopWindow::GetOpenWindows())
		w->Close();
}

void ProcessEvents()
{
	GetDriver().ProcessEvents();
}

void Sleep(int ms)
{
	if(ms > 0)
		GetDriver().Sleep(ms);
}

int64_t Msecs()
{
	return GetDriver().Now();
}

Rect GetWorkArea()
{
	return GetDriver().GetWorkArea();
}

bool LaunchWebBrowser(const std::string& url)
{
	// A target that starts with "-" would be read as an option of the opener.
	if(url.empty() || url[0] == '-')
		return false;
	return GetDriver().Launch({"xdg-open", url});
}

} // namespace tk
