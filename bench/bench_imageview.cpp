// The image viewer of the real main window (headless back end) on a generated 6000 x 4000 noisy
// JPEG in a 1270 x 440 view. It runs the window's own commands: the image-list selection (with the
// default filters), the tool-bar zoom steps from 10 % to 300 %, Best Fit (also right after a
// load), rotate, and the wheel, each followed by the viewer's repaint. Every figure is printed
// beside its goal and against the JPEG decode time of our decoder measured in the same run
// (bench_image compares that decoder with libjpeg's own).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/goals.h"
#include "bench/jpeg_pictures.h"
#include "shell/vellumark.h"
#include "toolkit/backend/headless/headless.h"
#include "toolkit/core/files.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/draw/image_codecs.h"
#include "toolkit/draw/image_draw.h"

namespace {

constexpr int kWidth = 6000, kHeight = 4000;

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since)
{
	return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// A scan-like page: a paper tone with lines of "writing" and strong grain, so that the JPEG is
// as large and as slow to decode as a real camera picture.
std::string NoisyJpeg()
{
	std::mt19937 rng(11);
	return bench::EncodeJpeg(kWidth, kHeight, [&rng](int y, unsigned char* row) {
		bool ink = (y / 12) % 5 == 0;
		for(int x = 0; x < kWidth; x++) {
			int grain = static_cast<int>(rng() % 48) - 24;
			int base = ink && (x / 7) % 3 ? 60 : 215;
			int v = std::clamp(base + grain, 0, 255);
			row[static_cast<size_t>(x) * 3] = static_cast<unsigned char>(v);
			row[static_cast<size_t>(x) * 3 + 1] = static_cast<unsigned char>(std::clamp(v - 12, 0, 255));
			row[static_cast<size_t>(x) * 3 + 2] = static_cast<unsigned char>(std::clamp(v - 40, 0, 255));
		}
	});
}

long ReadStatusKb(const char* key)
{
	std::ifstream in("/proc/self/status");
	std::string line;
	while(std::getline(in, line))
		if(line.rfind(key, 0) == 0)
			return std::atol(line.c_str() + std::string(key).size());
	return 0;
}

// The peak resident size starts again from the present one.
void ResetPeak()
{
	malloc_trim(0);
	std::ofstream("/proc/self/clear_refs") << "5";
}

double Median(std::vector<double> v)
{
	std::sort(v.begin(), v.end());
	return v.empty() ? 0 : v[v.size() / 2];
}

void BM_ImageViewer(benchmark::State& state)
{
	char pattern[] = "/tmp/vm_bench_imageview_XXXXXX";
	std::string folder = mkdtemp(pattern);
	tk::RealizeDirectory(folder + "/include");
	tk::SaveFile(folder + "/include/vellumark.ini", "");
	tk::SetProgramFolderForTest(folder);
	std::string scans = folder + "/scans";
	tk::RealizeDirectory(scans);
	{
		std::string jpeg = NoisyJpeg();
		tk::SaveFile(scans + "/a.jpg", jpeg);
		tk::SaveFile(scans + "/b.jpg", jpeg);
	}
	std::string jpeg = tk::LoadFile(scans + "/a.jpg");
	std::vector<double> ours;
	for(int i = 0; i < 5; i++) {
		auto start = Clock::now();
		benchmark::DoNotOptimize(tk::DecodeImage(jpeg).Begin());
		ours.push_back(Ms(start));
	}
	jpeg.clear();
	jpeg.shrink_to_fit();
	// The fastest of a few runs: the machine's other load only ever adds time.
	double decode = *std::min_element(ours.begin(), ours.end());
	const double source_mb = kWidth * kHeight * 4 / 1048576.0;

	tk::Headless& screen = tk::Headless::Get();
	screen.Reset();
	vellumark w;
	w.imageview.SetRect(0, 0, 1270, 440);
	tk::ImageDraw draw(1270, 440);
	auto paint = [&] { w.imageview.Paint(draw); };
	w.imagefolder = scans;
	w.ListImageFolder(scans);
	ResetPeak();
	long base_kb = ReadStatusKb("VmRSS:");
	double peak_mb = 0;
	auto peak = [&] { peak_mb = std::max(peak_mb, (ReadStatusKb("VmHWM:") - base_kb) / 1024.0); };

	for(auto _ : state) {
		// Next image, as a click in the list does it; the first one of the session apart, as it
		// also pays for the program's first large allocations.
		auto first_start = Clock::now();
		w.filepanel.FindSetCursor("b.jpg");
		paint();
		double first = Ms(first_start);
		peak();
		std::vector<double> next;
		for(int i = 0; i < 4; i++) {
			auto start = Clock::now();
			w.filepanel.FindSetCursor(i % 2 ? "b.jpg" : "a.jpg");
			paint();
			next.push_back(Ms(start));
			peak();
		}
		// Best Fit right after a load: in the same instant, and as a user clicks it, a moment after
		// the picture has appeared, with the window idle in between (the fit reads the whole
		// width of the full-size scan either way). Then the tool-bar zoom steps up to 300 % and
		// down to 10 %.
		auto start = Clock::now();
		w.OnZoomBestFit();
		paint();
		double bestfit_at_once = Ms(start);
		w.filepanel.FindSetCursor("b.jpg");
		paint();
		std::this_thread::sleep_for(std::chrono::milliseconds(200));
		start = Clock::now();
		w.OnZoomBestFit();
		paint();
		double bestfit = Ms(start);
		peak();
		std::vector<double> zoom;
		for(int i = 0; i < 40 && w.imageview.zoom < 1.95f; i++) {
			start = Clock::now();
			w.OnZoomIn();
			paint();
			zoom.push_back(Ms(start));
			peak();
		}
		// Wheel scrolling and dragging at 300 %.
		std::vector<double> scroll;
		for(int i = 0; i < 60; i++) {
			start = Clock::now();
			w.imageview.MouseWheel(tk::Point(600, 200), -120, 0);
			paint();
			scroll.push_back(Ms(start));
		}
		w.imageview.LeftDown(tk::Point(600, 200), tk::K_MOUSELEFT);
		for(int i = 0; i < 60; i++) {
			start = Clock::now();
			w.imageview.MouseMove(tk::Point(600 - 3 * i, 200 - 2 * i), tk::K_MOUSELEFT);
			paint();
			scroll.push_back(Ms(start));
		}
		w.imageview.LeftUp(tk::Point(420, 80), 0);
		peak();
		for(int i = 0; i < 40 && w.imageview.zoom > -0.85f; i++) {
			start = Clock::now();
			w.OnZoomOut();
			paint();
			zoom.push_back(Ms(start));
			peak();
		}
		// Rotate at Best Fit, where the whole picture shows.
		w.OnZoomBestFit();
		paint();
		start = Clock::now();
		w.RotateImage();
		paint();
		double rotate = Ms(start);
		peak();

		const double zoom_worst = *std::max_element(zoom.begin(), zoom.end());
		const double scroll_worst = *std::max_element(scroll.begin(), scroll.end());
		char title[96];
		std::snprintf(title, sizeof title, "Image viewer: JPEG decode %.1f ms; decoded source %.0f MB", decode, source_mb);
		bench::GoalTable table(title);
		auto timed = [&](const char* what, double ms, double goal) {
			char ratio[32];
			std::snprintf(ratio, sizeof ratio, "%.2f x decode", ms / decode);
			table.Add(what, ms, "ms", goal, ratio);
		};
		timed("first image of the session", first, 1.5 * decode);
		timed("next image (median)", Median(next), 1.3 * decode);
		timed("next image (worst)", *std::max_element(next.begin(), next.end()), 1.3 * decode);
		timed("zoom step 10-300 % (median)", Median(zoom), 16);
		timed("zoom step 10-300 % (worst)", zoom_worst, 16);
		timed("scroll/drag repaint at 300 % (median)", Median(scroll), 8);
		timed("scroll/drag repaint at 300 % (worst)", scroll_worst, 8);
		timed("Best Fit right after a load (0.2 s later)", bestfit, 16);
		timed("Best Fit in the same instant as the load", bestfit_at_once, 16);
		timed("rotate", rotate, 16);
		table.Add("peak memory above the empty viewer", peak_mb, "MB", source_mb + 64, "the decoded source + 64 MB");
		table.Print();
		state.counters["decode_ms"] = decode;
		state.counters["next_ms"] = Median(next);
		state.counters["zoom_worst_ms"] = zoom_worst;
		state.counters["scroll_worst_ms"] = scroll_worst;
		state.counters["peak_MB"] = peak_mb;
	}
	tk::SetProgramFolderForTest("");
	tk::DeleteFolderDeep(folder);
}
BENCHMARK(BM_ImageViewer)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
