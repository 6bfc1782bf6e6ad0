// The image viewer of the real main window (headless back end) on generated 6000 x 4000 noisy
// JPEGs in a 1270 x 440 view. It runs the window's own commands: the image-list selection (with the
// default filters), the tool-bar zoom steps from 10 % to 300 % (and between 10 % and 20 % with each
// source filter on), filter changes against zoom steps at 10 % to 300 %, Best Fit (also right after
// a load), rotate, and the wheel, each followed by the viewer's repaint; then the zoom steps with
// and without filters on a 140 MP map. Every figure is printed beside its goal and against the JPEG decode time of our
// decoder measured in the same run (bench_image compares that decoder with libjpeg's own). The
// first picture of a session is timed in fresh processes that have decoded nothing, headless and
// in both real programs under a virtual X server (bench-tools/picture_probe).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/goals.h"
#include "bench/headless_program.h"
#include "bench/jpeg_pictures.h"
#include "bench/missed_goals.h"
#include "shell/vellumark.h"
#include "toolkit/backend/headless/headless.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/process.h"
#include "toolkit/core/serialize.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/draw/image_codecs.h"
#include "toolkit/draw/image_draw.h"
#include "toolkit/draw/pixel_allocator.h"

namespace {

constexpr int kWidth = 6000, kHeight = 4000;

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since)
{
	return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// A scan-like page: a paper tone with lines of "writing" and strong grain, so that the JPEG is
// as large and as slow to decode as a real camera picture. `variant` shifts the lines, so that two
// pages differ wherever the viewer shows them.
std::string NoisyJpeg(int variant)
{
	std::mt19937 rng(11 + static_cast<unsigned>(variant));
	return bench::EncodeJpeg(kWidth, kHeight, [&rng, variant](int y, unsigned char* row) {
		bool ink = (y / 12 + variant) % 5 == 0;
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

// A program folder with the two pictures in scans/ (a.jpg and b.jpg).
void MakePictures(const std::string& folder)
{
	tk::RealizeDirectory(folder + "/include");
	tk::SaveFile(folder + "/include/vellumark.ini", "");
	tk::RealizeDirectory(folder + "/scans");
	tk::SaveFile(folder + "/scans/a.jpg", NoisyJpeg(0));
	tk::SaveFile(folder + "/scans/b.jpg", NoisyJpeg(2));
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

// A ratio row: `figure` against `floor` (both in ms), met when their ratio is at most `goal`.
void RatioRow(bench::GoalTable& table, const std::string& what, double figure, double floor, double goal)
{
	char against[64];
	std::snprintf(against, sizeof against, "%.2f ms against %.2f ms", figure, floor);
	table.Add(what, figure / floor, "x", goal, against);
}

// Each source filter turned on and off as the window's commands do it.
struct FilterSwitch {
	const char* name;
	std::function<void()> on, off;
};

std::vector<FilterSwitch> FilterSwitches(vellumark& w)
{
	return {
		{"tint", [&w] { w.tintslider.SetData(40); w.OnTintChange(); }, [&w] { w.tintslider.SetData(0); w.OnTintChange(); }},
		{"grey", [&w] { w.ToggleGrayscale(); }, [&w] { w.ToggleGrayscale(); }},
		{"negative", [&w] { w.ToggleNegate(); }, [&w] { w.ToggleNegate(); }},
	};
}

void BM_ImageViewer(benchmark::State& state)
{
	char pattern[] = "/tmp/vm_bench_imageview_XXXXXX";
	std::string folder = mkdtemp(pattern);
	MakePictures(folder);
	tk::SetProgramFolderForTest(folder);
	std::string scans = folder + "/scans";
	std::string jpeg = tk::LoadFile(scans + "/a.jpg");
	std::vector<double> ours;
	for(int i = 0; i < 5; i++) {
		auto start = Clock::now();
		benchmark::DoNotOptimize(tk::DecodeImage(jpeg).Begin());
		ours.push_back(Ms(start));
	}
	jpeg.clear();
	jpeg.shrink_to_fit();
	// The viewer's memory is measured from a session that has shown no picture yet.
	tk::GiveBackKeptPixels();
	// The fastest of a few runs: the machine's other load only ever adds time.
	double decode = *std::min_element(ours.begin(), ours.end());
	const double source_mb = kWidth * kHeight * 4 / 1048576.0;

	tk::Headless& screen = tk::Headless::Get();
	screen.Reset();
	vellumark w;
	w.imageview.SetRect(0, 0, 1270, 440);
	tk::ImageDraw draw(1270, 440);
	auto paint = [&] { w.imageview.Paint(draw); };
	// Listing the folder makes the memory of its first picture ready: that is the viewer's too.
	ResetPeak();
	long base_kb = ReadStatusKb("VmRSS:");
	w.imagefolder = scans;
	w.ListImageFolder(scans);
	double peak_mb = 0;
	auto peak = [&] { peak_mb = std::max(peak_mb, (ReadStatusKb("VmHWM:") - base_kb) / 1024.0); };

	for(auto _ : state) {
		// Next image, as a click in the list does it, after a first one (the first of a session is
		// timed in fresh processes, below).
		w.filepanel.FindSetCursor("b.jpg");
		paint();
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

		// Zoom steps between 10 % and 20 %, where the whole picture shows, plain and with each source
		// filter on: the filtered picture is made once, at the filter's command.
		w.settings.imagefilters = 1;
		w.imageview.Zoom(10);
		paint();
		auto small_steps = [&] {
			std::vector<double> steps;
			for(int i = 0; i < 6; i++) {
				start = Clock::now();
				i % 2 ? w.OnZoomOut() : w.OnZoomIn();
				paint();
				steps.push_back(Ms(start));
				peak();
			}
			// The fastest, as for the decode: the machine's other load only ever adds time, and these
			// steps run on several threads that a busy machine delays.
			return *std::min_element(steps.begin(), steps.end());
		};
		const double plain_small = small_steps();
		const double plain_peak_mb = peak_mb;
		struct FilterRow {
			FilterSwitch filter;
			double change = 0, step = 0;
		};
		std::vector<FilterRow> filter_rows;
		for(const FilterSwitch& f : FilterSwitches(w)) {
			FilterRow row{f};
			start = Clock::now();
			f.on();
			paint();
			row.change = Ms(start);
			row.step = small_steps();
			f.off();
			paint();
			filter_rows.push_back(row);
		}

		// A filter change against a zoom step at the same zoom, at either end of the zoom range and
		// between: the tint slider moved by one (as a drag moves it) and grey turned on or off.
		auto fastest = [&](int times, const std::function<void(int)>& run) {
			double best = 1e9;
			for(int i = 0; i < times; i++) {
				start = Clock::now();
				run(i);
				paint();
				best = std::min(best, Ms(start));
				peak();
			}
			return best;
		};
		struct ZoomPoint {
			const char* name;
			std::function<void()> go;
			bool top = false; // the steps go down and up again, not up and down
			double step = 0, tint = 0, grey = 0;
		};
		ZoomPoint zoom_points[] = {
			{"10 %", [&] { w.imageview.Zoom(10); }},
			{"50 %", [&] { w.imageview.Zoom(50); }},
			{"100 %", [&] { w.OnZoomFullSize(); }},
			{"300 %", [&] { w.OnZoomFullSize(); while(w.imageview.zoom < 1.95f) w.imageview.ZoomIn(); }, true},
		};
		for(ZoomPoint& z : zoom_points) {
			z.go();
			paint();
			// Back at the zoom of the point after the steps, where the filters are then changed.
			z.step = fastest(4, [&](int i) { (i % 2 == 0) != z.top ? w.OnZoomIn() : w.OnZoomOut(); });
			w.tintslider.SetData(40);
			w.OnTintChange();
			paint();
			z.tint = fastest(4, [&](int i) { w.tintslider.SetData(41 - i % 2); w.OnTintChange(); });
			w.tintslider.SetData(0);
			w.OnTintChange();
			z.grey = fastest(2, [&](int) { w.ToggleGrayscale(); });
		}

		const double zoom_worst = *std::max_element(zoom.begin(), zoom.end());
		const double scroll_worst = *std::max_element(scroll.begin(), scroll.end());
		char title[96];
		std::snprintf(title, sizeof title, "Image viewer: JPEG decode %.1f ms; decoded source %.0f MB", decode, source_mb);
		bench::GoalTable table(title);
		auto timed = [&](const std::string& what, double ms, double goal) {
			char ratio[32];
			std::snprintf(ratio, sizeof ratio, "%.2f x decode", ms / decode);
			table.Add(what, ms, "ms", goal, ratio);
		};
		timed("next image (median)", Median(next), 1.3 * decode);
		timed("next image (worst)", *std::max_element(next.begin(), next.end()), 1.3 * decode);
		timed("zoom step 10-300 % (median)", Median(zoom), 16);
		timed("zoom step 10-300 % (worst)", zoom_worst, 16);
		timed("scroll/drag repaint at 300 % (median)", Median(scroll), 8);
		timed("scroll/drag repaint at 300 % (worst)", scroll_worst, 8);
		timed("Best Fit right after a load (0.2 s later)", bestfit, 16);
		timed("Best Fit in the same instant as the load", bestfit_at_once, 16);
		timed("rotate", rotate, 16);
		auto memory = [&](const char* what, double mb, double goal, const char* yardstick) {
			table.Add(what, mb, "MB", goal, yardstick);
		};
		memory("peak memory above the empty viewer, no filter", plain_peak_mb, source_mb + 64, "the decoded source + 64 MB");
		memory("peak memory above the empty viewer, filters", peak_mb, source_mb + 64, "the decoded source + 64 MB");
		for(const FilterRow& f : filter_rows) {
			RatioRow(table, std::string("zoom step 10-20 % with ") + f.filter.name + " / without (fastest)", f.step, plain_small, 1.5);
			char what[96];
			std::snprintf(what, sizeof what, "%s on at 10 %%", f.filter.name);
			char against[32];
			std::snprintf(against, sizeof against, "%.2f x decode", f.change / decode);
			table.Figure(what, f.change, "ms", against);
		}
		for(const ZoomPoint& z : zoom_points) {
			RatioRow(table, std::string("tint slider move at ") + z.name + " / a zoom step (fastest)", z.tint, z.step, 1.5);
			RatioRow(table, std::string("grey on or off at ") + z.name + " / a zoom step (fastest)", z.grey, z.step, 1.5);
		}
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

constexpr int kMapWidth = 14000, kMapHeight = 10000;

// A large map sheet: tinted areas, a grid and contour lines over a light grain.
std::string MapJpeg()
{
	std::mt19937 rng(23);
	return bench::EncodeJpeg(kMapWidth, kMapHeight, [&rng](int y, unsigned char* row) {
		for(int x = 0; x < kMapWidth; x++) {
			int grain = static_cast<int>(rng() % 16) - 8;
			bool line = x % 500 == 0 || y % 500 == 0 || (x + 2 * y) % 173 == 0;
			int area = (x / 900 + y / 700) % 3;
			int r = line ? 70 : 200 + 15 * area, g = line ? 50 : 215 - 20 * area, b = line ? 40 : 170 + 10 * area;
			row[static_cast<size_t>(x) * 3] = static_cast<unsigned char>(std::clamp(r + grain, 0, 255));
			row[static_cast<size_t>(x) * 3 + 1] = static_cast<unsigned char>(std::clamp(g + grain, 0, 255));
			row[static_cast<size_t>(x) * 3 + 2] = static_cast<unsigned char>(std::clamp(b + grain, 0, 255));
		}
	});
}

// The tool-bar zoom steps on a 140 MP map from 20 % to 100 % and back, plain and with each source
// filter on, and the memory they take above the empty viewer.
void BM_LargeMap(benchmark::State& state)
{
	char pattern[] = "/tmp/vm_bench_imagemap_XXXXXX";
	const std::string folder = mkdtemp(pattern);
	tk::RealizeDirectory(folder + "/include");
	tk::SaveFile(folder + "/include/vellumark.ini", "");
	tk::RealizeDirectory(folder + "/scans");
	tk::SaveFile(folder + "/scans/map.jpg", MapJpeg());
	tk::SetProgramFolderForTest(folder);
	const double source_mb = 1.0 * kMapWidth * kMapHeight * 4 / 1048576.0;
	tk::GiveBackKeptPixels();
	tk::Headless::Get().Reset();
	vellumark w;
	w.imageview.SetRect(0, 0, 1270, 440);
	tk::ImageDraw draw(1270, 440);
	auto paint = [&] { w.imageview.Paint(draw); };
	w.imagefolder = folder + "/scans";
	w.ListImageFolder(w.imagefolder);
	ResetPeak();
	const long base_kb = ReadStatusKb("VmRSS:");
	double peak_mb = 0;
	auto peak = [&] { peak_mb = std::max(peak_mb, (ReadStatusKb("VmHWM:") - base_kb) / 1024.0); };
	for(auto _ : state) {
		w.filepanel.FindSetCursor("map.jpg");
		paint();
		w.settings.imagefilters = 1;
		// The fastest of two sweeps: the machine's other load only ever adds time.
		auto sweep = [&] {
			double best = 1e9;
			for(int round = 0; round < 2; round++) {
				w.imageview.Zoom(20);
				paint();
				double total = 0;
				for(int i = 0; i < 16; i++) {
					auto start = Clock::now();
					i < 8 ? w.OnZoomIn() : w.OnZoomOut();
					paint();
					total += Ms(start);
					peak();
				}
				best = std::min(best, total);
			}
			return best;
		};
		const double plain = sweep();
		char title[96];
		std::snprintf(title, sizeof title, "Image viewer: a %d x %d map; decoded source %.0f MB", kMapWidth, kMapHeight, source_mb);
		bench::GoalTable table(title);
		for(const FilterSwitch& f : FilterSwitches(w)) {
			f.on();
			const double filtered = sweep();
			f.off();
			RatioRow(table, std::string("zoom steps 20-100 % with ") + f.name + " / without (16 steps)", filtered, plain, 1.5);
		}
		table.Add("peak memory above the empty viewer, filters", peak_mb, "MB", source_mb + 64, "the decoded source + 64 MB");
		table.Print();
		state.counters["plain_sweep_ms"] = plain;
		state.counters["peak_MB"] = peak_mb;
	}
	tk::SetProgramFolderForTest("");
	tk::DeleteFolderDeep(folder);
}
BENCHMARK(BM_LargeMap)->Unit(benchmark::kMillisecond)->Iterations(1);

// One session in this fresh process, which has decoded nothing: the main window with the image
// list filled, a moment's look (memory other programs gave back meanwhile has gone back to the
// host where a virtual machine hands it back), then the first picture and four later ones clicked
// one after another. Prints both times.
int MeasureSession(const std::string& folder)
{
	bench::HeadlessProgram(folder);
	vellumark w;
	w.imageview.SetRect(0, 0, 1270, 440);
	tk::ImageDraw draw(1270, 440);
	w.imagefolder = folder + "/scans";
	w.ListImageFolder(w.imagefolder);
	// The empty viewer drawn, as a real window is shown before the first click: the drawing's own
	// pixels are the screen's, not a cost of the first picture.
	w.imageview.Paint(draw);
	std::this_thread::sleep_for(std::chrono::seconds(3));
	std::vector<double> ms;
	for(int i = 0; i < 5; i++) {
		auto start = Clock::now();
		w.filepanel.FindSetCursor(i % 2 ? "b.jpg" : "a.jpg");
		w.imageview.Paint(draw);
		ms.push_back(Ms(start));
	}
	std::printf("first %.1f later %.1f\n", ms[0], Median(std::vector<double>(ms.begin() + 1, ms.end())));
	return 0;
}

// The window state a user leaves after choosing the image folder: the real programs start with the
// list of its pictures.
int StoreImageFolder(const std::string& prog, const std::string& scans)
{
	bench::HeadlessProgram(prog);
	vellumark w;
	w.imagefolder = w.listfolder = scans;
	tk::StoreToFile(w, w.WindowStatePath());
	return tk::FileExists(w.WindowStatePath()) ? 0 : 1;
}

struct SessionTimes {
	double first = 0, later = 0;
	double cpufirst = -1, cpulater = -1; // the CPU time of all the program's threads, where told
	double Ratio() const { return later > 0 ? first / later : 0; }
};

// One session of a command that prints "first F ... later L", and perhaps "cpu first F later L".
bool RunSession(const std::vector<std::string>& argv, SessionTimes& out)
{
	tk::RunOptions o;
	o.capture_output = true;
	o.timeout_ms = 600000;
	tk::RunResult r = tk::RunProcess(argv, o);
	const size_t f = r.output.find("first "), l = r.output.find("later ");
	if(r.exit_code != 0 || f == std::string::npos || l == std::string::npos)
		return false;
	out = {std::atof(r.output.c_str() + f + 6), std::atof(r.output.c_str() + l + 6)};
	const size_t cf = r.output.find("cpu first "), cl = r.output.find(" later ", cf == std::string::npos ? 0 : cf);
	if(cf != std::string::npos && cl != std::string::npos) {
		out.cpufirst = std::atof(r.output.c_str() + cf + 10);
		out.cpulater = std::atof(r.output.c_str() + cl + 7);
	}
	return true;
}

// The first picture of a session against later ones: headless in fresh processes of this program,
// and in both real programs, each session from a fresh copy of the program folder. The goal holds
// for every start, so the row shows the worst session.
void SessionRows(const std::string& self)
{
	constexpr int kSessions = 5;
	constexpr double kGoal = 1.3;
	char pattern[] = "/tmp/vm_bench_imagesession_XXXXXX";
	const std::string folder = mkdtemp(pattern);
	MakePictures(folder);
	bench::GoalTable table("The first picture of a session (5 fresh starts, the worst of them)");
	auto row = [&](const std::string& where, const std::vector<SessionTimes>& runs) {
		const SessionTimes worst = *std::max_element(runs.begin(), runs.end(),
		                                             [](const SessionTimes& a, const SessionTimes& b) { return a.Ratio() < b.Ratio(); });
		std::string each;
		for(const SessionTimes& t : runs) {
			char one[16];
			std::snprintf(one, sizeof one, "%s%.2f", each.empty() ? "" : " ", t.Ratio());
			each += one;
		}
		char cpu[64] = "";
		if(worst.cpufirst >= 0)
			std::snprintf(cpu, sizeof cpu, " (CPU %.0f ms against %.0f ms)", worst.cpufirst, worst.cpulater);
		char yardstick[224];
		std::snprintf(yardstick, sizeof yardstick, "worst %.1f ms against %.1f ms%s; each start: %s", worst.first,
		              worst.later, cpu, each.c_str());
		table.Add("first picture / a later one, " + where, worst.Ratio(), "x", kGoal, yardstick);
	};
	std::vector<SessionTimes> runs(kSessions);
	bool ok = true;
	for(SessionTimes& t : runs)
		ok = ok && RunSession({self, "--session", folder}, t);
	if(ok)
		row("headless", runs);
	else
		bench::CheckGoal("headless sessions ran", 1, 0);
	const std::string build = tk::GetFileFolder(tk::GetExeFolder());
	const std::string probe = build + "/bench-tools/picture_probe";
	if(!tk::FileExists(probe) || tk::RunProcess({"sh", "-c", "command -v Xvfb"}).exit_code != 0)
		table.Figure("real window: no virtual X server or probe, not measured", 0, "");
	else
		for(const char* program : {"vellumark-x11", "vellumark"}) {
			const std::string prog = folder + "/prog";
			ok = true;
			for(SessionTimes& t : runs) {
				tk::DeleteFolderDeep(prog);
				ok = ok && tk::RunProcess({"cp", "-r", build + "/bin", prog}).exit_code == 0 &&
				     tk::SaveFile(prog + "/include/vellumark.ini", "") &&
				     tk::RunProcess({self, "--state", prog, folder + "/scans"}).exit_code == 0 &&
				     // The list entries and the viewer where a first start lays them out.
				     RunSession({std::string(VM_SOURCE_DIR) + "/tests/gui/xvfb_run.sh", "-s", "-screen 0 1280x1024x24", probe,
				                 prog + "/" + program, "Vellumark 2.7.2", "6", "30", "76", "97", "230", "80", "600", "250"},
				                t);
			}
			if(ok)
				row(std::string("real window, ") + program, runs);
			else
				bench::CheckGoal(std::string("real window sessions of ") + program + " ran", 1, 0);
			tk::DeleteFolderDeep(prog);
		}
	table.Print();
	tk::DeleteFolderDeep(folder);
}

} // namespace

// The modes the program runs itself in: --session <folder> (one headless session), --state <program
// folder> <scans> (the window state of a listed folder); and for timing by hand, --pictures
// <folder> (the session's pictures in <folder>/scans).
int main(int argc, char** argv)
{
	if(argc == 3 && std::string(argv[1]) == "--session")
		return MeasureSession(argv[2]);
	if(argc == 3 && std::string(argv[1]) == "--pictures") {
		MakePictures(argv[2]);
		return 0;
	}
	if(argc == 4 && std::string(argv[1]) == "--state")
		return StoreImageFolder(argv[2], argv[3]);
	const std::string self = tk::FileExists("/proc/self/exe") ? std::string("/proc/self/exe") : argv[0];
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	SessionRows(self);
	return bench::PrintMissedSummary("bench_imageview");
}
