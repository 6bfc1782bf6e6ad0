/*
 * Checks the named picture lists: a list holds a maker function for each name, runs it on the
 * first fetch and hands out the same picture afterwards, by name or by index. The program's own
 * list is then checked for its count, names, sizes and visible content, and a last test fetches
 * one picture from several threads at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "toolkit/draw/program_images.h"

using namespace tk;

TEST(Iml, MakesEachPictureOnceOnFirstUse)
{
	Iml list;
	int made = 0;
	list.Add("dot", [&made] { made++; return Image(ImageBuffer(2, 2, RGBA{1, 2, 3, 255})); });
	list.Add("nothing", nullptr);
	EXPECT_EQ(made, 0);
	EXPECT_EQ(list.Find("dot"), 0);
	// Names are matched by exact case.
	EXPECT_EQ(list.Find("Dot"), -1);
	Image a = list.Get("dot");
	Image b = list.Get(0);
	EXPECT_EQ(made, 1);
	EXPECT_TRUE(a.IsSame(b));
	EXPECT_TRUE(list.Get("nothing").IsEmpty());
	EXPECT_TRUE(list.Get(-1).IsEmpty());
	// Two entries were added, so index 2 is the first one past the end.
	EXPECT_TRUE(list.Get(2).IsEmpty());
	EXPECT_TRUE(list.Get("missing").IsEmpty());
}

TEST(Iml, ProgramListHasEveryNameAtItsSize)
{
	Iml& list = Images::Iml();
	ASSERT_EQ(list.GetCount(), 186);
	EXPECT_EQ(list.GetName(0), "msgback150");
	EXPECT_EQ(list.GetName(Images::I_insert_table_row), "insert_table_row");
	EXPECT_EQ(Images::I_insert_table_row, 185);
	struct Case {
		const char* name;
		Size size;
	};
	// The name does not give the size: showall_24 is 22 x 22.
	const Case cases[] = {
		{"msgback150", {150, 51}}, {"up16", {16, 16}}, {"showall_24", {22, 22}}, {"refresh", {24, 24}},
		{"icon32", {32, 32}}, {"ok_48", {48, 48}}, {"hand", {17, 23}}, {"finger", {17, 23}}, {"icon", {64, 64}},
	};
	for(const Case& c : cases) {
		Image img = GetImlImage("Images", c.name);
		EXPECT_EQ(img.GetSize(), c.size) << c.name;
		EXPECT_EQ(img.GetHotSpot(), Point()) << c.name;
	}
	std::set<std::string> names;
	for(int i = 0; i < list.GetCount(); i++) {
		names.insert(list.GetName(i));
		Image img = list.Get(i);
		ASSERT_TRUE(img.HasPixels()) << list.GetName(i);
		int painted = 0;
		// Counts pixels that are not fully transparent. A 16 x 16 picture has 256, and 256 / 10 is
		// 25, so at least 26 must be painted.
		for(size_t k = 0; k < img.GetLength(); k++)
			painted += img.Begin()[k].a != 0;
		EXPECT_GT(painted, static_cast<int>(img.GetLength()) / 10) << list.GetName(i) << " is nearly blank";
	}
	// The set drops duplicates, so this size proves that all the names differ.
	EXPECT_EQ(names.size(), 186u);
	EXPECT_EQ(Images::print16().GetSize(), Size(16, 16));
	EXPECT_TRUE(Images::print16().IsSame(list.Get("print16")));
	EXPECT_TRUE(GetImlImage("Images", "no_such_image").IsEmpty());
	EXPECT_TRUE(GetImlImage("NoSuchList", "print16").IsEmpty());
}

TEST(Iml, FetchingFromManyThreadsGivesOnePicture)
{
	Iml list;
	std::atomic<int> made{0};
	// The counter is atomic because the maker may run on whichever thread fetches first.
	list.Add("x", [&made] { made++; return Image(ImageBuffer(1, 1)); });
	std::vector<std::thread> threads;
	for(int i = 0; i < 4; i++)
		threads.emplace_back([&list] { for(int k = 0; k < 100; k++) (void)list.Get(0); });
	for(std::thread& t : threads)
		t.join();
	EXPECT_EQ(made.load(), 1);
}
