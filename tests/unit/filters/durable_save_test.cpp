// A filter program's result reaches the disk as every save does: the temporary file is synced
// before it is renamed over filter.tmp, and the folder after, so a power cut leaves the old file
// or the whole new one. The system calls of the real program are watched with strace.
#include "tests/support/temp_folder.h"
#include "toolkit/core/files.h"
#include "toolkit/core/process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

TEST(DurableSave, FileSyncedBeforeTheRenameAndTheFolderAfter)
{
	testing_support::TempFolder folder;
	std::string program = folder.File("tabs2rows");
	std::filesystem::copy_file(std::string(VM_FILTERS_DIR) + "/tabs2rows", program);
	std::string exchange = folder.File("filter.tmp");
	ASSERT_TRUE(tk::SaveFile(exchange, "a\tb\n"));
	std::string log = folder.File("calls.log");
	// The leak checker of sanitizer builds cannot run under a tracer.
	tk::RunResult run = tk::RunProcess({"strace", "-f", "-qq", "-e", "trace=openat,fsync,rename", "-o", log,
	                                    "-E", "ASAN_OPTIONS=detect_leaks=0", program});
	ASSERT_TRUE(run.started) << run.error;
	ASSERT_EQ(run.exit_code, 0);
	EXPECT_EQ(tk::LoadFile(exchange), "a;b\n");

	// The order of the calls that matter, by their descriptors.
	auto result = [](const std::string& line) { return line.substr(line.rfind(" = ") + 3); };
	auto has = [](const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; };
	// The save's temporary beside the file: hidden, with the program's marker.
	const std::string temporary = folder.File(".filter.tmp.vellumark-");
	std::string temp_fd, folder_fd;
	int step = 0; // 1 temporary opened, 2 synced, 3 renamed, 4 folder opened, 5 folder synced
	std::istringstream lines(tk::LoadFile(log));
	for(std::string line; std::getline(lines, line);) {
		if(step == 0 && has(line, "openat(") && has(line, "\"" + temporary) && has(line, "O_CREAT")) {
			temp_fd = result(line);
			step = 1;
		}
		else if(step == 1 && has(line, "fsync(" + temp_fd + ")") && result(line) == "0")
			step = 2;
		else if(step == 2 && has(line, "rename(\"" + temporary) && has(line, "\", \"" + exchange + "\") = 0"))
			step = 3;
		else if(step == 3 && has(line, "openat(") && has(line, "\"" + folder.Path() + "\"") && has(line, "O_DIRECTORY")) {
			folder_fd = result(line);
			step = 4;
		}
		else if(step == 4 && has(line, "fsync(" + folder_fd + ")") && result(line) == "0")
			step = 5;
	}
	EXPECT_EQ(step, 5) << tk::LoadFile(log);
}

} // namespace
