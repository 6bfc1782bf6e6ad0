// The six filter programs run as processes on a private copy of the filters folder.
#include "tests/support/temp_folder.h"
#include "toolkit/core/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

const char* const kPrograms[] = {"deathlist2csv", "ssnlist2csv", "residence2csv",
                                 "htmltable2rows", "resultlist2rows", "tabs2rows"};

// Copies the program into `folder` and runs it from another working folder, so that only its
// own folder can be where it finds filter.tmp. With `unprivileged` the child drops root, so that
// folder permissions hold for it. Returns the exit status, or -1 when it did not exit normally.
int RunProgram(const std::string& program, const std::string& folder, bool unprivileged = false)
{
	std::string copy = folder + "/" + program;
	fs::copy_file(std::string(VM_FILTERS_DIR) + "/" + program, copy, fs::copy_options::overwrite_existing);
	pid_t pid = fork();
	if(pid == 0) {
		if(::chdir("/") != 0)
			_exit(126);
		if(unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
			_exit(126);
		execl(copy.c_str(), program.c_str(), static_cast<char*>(nullptr));
		_exit(127);
	}
	int status = 0;
	if(waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
		return -1;
	return WEXITSTATUS(status);
}

struct ProgramCase {
	const char* program;
	std::string input;
	std::string expected;
};

TEST(FilterPrograms, RewriteFilterTmpInTheirOwnFolder)
{
	const ProgramCase cases[] = {
		{"deathlist2csv", "Ann\nA: 1\nB: 2\nState: x\nC: 3\nD: 4\n",
		 "\"Name\",\"A\",\"B\",\"State\",\"C\",\"D\"\n\"Ann\",\"1\",\"2\",\"x\",\"3\",\"4\"\n"},
		{"ssnlist2csv", "Ann\nSSN: 1\nB: 2\nC: 3\nD: 4\nE: 5\n",
		 "\"Name\",\"SSN\",\"B\",\"C\",\"D\",\"E\"\n\"Ann\",\"1\",\"2\",\"3\",\"4\",\"5\"\n"},
		{"residence2csv", "Residence:\nA: 1\nState: 2\nC: 3\nPaid:\nD: 4\nE: 5\n",
		 "\"LKR_A\",\"LKR_State\",\"LKR_C\",\"LLBP_D\",\"LLBP_E\"\n\"1\",\"2\",\"3\",\"4\",\"5\"\n"},
		{"htmltable2rows", "x\n<table>a\tb</table>y", "<table>a;b</table>"},
		{"resultlist2rows", "Ann\t1900\tImage\n", "Ann;1900\n"},
		{"tabs2rows", "\ta\tb\r\nc\td", "a;b\r\nc;d"},
		{"tabs2rows", " \r\n\t\n", ""},
		{"deathlist2csv", "no mark here\nA: 1\n", ""},
		// A person without State keeps her dates under Born and Died.
		{"deathlist2csv", "Ann\nBorn: 1\nState: Ohio\nDied: 2\nMary\nBorn: 3\nDied: 4\n",
		 "\"Name\",\"Born\",\"State\",\"Died\"\n\"Ann\",\"1\",\"Ohio\",\"2\"\n\"Mary\",\"3\",\"\",\"4\"\n"},
		{"ssnlist2csv", "Ann\nSSN: 1\nBorn: 1900\nState: Ohio\nBob\nSSN: 2\nState: Iowa\nState: Utah\n",
		 "\"Name\",\"SSN\",\"Born\",\"State\",\"State\"\n\"Ann\",\"1\",\"1900\",\"Ohio\",\"\"\n"
		 "\"Bob\",\"2\",\"\",\"Iowa\",\"Utah\"\n"},
	};
	for(const ProgramCase& c : cases) {
		SCOPED_TRACE(std::string(c.program) + " on " + c.input);
		TempFolder folder;
		ASSERT_TRUE(tk::SaveFile(folder.File("filter.tmp"), c.input));
		EXPECT_EQ(RunProgram(c.program, folder.Path()), 0);
		bool ok = false;
		EXPECT_EQ(tk::LoadFile(folder.File("filter.tmp"), &ok), c.expected);
		EXPECT_TRUE(ok);
	}
}

TEST(FilterPrograms, MissingExchangeFileGivesEmptyResult)
{
	for(const char* program : kPrograms) {
		SCOPED_TRACE(program);
		TempFolder folder;
		EXPECT_EQ(RunProgram(program, folder.Path()), 0);
		bool ok = false;
		EXPECT_EQ(tk::LoadFile(folder.File("filter.tmp"), &ok), "");
		EXPECT_TRUE(ok) << "the result file must exist";
	}
}

TEST(FilterPrograms, WriteFailureLeavesInputUntouchedAndExitsZero)
{
	TempFolder folder;
	const std::string input = "a\tb\n";
	ASSERT_TRUE(tk::SaveFile(folder.File("filter.tmp"), input));
	ASSERT_EQ(RunProgram("tabs2rows", folder.Path()), 0);  // leaves the copy of the program there
	ASSERT_TRUE(tk::SaveFile(folder.File("filter.tmp"), input));
	ASSERT_EQ(::chmod(folder.File("filter.tmp").c_str(), 0644), 0);
	ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
	EXPECT_EQ(RunProgram("tabs2rows", folder.Path(), true), 0);
	::chmod(folder.Path().c_str(), 0755);
	EXPECT_EQ(tk::LoadFile(folder.File("filter.tmp")), input);
}

} // namespace
