/*
 * Runs programs in two ways. RunProcess spawns one in its own process group, then loops over a
 * non-blocking wait, the deadline and a poll of the captured pipes until the program has ended,
 * and returns its status and text. StartDetached forks twice, waits only to learn whether the
 * program could be executed, and leaves it running; OpenWithDesktop goes through it. Both hand
 * over an argument vector, put /dev/null on the standard streams that are not captured, and reset
 * a list of signals to their defaults.
 */
#include "toolkit/core/process.h"
#include "toolkit/core/child_groups.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tk {

namespace {

std::vector<char*> MakeArgv(const std::vector<std::string>& argv)
{
	std::vector<char*> out;
	for(const std::string& a : argv)
		out.push_back(const_cast<char*>(a.c_str()));
	out.push_back(nullptr);
	return out;
}

// Signals a GUI may ignore or catch that a started program should see with their defaults.
const int kDefaultSignals[] = {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD, SIGUSR1, SIGUSR2, SIGALRM};

// Drains a non-blocking descriptor into `into`: it returns when no more can be read for now, and
// at the end of the data or on an error it closes the descriptor and sets it to -1, which takes it
// out of RunProcess's next poll.
void ReadSome(int& fd, std::string& into)
{
	char buffer[65536];
	for(;;) {
		ssize_t n = ::read(fd, buffer, sizeof buffer);
		if(n > 0) {
			into.append(buffer, static_cast<size_t>(n));
			continue;
		}
		if(n < 0 && errno == EINTR)
			continue;
		if(n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
			::close(fd);
			fd = -1;
		}
		return;
	}
}

void SetStatus(RunResult& result, int status)
{
	if(WIFEXITED(status))
		result.exit_code = WEXITSTATUS(status);
	else if(WIFSIGNALED(status))
		result.signal = WTERMSIG(status);
}

// The regular-file test is needed because a folder with search permission also passes X_OK.
bool IsExecutableFile(const std::string& path)
{
	struct stat st{};
	return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

void InitChildSpawnAttributes(posix_spawnattr_t& attr)
{
	posix_spawnattr_init(&attr);
	sigset_t none, defaults;
	sigemptyset(&none);
	sigemptyset(&defaults);
	for(int sig : kDefaultSignals)
		sigaddset(&defaults, sig);
	posix_spawnattr_setsigmask(&attr, &none);
	posix_spawnattr_setsigdefault(&attr, &defaults);
	// Group 0 means a new group numbered like the child's pid, which is what lets RunProcess
	// signal the group as -pid.
	posix_spawnattr_setpgroup(&attr, 0);
	posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
}

std::string FindProgram(const std::string& name)
{
	if(name.empty())
		return std::string();
	if(name.find('/') != std::string::npos)
		return IsExecutableFile(name) ? name : std::string();
	const char* env = std::getenv("PATH");
	std::string path = env ? env : "/usr/local/bin:/usr/bin:/bin";
	size_t pos = 0;
	for(;;) {
		size_t colon = path.find(':', pos);
		// An empty entry means the current folder: with "/bin::/opt" the second pass has pos 5 and
		// colon 5, so the candidate is "./" and the name.
		std::string dir = path.substr(pos, colon == std::string::npos ? std::string::npos : colon - pos);
		std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
		if(IsExecutableFile(candidate))
			return candidate;
		if(colon == std::string::npos)
			return std::string();
		pos = colon + 1;
	}
}

RunResult RunProcess(const std::vector<std::string>& argv, const RunOptions& options)
{
	RunResult result;
	if(argv.empty() || argv[0].empty()) {
		result.error = "no program given";
		return result;
	}
	int out_pipe[2] = {-1, -1};
	int err_pipe[2] = {-1, -1};
	// Close-on-exec keeps the pipe ends out of the program; the copies that dup2 makes as 1 and 2
	// below do not carry the flag.
	if((options.capture_output && ::pipe2(out_pipe, O_CLOEXEC) != 0) ||
	   (options.capture_error && ::pipe2(err_pipe, O_CLOEXEC) != 0)) {
		result.error = std::strerror(errno);
		for(int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]})
			if(fd >= 0)
				::close(fd);
		return result;
	}
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
	if(options.capture_output)
		posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
	else
		posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
	if(options.capture_error)
		posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
	else
		posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
	if(!options.folder.empty())
		posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());

	posix_spawnattr_t attr;
	// Its own process group, so that a time limit ends whatever it started too.
	InitChildSpawnAttributes(attr);

	std::vector<char*> args = MakeArgv(argv);
	pid_t pid = -1;
	int rc = ::posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	posix_spawnattr_destroy(&attr);
	// The parent's write ends must go, or the pipes would never report their end while the parent
	// holds them.
	for(int fd : {out_pipe[1], err_pipe[1]})
		if(fd >= 0)
			::close(fd);
	if(rc != 0) {
		result.error = std::string("cannot start ") + argv[0] + ": " + std::strerror(rc);
		for(int fd : {out_pipe[0], err_pipe[0]})
			if(fd >= 0)
				::close(fd);
		return result;
	}
	result.started = true;
	KeepChildGroup(pid);
	int fds[2] = {out_pipe[0], err_pipe[0]};
	for(int fd : fds)
		if(fd >= 0)
			::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);

	using Clock = std::chrono::steady_clock;
	auto deadline = Clock::now() + std::chrono::milliseconds(options.timeout_ms < 0 ? 0 : options.timeout_ms);
	bool exited = false;
	int status = 0;
	while(!exited) {
		pid_t w = ::waitpid(pid, &status, WNOHANG);
		if(w == pid)
			exited = true;
		else if(w < 0 && errno != EINTR) {
			result.error = std::strerror(errno);
			break;
		}
		// The negative pid reaches the whole group. The blocking wait after the kill reaps the
		// program and fills the status, so SetStatus can still report how it ended.
		if(!exited && options.timeout_ms >= 0 && Clock::now() >= deadline) {
			::kill(-pid, SIGKILL);
			::kill(pid, SIGKILL);
			while(::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
			result.timed_out = true;
			exited = true;
		}
		pollfd p[2];
		nfds_t n = 0;
		for(int fd : fds)
			if(fd >= 0)
				p[n++] = pollfd{fd, POLLIN, 0};
		if(exited) {
			// Take what is left; a descendant holding the pipe open must not keep us here.
			for(int& fd : fds)
				if(fd >= 0)
					ReadSome(fd, fd == fds[0] ? result.output : result.error);
			break;
		}
		// No pipe is left to poll. Without a time limit a blocking wait will do; with one, the
		// loop sleeps 5 ms between looks at the program and the clock.
		if(n == 0) {
			if(options.timeout_ms < 0) {
				while(::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
				exited = true;
				break;
			}
			::usleep(5000);
			continue;
		}
		// At most 10 ms, so that a silent program's end and the deadline are still noticed.
		if(::poll(p, n, 10) > 0) {
			if(fds[0] >= 0)
				ReadSome(fds[0], result.output);
			if(fds[1] >= 0)
				ReadSome(fds[1], result.error);
		}
	}
	for(int fd : fds)
		if(fd >= 0)
			::close(fd);
	ForgetChildGroup(pid);
	if(exited)
		SetStatus(result, status);
	return result;
}

std::vector<std::string> SplitCommandLine(std::string_view line)
{
	std::vector<std::string> words;
	std::string word;
	bool in_word = false;
	char quote = 0;
	for(size_t i = 0; i < line.size(); i++) {
		char c = line[i];
		if(quote) {
			if(c == quote)
				quote = 0;
			else if(c == '\\' && quote == '"' && i + 1 < line.size())
				word += line[++i];
			else
				word += c;
			continue;
		}
		if(c == ' ' || (c >= 9 && c <= 13)) {
			if(in_word)
				words.push_back(std::move(word));
			word.clear();
			in_word = false;
			continue;
		}
		// Set before the quote is looked at, so that a quoted empty text counts as a word: `a ""
		// b` gives three words, the second empty.
		in_word = true;
		if(c == '"' || c == '\'')
			quote = c;
		else if(c == '\\' && i + 1 < line.size())
			word += line[++i];
		else
			word += c;
	}
	if(in_word)
		words.push_back(std::move(word));
	return words;
}

bool StartDetached(const std::vector<std::string>& argv)
{
	if(argv.empty())
		return false;
	std::string program = FindProgram(argv[0]);
	if(program.empty())
		return false;
	std::vector<char*> args = MakeArgv(argv);
	// Tells whether execve worked: success closes the write end through close-on-exec and the read
	// below gets 0 bytes, while failure sends errno and the read gets the size of an int.
	int report[2];
	if(::pipe2(report, O_CLOEXEC) != 0)
		return false;
	// Two forks: the middle process ends at once and is reaped here, so the program is
	// adopted by init and never becomes our zombie. Everything is prepared before the fork;
	// the children only call async-signal-safe functions.
	pid_t middle = ::fork();
	if(middle < 0) {
		::close(report[0]);
		::close(report[1]);
		return false;
	}
	if(middle == 0) {
		::setsid();
		pid_t child = ::fork();
		if(child == 0) {
			int null = ::open("/dev/null", O_RDWR);
			if(null >= 0) {
				::dup2(null, 0);
				::dup2(null, 1);
				::dup2(null, 2);
				// When the caller had closed 0, 1 or 2, open may have returned that number;
				// closing it would undo the redirection.
				if(null > 2)
					::close(null);
			}
			for(int sig : kDefaultSignals)
				::signal(sig, SIG_DFL);
			sigset_t none;
			sigemptyset(&none);
			::sigprocmask(SIG_SETMASK, &none, nullptr);
			::execve(program.c_str(), args.data(), environ);
			int err = errno;
			ssize_t ignored = ::write(report[1], &err, sizeof err);
			(void)ignored;
			::_exit(127);
		}
		::_exit(child < 0 ? 1 : 0);
	}
	::close(report[1]);
	int status = 0;
	while(::waitpid(middle, &status, 0) < 0 && errno == EINTR) {}
	int err = 0;
	ssize_t n;
	// Blocks until each copy of the write end is closed, so the parent's own had to be closed
	// first.
	while((n = ::read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {}
	::close(report[0]);
	return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

bool StartDetached(std::string_view command_line)
{
	return StartDetached(SplitCommandLine(command_line));
}

bool OpenWithDesktop(const std::string& target)
{
	if(target.empty())
		return false;
	std::string arg = target.front() == '-' ? "./" + target : target;
	return StartDetached(std::vector<std::string>{"xdg-open", arg});
}

} // namespace tk
