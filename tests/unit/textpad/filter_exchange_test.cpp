// The filter programs of Smart Paste: the list of a folder and runs through filter.tmp.
#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"
#include "textpad/filter_exchange.h"
#include "toolkit/core/files.h"

namespace vm {

// Stands in for the wait that RunFilter is handed, so the tests do not pause.
static void NoSleep(int) {}

TEST(FilterList, NamesOfferedAndLabels)
{
	testing_support::TempFolder t;
	for(const char* n : {"tabs2rows", "Zeta.sh", "a.b.c", ".hidden", "filter.tmp", "myfilter", "beta"})
		ASSERT_TRUE(tk::SaveFile(t.File(n), "x"));
	tk::RealizeDirectory(t.File("folder"));
	// Hidden files, folders, the exchange file and "myfilter" are left out. Capitals sort before
	// small letters, which puts Zeta.sh first.
	EXPECT_EQ(ListFilterPrograms(t.Path()), (std::vector<std::string>{"Zeta.sh", "a.b.c", "beta", "tabs2rows"}));
	EXPECT_EQ(FilterLabel("Zeta.sh"), "Zeta");
	// Just the last ending is cut, so "a.b.c" keeps its first dot.
	EXPECT_EQ(FilterLabel("a.b.c"), "a.b");
	EXPECT_EQ(FilterLabel("tabs2rows"), "tabs2rows");
}

TEST(FilterRun, RealProgramRewritesTheExchangeFile)
{
	testing_support::TempFolder t;
	std::string program = t.File("tabs2rows");
	// The filter is copied next to the exchange file and made executable, leaving the installed
	// one untouched.
	ASSERT_TRUE(tk::CopyFile(testing_support::ProgramBinDir() + "/include/filters/tabs2rows", program));
	ASSERT_TRUE(tk::ChangeMode(program, 0755));
	FilterRun run = RunFilter(program, t.Path(), "a\tb\tc\nd\te\tf\n", NoSleep);
	ASSERT_TRUE(run.found);
	EXPECT_EQ(run.result, "a;b;c\nd;e;f\n");
	EXPECT_FALSE(tk::FileExists(t.File(kFilterExchangeName))); // read and removed
}

TEST(FilterRun, ProgramThatCannotRunLeavesTheTextAndOneWithoutOutputIsMissing)
{
	testing_support::TempFolder t;
	// The flag found says that the exchange file could be read afterwards, not that the program
	// ran. Nothing rewrote the file here, so the text comes back as it was sent.
	FilterRun run = RunFilter(t.File("missing"), t.Path(), "x;y;z\n", NoSleep);
	ASSERT_TRUE(run.found);
	EXPECT_EQ(run.result, "x;y;z\n");
	// A program that removes the exchange file leaves nothing to read.
	std::string script = t.File("remover");
	// The script finds the file through its own path, so it works from whatever folder it is
	// started in.
	ASSERT_TRUE(tk::SaveFile(script, "#!/bin/sh\nrm -f \"$(dirname \"$0\")/filter.tmp\"\n"));
	ASSERT_TRUE(tk::ChangeMode(script, 0755));
	EXPECT_FALSE(RunFilter(script, t.Path(), "x", NoSleep).found);
}

} // namespace vm
