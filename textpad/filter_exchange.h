#pragma once
// The filter programs of Smart Paste: which programs the folder offers, and one run of a program
// over a text through the exchange file filter.tmp beside it.
#include <string>
#include <vector>

namespace vm {

inline constexpr const char* kFilterExchangeName = "filter.tmp";

// The regular files of `folder` that may be filter programs: names not beginning with "." and not
// holding "filter" anywhere, in byte order.
std::vector<std::string> ListFilterPrograms(const std::string& folder);

// A program's name as offered: the text before its last '.', the whole name without one.
std::string FilterLabel(const std::string& name);

struct FilterRun {
	bool found = false; // the exchange file was there after the run
	std::string result; // its content (the file is deleted once read)
	std::string unwritten; // the exchange file's path when it could not be written (nothing was run)
};

// Writes `text` as `folder`/filter.tmp, runs `program` (a full path, no arguments, never through a
// shell) and waits for it, then polls up to 100 times 10 ms for the exchange file and reads it.
// `sleep` pauses the given milliseconds (the GUI's blocking sleep in the program).
FilterRun RunFilter(const std::string& program, const std::string& folder, const std::string& text,
                    void (*sleep)(int ms));

} // namespace vm
