/*
 * Checks a container of key and value entries that keeps the order of adding, lets a key occur
 * more than once and finds entries by key or by position from 0. The tests change a map and
 * compare it with the single string Keys makes of it, so that order, duplicates and values are
 * checked together.
 */
#include "toolkit/core/vector_map.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Map = tk::VectorMap<std::string, std::string>;

std::string Keys(const Map& m)
{
	std::string out;
	for(const auto& e : m)
		out.append(e.key).append("=").append(e.value).append(";");
	return out;
}

TEST(VectorMap, KeepsInsertionOrderAndFindsTheFirstOfAKey)
{
	Map m;
	m.Add("b", "1");
	m.Add("a", "2");
	m.Add("b", "3");
	EXPECT_EQ(Keys(m), "b=1;a=2;b=3;");
	EXPECT_EQ(m.Find("b"), 0);
	EXPECT_EQ(m.FindNext(0), 2);
	EXPECT_EQ(m.FindNext(2), -1);
	EXPECT_EQ(m.Find("zz"), -1);
	EXPECT_EQ(m.Get("b", "none"), "1");
	EXPECT_EQ(m.Get("zz", "none"), "none");
	EXPECT_EQ(m.GetKey(1), "a");
	EXPECT_EQ(m[2], "3");
}

TEST(VectorMap, RemovingAKeyRemovesAllItsEntries)
{
	Map m;
	// The x entries at 0, 2 and 4 are to go, which moves y and z from 1 and 3 to 0 and 1.
	for(const char* k : {"x", "y", "x", "z", "x"})
		m.Add(k, k);
	EXPECT_EQ(m.RemoveKey("x"), 3);
	EXPECT_EQ(Keys(m), "y=y;z=z;");
	EXPECT_EQ(m.Find("z"), 1);  // positions after a removal are right
	EXPECT_FALSE(m.Contains("x"));
	EXPECT_EQ(m.RemoveKey("x"), 0);
	m.Remove(0);
	EXPECT_EQ(Keys(m), "z=z;");
	EXPECT_EQ(m.Find("z"), 0);
}

TEST(VectorMap, RemoveAndAddAgainMovesToTheEnd)
{
	// The export's way of growing a key's text: remove it and add it again.
	Map m;
	m.Add("p1", "child1");
	m.Add("p2", "child2");
	// Takes a copy, so the text outlives the removal of its entry below.
	std::string text = m.Get("p1", "");
	text.append("\r\nchild3");
	m.RemoveKey("p1");
	m.Add("p1", text);
	EXPECT_EQ(Keys(m), "p2=child2;p1=child1\r\nchild3;");
	EXPECT_EQ(m.Find("p1"), 1);
}

TEST(VectorMap, GetAddAndPutTouchOnlyTheFirstEntry)
{
	Map m;
	m.GetAdd("k") = std::string("v");
	m.Add("k", "w");
	// Put changes the first k and leaves the second alone; for a key not yet held, as on the next
	// line, it adds an entry at the end.
	m.Put("k", "changed");
	m.Put("new", "n");
	EXPECT_EQ(Keys(m), "k=changed;k=w;new=n;");
	ASSERT_NE(m.FindPtr("new"), nullptr);
	EXPECT_EQ(*m.FindPtr("new"), "n");
	EXPECT_EQ(m.FindPtr("none"), nullptr);
	m.Clear();
	EXPECT_TRUE(m.IsEmpty());
	EXPECT_EQ(m.Find("k"), -1);
}

} // namespace
