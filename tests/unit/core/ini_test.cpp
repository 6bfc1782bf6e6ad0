/*
 * Feeds ini text to the loader and checks the resulting map. Single lines go through a table of
 * text, key and expected value, which fixes how keys, blanks and comments are read. The later
 * tests cover what depends on several lines or files: duplicates, order, the @ directives and
 * includes. Tests with includes write small files into a temporary folder and load the top one, so
 * relative include paths have a real folder to start from.
 */
#include "toolkit/core/ini.h"

#include "tests/support/temp_folder.h"
#include "toolkit/core/files.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using testing_support::TempFolder;

namespace {

struct LineCase {
	const char* text;
	const char* key;
	const char* value;  // nullptr: the key is not set
};

class IniLine : public testing::TestWithParam<LineCase> {};

TEST_P(IniLine, ReadsValue)
{
	const LineCase& c = GetParam();
	// The map has to stay alive as long as v, which Find returns as a pointer.
	tk::IniMap map = tk::LoadIniText(c.text);
	const std::string* v = map.Find(c.key);
	if(!c.value)
		EXPECT_EQ(v, nullptr) << c.text;
	else {
		ASSERT_NE(v, nullptr) << c.text;
		EXPECT_EQ(*v, c.value) << c.text;
	}
}

INSTANTIATE_TEST_SUITE_P(Lines, IniLine, testing::Values(
	LineCase{"KEY=value", "KEY", "value"},
	LineCase{"  KEY  =  value  \r", "KEY", "value"},
	LineCase{"KEY=\tvalue\t\x0b", "KEY", "value"},
	LineCase{"ADMINMODE=1 // comment", "ADMINMODE", "1 // comment"},
	LineCase{"WORKTYPE=TEXTPAD  // note", "WORKTYPE", "TEXTPAD  // note"},
	LineCase{"PYTHONPATH=   // path to python. best to set this via preferences.", "PYTHONPATH", ""},
	LineCase{"X= /* c */ v", "X", "v"},
	LineCase{"X=/usr/bin", "X", "/usr/bin"},
	LineCase{"X=//gone", "X", ""},
	LineCase{"/* lead */ KEY /* mid */ = v", "KEY", "v"},
	LineCase{"// KEY=v", "KEY", nullptr},
	LineCase{"/* open KEY=v", "KEY", nullptr},
	LineCase{"KEY v", "KEY", nullptr},
	LineCase{"1KEY=v", "1KEY", nullptr},
	LineCase{"_k$2=v", "_k$2", "v"},
	LineCase{"$x=v", "$x", "v"},
	LineCase{"KEY=", "KEY", ""},
	LineCase{"key=v", "KEY", nullptr},
	LineCase{"FTFSEPARATOR=\" - \"", "FTFSEPARATOR", "\" - \""},
	LineCase{"A=b=c", "A", "b=c"}));

TEST(Ini, FirstOccurrenceWinsAndKeepsFileOrder)
{
	// B=3 is dropped instead of overwriting, so B keeps value 1 and index 0, and three entries
	// remain from four lines.
	tk::IniMap map = tk::LoadIniText("B=1\nA=2\nB=3\r\nC=4\n");
	ASSERT_EQ(map.GetCount(), 3u);
	EXPECT_EQ(map[0].first, "B");
	EXPECT_EQ(map[0].second, "1");
	EXPECT_EQ(map[1].first, "A");
	EXPECT_EQ(map[2].first, "C");
	EXPECT_EQ(map.Get("B"), "1");
	EXPECT_EQ(map.Get("Z", "none"), "none");
}

TEST(Ini, EndStopsReading)
{
	tk::IniMap map = tk::LoadIniText("A=1\n  @end\nB=2\n");
	EXPECT_TRUE(map.Has("A"));
	EXPECT_FALSE(map.Has("B"));
}

TEST(Ini, EnvironmentReplacementOnlyWhileSwitchedOn)
{
	::setenv("VM_INI_TEST", "here", 1);
	::unsetenv("VM_INI_UNSET");
	// The switches act from their own line onward, so A and E keep the dollar text. In between, an
	// unset name becomes empty, $$ gives one plain dollar sign, and a lone $ or an unclosed ${
	// stays as written.
	tk::IniMap map = tk::LoadIniText(
		"A=$VM_INI_TEST\n"
		"@replace-env\n"
		"B=$VM_INI_TEST/x\n"
		"C=${VM_INI_TEST}y $$VM_INI_TEST\n"
		"D=[$VM_INI_UNSET] $ ${open\n"
		"@ignore-env\n"
		"E=$VM_INI_TEST\n");
	EXPECT_EQ(map.Get("A"), "$VM_INI_TEST");
	EXPECT_EQ(map.Get("B"), "here/x");
	EXPECT_EQ(map.Get("C"), "herey $VM_INI_TEST");
	EXPECT_EQ(map.Get("D"), "[] $ ${open");
	EXPECT_EQ(map.Get("E"), "$VM_INI_TEST");
}

TEST(Ini, IncludeCountsFromTheIncludingFile)
{
	TempFolder tmp;
	std::filesystem::create_directories(tmp.File("sub/deeper"));
	// An include is read at the place of its line. B=one therefore comes before B=main and wins,
	// and the order is A, B, C, D, Z.
	ASSERT_TRUE(tk::SaveFile(tmp.File("main.ini"), "A=main\n@include sub/one.ini\nB=main\nZ=last\n"));
	ASSERT_TRUE(tk::SaveFile(tmp.File("sub/one.ini"), "B=one\nC=one\n@include deeper/two.ini\n"));
	ASSERT_TRUE(tk::SaveFile(tmp.File("sub/deeper/two.ini"), "D=two\n@end\nE=two\n"));
	bool ok = false;
	tk::IniMap map = tk::LoadIniFile(tmp.File("main.ini"), &ok);
	EXPECT_TRUE(ok);
	EXPECT_EQ(map.Get("A"), "main");
	EXPECT_EQ(map.Get("B"), "one");
	EXPECT_EQ(map.Get("C"), "one");
	EXPECT_EQ(map.Get("D"), "two");
	EXPECT_FALSE(map.Has("E"));
	// An @end inside an included file ends that file only.
	EXPECT_EQ(map.Get("Z"), "last");
	EXPECT_EQ(map[1].first, "B");
}

TEST(Ini, IncludeCyclesAndMissingFilesAreSkipped)
{
	TempFolder tmp;
	ASSERT_TRUE(tk::SaveFile(tmp.File("a.ini"), "A=1\n@include b.ini\n@include missing.ini\nA2=1\n"));
	// The cycle is tried both by relative name and by absolute path. Each file must still be read
	// to its end, which gives A, B, B2 and A2.
	ASSERT_TRUE(tk::SaveFile(tmp.File("b.ini"), "B=1\n@include a.ini\n@include " + tmp.File("b.ini") + "\nB2=1\n"));
	tk::IniMap map = tk::LoadIniFile(tmp.File("a.ini"));
	EXPECT_EQ(map.GetCount(), 4u);
	EXPECT_TRUE(map.Has("A2"));
	EXPECT_TRUE(map.Has("B2"));
}

TEST(Ini, IncludeDepthIsLimited)
{
	TempFolder tmp;
	// Each file includes the next; the chain is far longer than the limit.
	for(int i = 0; i < 40; i++)
		ASSERT_TRUE(tk::SaveFile(tmp.File("f" + std::to_string(i) + ".ini"),
			"K" + std::to_string(i) + "=v\n@include f" + std::to_string(i + 1) + ".ini\n"));
	tk::IniMap map = tk::LoadIniFile(tmp.File("f0.ini"));
	// Each file adds one key: f0 itself, plus one for each permitted level of include below it.
	EXPECT_EQ(map.GetCount(), static_cast<size_t>(tk::INI_MAX_INCLUDE_DEPTH + 1));
}

TEST(Ini, MissingFileGivesEmptyMap)
{
	TempFolder tmp;
	// Starts as true so that the check shows the loader has set it to false.
	bool ok = true;
	tk::IniMap map = tk::LoadIniFile(tmp.File("none.ini"), &ok);
	EXPECT_FALSE(ok);
	EXPECT_TRUE(map.IsEmpty());
}

} // namespace

namespace {

TEST(Ini, IncludeOfSomethingNotAPlainFileIsSkipped)
{
	// Reading /dev/zero would never reach an end, so the loader must refuse it before reading. B
	// shows that the lines after the skipped includes still count.
	tk::IniMap map = tk::LoadIniText("A=1\n@include /dev/zero\n@include /tmp\nB=2\n");
	EXPECT_EQ(map.GetCount(), 2u);
	bool ok = true;
	EXPECT_TRUE(tk::LoadIniFile("/dev/zero", &ok).IsEmpty());
	EXPECT_FALSE(ok);
}

} // namespace
