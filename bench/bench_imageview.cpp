// The image viewer on a 6000 x 4000 scan in a 1000 x 800 view: a zoom step (one rescale of the
// full source) against one scroll step with its repaint. Scrolling must cost a small fraction of
// a zoom ("ratio" counter: scroll-and-paint time over zoom time, goal below 0.1), since it only
// moves the cached drawn picture.
#include <benchmark/benchmark.h>

#include <chrono>

#include "imageview/img_ctrl.h"
#include "toolkit/draw/image_draw.h"

namespace {

tk::Image Scan()
{
	tk::ImageBuffer b(6000, 4000);
	for(int y = 0; y < 4000; y++)
		for(int x = 0; x < 6000; x++)
			b[y][x] = {static_cast<uint8_t>(230 - (x % 7) * 9), static_cast<uint8_t>(220 - (y % 5) * 11), 200, 255};
	return tk::Image(std::move(b));
}

void Prepare(vm::CImgCtrl& view)
{
	static const tk::Image scan = Scan();
	view.SetRect(0, 0, 1000, 800);
	view.SetZoomStep(0.1f);
	view.ShowZoom(false);
	view.source = view.loaded = scan;
	view.FitToWindow();
}

double Seconds(std::chrono::steady_clock::time_point since)
{
	return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_ZoomStep(benchmark::State& state)
{
	vm::CImgCtrl view;
	Prepare(view);
	bool in = true;
	for(auto _ : state) {
		in ? view.ZoomIn() : view.ZoomOut();
		in = !in;
		benchmark::DoNotOptimize(view.shown.Begin());
	}
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);

void BM_ScrollAndPaint(benchmark::State& state)
{
	vm::CImgCtrl view;
	Prepare(view);
	view.FullSize();
	tk::ImageDraw w(1000, 800);
	double scroll = 0, zoom = 0;
	for(auto _ : state) {
		auto start = std::chrono::steady_clock::now();
		view.ScrollUp(16);
		view.Paint(w);
		scroll += Seconds(start);
		state.PauseTiming();
		start = std::chrono::steady_clock::now();
		view.ZoomOut();
		zoom += Seconds(start);
		view.FullSize();
		state.ResumeTiming();
	}
	state.counters["ratio"] = zoom > 0 ? scroll / zoom : 0;
	state.SetLabel("goal: ratio < 0.1");
}
BENCHMARK(BM_ScrollAndPaint)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PaintFullSize(benchmark::State& state)
{
	vm::CImgCtrl view;
	Prepare(view);
	view.FullSize();
	tk::ImageDraw w(1000, 800);
	for(auto _ : state) {
		view.ScrollUp(1);
		view.Paint(w);
	}
}
BENCHMARK(BM_PaintFullSize)->Unit(benchmark::kMillisecond);

} // namespace
