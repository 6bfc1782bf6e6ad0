/*
 * Checks the zoom arithmetic on plain numbers, where 0 is full size and the scale is 1 + zoom. It
 * covers fitting and centring, percentages, the limits of stepping and the rounding of sizes.
 * Zooms reached by steps are compared with a tolerance, since 0.1 has no exact float value.
 */
#include <gtest/gtest.h>

#include "imageview/zoom_math.h"

namespace {

using tk::Point;
using tk::Size;

TEST(ZoomMath, FitsTheLargestStepAndCentres)
{
	// At -0.5 the width would be 1000, too wide for 900, so the next step gives 800 x 400. The
	// offsets are (900 - 800) / 2 = 50 and (900 - 400) / 2 = 250.
	vm::FitResult fit = vm::FitZoom(0.1f, Size(2000, 1000), Size(900, 900));
	EXPECT_NEAR(fit.zoom, -0.6f, 1e-5);
	EXPECT_EQ(fit.size, Size(800, 400));
	EXPECT_EQ(fit.offset, Point(50, 250));
	EXPECT_EQ(vm::ZoomPercent(fit.zoom), 40);
}

TEST(ZoomMath, FitStopsAtTwentyPercentWithNegativeOffset)
{
	// Even at 20% the width is 2000; centring it gives (900 - 2000) / 2 = -550, so both sides are
	// cut equally.
	vm::FitResult fit = vm::FitZoom(0.1f, Size(10000, 1000), Size(900, 900));
	EXPECT_NEAR(fit.zoom, -0.8f, 1e-5);
	EXPECT_EQ(fit.size, Size(2000, 200));
	EXPECT_EQ(fit.offset, Point(-550, 350));
}

TEST(ZoomMath, SmallPictureFitsAtFullSizeCentred)
{
	vm::FitResult fit = vm::FitZoom(0.1f, Size(100, 50), Size(300, 300));
	EXPECT_EQ(fit.zoom, 0.0f);
	EXPECT_EQ(fit.size, Size(100, 50));
	EXPECT_EQ(fit.offset, Point(100, 125));
	// No picture at all: zoom 0, nothing drawn.
	EXPECT_EQ(vm::FitZoom(0.1f, Size(), Size(300, 300)).size, Size());
}

TEST(ZoomMath, PercentStopsWithTheMainWindowStep)
{
	struct Case {
		float percent;
		float zoom;
	};
	// Percentages between steps settle on one: 32 gives 30% and 42 gives 40%. Above 100 it stays
	// at full size.
	const Case cases[] = {{10, -0.9f}, {20, -0.8f}, {32, -0.7f}, {42, -0.6f}, {50, -0.5f},
	                      {60, -0.4f}, {70, -0.3f}, {80, -0.2f}, {90, -0.1f}, {100, 0}, {150, 0}};
	for(const Case& c : cases)
		EXPECT_NEAR(vm::PercentZoom(c.percent, 0.1f, Size(2000, 1000), Size(900, 900)), c.zoom, 1e-5) << c.percent;
	// A picture that fits already stays at full size whatever the percentage.
	EXPECT_EQ(vm::PercentZoom(50, 0.1f, Size(100, 100), Size(900, 900)), 0.0f);
}

TEST(ZoomMath, StepsStopAtTheirLimits)
{
	float z = 0;
	int steps = 0;
	for(; steps < 100; steps++) {
		float next = vm::ZoomInStep(z, 0.1f);
		// A step that returns its input marks the limit.
		if(next == z)
			break;
		z = next;
	}
	// Summed steps are inexact, so the test asks for the first value at or above 2 instead of an
	// exact one.
	EXPECT_GE(z, 2.0f);
	EXPECT_LT(z - 0.1f, 2.0f);
	z = 0;
	for(int i = 0; i < 100; i++)
		z = vm::ZoomOutStep(z, 0.1f);
	EXPECT_LE(static_cast<double>(z), -0.85);
	EXPECT_GT(static_cast<double>(z), -0.95);
}

TEST(ZoomMath, ScaledAndStretchedSizesTruncateTowardZero)
{
	// It is the change that is truncated: 1001 * -0.5 = -500.5 becomes -500 and leaves 501.
	EXPECT_EQ(vm::ScaledSize(Size(1001, 333), -0.5f), Size(501, 167));
	EXPECT_EQ(vm::ScaledSize(Size(100, 10), 1.0f), Size(200, 20));
	EXPECT_EQ(vm::StretchedSize(Size(100, 100), 0.2f), Size(120, 80));
	EXPECT_EQ(vm::StretchedSize(Size(100, 100), -0.2f), Size(80, 120));
}

TEST(ZoomMath, PercentRoundsHalvesUp)
{
	EXPECT_EQ(vm::ZoomPercent(0), 100);
	EXPECT_EQ(vm::ZoomPercent(-0.3f), 70);
	// 99.5 percent, a half, goes up to 100.
	EXPECT_EQ(vm::ZoomPercent(-0.005f), 100);
	EXPECT_EQ(vm::ZoomPercent(1.0f), 200);
}

} // namespace
