#include "toolkit/gui/driver.h"

#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

extern char** environ;

namespace tk {

static ScreenDriver* the_driver = nullptr;

void SetDriver(ScreenDriver* driver)
{
	the_driver = driver;
}

ScreenDriver& GetDriver()
{
	if(!the_driver)
		throw std::logic_error("no GUI back end has been started");
	return *the_driver;
}

bool HasDriver()
{
	return the_driver != nullptr;
}

bool ScreenDriver::ClipboardSet(ClipData data)
{
	ClipboardClear();
	for(ClipFormat& f : data)
		if(!ClipboardAppend(f.format, std::move(f.data)))
			return false;
	return true;
}

bool ScreenDriver::Launch(const std::vector<std::string>& argv)
{
	if(argv.empty() || argv[0].empty())
		return false;
	std::vector<char*> args;
	for(const std::string& a : argv)
		args.push_back(const_cast<char*>(a.c_str()));
	args.push_back(nullptr);
	// Children started earlier are reaped once they have ended; only our own, so a caller that
	// waits for a process of its own is never robbed of its status.
	static std::vector<pid_t> started;
	std::erase_if(started, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
	pid_t pid = 0;
	if(posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
		return false;
	started.push_back(pid);
	return true;
}

} // namespace tk
