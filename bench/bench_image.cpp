// Picture speed on a 6000 x 4000 scan: JPEG decoding against libjpeg's own decode of the same file
// (the "ratio" counter; goal at most 1.2), and Rescale to 1000 x 667 and the quarter turn beside a
// plain copy of the pixels (goals: a rescale within a few copies, the view of a Best Fit; a turn
// within a few copies, as the rotate button must answer at once).
#include <benchmark/benchmark.h>

#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <string>
#include <vector>

#include "bench/goals.h"
#include "bench/jpeg_pictures.h"
#include "toolkit/draw/image_codecs.h"
#include "toolkit/draw/image_ops.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// A scan-like picture: paper tone, soft shading and fine text-like stripes, JPEG quality 90.
const std::string& ScanJpeg()
{
	static const std::string bytes = bench::EncodeJpeg(kWidth, kHeight, [](int y, unsigned char* row) {
		for(int x = 0; x < kWidth; x++) {
			bool ink = (y / 6) % 8 == 0 && ((x * 7 + y) % 23) < 12;
			int paper = 230 - (x + y) / 200;
			unsigned char v = static_cast<unsigned char>(ink ? 40 + (x % 30) : paper);
			row[x * 3] = v;
			row[x * 3 + 1] = static_cast<unsigned char>(v - (ink ? 0 : 12));
			row[x * 3 + 2] = static_cast<unsigned char>(v - (ink ? 0 : 30));
		}
	});
	return bytes;
}

// libjpeg alone, decoding to its natural RGB output, into memory got the same way as a picture's, so
// the ratio compares decoding and not the kernel's page faults.
size_t LibjpegDecode(const std::string& data)
{
	jpeg_decompress_struct d{};
	jpeg_error_mgr err{};
	d.err = jpeg_std_error(&err);
	jpeg_create_decompress(&d);
	jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(data.data()), data.size());
	jpeg_read_header(&d, TRUE);
	jpeg_start_decompress(&d);
	std::vector<unsigned char, tk::PixelAllocator<unsigned char>> pixels(static_cast<size_t>(d.output_width) * d.output_height * d.output_components);
	size_t stride = static_cast<size_t>(d.output_width) * d.output_components;
	while(d.output_scanline < d.output_height) {
		JSAMPROW rows[8];
		JDIMENSION n = std::min<JDIMENSION>(8, d.output_height - d.output_scanline);
		for(JDIMENSION i = 0; i < n; i++)
			rows[i] = pixels.data() + (d.output_scanline + i) * stride;
		jpeg_read_scanlines(&d, rows, n);
	}
	jpeg_finish_decompress(&d);
	jpeg_destroy_decompress(&d);
	return pixels.size();
}

double Seconds(void (*f)())
{
	auto t0 = std::chrono::steady_clock::now();
	f();
	return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

const tk::Image& Scan()
{
	static const tk::Image img = tk::DecodeJpeg(ScanJpeg());
	return img;
}

void BM_LibjpegDecode(benchmark::State& state)
{
	const std::string& data = ScanJpeg();
	for(auto _ : state)
		benchmark::DoNotOptimize(LibjpegDecode(data));
}

void BM_DecodeJpeg(benchmark::State& state)
{
	const std::string& data = ScanJpeg();
	double ours = 0, theirs = 0;
	for(auto _ : state) {
		auto t0 = std::chrono::steady_clock::now();
		tk::Image img = tk::DecodeJpeg(data);
		benchmark::DoNotOptimize(img.Begin());
		auto t1 = std::chrono::steady_clock::now();
		state.PauseTiming();
		theirs += Seconds([] { benchmark::DoNotOptimize(LibjpegDecode(ScanJpeg())); });
		state.ResumeTiming();
		ours += std::chrono::duration<double>(t1 - t0).count();
	}
	state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
}

void BM_PlainCopy(benchmark::State& state)
{
	const tk::Image& img = Scan();
	for(auto _ : state) {
		tk::ImageBuffer b(img.GetSize(), tk::NoFill());
		std::memcpy(b.Begin(), img.Begin(), img.GetLength() * sizeof(tk::RGBA));
		tk::Image copy(std::move(b));
		benchmark::DoNotOptimize(copy.Begin());
	}
}

void BM_Rescale(benchmark::State& state)
{
	const tk::Image& img = Scan();
	for(auto _ : state) {
		tk::Image small = tk::Rescale(img, tk::Size(1000, 667));
		benchmark::DoNotOptimize(small.Begin());
	}
}

void BM_RotateClockwise(benchmark::State& state)
{
	const tk::Image& img = Scan();
	for(auto _ : state) {
		tk::Image turned = tk::RotateClockwise(img);
		benchmark::DoNotOptimize(turned.Begin());
	}
}

} // namespace

BENCHMARK(BM_LibjpegDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
// The rescale shares its rows among a few threads: their time counts too, not the main thread's alone.
BENCHMARK(BM_Rescale)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotateClockwise)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	return bench::RunWithGoals(argc, argv, "Pictures, 6000 x 4000",
	                           {{"BM_DecodeJpeg", "", 1.2, "our decode / libjpeg's, timed in turn", "ratio", "x"},
	                            {"BM_Rescale/process_time", "BM_PlainCopy", 4, "a plain copy of the pixels, all threads' time"},
	                            // The tiled turn takes 3.5 to 4.3 copies on a busy machine, its reads
	                            // down the columns missing the cache; read untiled they take twice that.
	                            {"BM_RotateClockwise", "BM_PlainCopy", 5, "a plain copy of the pixels"}});
}
