// The benchmarks' summary: each missed goal named once, and a missed goal fails the program.
#include "bench/missed_goals.h"

#include <gtest/gtest.h>

namespace {

TEST(MissedGoals, EachMissNamedOnceAndTheProgramFails)
{
	bench::MissedGoals().clear();
	testing::internal::CaptureStdout();
	EXPECT_EQ(bench::PrintMissedSummary("bench_none"), 0);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "bench_none: every goal met\n");

	EXPECT_TRUE(bench::CheckGoal("zoom step", 5, 8));
	EXPECT_FALSE(bench::CheckGoal("scroll repaint", 9, 8));
	bench::NoteMissedIn("  scroll repaint  9 ms  MISSED\nfine line\n", "child");
	bench::NoteMissed("scroll repaint"); // the same goal checked again
	testing::internal::CaptureStdout();
	EXPECT_EQ(bench::PrintMissedSummary("bench_some"), 1);
	EXPECT_EQ(testing::internal::GetCapturedStdout(),
	          "bench_some: 2 goals MISSED: scroll repaint | child: scroll repaint  9 ms  MISSED\n");
	bench::MissedGoals().clear();
}

} // namespace
