// The save of every worksheet writer on sheets the input chooses (their size, names, set, format
// and row parts): the file always decodes back to every letter of the sheet, a letter its set
// lacks sending the whole file to UTF-8, never to a blank.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>

#include "tests/support/sheet_letters.h"

namespace {

// The saved file, one for this run, in memory where the system has it; removed after each input.
const std::string& SavePath()
{
	static const std::string path = (::access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : std::string("/tmp")) +
	                                "/fuzz_worksheetio_save-" + std::to_string(::getpid());
	return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if(size < 4)
		return 0;
	std::seed_seq seed(data, data + size);
	std::mt19937 random(seed);
	testing_support::LetterSheet sheet;
	testing_support::MakeLetterSheet(sheet, random, 1 + data[0] % 200, 1 + data[1] % 8);
	const testing_support::SheetKind kind = testing_support::kSheetKinds[data[2] % std::size(testing_support::kSheetKinds)];
	const int set = testing_support::LetterSet(data[3]);
	const int partrows = data[0] & 1 ? 1 + data[1] % 7 : 0;
	const std::string failed = testing_support::CheckLettersSurvive(sheet, kind, set, partrows, SavePath());
	::unlink(SavePath().c_str());
	if(!failed.empty()) {
		std::fprintf(stderr, "%s in set %d: %s\n", testing_support::SheetKindName(kind), set, failed.c_str());
		std::abort();
	}
	return 0;
}
