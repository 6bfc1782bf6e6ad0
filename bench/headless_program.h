#pragma once
// The set-up a benchmark process needs before it makes a main window: the program folder and the
// headless screen, on which any prompt ends the run, since a benchmark answers none.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolkit/backend/headless/headless.h"
#include "toolkit/core/memory_pages.h"
#include "toolkit/core/program_folder.h"

namespace bench {

inline tk::Headless& HeadlessProgram(const std::string& folder)
{
	// The allocator as the program's start sets it.
	tk::KeepFreedMemory();
	tk::SetProgramFolderForTest(folder);
	tk::Headless& screen = tk::Headless::Get();
	screen.Reset();
	screen.WhenFailure = [](const std::string& m) {
		std::fprintf(stderr, "unexpected: %s\n", m.c_str());
		std::exit(2);
	};
	return screen;
}

} // namespace bench
