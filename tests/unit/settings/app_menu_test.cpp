/*
 * Checks the text form of the application menu: lines of "title,command" read into a fixed set of
 * rows, written back, and turned into menu entries. ParseAppMenu changes only the rows it can
 * fill, so what a row held before the call matters. Reading keeps blanks as they are;
 * FormatAppMenu and AppMenuEntries trim them and leave out incomplete rows.
 */
#include <gtest/gtest.h>

#include "settings/app_menu.h"

using namespace vm;

namespace {

// Starts from fresh rows, so a row that no line fills shows up as "|" in Row.
AppMenuRows Parse(const std::string& text)
{
	AppMenuRows rows;
	ParseAppMenu(text, rows);
	return rows;
}

std::string Row(const AppMenuRows& rows, int k)
{
	return rows[k].title + "|" + rows[k].command;
}

} // namespace

TEST(AppMenu, ReadsTheFirstTenLinesAndKeepsTheRest)
{
	std::string ten, twelve;
	for(int i = 0; i < 12; i++) {
		std::string line = "t" + std::to_string(i) + ",c" + std::to_string(i) + "\r\n";
		if(i < 10)
			ten += line + "\n"; // blank lines between take no row
		twelve += line;
	}
	AppMenuRows rows = Parse(ten);
	EXPECT_EQ(Row(rows, 0), "t0|c0");
	EXPECT_EQ(Row(rows, 9), "t9|c9");
	std::vector<std::string> rest;
	// The rows still hold the first reading and are overwritten in place; lines past the tenth go
	// to the rest, without their line ends.
	ParseAppMenu(twelve, rows, &rest);
	for(int k = 0; k < kAppMenuRows; k++)
		EXPECT_EQ(Row(rows, k), "t" + std::to_string(k) + "|c" + std::to_string(k)) << k;
	EXPECT_EQ(rest, (std::vector<std::string>{"t10,c10", "t11,c11"}));
	// Written back unchanged: nothing the user did not remove is lost.
	EXPECT_EQ(FormatAppMenu(rows, rest), twelve);
	EXPECT_EQ(Row(Parse(""), 0), "|");
}

TEST(AppMenu, LinesThatDoNotSplitInTwoLeaveTheirRow)
{
	struct Case {
		std::string text;
		std::vector<std::string> rows; // the first rows after reading
	} cases[] = {
	    {"a,b\r\nbroken\r\nc,d\r\n", {"a|b", "|", "c|d"}},
	    {",a,b\n", {"a|b"}},
	    {"a,,b\n", {"a|b"}},
	    {"a,b,c\n", {"|"}},
	    {"  x  , gimp -n \n", {"  x  | gimp -n "}},
	};
	// Empty pieces between commas do not count, so ",a,b" and "a,,b" split in two, while "a,b,c"
	// gives three and is refused. A refused line still uses up its row: "c,d" lands in row 2, not
	// 1.
	for(const Case& c : cases) {
		AppMenuRows rows = Parse(c.text);
		for(size_t k = 0; k < c.rows.size(); k++)
			EXPECT_EQ(Row(rows, static_cast<int>(k)), c.rows[k]) << c.text;
	}
	// A bad line keeps what the row held.
	AppMenuRows rows;
	rows[0] = {"old", "cmd"};
	ParseAppMenu("broken\n", rows);
	EXPECT_EQ(Row(rows, 0), "old|cmd");
}

TEST(AppMenu, WritesTrimmedCompleteRowsOnly)
{
	AppMenuRows rows;
	rows[0] = {" a ", "\tb "};
	rows[1] = {"title only", ""};
	rows[2] = {"", "command only"};
	// A comma in the title would make three pieces on the next reading and lose the row, so it is
	// dropped on writing.
	rows[3] = {"My, Tool", "x"};
	rows[5] = {"c", "d"};
	std::string text = FormatAppMenu(rows);
	EXPECT_EQ(text, "a,b\r\nMy Tool,x\r\nc,d\r\n");
	// Read back: the title without its comma, as the menu shows it.
	AppMenuRows again = Parse(text);
	EXPECT_EQ(Row(again, 0), "a|b");
	// Skipped rows leave no gap in the text, so row 3 comes back as row 1 and row 5 as row 2.
	EXPECT_EQ(Row(again, 1), "My Tool|x");
	EXPECT_EQ(Row(again, 2), "c|d");
	EXPECT_EQ(FormatAppMenu(AppMenuRows()), "");
}

TEST(AppMenu, MenuEntries)
{
	AppMenuRows rows;
	rows[0] = {" My, Tool ", " C:\\tools\\x,y "};
	rows[1] = {"title", "  "};
	rows[2] = {"a\\b", "cmd"};
	std::vector<AppMenuEntry> e = AppMenuEntries(rows);
	ASSERT_EQ(e.size(), 2u);
	EXPECT_EQ(e[0].text, "My Tool");
	// The command loses its comma and its backslashes become slashes; a title keeps its backslash,
	// as the next entry shows.
	EXPECT_EQ(e[0].command, "C:/tools/xy");
	EXPECT_EQ(e[1].text, "a\\b");
	EXPECT_EQ(e[1].command, "cmd");
	EXPECT_TRUE(AppMenuEntries(AppMenuRows()).empty());
}
