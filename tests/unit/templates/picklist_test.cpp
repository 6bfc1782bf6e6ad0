/*
 * Checks the text rules for pick lists and column titles: splitting a file into entries, refusing
 * repeats, cleaning names, finding an item by its typed start and numbering titles that repeat.
 * The cases hand literal input to free functions; the list in the first test carries state from
 * step to step.
 */
#include "templates/column_titles.h"
#include "templates/picklist.h"

#include <gtest/gtest.h>

namespace {

TEST(PickList, FileLinesAndSet)
{
	std::vector<std::string> lines = vm::PickListFileLines("Smith\r\n\r\nJones\nSmith");
	EXPECT_EQ(lines, (std::vector<std::string>{"Smith", "Jones", "Smith"}));
	vm::PickList list;
	// The split has already dropped the blank line, while the second Smith goes here, refused by
	// Add.
	for(const std::string& l : lines)
		list.Add(l);
	EXPECT_EQ(list.Items(), (std::vector<std::string>{"Smith", "Jones"}));
	EXPECT_FALSE(list.Add(""));
	EXPECT_TRUE(list.Remove("Smith"));
	EXPECT_FALSE(list.Remove("Smith"));
	EXPECT_EQ(list.Items(), (std::vector<std::string>{"Jones"}));
}

TEST(PickList, CleanName)
{
	EXPECT_EQ(vm::CleanPickListName("o'neil;x.txt", false), "oneilx.txt");
	EXPECT_EQ(vm::CleanPickListName("Ren\xC3\xA9/..\\a.txt", false), "Rene..a.txt");
	EXPECT_EQ(vm::CleanPickListName("a\tb*?.txt", true), "ab.txt");
}

TEST(PickList, TypeAhead)
{
	std::vector<std::string> items{"", "Smith", "Smythe"};
	EXPECT_EQ(vm::PickListMatchIndex(items, "sm"), 1);
	EXPECT_EQ(vm::PickListMatchIndex(items, "SMY"), 2);
	EXPECT_EQ(vm::PickListMatchIndex(items, "x"), -1);
	EXPECT_EQ(vm::PickListMatchIndex({"\xC3\x89mile"}, "\xC3\xA9m"), 0);
	// Two whole columns of 140 fit in 300; a width below one column, or a column width of 0, still
	// gives 1.
	EXPECT_EQ(vm::PickListColumns(300, 140), 2);
	EXPECT_EQ(vm::PickListColumns(100, 140), 1);
	EXPECT_EQ(vm::PickListColumns(300, 0), 1);
}

TEST(ColumnTitles, DuplicatesAndCleaning)
{
	std::vector<std::string> t{"Name", "name", "NAME", "Age"};
	EXPECT_EQ(vm::NumberDuplicateTitles(t), 2);
	EXPECT_EQ(t, (std::vector<std::string>{"Name", "Name2", "Name3", "Age"}));
	// Name2 is taken already, so the third title skips to Name3, spelled like the first.
	std::vector<std::string> u{"Name", "Name2", "name"};
	EXPECT_EQ(vm::NumberDuplicateTitles(u), 1);
	EXPECT_EQ(u, (std::vector<std::string>{"Name", "Name2", "Name3"}));
	EXPECT_TRUE(vm::SameTitle("stra\xC3\x9F" "e", "STRA\xC3\x9F" "E"));
	EXPECT_TRUE(vm::SameTitle("\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"));
	EXPECT_EQ(vm::CleanTitle("a>{b}=c\t", false), "abc");
}

} // namespace
