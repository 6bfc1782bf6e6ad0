// Start-up of the main window to its first painted frame under the headless back end, in a
// program folder that already has its settings (the second start a user sees), against painting
// the same frame again. Goal: start-up within the start-up progress (357 ms of virtual sleeps,
// which the headless clock skips) plus 150 ms of work; a repaint within a 60 fps frame (16 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "shell/vellumark.h"
#include "toolkit/backend/headless/headless.h"
#include "toolkit/core/files.h"
#include "toolkit/core/program_folder.h"

namespace {

std::string ProgramFolder()
{
	static std::string folder = [] {
		char pattern[] = "/tmp/vm_bench_shell_XXXXXX";
		std::string f = mkdtemp(pattern);
		tk::RealizeDirectory(f + "/include");
		tk::SaveFile(f + "/include/vellumark.ini", "");
		tk::SetProgramFolderForTest(f);
		std::atexit([] { tk::DeleteFolderDeep(ProgramFolder()); });
		return f;
	}();
	return folder;
}

void BM_StartToFirstFrame(benchmark::State& state)
{
	ProgramFolder();
	tk::Headless& screen = tk::Headless::Get();
	for(auto _ : state) {
		screen.Reset();
		vellumark w;
		w.Open();
		benchmark::DoNotOptimize(screen.Render(w));
		w.Close();
	}
	state.SetLabel("goal <= 150 ms besides the progress");
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_RepaintFrame(benchmark::State& state)
{
	ProgramFolder();
	tk::Headless& screen = tk::Headless::Get();
	screen.Reset();
	vellumark w;
	w.Open();
	for(auto _ : state)
		benchmark::DoNotOptimize(screen.Render(w));
	w.Close();
	state.SetLabel("goal <= 16 ms");
}
BENCHMARK(BM_RepaintFrame)->Unit(benchmark::kMillisecond);

} // namespace
