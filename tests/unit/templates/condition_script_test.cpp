/*
 * Checks the helpers behind condition scripts: names made from column titles, the skeleton text
 * with one function per title, message blocks, text functions and the numbering of a column. The
 * first four are compared on plain strings and maps. ColumnInc reaches its cells only through two
 * callbacks, which Column supplies from a map.
 */
#include "templates/condition_script.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(ScriptName, Examples)
{
	// Blanks and dots vanish, a colon becomes an underscore and leading digits are dropped, while
	// later ones stay: "No.:" gives "No_" and "1st Name" gives "stName".
	const std::pair<const char*, const char*> cases[] = {
		{"Surname", "Surname"}, {"Age at Death", "AgeatDeath"}, {"No.:", "No_"}, {"1st Name", "stName"},
		{"Name 2", "Name2"}, {"Zo\xC3\xA9", "Zoe"}, {"123", ""}, {"Place: Born", "Place_Born"},
	};
	for(const auto& [title, name] : cases)
		EXPECT_EQ(vm::ScriptName(title), name) << title;
}

TEST(ConditionsSkeleton, Layout)
{
	// The blank third title yields no name and so no function.
	EXPECT_EQ(vm::ConditionsSkeleton("census", {"Surname", "Age at Death", " "}, "conditions for template id",
	                                 "add conditions here for"),
	          "// conditions for template id: census\r\n"
	          "\r\n_Surname()\r\n{\r\n//add conditions here for _Surname\r\n}\r\n"
	          "\r\n_AgeatDeath()\r\n{\r\n//add conditions here for _AgeatDeath\r\n}\r\n");
	EXPECT_EQ(vm::ConditionsSkeleton("x", {}, "h", "c"), "// h: x\r\n");
}

TEST(ScriptMessages, Blocks)
{
	tk::VectorMap<std::string, std::string> m;
	// A bar in a message becomes a line break, a second equals sign ends the value, and the first
	// message for an ID wins. Blanks in an ID are kept, hence the key " 5".
	vm::ReadScriptMessages("{\r\nID=age>>\r\nMESSAGE=Age must be a number.|Please check.>>\r\n}"
	                       "{ID = 5>>MESSAGE=a=b}{ID=age>>MESSAGE=second}{MESSAGE=orphan}{ID=tail>>MESSAGE=x\n}",
	                       m);
	EXPECT_EQ(m.Get("age", "?"), "Age must be a number.\nPlease check.");
	EXPECT_EQ(m.Get(" 5", "?"), "a");
	EXPECT_FALSE(m.Contains("5"));
	EXPECT_EQ(m.Get("tail", "?"), "x\n");
	EXPECT_EQ(m.GetCount(), 4);
	tk::VectorMap<std::string, std::string> one;
	vm::ReadScriptMessages("ID=a>>MESSAGE=b", one);
	EXPECT_EQ(one.Get("a", "?"), "b");
}

TEST(ScriptText, FindAndCapFirst)
{
	EXPECT_EQ(vm::ScriptFind({"ab", "xxab"}), 3);
	EXPECT_EQ(vm::ScriptFind({"zz", "abc"}), -1);
	EXPECT_EQ(vm::ScriptFind({"", "abc"}), 0);
	EXPECT_EQ(vm::ScriptFind({"ab"}), std::nullopt);
	// Positions start at 1 and count characters, not bytes: the accented letter takes two bytes,
	// yet "b" is at 2.
	EXPECT_EQ(vm::ScriptFind({"b", "\xC3\xA9" "b"}), 2);
	EXPECT_EQ(vm::CapFirst("mARY ann"), "Mary ann");
	EXPECT_EQ(vm::CapFirst("\xC3\xA9mILE"), "\xC3\x89mile");
	EXPECT_EQ(vm::CapFirst(""), "");
}

struct Column {
	std::map<int, std::string> cells;
	std::optional<int> Read(int row)
	{
		auto it = cells.find(row);
		if(it == cells.end())
			return std::nullopt;
		try {
			size_t used = 0;
			int v = std::stoi(it->second, &used);
			// Accepts a cell only if the whole text is a number, so "12x" reads as empty.
			return used == it->second.size() ? std::optional<int>(v) : std::nullopt;
		} catch(...) {
			return std::nullopt;
		}
	}
	void Run(std::optional<int> mode, std::optional<int> start, std::optional<int> step, int n, int r)
	{
		vm::ColumnInc(mode, start, step, n, r, [this](int row) { return Read(row); },
		              [this](int row, long long v) { cells[row] = std::to_string(v); });
	}
};

TEST(ColumnInc, Modes)
{
	Column a;
	a.Run(3, 10, 5, 5, 2);
	EXPECT_EQ(a.cells, (std::map<int, std::string>{{2, "10"}, {3, "15"}, {4, "20"}}));
	Column b{{{2, "7"}}};
	// The filled row 2 beats the start value: 7, then 12 and 17.
	b.Run(3, 0, 5, 5, 2);
	EXPECT_EQ(b.cells, (std::map<int, std::string>{{2, "7"}, {3, "12"}, {4, "17"}}));
	Column c{{{1, "41"}}};
	// Mode 4 continues from the row above: 41 + 2 = 43. If that cell is no number, as in the next
	// case, row 2 stays empty.
	c.Run(4, 0, 2, 5, 2);
	EXPECT_EQ(c.cells[2], "43");
	Column d{{{1, "abc"}}};
	d.Run(4, 0, 2, 5, 2);
	EXPECT_EQ(d.cells.count(2), 0u);
	Column e;
	e.Run(1, 1, 1, 3, 0);
	EXPECT_EQ(e.cells, (std::map<int, std::string>{{0, "1"}, {1, "2"}, {2, "3"}}));
	Column f{{{0, "5"}}};
	// Mode 2 fills from row 0 down to row 2, not to the end, and needs no start value while row 0
	// holds a number.
	f.Run(2, std::nullopt, 10, 5, 2);
	EXPECT_EQ(f.cells, (std::map<int, std::string>{{0, "5"}, {1, "15"}, {2, "25"}}));
	Column g{{{0, "-1"}}};
	g.Run(1, 0, 1, 4, 0);
	EXPECT_EQ(g.cells.size(), 1u);
	Column h;
	// An unknown mode or a missing step writes nothing.
	h.Run(9, 1, 1, 4, 0);
	h.Run(1, 1, std::nullopt, 4, 0);
	EXPECT_TRUE(h.cells.empty());
}

} // namespace
