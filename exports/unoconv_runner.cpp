#include "exports/unoconv_runner.h"

#include <atomic>
#include <chrono>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "exports/unoconv_export.h"
#include "toolkit/core/files.h"
#include "toolkit/core/process.h"
#include "toolkit/core/translate.h"

namespace vm {

namespace {

// The converter's output is looked for this many times, this far apart, after it returned.
constexpr int kOutputLooks = 200;
constexpr int kOutputLookMs = 10;

// True when the office suite accepts on the named pipe: it makes a local socket of that name in
// the temporary folder once it is ready for clients.
bool PipeAccepts(const std::string& name)
{
	for(const char* folder : {"/tmp", "/var/tmp"}) {
		std::string path = std::string(folder) + "/OSL_PIPE_" + std::to_string(::getuid()) + "_" + name;
		sockaddr_un address{};
		if(path.size() >= sizeof address.sun_path)
			continue;
		address.sun_family = AF_UNIX;
		path.copy(address.sun_path, path.size());
		int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
		if(fd < 0)
			return false;
		bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
		::close(fd);
		if(ok)
			return true;
	}
	return false;
}

bool AppearsSoon(const std::string& output)
{
	for(int i = 0; i < kOutputLooks; i++) {
		std::this_thread::sleep_for(std::chrono::milliseconds(kOutputLookMs));
		if(tk::FileExists(output))
			return true;
	}
	return false;
}

} // namespace

UnoconvRunner::UnoconvRunner()
{
	static std::atomic<int> made{0};
	pipe_ = "vellumark_" + std::to_string(::getpid()) + "_" + std::to_string(++made);
}

std::vector<std::string> UnoconvRunner::Connection() const
{
	return {"unoconv", "--pipe", pipe_, "-T", std::to_string(kUnoconvConnectSeconds)};
}

void UnoconvRunner::StartListener()
{
	std::vector<std::string> command = UnoconvCommand({"unoconv", "--listener", "--pipe", pipe_});
	// Only the real unoconv (a python script run with the office's bridge) can listen; any other
	// converter is run as it is.
	if(command.front() == "unoconv" || listener_.Running() || !listener_.Start(command))
		return;
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kUnoconvConnectSeconds);
	while(listener_.Running() && !PipeAccepts(pipe_) && std::chrono::steady_clock::now() < deadline)
		std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

UnoconvOutcome UnoconvRunner::Convert(const std::vector<std::string>& options, const std::string& output)
{
	std::vector<std::string> args = Connection();
	args.insert(args.end(), options.begin(), options.end());
	const std::vector<std::string> command = UnoconvCommand(args);
	UnoconvOutcome outcome;
	for(int attempt = 0; attempt < 2 && !outcome.written; attempt++) {
		StartListener();
		tk::RunOptions run_options;
		run_options.capture_output = run_options.capture_error = true;
		// A stuck office suite would hang the program for good: far more than any conversion takes.
		run_options.timeout_ms = (kUnoconvConnectSeconds + 180) * 1000;
		tk::RunResult run = tk::RunProcess(command, run_options);
		outcome.written = AppearsSoon(output);
		if(!run.started) {
			outcome.reason = tk::t_("unoconv was not found.");
			break;
		}
		outcome.reason = UnoconvFailureReason(run.output + run.error);
	}
	if(outcome.written)
		outcome.reason.clear();
	return outcome;
}

} // namespace vm
