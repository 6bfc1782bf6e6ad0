// Full repaint of a 1920 x 1080 window holding 200 controls (buttons and message views) in the
// headless renderer; goal: a frame within 16.7 ms (60 frames per second).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/goals.h"
#include "toolkit/backend/headless/headless.h"
#include "toolkit/draw/image_draw.h"

// Builds and opens the window once, outside the timed loop, then paints its whole area into one
// reused surface on each iteration, so the time is that of drawing alone.
static void BM_FullRepaint200Controls(benchmark::State& state)
{
	tk::Headless::Get();
	tk::TopWindow w;
	w.SetRect(0, 0, 1920, 1080);
	std::vector<std::unique_ptr<tk::Ctrl>> ctrls;
	for(int i = 0; i < 200; i++) {
		// Ten columns by twenty rows, all inside the window: control 199 starts at x = 1715, y =
		// 1012 and ends at 1895 and 1056.
		int x = (i % 10) * 190 + 5, y = (i / 10) * 53 + 5;
		if(i % 2) {
			auto b = std::make_unique<tk::Button>();
			b->SetLabel("Button " + std::to_string(i));
			ctrls.push_back(std::move(b));
		}
		else {
			auto m = std::make_unique<tk::MarkupView>();
			m->SetText("Label [* " + std::to_string(i) + "] text");
			ctrls.push_back(std::move(m));
		}
		// The vector owns the control and must keep it alive while the window paints.
		w.Add(ctrls.back()->LeftPos(x, 180).TopPos(y, 44));
	}
	w.Open();
	tk::ImageDraw surface(tk::Size(1920, 1080));
	for(auto _ : state)
		w.EventPaint(surface, tk::Rect(0, 0, 1920, 1080));
	// kIsRate divides the count by the measured time: 100 repaints in 0.5 s give 200.
	state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
	w.Close();
}
BENCHMARK(BM_FullRepaint200Controls)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	return bench::RunWithGoals(argc, argv, "Repaint of 200 controls",
	                           {{"BM_FullRepaint200Controls", "", 16.7, "60 frames per second"}});
}
