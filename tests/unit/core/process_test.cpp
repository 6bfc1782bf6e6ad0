/*
 * Runs real programs to check how command lines are split and how processes are started, captured,
 * limited in time and ended. RunProcess waits and returns a result, while StartDetached and
 * OpenWithDesktop only report whether the start worked, so their tests use small scripts that
 * write the arguments they got into a file and then poll for it. The last test forks a process
 * that owns a background program and follows that program's process group after the owner is
 * killed by a signal. The tests need the usual Unix tools, and the last one reads /proc.
 */
#include "toolkit/core/process.h"

#include "tests/support/temp_folder.h"
#include "toolkit/core/background_process.h"
#include "toolkit/core/files.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

using testing_support::TempFolder;

namespace {

using Words = std::vector<std::string>;

TEST(SplitCommandLine, GroupsByQuotesAndBackslashes)
{
	struct Case { const char* line; Words words; };
	// Quoted and bare parts that touch form one word, so 'it''s' gives its, and an empty pair of
	// quotes gives an empty word. A backslash is plain text inside single quotes and at the end of
	// the line. Variables, patterns, pipes and semicolons are ordinary characters, since no shell
	// is involved.
	const Case cases[] = {
		{"gucharmap", {"gucharmap"}},
		{"  prog   a  b ", {"prog", "a", "b"}},
		{"prog \"two words\" x", {"prog", "two words", "x"}},
		{"prog 'it''s' \"a\"b", {"prog", "its", "ab"}},
		{"prog a\\ b c\\\"d", {"prog", "a b", "c\"d"}},
		{"prog \"q\\\"x\" 'b\\c'", {"prog", "q\"x", "b\\c"}},
		{"prog \"\" ''", {"prog", "", ""}},
		{"prog $HOME `id` ~ *.txt ; rm -rf x | y", {"prog", "$HOME", "`id`", "~", "*.txt", ";", "rm", "-rf", "x", "|", "y"}},
		{"prog\t\"tab\tinside\"", {"prog", "tab\tinside"}},
		{"prog \"unclosed rest", {"prog", "unclosed rest"}},
		{"prog end\\", {"prog", "end\\"}},
		{"", {}},
		{"   ", {}},
	};
	for(const Case& c : cases)
		EXPECT_EQ(tk::SplitCommandLine(c.line), c.words) << c.line;
}

TEST(RunProcess, PassesArgumentsUnchangedAndCaptures)
{
	tk::RunOptions options;
	options.capture_output = true;
	// echo joins its arguments with one space, so the two spaces in the output show that "a  b"
	// arrived as a single argument.
	tk::RunResult r = tk::RunProcess({"echo", "a  b", "$HOME", ";", "`id`"}, options);
	EXPECT_TRUE(r.started);
	EXPECT_EQ(r.exit_code, 0);
	EXPECT_EQ(r.output, "a  b $HOME ; `id`\n");
}

TEST(RunProcess, ExitCodeErrorOutputAndFolder)
{
	tk::RunOptions options;
	options.capture_output = true;
	options.capture_error = true;
	options.folder = "/";
	tk::RunResult r = tk::RunProcess({"sh", "-c", "pwd; echo oops >&2; exit 3"}, options);
	EXPECT_TRUE(r.started);
	EXPECT_EQ(r.exit_code, 3);
	EXPECT_EQ(r.output, "/\n");
	EXPECT_EQ(r.error, "oops\n");
	EXPECT_FALSE(r.timed_out);
}

TEST(RunProcess, StandardInputIsEmpty)
{
	tk::RunOptions options;
	options.capture_output = true;
	// cat ends only at the end of its input, so an inherited terminal or an open pipe would keep
	// this test waiting.
	tk::RunResult r = tk::RunProcess({"cat"}, options);
	EXPECT_EQ(r.exit_code, 0);
	EXPECT_EQ(r.output, "");
}

TEST(RunProcess, LargeOutputDoesNotBlock)
{
	tk::RunOptions options;
	options.capture_output = true;
	options.capture_error = true;
	// Both amounts are larger than a pipe normally holds. The two streams have to be drained while
	// the child runs: waiting for its exit first, or for the end of the error stream first, would
	// leave it stuck in a write.
	tk::RunResult r = tk::RunProcess({"sh", "-c", "head -c 300000 /dev/zero; head -c 200000 /dev/zero >&2"}, options);
	EXPECT_EQ(r.output.size(), 300000u);
	EXPECT_EQ(r.error.size(), 200000u);
}

TEST(RunProcess, MissingProgramIsReported)
{
	// A failed start is told apart from a program that ran and failed: started is false and error
	// holds the reason. An empty argument list and a bare name that is not found count as failed
	// starts too.
	tk::RunResult r = tk::RunProcess({"/no/such/program"});
	EXPECT_FALSE(r.started);
	EXPECT_FALSE(r.error.empty());
	EXPECT_FALSE(tk::RunProcess({}).started);
	EXPECT_FALSE(tk::RunProcess({"vm-no-such-program-anywhere"}).started);
}

TEST(RunProcess, TimeLimitEndsTheChildAndWhatItStarted)
{
	tk::RunOptions options;
	options.capture_output = true;
	options.timeout_ms = 300;
	auto t0 = std::chrono::steady_clock::now();
	// The background sleep holds the output pipe open; it must not keep us waiting.
	tk::RunResult r = tk::RunProcess({"sh", "-c", "sleep 20 & echo started; sleep 20"}, options);
	auto took = std::chrono::steady_clock::now() - t0;
	EXPECT_TRUE(r.timed_out);
	EXPECT_EQ(r.signal, SIGKILL);
	// A child ended by a signal has no exit code, so -1 stands in its place.
	EXPECT_EQ(r.exit_code, -1);
	EXPECT_EQ(r.output, "started\n");
	EXPECT_LT(took, std::chrono::seconds(5));
}

TEST(RunProcess, NoTimeLimitWaitsForTheEnd)
{
	// The child needs about 200 ms of the 5000 ms allowed, so its own exit code must come through.
	tk::RunOptions options;
	options.timeout_ms = 5000;
	tk::RunResult r = tk::RunProcess({"sh", "-c", "sleep 0.2; exit 4"}, options);
	EXPECT_FALSE(r.timed_out);
	EXPECT_EQ(r.exit_code, 4);
}

// Looks up to 300 times, 10 ms apart, so it gives up after about three seconds. An empty file does
// not count, because the shell creates the redirect's target before printf writes to it.
bool WaitForFile(const std::string& path)
{
	for(int i = 0; i < 300; i++) {
		struct stat st{};
		if(::stat(path.c_str(), &st) == 0 && st.st_size > 0)
			return true;
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	return false;
}

// A failed ASSERT here leaves only this helper; the calling test records the failure but goes on.
void WriteScript(const std::string& path, const std::string& body)
{
	ASSERT_TRUE(tk::SaveFile(path, "#!/bin/sh\n" + body));
	ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
}

TEST(StartDetached, RunsOnItsOwnAndLeavesNoZombie)
{
	TempFolder tmp;
	// The script ends each argument with a bar and names its output file after the first argument,
	// so the test can see where one argument stops and the next begins.
	WriteScript(tmp.File("tool"), "printf '%s|' \"$@\" > \"$1.out\"\n");
	std::string target = tmp.File("result");
	ASSERT_TRUE(tk::StartDetached("\"" + tmp.File("tool") + "\" " + target + " 'a b' $HOME"));
	ASSERT_TRUE(WaitForFile(target + ".out"));
	// Gives processes that are still finishing a moment to end before the check for children.
	std::this_thread::sleep_for(std::chrono::milliseconds(50));
	EXPECT_EQ(tk::LoadFile(target + ".out"), target + "|a b|$HOME|");
	// Nothing of ours is left to reap.
	errno = 0;
	// With WNOHANG a running child would give 0 and a zombie its pid. Only -1 with ECHILD means
	// that this process has no children at all.
	EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
	EXPECT_EQ(errno, ECHILD);
}

TEST(StartDetached, UnstartableProgramsFail)
{
	TempFolder tmp;
	ASSERT_TRUE(tk::SaveFile(tmp.File("not-executable"), "#!/bin/sh\n"));
	EXPECT_FALSE(tk::StartDetached("vm-no-such-program-anywhere x"));
	EXPECT_FALSE(tk::StartDetached(tmp.File("not-executable")));
	EXPECT_FALSE(tk::StartDetached(""));
	// An executable whose interpreter is missing fails at exec time.
	WriteScript(tmp.File("bad-interpreter"), "");
	ASSERT_TRUE(tk::SaveFile(tmp.File("bad-interpreter"), "#!/no/such/shell\n"));
	EXPECT_FALSE(tk::StartDetached(std::vector<std::string>{tmp.File("bad-interpreter")}));
}

TEST(OpenWithDesktop, PassesTheTargetAsOneArgument)
{
	TempFolder tmp;
	WriteScript(tmp.File("xdg-open"), "printf '%s|' \"$@\" > \"" + tmp.File("args") + "\"\n");
	const char* old = std::getenv("PATH");
	// Copied because setenv may invalidate the pointer that getenv returned.
	std::string saved = old ? old : "";
	::setenv("PATH", (tmp.Path() + ":" + saved).c_str(), 1);
	struct Case { std::string target, seen; };
	// A target that begins with a dash gets ./ in front, so the opener cannot take it for an
	// option.
	const Case cases[] = {
		{"http://example.org/a b?x=1&y=$(id)", "http://example.org/a b?x=1&y=$(id)|"},
		{"-help.pdf", "./-help.pdf|"},
		{"/data/letters/1851.txt", "/data/letters/1851.txt|"},
	};
	for(const Case& c : cases) {
		::unlink(tmp.File("args").c_str());
		// The previous round's file is removed first, or WaitForFile would return at once with the
		// old arguments.
		EXPECT_TRUE(tk::OpenWithDesktop(c.target));
		ASSERT_TRUE(WaitForFile(tmp.File("args"))) << c.target;
		std::this_thread::sleep_for(std::chrono::milliseconds(30));
		EXPECT_EQ(tk::LoadFile(tmp.File("args")), c.seen);
	}
	EXPECT_FALSE(tk::OpenWithDesktop(""));
	::setenv("PATH", saved.c_str(), 1);
}

} // namespace

namespace {

// A process that starts a program in the background, as the office listener is started, and is
// then ended by SIGTERM (a logout) or SIGHUP (a closed terminal): the program's group goes first.
TEST(ChildGroups, TheSignalsThatEndTheProgramEndItsStartedProgramsFirst)
{
	for(const int sig : {SIGTERM, SIGHUP}) {
		int ready[2];
		ASSERT_EQ(::pipe(ready), 0);
		const pid_t owner = ::fork();
		ASSERT_GE(owner, 0);
		if(owner == 0) {
			::close(ready[0]);
			// Never destroyed: only the signal's handling may end the program it started.
			auto* listener = new tk::BackgroundProcess;
			// Started again after it ended by itself, as the office listener is after the office
			// suite's first start on a new profile, more times than there are groups to keep.
			for(int again = 0; again < 100; again++) {
				listener->Start({"true"});
				while(listener->Running())
					std::this_thread::sleep_for(std::chrono::milliseconds(1));
			}
			// The shell starts a second sleep of its own, so the group holds more than the direct
			// child, and ending that child alone would not be enough.
			const char started = listener->Start({"sh", "-c", "sleep 300 & sleep 300"}) ? 1 : 0;
			ssize_t ignored = ::write(ready[1], &started, 1);
			(void)ignored;
			for(;;)
				::pause();
		}
		::close(ready[1]);
		char started = 0;
		// Waits for the owner's byte, so the search and the signal come after the background
		// program was started.
		ASSERT_EQ(::read(ready[0], &started, 1), 1);
		::close(ready[0]);
		ASSERT_EQ(started, 1);
		// The group of the owner's child.
		pid_t group = -1;
		for(int look = 0; look < 200 && group < 0; look++) {
			for(const std::string& pid : tk::FindFolders("/proc")) {
				const std::string stat = tk::LoadFile("/proc/" + pid + "/stat");
				long ppid = 0, pgrp = 0;
				// The command name in parentheses may itself hold blanks or a closing parenthesis,
				// so the fields are counted from the last one. Two characters further on stands
				// the state, which is skipped, followed by the parent's pid and the process group.
				const size_t paren = stat.rfind(')');
				if(paren != std::string::npos && std::sscanf(stat.c_str() + paren + 2, "%*c %ld %ld", &ppid, &pgrp) == 2 &&
				   ppid == owner)
					group = static_cast<pid_t>(pgrp);
			}
			if(group < 0)
				std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		ASSERT_GT(group, 0);
		ASSERT_TRUE(tk::ProcessGroupAlive(group));
		ASSERT_EQ(::kill(owner, sig), 0);
		int status = 0;
		ASSERT_EQ(::waitpid(owner, &status, 0), owner);
		// The owner must die of the signal itself: handling it to end the group may not turn it
		// into a normal exit.
		EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
		// Thirty seconds is far below the 300 of the sleeps, so a group that is gone by then was
		// ended and did not run out by itself.
		const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
		while(tk::ProcessGroupAlive(group) && std::chrono::steady_clock::now() < deadline)
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		EXPECT_FALSE(tk::ProcessGroupAlive(group)) << sig;
	}
}

} // namespace
