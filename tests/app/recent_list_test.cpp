#include <gtest/gtest.h>

#include "shell/recent_list.h"

namespace {

TEST(RecentList, AddingRules)
{
	struct Case {
		std::vector<std::string> list;
		std::string path;
		int max;
		std::vector<std::string> after;
	} cases[] = {
		{{}, "", 10, {}},
		{{}, "/a", 0, {"/a"}},               // the first entry stays whatever the maximum
		{{"/a"}, "/b", 0, {}},               // the next new one empties the list
		{{"/a", "/b"}, "/b", 10, {"/a", "/b"}}, // already listed: keeps its place
		{{"/c", "/b", "/a"}, "/d", 3, {"/d", "/c", "/b"}},
		{{"a\\b"}, "a/b", 10, {"a/b", "a\\b"}},
	};
	for(Case& c : cases) {
		vm::AddRecentPath(c.list, c.path, c.max);
		EXPECT_EQ(c.list, c.after) << c.path;
	}
}

} // namespace
